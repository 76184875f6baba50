#pragma once
// The materials the generated models are drawn with, one shared instance of each per process
// (like a project's material assets). Models carry their colours in their vertex colours, so a
// handful of materials serve everything.

#include <memory>
#include <string>

namespace engine {
class Material;
}

namespace content::Materials {

// The creature body material's name. Every renderer whose material has this name shows the
// creature's painted texture: the body, and the membranes of fins, frills and crests.
inline const std::string mainBodyName = "CreatureBody";

// Lit and blended by the texture's alpha: the creature body. Its "_BaseMap" is the painted
// creature texture (none until a creature is painted).
const std::shared_ptr<engine::Material>& MainBody();

// Lit, opaque, coloured by vertex colours: organs, teeth, shells, eyes.
const std::shared_ptr<engine::Material>& Tissue();
// Lit and blended by vertex alpha: bubbles, ice, jelly and glassy organs.
const std::shared_ptr<engine::Material>& Glass();
// Vertex colours added to what lies behind: glowing cores and auras.
const std::shared_ptr<engine::Material>& GlowMesh();

// Particle materials: sparks and glows add light, clouds blend (blood, ink and venom darken
// and tint the water).
const std::shared_ptr<engine::Material>& SparkParticles();
const std::shared_ptr<engine::Material>& GlowParticles();
const std::shared_ptr<engine::Material>& CloudParticles();

// Sprites: blended and unlit (the health bar, glyphs, the sea current's arrows).
const std::shared_ptr<engine::Material>& Sprite();
const std::shared_ptr<engine::Material>& SpriteGlow();

// Unlit and opaque: the ocean background, its "_BaseMap" repeating over the quad.
const std::shared_ptr<engine::Material>& Background();

}  // namespace content::Materials
