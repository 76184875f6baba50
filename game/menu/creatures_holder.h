#pragma once
// MainMenu::CreaturesHolder: a paged list of creatures with a built preview beside each (the
// local list; the online list derives from it too). Begin keeps the menu's controller, makes
// the preview hooks, readies the stage stock and then runs OnBegin, where a list fills itself.

#include <memory>

#include "game/menu/creatures_holder_info.h"
#include "game/ui/pagination/pagination.h"

namespace MainMenu {

class Controller;

template <class TItem, class TData>
class CreaturesHolder : public Common::Pagination::Pagination<TItem, TData> {
public:
    void Begin(Controller& controller_) {
        controller = &controller_;
        info.behaviour = std::make_shared<CreatureBuilderBehaviour>();
        if (info.stageStock) info.stageStock->Begin();
        OnBegin();
    }
    virtual void OnBegin() {}

    // --- set in the scene ---
    CreaturesHolderInfo info;
    engine::Ref<Controller> controller;

protected:
    CreaturesHolder() = default;
    CreaturesHolder(const CreaturesHolder& other)
        : Common::Pagination::Pagination<TItem, TData>(other), info(other.info), controller(other.controller) {}
};

}  // namespace MainMenu
