#pragma once
// The pieces the online and account windows are laid out from, in the game's UI look: a
// centred panel with a title, labelled input fields with a message line, rows of buttons.

#include <string>

#include "engine/math/math.h"

namespace engine {
class Button;
class Text;
class Transform;
}
namespace Common::Account {
class InputFieldHolder;
}

namespace OnlineLayout {

// A panel of that size centred in the window, with the title at its top; returns the panel.
engine::Transform& TitledPanel(engine::Transform& window, const std::string& title, engine::Vector2 size);
// An input field at height y from the panel's centre, with its hint line below it.
Common::Account::InputFieldHolder& Field(engine::Transform& panel, const std::string& placeholder, const std::string& hint,
                                         float y, bool password = false);
engine::Button& ButtonAt(engine::Transform& panel, const std::string& label, engine::Vector2 at, bool main = true,
                         engine::Vector2 size = {360, 84});
engine::Text& TextAt(engine::Transform& panel, const std::string& text, engine::Vector2 at, engine::Vector2 size,
                     bool muted = false);

}  // namespace OnlineLayout
