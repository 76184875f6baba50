#include "game/ui/pagination/page_picker.h"

#include <algorithm>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ui/pagination/pagination.h"

namespace Common::Pagination {

void PagePicker::Awake() { Listen(); }
void PagePicker::Start() { Listen(); }

void PagePicker::Listen() {
    // A copy of a listening picker already carries the listeners, pointed at the copy.
    if (listening_ || (!leftButton && !rightButton)) return;
    listening_ = true;
    if (leftButton) leftButton->onClick.AddListener(engine::Ref<PagePicker>(this), &PagePicker::ShowPreviousPage);
    if (rightButton) rightButton->onClick.AddListener(engine::Ref<PagePicker>(this), &PagePicker::ShowNextPage);
}

PagesController* PagePicker::Pages() const { return pagination ? pagesController : nullptr; }

bool PagePicker::IsLastPage() const {
    const PagesController* pages = Pages();
    return !pages || currentPageId >= pages->amount - 1;
}

void PagePicker::ShowNextPage() {
    if (IsLastPage()) {
        if (pagination) pagination->LoadNewItems();
    } else {
        ShowPage(+1);
    }
}

void PagePicker::ShowPreviousPage() { ShowPage(-1); }

void PagePicker::TryShowNextPage() {
    if (!IsLastPage()) ShowPage(+1);
}

void PagePicker::UpdatePage(bool allLoaded) {
    all = allLoaded;
    ShowPage(0);
}

void PagePicker::Clear() {
    // A cleared list shows no page, and the next list opens on its first page.
    if (currentPage) currentPage->Hide();
    currentPage.reset();
    currentPageId = 0;
}

void PagePicker::ShowPage(int difference) {
    PagesController* pages = Pages();
    if (!pages) return;
    const int id = std::clamp(currentPageId + difference, 0, std::max(0, pages->amount - 1));
    if (currentPage) currentPage->Hide();
    currentPage = pages->GetPage(id);
    currentPage->Show();
    currentPageId = id;

    // Without items there is no page: the label counts none.
    const int shown = pages->amount == 0 ? 0 : id + 1;
    if (text) text->text = std::to_string(shown) + "/" + (all ? std::to_string(pages->amount) : unknownAmount);
    if (leftButton) leftButton->SetInteractable(id != 0);
    if (rightButton) rightButton->SetInteractable(!(all && IsLastPage()));
}

}  // namespace Common::Pagination
