#pragma once
// MainMenu::LocalCreaturesBrowser: the window of the local creatures list. When it is made it
// moves under the menu's world canvas (so the previews are drawn inside it) and begins its list
// with the menu's controller.

#include "engine/core/ref.h"
#include "game/menu/local_creatures_holder.h"
#include "game/ui/window.h"

namespace MainMenu {

class LocalCreaturesBrowser : public Window {
    ENGINE_COMPONENT(LocalCreaturesBrowser)
public:
    void OnCreate() override;

    // --- set in the scene ---
    engine::Ref<LocalCreaturesHolder> creaturesHolder;
};

}  // namespace MainMenu
