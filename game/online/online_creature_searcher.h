#pragma once
// OnlineCreatureSearcher: the search window of the shared creatures: sort by creation or update
// date, newest or oldest first. Searching opens the online list; a changed filter starts the
// list again from the first batch, an unchanged one shows the list as it was.

#include <optional>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/online/online_creatures_filter.h"
#include "game/ui/window.h"

class DropdownHolder;

namespace MainMenu {

class OnlineCreaturesHolder;

// The window around the online list. On the menu's stack it moves under the world canvas and
// begins its list with the menu's controller, so that the previews are built and drawn as the
// local list's are, and its own back button gives way to the menu's; elsewhere the list shows
// the authors and states only.
class OnlineCreaturesBrowser : public Window {
    ENGINE_COMPONENT(OnlineCreaturesBrowser)
public:
    void OnCreate() override;

    engine::Ref<OnlineCreaturesHolder> list;
    engine::Ref<engine::SceneObject> backButton;
};

class OnlineCreatureSearcher : public Window {
    ENGINE_COMPONENT(OnlineCreatureSearcher)
public:
    void OnCreate() override;
    void SortBy(DropdownHolder& dropdownHolder);
    void OrderBy(DropdownHolder& dropdownHolder);
    void Search();

public:
    engine::Ref<DropdownHolder> sortBy, orderBy;
    engine::Ref<engine::SceneObject> onlineCreaturesBrowser;
    OnlineCreaturesFilter filter;
    std::optional<OnlineCreaturesFilter> lastFilter;
};

}  // namespace MainMenu
