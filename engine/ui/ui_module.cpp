#include "engine/ui/ui_module.h"

#include "engine/ui/ui_system.h"

namespace engine {

void UiModule::PollInput() {
    UiSystem::UpdateLayout();
    if (source_) events_.Process(source_());
}

void UiModule::Draw() {
    UiSystem::UpdateLayout();
    UiSystem::BuildDrawList(drawList_);
}

}  // namespace engine
