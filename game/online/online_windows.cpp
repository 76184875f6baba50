/*
 * Builds the shared creatures' windows in code and keeps them as templates under one inactive
 * holder object. OpenBrowser makes sure the web server exists, builds the card, the list window
 * and the search window in that order, because each later one is handed the one before, and then
 * opens the search window. The loading window is built apart, when it is first asked for. The
 * Templates record is the state they share: a reference in it that tests empty means that piece
 * has to be built.
 */
#include "game/online/online_windows.h"

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/online/loading_window.h"
#include "game/online/online_creature_holder.h"
#include "game/online/online_creature_searcher.h"
#include "game/online/online_creatures_holder.h"
#include "game/online/online_layout.h"
#include "game/online/web_server.h"
#include "game/ui/dropdown_holder.h"
#include "game/ui/pagination/page_picker.h"
#include "game/ui/templates/page_picker_template.h"
#include "game/ui/templates/soft_panel.h"
#include "game/ui/templates/rounded_image.h"
#include "game/ui/templates/ui_look.h"
#include "game/ui/templates/window_template.h"
#include "game/ui/windows_controller.h"

namespace OnlineUi {

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using namespace UiTemplates;

namespace {

// The object must carry a RectTransform: the lookup's result is dereferenced without a test.
engine::RectTransform& RectOf(engine::Component& c) { return *c.sceneObject().GetComponent<engine::RectTransform>(); }

// The templates of the running scene; they go with it.
struct Templates {
    Ref<SceneObject> holder, loading, searcher, browser, item;
};
Templates& Current() {
    static Templates templates;
    return templates;
}

// The holder is switched off before anything is built under it, so the templates start out below
// an inactive parent. It is made again whenever its reference tests empty.
SceneObject& Holder() {
    Templates& t = Current();
    if (!t.holder) {
        SceneObject& holder = SceneObject::Create("Online Templates");
        holder.SetActive(false);
        t.holder = &holder;
    }
    return *t.holder;
}

SceneObject& BuildLoading(Transform& templates) {
    auto& window = WindowTemplate<Common::Server::Web::LoadingWindow>(templates, "Loading Window");
    SoftPanel& panel = Panel(window.transform(), "Panel", {640, 220});
    // LoadingWindow gets its label through this pointer; the text given here is what it holds
    // until something else is written to it.
    window.text = &Label(panel.transform(), "Loading 0%", {560, 80}, look().headingSize);
    return window.sceneObject();
}

// The labels start empty and are handed to the OnlineCreatureHolder. The status label is placed
// around {0, 50}, in the upper part of the card, and the author's name below it at -130.
SceneObject& BuildItem(Transform& templates) {
    const Look& l = look();
    RoundedImage& card = Rounded(templates, "Online Creature", {360, 400}, l.card, l.cardRadius);
    auto& item = card.sceneObject().AddComponent<MainMenu::OnlineCreatureHolder>();
    item.MakeModelContainer(card.transform(), {0, 50});
    engine::Text& author = Label(card.transform(), "", {330, 56}, l.bodySize);
    RectOf(author).SetAnchoredPosition({0, -130});
    engine::Text& status = Label(card.transform(), "", {330, 200}, l.bodySize * 0.7f);
    RectOf(status).SetAnchoredPosition({0, 50});
    item.author = &author;
    item.status = &status;
    card.sceneObject().SetActive(false);
    return card.sceneObject();
}

// Wires the list to what it works with: the card to repeat, the area the cards go into and the
// page picker. The card template must therefore exist before this window is built.
SceneObject& BuildBrowser(Transform& templates, SceneObject& itemTemplate) {
    auto& window = WindowTemplate<MainMenu::OnlineCreaturesBrowser>(templates, "Online Creatures");
    Transform& panel = OnlineLayout::TitledPanel(window.transform(), "Online creatures", {1640, 980});
    engine::Button& back = OnlineLayout::ButtonAt(panel, "Back", {-640, 420}, false, {240, 80});
    // The listener holds a Ref and tests it, so a click does nothing once the reference is empty.
    back.onClick.AddListener([w = Ref<MainMenu::OnlineCreaturesBrowser>(&window)] {
        if (w) w->Quit();
    });
    window.backButton = &back.sceneObject();
    engine::RectTransform& items = Area(panel, "Items", {1560, 660});
    items.SetAnchoredPosition({0, 10});
    Common::Pagination::PagePicker& picker = BuildPagePicker(panel, 560);
    // Anchored to the middle of the panel's bottom edge, so the 80 counts upwards from that edge:
    // in a panel 980 high that is -490 + 80 = -410 from the centre.
    RectOf(picker).SetAnchors({0.5f, 0}, {0.5f, 0});
    RectOf(picker).SetAnchoredPosition({0, 80});
    auto& list = window.sceneObject().AddComponent<MainMenu::OnlineCreaturesHolder>();
    list.margin = 14;  // four cards a row, as in the local list
    list.itemTemplate = &itemTemplate;
    list.itemsContainer = &items;
    list.pagePicker = &picker;
    window.list = &list;
    return window.sceneObject();
}

// One row of the search window. With both parts centred on their positions, the title spans x from
// -380 to -60 and the dropdown from -50 to 370, which leaves a gap of 10 and stays inside the
// 900-wide panel.
DropdownHolder& Choice(Transform& panel, const std::string& title, float y) {
    OnlineLayout::TextAt(panel, title, {-220, y}, {320, 60}, true);
    engine::Dropdown& dropdown = engine::DefaultControls::CreateDropdown(panel, {}, {420, 76});
    RectOf(dropdown).SetAnchoredPosition({160, y});
    auto& holder = dropdown.sceneObject().AddComponent<DropdownHolder>();
    holder.dropdown = &dropdown;
    return holder;
}

SceneObject& BuildSearcher(Transform& templates, SceneObject& browser) {
    auto& window = WindowTemplate<MainMenu::OnlineCreatureSearcher>(templates, "Online Search");
    Transform& panel = OnlineLayout::TitledPanel(window.transform(), "Shared creatures", {900, 620});
    window.sortBy = &Choice(panel, "Sort by", 110);
    window.orderBy = &Choice(panel, "Order", 10);
    // The searcher is given the list window's template, which is why the browser is built first.
    window.onlineCreaturesBrowser = &browser;
    engine::Button& search = OnlineLayout::ButtonAt(panel, "Search", {150, -170});
    search.onClick.AddListener([w = Ref<MainMenu::OnlineCreatureSearcher>(&window)] {
        if (w) w->Search();
    });
    engine::Button& close = OnlineLayout::ButtonAt(panel, "Close", {-220, -170}, false, {240, 84});
    close.onClick.AddListener([w = Ref<MainMenu::OnlineCreatureSearcher>(&window)] {
        if (w) w->Quit();
    });
    return window.sceneObject();
}

}  // namespace

SceneObject& LoadingWindowTemplate() {
    Templates& t = Current();
    if (!t.loading) t.loading = &BuildLoading(Holder().transform());
    return *t.loading;
}

void OpenBrowser(WindowsController& windows) {
    Common::Server::Web::WebServer::Ensure();
    Templates& t = Current();
    // The searcher is built last, so its reference stands for all three: when it is set, the item
    // and the browser were built before it.
    if (!t.searcher) {
        Transform& holder = Holder().transform();
        t.item = &BuildItem(holder);
        t.browser = &BuildBrowser(holder, *t.item);
        t.searcher = &BuildSearcher(holder, *t.browser);
    }
    // The list's requests show the loading window on the stack the list opens on.
    auto* browser = t.browser->GetComponent<MainMenu::OnlineCreaturesBrowser>();
    // Filled in before the search window opens, so the list has its status display ready by the
    // time it can be reached. An opener that is already set is kept.
    if (browser && browser->list && !browser->list->openStatus)
        browser->list->openStatus = Common::Server::Web::LoadingWindow::Opener(windows, LoadingWindowTemplate());
    windows.Create(*t.searcher);
}

}  // namespace OnlineUi
