/*
 * Connects the search window's two dropdowns to a filter and opens the browser window with the
 * results. Search downloads only when the filter differs from the last one it sent.
 */
#include "game/online/online_creature_searcher.h"

#include "game/menu/controller.h"
#include "game/online/online_creatures_holder.h"
#include "game/ui/dropdown_holder.h"
#include "game/ui/windows_controller.h"

namespace MainMenu {

void OnlineCreaturesBrowser::OnCreate() {
    Controller* controller = Controller::Of(*this);
    if (!controller || !list) return;
    controller->MoveToWorldCanvas(*this);
    if (backButton) backButton->SetActive(false);
    list->info.stageStock = controller->stageStock;
    list->Begin(*controller);
}

void OnlineCreatureSearcher::OnCreate() {
    // The callbacks check this Ref on each call, so a choice made after the window is gone does
    // nothing.
    const engine::Ref<OnlineCreatureSearcher> self(this);
    if (sortBy)
        sortBy->Begin([self](DropdownHolder& d) { if (self) self->SortBy(d); }, {"Create date", "Update date"});
    if (orderBy)
        orderBy->Begin([self](DropdownHolder& d) { if (self) self->OrderBy(d); }, {"Descending", "Ascending"});
}

void OnlineCreatureSearcher::SortBy(DropdownHolder& dropdownHolder) {
    filter.sortBy = dropdownHolder.Id() == 1 ? "updated" : "created";
}

void OnlineCreatureSearcher::OrderBy(DropdownHolder& dropdownHolder) {
    filter.orderBy = dropdownHolder.Id() == 1 ? "ASC" : "DESC";
}

void OnlineCreatureSearcher::Search() {
    WindowsController* wc = GetWindowsController();
    if (!wc || !onlineCreaturesBrowser) return;
    auto* browser = wc->Create<OnlineCreaturesBrowser>(*onlineCreaturesBrowser);
    if (!browser || !browser->list) return;
    // lastFilter is empty before the first search, so even the default filter counts as changed
    // once.
    if (lastFilter == filter) return;
    // Clearing must come before Begin, which sends its request at once with the current offset and
    // generation.
    if (lastFilter) browser->list->Clear();
    browser->list->Begin(filter);
    lastFilter = filter.Copy();
}

}  // namespace MainMenu
