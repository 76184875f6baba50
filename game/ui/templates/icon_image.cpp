/*
 * Draws glyphs from distance formulas into textures and shows each as a single quad. IconDistance
 * picks the formula for a kind, IconPicture samples it at every pixel centre and remembers the
 * texture by kind and size, and IconImage::Populate asks for a picture when its own no longer
 * fits. The shared map holds weak references only, so a picture lives as long as some caller keeps
 * the pointer it was given.
 */
#include "game/ui/templates/icon_image.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/templates/shape_distance.h"

namespace UiTemplates {

using engine::Vector2;
using namespace Distance;

namespace {

// Half the width of every stroke, in units of half the icon's side.
constexpr float stroke = 0.085f;
// Filled glyphs' corners are rounded by this much.
constexpr float softCorner = 0.07f;
// The largest picture an icon is drawn into, in pixels a side.
constexpr int maxPicturePixels = 1024;

float Arrow(Vector2 p) {
    // The shaft's left end is also the head's tip, so the arrow points left. The right-pointing
    // one comes from the same formula with x mirrored.
    return std::min(Segment(p, {-0.62f, 0}, {0.62f, 0}, stroke), Polyline(p, {{-0.1f, 0.52f}, {-0.62f, 0}, {-0.1f, -0.52f}}, stroke));
}

float Chevron(Vector2 p) { return Polyline(p, {{0.22f, 0.6f}, {-0.3f, 0}, {0.22f, -0.6f}}, stroke); }

float Gear(Vector2 p) {
    constexpr int teeth = 8;
    constexpr float sector = 2 * engine::Pi / teeth;
    // Each point measured against the tooth of its own sector, turned onto the +x axis.
    const float angle = std::atan2(p.y, p.x);
    // Rounding picks the nearest tooth. With 8 teeth a sector is 45 degrees, so a point at 100
    // degrees belongs to the tooth at 90 and is measured at 10 degrees from the axis.
    const float local = angle - sector * std::round(angle / sector);
    const float radius = Length(p.x, p.y);
    const Vector2 q{radius * std::cos(local), radius * std::sin(local)};
    const float body = Union(Circle(p, {0, 0}, 0.56f), RoundBox(q, {0.7f, 0}, {0.2f, 0.14f}, 0.05f));
    return Subtract(body, Circle(p, {0, 0}, 0.24f));
}

float Trash(Vector2 p) {
    // Built from the top down: the lid, the handle on it, the can with its walls ending just short
    // of the lid, and two ribs.
    float d = Segment(p, {-0.66f, 0.44f}, {0.66f, 0.44f}, stroke);
    d = Union(d, Polyline(p, {{-0.2f, 0.44f}, {-0.2f, 0.66f}, {0.2f, 0.66f}, {0.2f, 0.44f}}, stroke));
    d = Union(d, Polyline(p, {{-0.5f, 0.26f}, {-0.42f, -0.66f}, {0.42f, -0.66f}, {0.5f, 0.26f}}, stroke));
    d = Union(d, Segment(p, {-0.15f, 0.08f}, {-0.15f, -0.44f}, stroke));
    return Union(d, Segment(p, {0.15f, 0.08f}, {0.15f, -0.44f}, stroke));
}

float Folder(Vector2 p) {
    // The last point repeats the first, which closes the outline.
    const float outline = Polyline(
        p, {{-0.7f, 0.56f}, {-0.16f, 0.56f}, {0.0f, 0.36f}, {0.7f, 0.36f}, {0.7f, -0.58f}, {-0.7f, -0.58f}, {-0.7f, 0.56f}},
        stroke);
    return Union(outline, Segment(p, {-0.7f, 0.18f}, {0.7f, 0.18f}, stroke));
}

}  // namespace

std::string_view IconName(IconKind kind) {
    switch (kind) {
        case IconKind::Back: return "Back";
        case IconKind::Forward: return "Forward";
        case IconKind::Previous: return "Previous";
        case IconKind::Next: return "Next";
        case IconKind::Close: return "Close";
        case IconKind::Check: return "Check";
        case IconKind::Plus: return "Plus";
        case IconKind::Minus: return "Minus";
        case IconKind::Gear: return "Gear";
        case IconKind::Play: return "Play";
        case IconKind::Pause: return "Pause";
        case IconKind::Upload: return "Upload";
        case IconKind::Trash: return "Trash";
        case IconKind::Folder: return "Folder";
    }
    // Reached only by a value outside the enum, as every listed kind returns above.
    return "Icon";
}

float IconDistance(IconKind kind, Vector2 p) {
    // Mirroring the sampled point mirrors the glyph, so the right-pointing kinds need no shapes of
    // their own.
    const Vector2 mirrored{-p.x, p.y};
    switch (kind) {
        case IconKind::Back: return Arrow(p);
        case IconKind::Forward: return Arrow(mirrored);
        case IconKind::Previous: return Chevron(p);
        case IconKind::Next: return Chevron(mirrored);
        case IconKind::Close:
            return Union(Segment(p, {-0.52f, -0.52f}, {0.52f, 0.52f}, stroke), Segment(p, {-0.52f, 0.52f}, {0.52f, -0.52f}, stroke));
        case IconKind::Check: return Polyline(p, {{-0.62f, 0.02f}, {-0.2f, -0.42f}, {0.64f, 0.44f}}, stroke);
        case IconKind::Plus:
            return Union(Segment(p, {-0.62f, 0}, {0.62f, 0}, stroke), Segment(p, {0, -0.62f}, {0, 0.62f}, stroke));
        case IconKind::Minus: return Segment(p, {-0.62f, 0}, {0.62f, 0}, stroke);
        case IconKind::Gear: return Gear(p);
        case IconKind::Play: return Triangle(p, {-0.34f, -0.56f}, {-0.34f, 0.56f}, {0.62f, 0}, softCorner);
        case IconKind::Pause:
            return Union(RoundBox(p, {-0.3f, 0}, {0.13f, 0.58f}, softCorner), RoundBox(p, {0.3f, 0}, {0.13f, 0.58f}, softCorner));
        case IconKind::Upload: {
            const float arrow = Union(Segment(p, {0, -0.32f}, {0, 0.62f}, stroke),
                                      Polyline(p, {{-0.4f, 0.24f}, {0, 0.64f}, {0.4f, 0.24f}}, stroke));
            return Union(arrow, Polyline(p, {{-0.66f, -0.1f}, {-0.66f, -0.64f}, {0.66f, -0.64f}, {0.66f, -0.1f}}, stroke));
        }
        case IconKind::Trash: return Trash(p);
        case IconKind::Folder: return Folder(p);
    }
    // An unknown kind is outside everywhere by half the icon's side, which makes its picture fully
    // clear.
    return 1;
}

std::shared_ptr<engine::Texture> IconPicture(IconKind kind, int pixels) {
    pixels = std::clamp(pixels, 1, maxPicturePixels);
    // Pictures live while an icon shows them.
    static std::map<std::pair<IconKind, int>, std::weak_ptr<engine::Texture>> pictures;
    std::weak_ptr<engine::Texture>& entry = pictures[{kind, pixels}];
    if (std::shared_ptr<engine::Texture> shared = entry.lock()) return shared;
    // This also removes the entry just made or found expired for this key, so `entry` must not be
    // used from here on. That is why the new picture is stored through a fresh lookup below.
    std::erase_if(pictures, [](const auto& p) { return p.second.expired(); });

    auto picture = engine::Texture::Create(pixels, pixels, std::string(IconName(kind)) + " Icon");
    // Converts between pixels and glyph units. For 64 pixels it is 32: pixel 0 is sampled at 0.5 /
    // 32 - 1 = -0.984, and a distance of 0.01 becomes 0.32 pixels, giving an alpha of 0.5 - 0.32 =
    // 0.18.
    const float half = pixels * 0.5f;
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x) {
            // The distance in pixels at the pixel's centre gives the share of it the glyph covers.
            const float d = IconDistance(kind, {(x + 0.5f) / half - 1, (y + 0.5f) / half - 1}) * half;
            picture->SetPixel(x, y, engine::Color(1, 1, 1, std::clamp(0.5f - d, 0.0f, 1.0f)));
        }
    picture->SetWrapMode(engine::TextureWrapMode::Clamp);
    picture->Apply();
    pictures[{kind, pixels}] = picture;
    return picture;
}

void IconImage::Populate(std::vector<engine::UiLocalQuad>& out, const engine::UiPopulateContext& context) {
    const engine::Rect r = rectTransform().rect();
    const float side = std::min(r.width, r.height);
    if (side <= 0) return;
    // Uses the same limits as IconPicture, so the remembered size is the size of the picture
    // actually made. Beyond the maximum, the quad keeps growing while the picture does not.
    const int pixels = std::clamp(static_cast<int>(std::lround(side * context.pixelsPerUnit)), 1, maxPicturePixels);
    // Replacing picture_ drops this icon's hold on the old picture, which is freed if no one else
    // shares it.
    if (!picture_ || pictureKind_ != kind || picturePixels_ != pixels) {
        picture_ = IconPicture(kind, pixels);
        pictureKind_ = kind;
        picturePixels_ = pixels;
    }
    engine::UiLocalQuad q;
    const Vector2 centre = r.center();
    q.rect = {centre.x - side * 0.5f, centre.y - side * 0.5f, side, side};
    q.color = TintedColor();
    q.kind = engine::UiTextureKind::Texture;
    // The quad carries a bare pointer; picture_ is what keeps the texture alive behind it.
    q.texture = picture_.get();
    // On whole pixels, so the picture's pixels meet the screen's.
    q.snapToPixels = true;
    out.push_back(q);
}

}  // namespace UiTemplates
