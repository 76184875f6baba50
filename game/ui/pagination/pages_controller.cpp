/*
 * Keeps the grid's item objects in one list and works out pages from it by index. AddItem and
 * DeleteItem change only the list, so their caller must set itemsAmount and then call
 * UpdateAmount; DeleteItemsFrom does both itself.
 */
#include "game/ui/pagination/pages_controller.h"

#include <algorithm>
#include <cassert>

namespace Common::Pagination {

namespace {
void DestroyItem(const engine::Ref<engine::SceneObject>& item) {
    if (!item) return;
    item->SetActive(false);
    engine::Destroy(*item);
}
}  // namespace

// The member items is filled first, so itemsAmount can read its size. At least one item per page
// keeps the division in UpdateAmount valid.
PagesController::PagesController(std::vector<engine::Ref<engine::SceneObject>> items_, int itemsPerPage_)
    : items(std::move(items_)), itemsPerPage(std::max(1, itemsPerPage_)),
      itemsAmount(static_cast<int>(items.size())) {
    UpdateAmount();
}

Page PagesController::GetPage(int id) const {
    Page page;
    const int first = std::max(0, id * itemsPerPage);
    // With 10 items, 4 per page, page 2 runs from 8 up to min(12, 10), giving two items; an id
    // past the end gives an empty page.
    const int end = std::min({(id + 1) * itemsPerPage, itemsAmount, static_cast<int>(items.size())});
    for (int i = first; i < end; ++i) page.items.push_back(items[static_cast<std::size_t>(i)]);
    return page;
}

void PagesController::AddItem(engine::SceneObject& item) { items.emplace_back(&item); }

void PagesController::DeleteItem(int itemId) {
    assert(itemId >= 0 && itemId < static_cast<int>(items.size()));
    if (itemId < 0 || itemId >= static_cast<int>(items.size())) return;
    // Copied before the erase, so that the object can still be reached to destroy it.
    engine::Ref<engine::SceneObject> item = items[static_cast<std::size_t>(itemId)];
    items.erase(items.begin() + itemId);
    DestroyItem(item);
}

void PagesController::DeleteItemsFrom(int first) {
    assert(first >= 0);
    const auto kept = static_cast<std::size_t>(std::clamp(first, 0, static_cast<int>(items.size())));
    for (std::size_t i = kept; i < items.size(); ++i) DestroyItem(items[i]);
    items.resize(kept);
    itemsAmount = std::min(itemsAmount, static_cast<int>(kept));
    UpdateAmount();
}

// Rounds up: 9 items at 4 per page give (9 + 3) / 4 = 3 pages, and no items give 0.
void PagesController::UpdateAmount() { amount = (itemsAmount + itemsPerPage - 1) / itemsPerPage; }

}  // namespace Common::Pagination
