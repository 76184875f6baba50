/*
 * Turns a frame's quad list into one vertex stream and draws it section by section. Prepare fills
 * the vertices, batches and section records, and DrawSection later looks them up by section
 * number, so Prepare has to come first. Quad n owns vertices 4n to 4n + 3 and the six indices from
 * 6n, which lets a batch be just a first quad and a count. Pictures are sampled through texture
 * unit 0 and the glyph atlas through unit 1.
 */
#include "engine/render/gl/ui_pass.h"

#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_upload.h"
#include "engine/render/gl/ui_shaders.h"
#include "engine/render/gpu_handle.h"
#include "engine/render/texture.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/ui_draw_list.h"

namespace engine::gl {

namespace {
// The fragment shader compares vMode with these same numbers, so both have to change together.
enum Mode : std::uint8_t { kColor = 0, kTexture = 1, kGlyphs = 2 };

// What an unclipped quad carries as its clip rectangle.
constexpr float kNoClip = std::numeric_limits<float>::max();

// Edges parallel to the axes (corners lower-left, upper-left, upper-right, lower-right).
bool IsUpright(const std::array<Vector2, 4>& p) {
    auto near = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
    return near(p[0].x, p[1].x) && near(p[2].x, p[3].x) && near(p[0].y, p[3].y) && near(p[1].y, p[2].y);
}

// Rounds an upright rectangle's edges to whole pixels; one thinner than a pixel keeps one.
void SnapToPixels(std::array<Vector2, 4>& p) {
    auto edges = [](float a, float b, float& ra, float& rb) {
        ra = std::round(a);
        rb = std::round(b);
        // Edges at 10.2 and 10.4 both round to 10, so the second moves to 11, or to 9 when the
        // rectangle runs the other way. Equal edges stay equal, so an empty rectangle stays empty.
        if (ra == rb && a != b) rb = ra + (b > a ? 1.0f : -1.0f);
    };
    float x0, x1, y0, y1;
    // Corners 0, 1 and 3 are enough only because IsUpright was tested first; a rotated quad would
    // be flattened here. The corner order is kept so that each corner still matches its texture
    // coordinate.
    edges(p[0].x, p[3].x, x0, x1);
    edges(p[0].y, p[1].y, y0, y1);
    p = {Vector2(x0, y0), Vector2(x0, y1), Vector2(x1, y1), Vector2(x1, y0)};
}
}  // namespace

struct UiPass::Vertex {
    float position[2];
    float uv[2];
    float clip[4];
    std::uint8_t color[4];
    std::uint8_t mode;
    std::uint8_t padding[3];
};

UiPass::UiPass() : program_(std::make_unique<Program>(kUiVertexShader, kUiFragmentShader)) {
    static_assert(sizeof(Vertex) == 40, "the vertex attributes below assume no padding");
    toClipLocation_ = program_->Uniform("uToClip");
    glUseProgram(program_->id());
    glUniform1i(program_->Uniform("uTexture"), 0);
    glUniform1i(program_->Uniform("uGlyphs"), 1);
    glUseProgram(0);

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    // Each attribute pointer below records the buffer bound at that moment, so this bind comes
    // first. Later glBufferData calls replace the store under the same name, and the pointers
    // still hold.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, clip)));
    glEnableVertexAttribArray(4);
    glVertexAttribIPointer(4, 1, GL_UNSIGNED_BYTE, sizeof(Vertex), at(offsetof(Vertex, mode)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindVertexArray(0);
}

UiPass::~UiPass() {
    // Without a live context its objects went with it.
    if (!gpu::hasContext()) return;
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
}

void UiPass::Prepare(const UiDrawList& list) {
    vertices_.clear();
    batches_.clear();
    sections_.clear();
    quadCount_ = list.quads.size();
    vertices_.reserve(quadCount_ * 4);

    // Screen canvases: upright rectangles get their edges on whole pixels, so that a panel
    // at any canvas scale has hard edges instead of half-covered rows and columns.
    snap_.assign(quadCount_, false);
    // Quads of world canvases keep false, since their units are not screen pixels.
    for (const UiDrawSection& section : list.sections)
        if (!section.worldSpace)
            for (std::size_t i = section.firstQuad; i < std::min(section.firstQuad + section.quadCount, quadCount_); ++i)
                snap_[i] = true;

    for (std::size_t n = 0; n < quadCount_; ++n) {
        const UiQuad& q = list.quads[n];
        std::array<Vector2, 4> corners = q.position;
        if (snap_[n] && IsUpright(corners)) SnapToPixels(corners);
        // A glyph quad without an atlas, or a texture quad without a texture, stays kColor and is
        // drawn as a plain rectangle.
        Mode mode = kColor;
        if (q.kind == UiTextureKind::Glyphs && list.glyphAtlas) mode = kGlyphs;
        else if (q.kind == UiTextureKind::Texture && q.texture) mode = kTexture;
        const Color32 c(q.color);
        const float clip[4] = {q.clipped ? q.clip.xMin() : -kNoClip, q.clipped ? q.clip.yMin() : -kNoClip,
                               q.clipped ? q.clip.xMax() : kNoClip, q.clipped ? q.clip.yMax() : kNoClip};
        for (int k = 0; k < 4; ++k) {
            const auto i = static_cast<std::size_t>(k);
            vertices_.push_back({{corners[i].x, corners[i].y},
                                 {q.uv[i].x, q.uv[i].y},
                                 {clip[0], clip[1], clip[2], clip[3]},
                                 {c.r, c.g, c.b, c.a},
                                 mode,
                                 {0, 0, 0}});
        }
    }

    // Batches: a new one starts only where a quad needs another picture than the batch holds.
    for (const UiDrawSection& section : list.sections) {
        SectionBatches s;
        s.first = batches_.size();
        const std::size_t end = std::min(section.firstQuad + section.quadCount, list.quads.size());
        for (std::size_t i = section.firstQuad; i < end; ++i) {
            const UiQuad& q = list.quads[i];
            const Texture* picture = q.kind == UiTextureKind::Texture ? q.texture : nullptr;
            // The size test fails for a section's first quad, so a batch never spans two sections.
            // Quads plain, A, glyph, A, B give two batches: the first four quads with texture A,
            // which the plain quad's batch took on at the second quad, then one quad with B.
            const bool fits = batches_.size() > s.first &&
                              (!picture || !batches_.back().texture || batches_.back().texture == picture);
            if (!fits) batches_.push_back({i, 0, nullptr});
            Batch& b = batches_.back();
            ++b.quadCount;
            if (picture) b.texture = picture;
        }
        // An empty section is recorded too, with a count of 0, so that section numbers match the
        // list's.
        s.count = batches_.size() - s.first;
        sections_.push_back(s);
    }

    if (quadCount_ == 0) return;
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // A fresh store each frame: the driver need not wait for last frame's draws to finish.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    // This must run before the vertex array is unbound, because it fills the index buffer through
    // that array's binding.
    EnsureIndices(quadCount_);
    glBindVertexArray(0);
    if (list.glyphAtlas) UploadAtlas(*list.glyphAtlas);
}

// The index pattern is the same for every frame, so the buffer is rewritten only to grow. Doubling
// keeps that rare: 600 quads take the capacity from 256 to 1024.
void UiPass::EnsureIndices(std::size_t quads) {
    if (quads <= indexCapacityQuads_) return;
    std::size_t capacity = indexCapacityQuads_ ? indexCapacityQuads_ : 256;
    while (capacity < quads) capacity *= 2;
    std::vector<std::uint32_t> indices(capacity * 6);
    for (std::size_t q = 0; q < capacity; ++q) {
        const auto b = static_cast<std::uint32_t>(q * 4);
        // Two triangles share the diagonal from corner 0 to corner 2; quad 1 gives 4, 5, 6 and 4,
        // 6, 7.
        const std::uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    // The vertex array holds the element buffer binding.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    indexCapacityQuads_ = capacity;
}

void UiPass::UploadAtlas(const GlyphAtlas& atlas) {
    if (&atlas == atlas_ && atlas.version() == atlasVersion_ && atlasTexture_) return;
    glActiveTexture(GL_TEXTURE1);
    if (!atlasTexture_) {
        glGenTextures(1, &atlasTexture_);
        glBindTexture(GL_TEXTURE_2D, atlasTexture_);
        // Glyphs are drawn at the size they were rasterised for, on whole pixels: linear
        // filtering then reads each texel as it is, and stays smooth on scaled world canvases.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    }
    // Rows of one-byte texels are tightly packed, while GL's default alignment of 4 would read a
    // row of 250 as 252 bytes and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The bitmap's first row is its bottom row, as GL takes it.
    if (atlas.width() != atlasSize_ || &atlas != atlas_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.pixels().data());
        atlasSize_ = atlas.width();
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.width(), atlas.height(), GL_RED, GL_UNSIGNED_BYTE,
                        atlas.pixels().data());
    }
    atlas_ = &atlas;
    atlasVersion_ = atlas.version();
    glActiveTexture(GL_TEXTURE0);
}

int UiPass::DrawSection(std::size_t index, const Matrix4x4& toClip, bool depthTest) {
    // An unknown or empty section returns before any GL state is touched.
    if (index >= sections_.size() || sections_[index].count == 0) return 0;
    const SectionBatches& s = sections_[index];

    glUseProgram(program_->id());
    glUniformMatrix4fv(toClipLocation_, 1, GL_FALSE, &glm::mat4(toClip)[0][0]);
    glBindVertexArray(vertexArray_);
    glEnable(GL_BLEND);
    // Alpha takes a source factor of one so that coverage adds up in the target: half over half
    // gives 0.5 + 0.5 × 0.5 = 0.75, not 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // A mirrored projection, or a world canvas seen from behind, reverses the winding and would
    // otherwise lose its quads.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glActiveTexture(GL_TEXTURE0);

    int calls = 0;
    for (std::size_t b = s.first; b < s.first + s.count; ++b) {
        const Batch& batch = batches_[b];
        // A batch without a texture holds no quad that samples unit 0, so whatever is bound there
        // does not matter.
        if (batch.texture) PrepareTexture(*batch.texture);
        // The offset is in bytes: a batch from quad 10 starts at 10 × 6 × 4 = 240.
        const auto offset = static_cast<std::uintptr_t>(batch.firstQuad * 6 * sizeof(std::uint32_t));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(offset));
        ++calls;
    }
    glBindVertexArray(0);
    return calls;
}

}  // namespace engine::gl
