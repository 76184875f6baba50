#pragma once
// Pagination: a long list of items shown as pages of a grid inside a fixed rectangle, with a
// page picker below. The grid comes from the rectangle's size and the item template's size:
// as many items as fit, centred. Items are made from the data as they are needed and stay;
// asking for the page after the last one, while more may come, asks the owner to load more.
//
// Pagination<> is the base every paged grid shares (the picker talks to it); a concrete grid
// derives from Pagination<TItem, TData>, TItem being its item component (a PaginationItem)
// and TData the data of one item:
//
//     class CreaturesList : public Common::Pagination::Pagination<CreatureItem, CreatureData> {
//         ENGINE_COMPONENT(CreaturesList)
//         void LoadNewItems() override { ... ask the server for the next batch ... }
//     };

#include <algorithm>
#include <any>
#include <cassert>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/pagination/page_picker.h"
#include "game/ui/pagination/pages_controller.h"
#include "game/ui/pagination/pagination_item.h"

namespace Common::Pagination {

template <class TItem = void, class TData = void> class Pagination;

// The base of every paged grid.
template <>
class Pagination<void, void> : public engine::Behaviour {
public:
    // One direction of the grid, from the margin m around and between items, the container's
    // size C and the item's size s: as many items as fit with a margin around each, centred.
    // At least one item always fits.
    struct Axis {
        Axis(float margin, float containerSize, float itemSize);
        // The position of the first item's centre, the distance between neighbouring centres
        // and the number of items along this direction.
        float margin = 0, gap = 0;
        int amount = 1;
    };

    // Asks the owner for more data; a grid without an owner that loads has none to give.
    virtual void LoadNewItems();
    virtual void OnClear() {}
};

template <class TItem, class TData>
class Pagination : public Pagination<> {
    static_assert(std::is_base_of_v<PaginationItem, TItem>, "items of a paged grid are PaginationItems");

public:
    // --- the data ---
    void SetItems(std::vector<TData> newList) {
        list = std::move(newList);
        UpdateItems(true);
    }
    // Appends a batch; `all` tells whether it was the last one. A batch after the first opens
    // its first page.
    void AddItems(const std::vector<TData>& more, bool all) {
        const bool hadList = list.has_value();
        if (!list) list.emplace();
        list->insert(list->end(), more.begin(), more.end());
        UpdateItems(all);
        if (hadList && pagePicker) pagePicker->TryShowNextPage();
    }
    // Removes one item; the others close the gap.
    void RemoveItem(const TData& data) {
        if (!list) return;
        auto it = std::find(list->begin(), list->end(), data);
        if (it == list->end()) return;
        const int i = static_cast<int>(it - list->begin());
        list->erase(it);
        pagesController->DeleteItem(i + beginningItems);
        UpdateItems(true);
    }
    // Destroys the items made from the data; the ones that were in the container before stay
    // (hidden until the next list shows its first page), since no data can make them again.
    void Clear() {
        list.reset();
        if (pagesController) pagesController->DeleteItemsFrom(beginningItems);
        if (pagePicker) pagePicker->Clear();
        OnClear();
    }

protected:
    Pagination() = default;
    // A copy takes the grid's settings; it measures and makes its own items.
    Pagination(const Pagination& other)
        : Pagination<>(other), margin(other.margin), itemTemplate(other.itemTemplate), pagePicker(other.pagePicker),
          itemsContainer(other.itemsContainer) {}

public:
    // --- set in the scene ---
    float margin = 0;
    engine::Ref<engine::SceneObject> itemTemplate;
    engine::Ref<PagePicker> pagePicker;
    engine::Ref<engine::RectTransform> itemsContainer;

    // --- made when the sizes are first measured ---
    std::unique_ptr<PagesController> pagesController;
    std::optional<Axis> horizontal, vertical;
    std::optional<std::vector<TData>> list;
    // Items already in the container when it was measured; they come before the data's items.
    int beginningItems = 0;

private:
    void SetSizeData() {
        const engine::Vector2 itemSize = itemTemplate->template GetComponent<engine::RectTransform>()->rect().size();
        const engine::Vector2 containerSize = itemsContainer->rect().size();
        horizontal.emplace(margin, containerSize.x, itemSize.x);
        vertical.emplace(margin, containerSize.y, itemSize.y);
        std::vector<engine::Ref<engine::SceneObject>> present;
        for (engine::Transform* child : itemsContainer->transform().children()) {
            present.emplace_back(&child->sceneObject());
            child->sceneObject().SetActive(false);  // the picker shows the first page
        }
        pagesController = std::make_unique<PagesController>(std::move(present), horizontal->amount * vertical->amount);
        beginningItems = pagesController->itemsAmount;
        if (pagePicker) {
            pagePicker->pagesController = pagesController.get();
            pagePicker->pagination = this;
        }
    }

    void UpdateItems(bool all) {
        assert(itemTemplate && itemsContainer && "the item template and the container are set in the scene");
        if (!pagesController) SetSizeData();
        const int old = pagesController->itemsAmount;
        const int count = list ? static_cast<int>(list->size()) : 0;
        pagesController->itemsAmount = count + beginningItems;

        const engine::Vector2 itemSize = itemTemplate->template GetComponent<engine::RectTransform>()->rect().size();
        for (int k = 0; k < pagesController->itemsAmount;) {
            for (int r = 0; r < vertical->amount && k < pagesController->itemsAmount; ++r) {
                const float y = -vertical->margin - static_cast<float>(r) * vertical->gap;
                for (int c = 0; c < horizontal->amount && k < pagesController->itemsAmount; ++c, ++k) {
                    const float x = horizontal->margin + static_cast<float>(c) * horizontal->gap;
                    engine::SceneObject* item = k < old && k < static_cast<int>(pagesController->items.size())
                                                    ? pagesController->items[static_cast<std::size_t>(k)].get()
                                                    : nullptr;
                    if (!item) item = &MakeItem((*list)[static_cast<std::size_t>(k - beginningItems)]);
                    Place(*item, {x, y}, itemSize);
                }
            }
        }
        pagesController->UpdateAmount();
        if (pagePicker) pagePicker->UpdatePage(all);
    }

    engine::SceneObject& MakeItem(const TData& data) {
        engine::SceneObject& copy = engine::Instantiate(*itemTemplate, &itemsContainer->transform());
        TItem* item = copy.template GetComponent<TItem>();
        assert(item && "the item template carries the item component");
        if (item) item->Begin(*this, std::any(data));
        copy.SetActive(false);  // pages show their items
        pagesController->AddItem(copy);
        return copy;
    }

    // Puts the item's centre at (x, y) from the container's upper-left corner.
    static void Place(engine::SceneObject& item, engine::Vector2 position, engine::Vector2 size) {
        auto* rect = item.template GetComponent<engine::RectTransform>();
        if (!rect) return;
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
    }
};

}  // namespace Common::Pagination
