/*
 * Fills one card of the online list from its record: author and stored problem first, then the
 * preview, built with the list's own info. A failure while building is shown in the same status
 * text as a damaged record.
 */
#include "game/online/online_creature_holder.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/online/online_creatures_holder.h"
#include "game/ui/templates/ui_look.h"

namespace MainMenu {

namespace {
constexpr std::size_t shownProblem = 80;
}

void OnlineCreatureHolder::Begin(Common::Pagination::Pagination<void, void>& holder, const std::any& value) {
    data = std::any_cast<OnlineCreatureData>(value);
    if (author) author->text = data->author;
    ShowProblem(data->problem);
    if (!data->save) return;
    // Only this kind of list is asked for its info; under another holder the card keeps its texts
    // without a preview.
    auto* list = dynamic_cast<OnlineCreaturesHolder*>(&holder);
    if (!list) return;
    // The builder works on its own copy; what it refuses leaves nothing behind, and only this
    // card shows it.
    Stage::CreatureStagesSave stages = data->save->stages;
    try {
        CreateCreature(list->info, stages);
    } catch (const std::exception& e) {
        engine::Log::Warning("a shared creature of " + data->author + " cannot be built: " + e.what());
        ShowProblem(e.what());
    }
}

void OnlineCreatureHolder::ShowProblem(std::string problem) {
    problem_ = std::move(problem);
    if (!status) return;
    // problem_ keeps the full reason, while the card shows its first 80 characters.
    status->text = problem_.empty() ? std::string() : damagedPrefix + problem_.substr(0, shownProblem);
    status->color = UiTemplates::look().warmButton;
}

}  // namespace MainMenu
