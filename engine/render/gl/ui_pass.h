#pragma once
// UiPass: draws the user interface's draw list with OpenGL, for the RenderModule.
//
// Once per frame Prepare turns every quad of the list into four vertices of one stream,
// uploads it in one go, uploads the glyph atlas when its version changed (a single-channel
// texture, bottom row first), and cuts each section into batches: a run of quads in drawing
// order that needs at most one texture of its own. Plain and glyph quads join any batch, and
// clipped quads carry their clip rectangle in their vertices, so a canvas of plain panels and
// text is one draw call, and only a change of picture starts another.
//
// Upright rectangles of screen canvases are drawn with their edges rounded to whole pixels
// (glyphs arrive on whole pixels already), so panels stay crisp at every canvas scale.
//
// DrawSection draws one section with a matrix from its canvas space to clip space. It sets
// the state it needs (its program, straight-alpha blending, no culling, no depth writes, the
// depth test only when asked) and leaves it so: the caller restores its own.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/math.h"

namespace engine {
class Texture;
class UiDrawList;
class GlyphAtlas;
}  // namespace engine

namespace engine::gl {

class Program;

class UiPass {
public:
    // Builds the program and buffers; needs a current GL context.
    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // Takes the frame's list; it must stay unchanged until the frame's sections are drawn.
    void Prepare(const UiDrawList& list);
    // Draws section `index` of the prepared list; returns the number of draw calls made.
    int DrawSection(std::size_t index, const Matrix4x4& toClip, bool depthTest);

    std::size_t quadCount() const { return quadCount_; }

private:
    struct Batch {
        std::size_t firstQuad = 0, quadCount = 0;
        const Texture* texture = nullptr;  // the picture the batch's texture quads sample
    };
    struct SectionBatches {
        std::size_t first = 0, count = 0;
    };
    struct Vertex;

    void UploadAtlas(const GlyphAtlas& atlas);
    void EnsureIndices(std::size_t quads);

    std::unique_ptr<Program> program_;
    int toClipLocation_ = -1;
    std::uint32_t vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, atlasTexture_ = 0;
    std::size_t indexCapacityQuads_ = 0;
    const GlyphAtlas* atlas_ = nullptr;
    std::uint64_t atlasVersion_ = 0;
    int atlasSize_ = 0;

    std::vector<Vertex> vertices_;
    std::vector<bool> snap_;
    std::vector<Batch> batches_;
    std::vector<SectionBatches> sections_;
    std::size_t quadCount_ = 0;
};

}  // namespace engine::gl
