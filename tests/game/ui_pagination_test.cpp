// Paged grids: the grid measured from the container, pages of items, the picker's label and
// buttons, loading more items, removing and clearing.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/pagination/pagination.h"
#include "game/ui/templates/page_picker_template.h"
#include "game_ui_fixture.h"

using Common::Pagination::PagePicker;
using engine::SceneObject;
using engine::Vector2;
using Axis = Common::Pagination::Pagination<>::Axis;

namespace {

// Keeps what Begin was given, so that the tests can see which grid and which value an item was set
// up with.
class CardItem : public Common::Pagination::PaginationItem {
    ENGINE_COMPONENT(CardItem)
    void Begin(Common::Pagination::Pagination<>& holder, const std::any& data) override {
        owner = &holder;
        // Throws std::bad_any_cast unless the data holds exactly an int, so this has to match the
        // value type of CardGrid.
        value = std::any_cast<int>(data);
    }
    Common::Pagination::Pagination<>* owner = nullptr;
    int value = 0;
};

// Counts the calls that the grid makes to its hooks. A test can set onLoad to deliver more items
// from inside the request itself.
class CardGrid : public Common::Pagination::Pagination<CardItem, int> {
    ENGINE_COMPONENT(CardGrid)
    void LoadNewItems() override {
        ++loads;
        // Calling an empty std::function throws, and most tests leave onLoad unset.
        if (onLoad) onLoad();
    }
    void OnClear() override { ++clears; }
    int loads = 0, clears = 0;
    std::function<void()> onLoad;
};

// First case: four items of 200 with three margins of 20 take 860 of the 1000, while five would
// need 1080. The remaining 140 is split into 70 on each side, so the first centre lies at 70 + 100
// = 170 and the next one 220 further on. In the third case the item is wider than its container;
// one is still placed, centred at 50. In the last, three items would fill 600 exactly, yet 2 are
// expected.
TEST(PaginationAxis, FitsAsManyAsTheContainerHoldsCentred) {
    struct Case {
        float margin, container, item;
        int amount;
        float first, gap;
    };
    for (auto c : {Case{20, 1000, 200, 4, 170, 220}, Case{20, 500, 200, 2, 140, 220}, Case{20, 100, 200, 1, 50, 220},
                   Case{0, 600, 200, 2, 200, 200}}) {
        Axis axis(c.margin, c.container, c.item);
        EXPECT_EQ(axis.amount, c.amount) << c.container;
        // After construction, margin holds the centre of the first item and not the spacing that
        // was passed in.
        EXPECT_FLOAT_EQ(axis.margin, c.first) << c.container;
        EXPECT_FLOAT_EQ(axis.gap, c.gap) << c.container;
    }
}

// Builds a grid with its container, page picker and card template under the fixture's canvas. The
// container starts at 1000 × 500, which gives eight cards to a page; FourPerPage shrinks it and
// has to run before the first list is set, as the tests do.
class PaginationTest : public gametest::GameUiTest {
protected:
    PaginationTest() {
        SceneObject& root = SceneObject::Create("Grid", &canvas->transform());
        root.AddComponent<engine::RectTransform>().StretchToParent();
        container = &engine::DefaultControls::CreateRect(root.transform(), "Items", {1000, 500});
        container->SetAnchoredPosition({0, 100});
        picker = &UiTemplates::BuildPagePicker(root.transform(), 600);
        picker->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -300});

        cardTemplate = &SceneObject::Create("Card");
        cardTemplate->AddComponent<engine::RectTransform>().SetSizeDelta({200, 200});
        cardTemplate->AddComponent<CardItem>();
        // Switched off so that the template itself does not appear as a card.
        cardTemplate->SetActive(false);

        grid = &root.AddComponent<CardGrid>();
        grid->margin = 20;
        grid->itemTemplate = cardTemplate;
        grid->itemsContainer = container;
        grid->pagePicker = picker;
        Steps(1);  // the picker starts listening to its buttons
    }
    // A container of 500 × 500: two by two items, four to a page.
    void FourPerPage() { container->SetSizeDelta({500, 500}); }
    // Both ends are included: Numbers(1, 9) has nine values. It is empty if from is greater than
    // to.
    static std::vector<int> Numbers(int from, int to) {
        std::vector<int> v;
        for (int i = from; i <= to; ++i) v.push_back(i);
        return v;
    }
    // The values of the items shown now.
    std::vector<int> Shown() const {
        // Walks the items in page order and skips the inactive ones, which belong to other pages.
        // Objects without a CardItem, such as the header in some tests, are left out as well.
        std::vector<int> out;
        for (auto& item : grid->pagesController->items)
            if (item->activeSelf())
                if (auto* card = item->GetComponent<CardItem>()) out.push_back(card->value);
        return out;
    }
    std::string Label() const { return picker->text->text; }
    bool LeftUsable() const { return picker->leftButton->interactable(); }
    bool RightUsable() const { return picker->rightButton->interactable(); }
    Vector2 CentreOf(const engine::Component& c) const {
        auto corners = c.sceneObject().GetComponent<engine::RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }

    engine::RectTransform* container = nullptr;
    PagePicker* picker = nullptr;
    SceneObject* cardTemplate = nullptr;
    CardGrid* grid = nullptr;
};

TEST_F(PaginationTest, TheWorkedExampleRowSitsAtItsCentres) {
    grid->SetItems(Numbers(1, 6));
    ASSERT_TRUE(grid->horizontal && grid->vertical);
    EXPECT_EQ(grid->horizontal->amount, 4);
    EXPECT_EQ(grid->vertical->amount, 2);
    EXPECT_EQ(grid->pagesController->itemsPerPage, 8);
    // The columns start at 170 and advance by 220. The rows follow the same rule for a height of
    // 500: two cards and a margin take 420, so the first centre is 40 + 100 = 140 from the top,
    // and the values are negative because y points up. The fifth card begins the second row.
    const float xs[] = {170, 390, 610, 830, 170, 390};
    const float ys[] = {-140, -140, -140, -140, -360, -360};
    for (int i = 0; i < 6; ++i) {
        auto* rect = grid->pagesController->items[i]->GetComponent<engine::RectTransform>();
        EXPECT_FLOAT_EQ(rect->anchoredPosition().x, xs[i]) << i;
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, ys[i]) << i;
    }
    auto* first = grid->pagesController->items[0]->GetComponent<CardItem>();
    EXPECT_EQ(first->owner, grid);
    EXPECT_EQ(Label(), "1/1");
}

TEST_F(PaginationTest, NineItemsMakeThreePagesOfFour) {
    FourPerPage();
    grid->SetItems(Numbers(1, 9));
    // Nine items at four to a page are rounded up to three pages, the last of which holds only the
    // 9.
    EXPECT_EQ(grid->pagesController->amount, 3);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Label(), "1/3");
    EXPECT_FALSE(LeftUsable());
    EXPECT_TRUE(RightUsable());

    // The pages are turned once by a real click and once by calling the picker, so both ways must
    // lead to the same state.
    Click(CentreOf(*picker->rightButton));
    EXPECT_EQ(Shown(), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(Label(), "2/3");
    EXPECT_TRUE(LeftUsable());

    picker->ShowNextPage();
    EXPECT_EQ(Shown(), std::vector<int>{9});
    EXPECT_EQ(Label(), "3/3");
    EXPECT_TRUE(picker->IsLastPage());
    EXPECT_FALSE(RightUsable());

    Click(CentreOf(*picker->leftButton));
    EXPECT_EQ(Label(), "2/3");
    // SetItems gives a complete list, so reaching its last page must not ask for more.
    EXPECT_EQ(grid->loads, 0);
}

TEST_F(PaginationTest, WhileMoreMayComeTheLastPageAsksForItAndTheBatchOpensItsFirstPage) {
    FourPerPage();
    // The flag passed to AddItems tells whether the list is now complete: true here ends it, while
    // the false below leaves it open.
    grid->onLoad = [this] { grid->AddItems(Numbers(10, 13), true); };
    grid->AddItems(Numbers(1, 9), false);
    EXPECT_EQ(Label(), "1/?");
    picker->ShowNextPage();
    picker->ShowNextPage();
    EXPECT_EQ(Label(), "3/?");
    // On the last page known so far the button stays usable, because pressing it is what requests
    // more items.
    EXPECT_TRUE(RightUsable());

    Click(CentreOf(*picker->rightButton));
    EXPECT_EQ(grid->loads, 1);
    // 9 + 4 = 13 items make four pages. 10, 11 and 12 fill up page 3 behind the 9, so the page
    // that opens shows 13 alone.
    EXPECT_EQ(Label(), "4/4");
    EXPECT_EQ(Shown(), (std::vector<int>{13}));
    EXPECT_FALSE(RightUsable());
}

TEST_F(PaginationTest, RemovingAnItemClosesTheGapAfterTheItemsThatWereThere) {
    FourPerPage();
    SceneObject& header = SceneObject::Create("Header", &container->transform());
    header.AddComponent<engine::RectTransform>().SetSizeDelta({200, 200});
    grid->SetItems(Numbers(1, 9));
    // The header was in the container before the list, so it takes the first place on page 1 and
    // leaves room for three cards.
    EXPECT_EQ(grid->beginningItems, 1);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3}));  // after the header
    EXPECT_TRUE(header.activeSelf());

    // Index 0 is the header and index 1 the card of 1. The reference is taken before the removal
    // so that the destruction can be checked later.
    engine::Ref<SceneObject> removed = grid->pagesController->items[2];  // the item of 2
    grid->RemoveItem(2);
    EXPECT_EQ(grid->list->size(), 8u);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 3, 4}));
    auto* third = grid->pagesController->items[2]->GetComponent<engine::RectTransform>();
    EXPECT_EQ(grid->pagesController->items[2]->GetComponent<CardItem>()->value, 3);
    // The card of 3 moves up to index 2, the start of the second row in a grid of two columns: x
    // 140, y -360.
    EXPECT_FLOAT_EQ(third->anchoredPosition().x, 140);
    EXPECT_FLOAT_EQ(third->anchoredPosition().y, -360);
    // The header and eight cards make nine places, which still need three pages.
    EXPECT_EQ(Label(), "1/3");
    Steps(1);
    // The reference turns false once its object is destroyed, which is checked after a frame has
    // passed.
    EXPECT_FALSE(removed);

    grid->RemoveItem(42);  // not in the list: nothing happens
    EXPECT_EQ(grid->list->size(), 8u);
}

TEST_F(PaginationTest, ClearDestroysTheItemsAndTheNextListMakesThemAgain) {
    FourPerPage();
    grid->SetItems(Numbers(1, 5));
    engine::Ref<SceneObject> old = grid->pagesController->items[0];
    grid->Clear();
    // After Clear there is neither a list nor a current page, so code that uses either has to
    // check first.
    EXPECT_FALSE(grid->list);
    EXPECT_FALSE(picker->currentPage);
    EXPECT_EQ(grid->clears, 1);
    EXPECT_EQ(grid->pagesController->amount, 0);
    Steps(1);
    EXPECT_FALSE(old);

    grid->SetItems({7, 8});
    EXPECT_EQ(Shown(), (std::vector<int>{7, 8}));
    EXPECT_EQ(Label(), "1/1");

    // An empty list is still a list: it gives 0/0 with both buttons off.
    grid->SetItems({});
    EXPECT_EQ(Label(), "0/0");
    EXPECT_FALSE(LeftUsable());
    EXPECT_FALSE(RightUsable());
}

TEST_F(PaginationTest, ClearKeepsTheItemsThatWereInTheContainerForTheNextList) {
    FourPerPage();
    engine::Ref<SceneObject> header = &SceneObject::Create("Header", &container->transform());
    header->AddComponent<engine::RectTransform>().SetSizeDelta({200, 200});
    grid->SetItems(Numbers(1, 5));
    grid->Clear();
    EXPECT_FALSE(header->activeSelf());  // no page is shown
    Steps(1);
    // Clear destroys only the cards that the grid made; the header was there before and must
    // survive.
    EXPECT_TRUE(header);

    grid->SetItems({7, 8, 9, 10});
    EXPECT_EQ(grid->beginningItems, 1);
    ASSERT_EQ(grid->pagesController->items.size(), 5u);
    // It has to be the same object in the first place, neither a copy nor counted twice: the
    // header and four cards make the five items.
    EXPECT_EQ(grid->pagesController->items[0], header);
    EXPECT_EQ(Shown(), (std::vector<int>{7, 8, 9}));  // after the header
    EXPECT_TRUE(header && header->activeSelf());
    // Five places at four to a page make two pages, so the card of 10 is left for the second.
    EXPECT_EQ(Label(), "1/2");
}

TEST_F(PaginationTest, ANewListAfterClearOpensOnItsFirstPage) {
    // A second search, run while the first one's results were on their last page.
    FourPerPage();
    grid->AddItems(Numbers(1, 9), true);
    picker->ShowNextPage();
    picker->ShowNextPage();
    ASSERT_EQ(Label(), "3/3");
    grid->Clear();
    grid->AddItems(Numbers(11, 19), false);
    // The picker stood on its third page. Had that index been kept, the new list would have opened
    // on 19 alone.
    EXPECT_EQ(picker->currentPageId, 0);
    EXPECT_EQ(Label(), "1/?");
    EXPECT_EQ(Shown(), (std::vector<int>{11, 12, 13, 14}));
    EXPECT_FALSE(LeftUsable());
}

}  // namespace
