#pragma once
// The templates the cell stage and the editor read from their scenes. Each is named for its
// stock field; all carry engine components only (renderers, volumes, bodies, players,
// emitters), and the game adds its own behaviours to its copies.
//
// Stage:
//   meat             a scrap of flesh: drifting body, solid sphere, tag "Meat"
//   blood            a burst of dark red clouds (one emitter, spilled by the stain)
//   healthBar        a floating bar over an enemy: a dark back, and as its one child the
//                    bar sprite, 3.2 units wide at full health
//   sensor           a trigger sphere of radius 8 on the body layer
//   electricEffect, inkEffect, poisonEffect
//                    one particle emitter each, particles with size and colour whose alpha
//                    fades over their life; ink and venom stay where they were shed
//   background       the ocean quad, 64 units wide, showing a picture every 16 units
//   joystick         the on-screen joystick's look: a base ring and a child "Knob"
// Environment (see environment_templates.h):
//   bubble, ice, iceShell, puffer, seaWeed0 … seaWeed2, kraken, seaCurrent,
//   healthPowerUp, staminaPowerUp
// Editor:
//   boneModel            the handle shown on every bone: a glowing ring over the body with a
//                        solid sphere the pointer's ray hits
//   bodySizeArrowHolder  the two body-length arrows: child 0 "HeadArrow" pointing to +z,
//                        child 1 "TailArrow" pointing to −z, each with a solid box

#include <string_view>

#include "engine/core/scene_object.h"

namespace content::StageTemplates {

engine::SceneObject& Meat(engine::Transform& parent);
engine::SceneObject& Blood(engine::Transform& parent);
engine::SceneObject& HealthBar(engine::Transform& parent);
engine::SceneObject& Sensor(engine::Transform& parent);
engine::SceneObject& ElectricEffect(engine::Transform& parent);
engine::SceneObject& InkEffect(engine::Transform& parent);
engine::SceneObject& PoisonEffect(engine::Transform& parent);
engine::SceneObject& Background(engine::Transform& parent);
engine::SceneObject& Joystick(engine::Transform& parent);

engine::SceneObject& BoneModel(engine::Transform& parent);
engine::SceneObject& BodySizeArrowHolder(engine::Transform& parent);

// Measures the templates keep.
inline constexpr float healthBarWidth = 3.2f;
inline constexpr float sensorRadius = 8.0f;
inline constexpr float backgroundSize = 64.0f;
inline constexpr float backgroundRepeat = 16.0f;

}  // namespace content::StageTemplates
