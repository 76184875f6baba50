#pragma once
// IconImage: one of the UI's vector glyphs (arrows, close, check, plus, gear, …) drawn in one
// colour, centred in the square of its rectangle's shorter side. Glyphs are strokes of one
// width with round ends, or filled shapes, all antialiased at the size they are shown.

#include <array>
#include <string_view>

#include "engine/ui/graphic.h"
#include "game/ui/templates/coverage_raster.h"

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

class IconImage : public engine::Graphic {
    ENGINE_COMPONENT(IconImage)
    IconKind kind = IconKind::Close;

    void Populate(std::vector<engine::UiLocalQuad>& out, const engine::UiPopulateContext& context) override;

private:
    CoverageCache shape_;
};

}  // namespace UiTemplates
