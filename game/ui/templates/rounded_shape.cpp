#include "game/ui/templates/rounded_shape.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/texture.h"
#include "game/ui/templates/shape_distance.h"

namespace UiTemplates {

using engine::Rect;

namespace {

// The sharp sprite's side in texels: corners up to half of it are drawn without magnifying.
constexpr int cornerSpriteSize = 256;
// Soft edges need fewer texels; their blur is told apart in steps of 1/64 of the radius.
constexpr int softSpriteSize = 128;
constexpr float blurSteps = 64;

// A disc sprite whose alpha at each texel is `coverage(s)`, s the distance from the centre in
// radii.
template <class Coverage>
std::shared_ptr<engine::Texture> DiscSprite(int size, const char* name, Coverage coverage) {
    auto t = engine::Texture::Create(size, size, name);
    const float centre = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float s = Distance::Length(x + 0.5f - centre, y + 0.5f - centre) / centre;
            t->SetPixel(x, y, engine::Color(1, 1, 1, std::clamp(coverage(s), 0.0f, 1.0f)));
        }
    t->SetWrapMode(engine::TextureWrapMode::Clamp);
    t->SetFilterMode(engine::FilterMode::Trilinear);
    t->Apply();
    return t;
}

// Nine quads over the sprite; borders shrink together when the rectangle is smaller than they are.
void AppendNineSliced(std::vector<engine::UiLocalQuad>& out, const Rect& r, float border, const engine::Texture* sprite,
                      engine::Color color) {
    if (r.width <= 0 || r.height <= 0 || color.a <= 0) return;
    engine::UiLocalQuad base;
    base.color = color;
    if (border <= 0) {
        base.rect = r;
        out.push_back(base);
        return;
    }
    base.kind = engine::UiTextureKind::Texture;
    base.texture = sprite;
    const float xs[4] = {r.xMin(), r.xMin() + border, r.xMax() - border, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + border, r.yMax() - border, r.yMax()};
    constexpr float uvs[4] = {0, 0.5f, 0.5f, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            engine::UiLocalQuad q = base;
            q.rect = {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            q.uv = {uvs[i], uvs[j], uvs[i + 1] - uvs[i], uvs[j + 1] - uvs[j]};
            out.push_back(q);
        }
}

}  // namespace

float RoundedRadius(const Rect& rect, float radius) {
    return std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
}

void AppendRoundedRect(std::vector<engine::UiLocalQuad>& out, const Rect& r, float radius, engine::Color color) {
    AppendNineSliced(out, r, RoundedRadius(r, radius), CornerSprite().get(), color);
}

void AppendSoftRoundedRect(std::vector<engine::UiLocalQuad>& out, const Rect& r, float radius, float blur,
                           engine::Color color) {
    const float rad = RoundedRadius(r, radius);
    if (rad <= 0) return AppendNineSliced(out, r, 0, nullptr, color);
    AppendNineSliced(out, r, rad, SoftCornerSprite(blur / rad).get(), color);
}

bool RoundedContains(const Rect& r, float radius, engine::Vector2 p) {
    if (p.x < r.xMin() || p.x > r.xMax() || p.y < r.yMin() || p.y > r.yMax()) return false;
    const float rad = RoundedRadius(r, radius);
    // The nearest point of the inner rectangle whose corners are the arcs' centres.
    const float cx = std::clamp(p.x, r.xMin() + rad, r.xMax() - rad);
    const float cy = std::clamp(p.y, r.yMin() + rad, r.yMax() - rad);
    const float dx = p.x - cx, dy = p.y - cy;
    return dx * dx + dy * dy <= rad * rad;
}

std::shared_ptr<engine::Texture> CornerSprite() {
    // Coverage of each texel by the disc: a one-texel ramp across its outline.
    static const std::shared_ptr<engine::Texture> sprite = DiscSprite(
        cornerSpriteSize, "CornerSprite", [](float s) { return 0.5f + (1 - s) * cornerSpriteSize * 0.5f; });
    return sprite;
}

std::shared_ptr<engine::Texture> SoftCornerSprite(float blurShare) {
    const int step = std::clamp(static_cast<int>(std::lround(blurShare * blurSteps)), 1, static_cast<int>(blurSteps));
    static std::map<int, std::shared_ptr<engine::Texture>> sprites;
    std::shared_ptr<engine::Texture>& sprite = sprites[step];
    if (!sprite) {
        const float blur = static_cast<float>(step) / blurSteps;
        sprite = DiscSprite(softSpriteSize, "SoftCornerSprite", [blur](float s) {
            const float c = std::clamp((1 - s) / blur, 0.0f, 1.0f);
            return c * c * (3 - 2 * c);
        });
    }
    return sprite;
}

}  // namespace UiTemplates
