#pragma once
// TextureBuilder: paints a creature's body texture from the body's base mask, one of the stage's
// pattern masks (the save's `texture`) and the save's two colours. A mask holds no colour: its
// blue channel weighs the primary colour, its red channel the secondary colour, and its green
// channel takes opacity away (its own alpha is not used). The pattern is laid over the base
// where it is opaque and blended where it is partly so.
//
// In the creature editor the result goes into the shared main body material, so that later
// changes show at once; elsewhere every creature gets its own copy of that material, given to
// each renderer of its model drawn with the main body material (upgrade copies included).

#include <array>
#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "game/creature/stage_stock.h"

namespace engine {
class Texture;
}

class CreatureBuilder;

class TextureBuilder {
public:
    // How a mask pixel is read.
    struct Pixel {
        explicit Pixel(engine::Color c) : primary(c.b), secondary(c.r), alpha(1.0f - c.g) {}
        // Weight of the primary colour (colors[0]).
        float primary;
        // Weight of the secondary colour (colors[1]).
        float secondary;
        float alpha;
    };

    // Paints the texture for the body and applies it: to the shared main body material in the
    // creature editor, to a material of the creature's own elsewhere. CatalogueError when the
    // pattern and the base differ in size.
    TextureBuilder(CreatureBuilder& creatureBuilder, const Stage::StageStock::Body& body);

    // The colour of one result pixel from its base and pattern mask pixels.
    static engine::Color Mix(engine::Color primary, engine::Color secondary, engine::Color base, engine::Color pattern);

    // --- the editor's pickers ---
    // The save's texture becomes that pattern; repaints. PreconditionError for an id outside
    // allTextures.
    void SetTexture(int id);
    // The save's colour 0 (primary) or 1 (secondary) becomes that colour; repaints.
    // PreconditionError for another colour id, or one the save's colours lack.
    void SetColor(int colorId, engine::Color32 color);
    // The base mask becomes the owner's current body's (after a body change); repaints.
    void UpdateBaseTexture();

    // --- applying the result ---
    // The result becomes the main texture of the shared main body material.
    void SetMainTexture();
    // A copy of the main body material with the result as its main texture, given to every
    // active renderer of the model whose material is named like the main body material.
    void SetTexture();

    // The quality level's pattern masks; the save's `texture` indexes them.
    std::vector<std::shared_ptr<engine::Texture>> allTextures;
    // [0] the body's base mask, [1] the selected pattern mask.
    std::array<std::shared_ptr<engine::Texture>, 2> textures;
    // The painted result: RGBA, the size of the base mask, fixed at construction.
    std::shared_ptr<engine::Texture> texture;
    CreatureBuilder& creatureBuilder;
    int pixelsLength = 0;

private:
    void UpdateTexture();
};
