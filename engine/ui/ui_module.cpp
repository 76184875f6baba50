/*
 * Lays out at the start of both phases, because input handling may change elements in between; the
 * focus ring must follow BuildDrawList, which clears the list.
 */
#include "engine/ui/ui_module.h"

#include "engine/ui/ui_system.h"

namespace engine {

void UiModule::PollInput() {
    UiSystem::UpdateLayout();
    if (!source_) return;
    const UiInputFrame frame = source_();
    events_.Process(frame);
    navigation_.Process(frame, events_);
}

void UiModule::Draw() {
    UiSystem::UpdateLayout();
    UiSystem::BuildDrawList(drawList_);
    navigation_.AddRing(drawList_);
}

}  // namespace engine
