#pragma once
// PagePicker: the left button, the "{0}/{1}" label and the right button under a paged grid.
// The label shows "?" for the page count while more items may come; on the last page the
// right button then asks the grid to load more instead of being switched off.

#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/ui/pagination/page.h"

namespace engine {
class Button;
class Text;
}

namespace Common::Pagination {

template <class TItem, class TData> class Pagination;
class PagesController;

class PagePicker : public engine::Behaviour {
    ENGINE_COMPONENT(PagePicker)
    // The label of a grid whose page count is not known yet.
    static constexpr const char* unknownAmount = "?";

    // The next page, or more items when this is the last page (bound to the right button).
    void ShowNextPage();
    // Bound to the left button.
    void ShowPreviousPage();
    void TryShowNextPage();
    void UpdatePage(bool allLoaded);
    // Forgets the shown page and goes back to the first one.
    void Clear();
    bool IsLastPage() const;

protected:
    // The buttons are bound as soon as they are set: when the picker wakes, or else when it
    // starts.
    void Awake() override;
    void Start() override;

public:
    // --- set in the scene ---
    engine::Ref<engine::Button> leftButton;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Button> rightButton;

    // --- set by the grid ---
    PagesController* pagesController = nullptr;
    engine::Ref<Pagination<void, void>> pagination;

    // Every item is loaded.
    bool all = true;
    std::optional<Page> currentPage;
    int currentPageId = 0;

private:
    void ShowPage(int difference);
    // The grid's pages, or null before it measured itself (or once it is gone).
    PagesController* Pages() const;
    void Listen();
    bool listening_ = false;
};

}  // namespace Common::Pagination
