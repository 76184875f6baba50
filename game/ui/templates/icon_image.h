#pragma once
// IconImage: one of the UI's vector glyphs (arrows, close, check, plus, gear, …) drawn in one
// colour, centred in the square of its rectangle's shorter side. Glyphs are strokes of one
// width with round ends, or filled shapes, given by their signed distance; each is drawn into
// a picture of the pixel size it is shown at (antialiased, one quad to draw), and icons of the
// same glyph and size share the picture.

#include <array>
#include <memory>
#include <string_view>

#include "engine/ui/graphic.h"

namespace engine {
class Texture;
}

namespace UiTemplates {

enum class IconKind {
    Back,      // an arrow to the left
    Forward,   // an arrow to the right
    Previous,  // a chevron to the left
    Next,      // a chevron to the right
    Close,
    Check,
    Plus,
    Minus,
    Gear,
    Play,
    Pause,
    Upload,
    Trash,
    Folder,
};

inline constexpr std::array allIconKinds = {IconKind::Back,  IconKind::Forward, IconKind::Previous, IconKind::Next,
                                            IconKind::Close, IconKind::Check,   IconKind::Plus,     IconKind::Minus,
                                            IconKind::Gear,  IconKind::Play,    IconKind::Pause,    IconKind::Upload,
                                            IconKind::Trash, IconKind::Folder};

std::string_view IconName(IconKind kind);
// The glyph's signed distance at `p`, both in units of half the icon's side from its centre
// (the glyph lies within the square from −1 to 1).
float IconDistance(IconKind kind, engine::Vector2 p);
// The glyph drawn white on a clear square of `pixels` × `pixels`, its alpha the coverage.
std::shared_ptr<engine::Texture> IconPicture(IconKind kind, int pixels);

class IconImage : public engine::Graphic {
    ENGINE_COMPONENT(IconImage)
    IconKind kind = IconKind::Close;

    void Populate(std::vector<engine::UiLocalQuad>& out, const engine::UiPopulateContext& context) override;

private:
    std::shared_ptr<engine::Texture> picture_;
    IconKind pictureKind_ = IconKind::Close;
    int picturePixels_ = 0;
};

}  // namespace UiTemplates
