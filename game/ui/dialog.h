#pragma once
// Dialog: a popup window with a title.

#include "engine/core/ref.h"
#include "game/ui/window.h"

namespace engine {
class Text;
}

class Dialog : public Window {
public:
    Attribute Attributes() const override { return Attribute::Popup; }

public:
    engine::Ref<engine::Text> title;
};
