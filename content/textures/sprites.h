#pragma once
// The small pictures of the stage: particle shapes, the sea current's arrows, the health bar,
// the joystick, the power-up glyphs and the ability icons of the stage's buttons. White
// pictures are meant to be tinted by their renderer or particle colour.

#include <memory>
#include <string_view>

namespace engine {
class Texture;
}

namespace content::Sprites {

// A soft round glow fading to nothing at its rim.
std::shared_ptr<engine::Texture> Glow();
// A four-pointed spark with a hot centre (electric particles).
std::shared_ptr<engine::Texture> Spark();
// A soft, lumpy puff of cloud (blood, ink and venom in the water).
std::shared_ptr<engine::Texture> Cloud();
// A chevron pointing along +u, tiling both ways (the sea current's flowing arrows).
std::shared_ptr<engine::Texture> CurrentArrows();
// A rounded bar, white (the health bar's fill and back).
std::shared_ptr<engine::Texture> Bar();
// The joystick's base ring and its knob.
std::shared_ptr<engine::Texture> JoystickBase();
std::shared_ptr<engine::Texture> JoystickKnob();
// Glyphs floating in the power-ups: a plus (health) and a bolt (stamina).
std::shared_ptr<engine::Texture> HealthGlyph();
std::shared_ptr<engine::Texture> StaminaGlyph();

// The icon of an ability's button, by the ability's upgrade id; null for an id that is no
// ability.
std::shared_ptr<engine::Texture> AbilityIcon(std::string_view abilityId);

}  // namespace content::Sprites
