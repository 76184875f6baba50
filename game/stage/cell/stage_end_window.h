#pragma once
// StageEndWindow: the popup after the last level is won. Closing it leaves for the main menu.

#include "game/stage/cell/window.h"

namespace Stage::Cell {

class StageEndWindow : public Stage::Cell::Window {
    ENGINE_COMPONENT(StageEndWindow)
public:
    Attribute Attributes() const override { return Attribute::Popup; }
    void OnClose() override;
};

}  // namespace Stage::Cell
