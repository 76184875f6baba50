/*
 * Turns an image into quads for the draw list: one for a simple image, up to nine for a sliced
 * one. The quads share the tinted colour and the texture, or plain white when there is none.
 * RoundCorners only sets the fields that make Populate take the sliced path.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace engine {

void Image::RoundCorners(std::shared_ptr<Texture> disc, float radius) {
    // The limit uses the rectangle as it is now; a later resize does not recompute the radius.
    const Vector2 size = rectTransform().rect().size();
    radius = std::min({radius, size.x * 0.5f, size.y * 0.5f});
    if (!disc || radius <= 0) return;
    texture = std::move(disc);
    type = Type::Sliced;
    border = {radius, radius, radius, radius};
    // The texture borders meet in the middle, so each corner shows a quarter of the disc and the
    // slices between them stretch its centre lines.
    uvBorder = {0.5f, 0.5f, 0.5f, 0.5f};
}

void Image::Populate(std::vector<UiLocalQuad>& out, const UiPopulateContext&) {
    Rect r = rectTransform().rect();
    if (r.width <= 0 || r.height <= 0) return;
    UiLocalQuad base;
    base.color = TintedColor();
    base.kind = texture ? UiTextureKind::Texture : UiTextureKind::White;
    base.texture = texture.get();

    if (type == Type::Simple) {
        base.rect = r;
        base.uv = uvRect;
        out.push_back(base);
        return;
    }
    // Nine slices: the borders shrink together when the rectangle is smaller than they are.
    float shrinkX = std::min(1.0f, r.width / std::max(1e-6f, border.x + border.z));
    // Borders of 20 and 20 in a height of 30 give 0.75, so each becomes 15. The small minimum
    // avoids dividing by zero when there are no borders.
    float shrinkY = std::min(1.0f, r.height / std::max(1e-6f, border.y + border.w));
    float xs[4] = {r.xMin(), r.xMin() + border.x * shrinkX, r.xMax() - border.z * shrinkX, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + border.y * shrinkY, r.yMax() - border.w * shrinkY, r.yMax()};
    float us[4] = {uvRect.xMin(), uvRect.xMin() + uvBorder.x * uvRect.width, uvRect.xMax() - uvBorder.z * uvRect.width,
                   uvRect.xMax()};
    float vs[4] = {uvRect.yMin(), uvRect.yMin() + uvBorder.y * uvRect.height,
                   uvRect.yMax() - uvBorder.w * uvRect.height, uvRect.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // Slices without area are dropped, such as those of a zero border.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            UiLocalQuad q = base;
            q.rect = {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            q.uv = {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
            out.push_back(q);
        }
}

}  // namespace engine
