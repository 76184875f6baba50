#pragma once
// PagesController: the item objects of a paged grid, in order, cut into pages of
// `itemsPerPage`. Pages are only views over this list.

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/ui/pagination/page.h"

namespace Common::Pagination {

class PagesController {
public:
    PagesController(std::vector<engine::Ref<engine::SceneObject>> items, int itemsPerPage);

    // The items from id × itemsPerPage up to the next page or the last item.
    Page GetPage(int id) const;
    void AddItem(engine::SceneObject& item);
    // Removes the item at that index and destroys it (hidden at once, gone at the frame's end).
    void DeleteItem(int itemId);
    // Destroys the items from `first` on and counts only those before it.
    void DeleteItemsFrom(int first);
    void DeleteAllItems() { DeleteItemsFrom(0); }
    void UpdateAmount();

public:
    std::vector<engine::Ref<engine::SceneObject>> items;
    const int itemsPerPage;
    // The number of pages and of items.
    int amount = 0;
    int itemsAmount = 0;
};

}  // namespace Common::Pagination
