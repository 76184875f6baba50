// The contact sheet renders every cell: it needs a display (Xvfb in CI) and is skipped without
// one. With PLANKTON_CONTACT_SHEET set, the sheet (and its sections beside it) are kept there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <unistd.h>

#include "content/contact_sheet.h"
#include "engine/render/texture.h"

namespace {

TEST(ArtContactSheet, EveryCellShowsSomething) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display for the GL context";
    const char* keep = std::getenv("PLANKTON_CONTACT_SHEET");
    const std::filesystem::path path = keep ? std::filesystem::path(keep)
                                            : std::filesystem::temp_directory_path() / ("plankton-sheet-" + std::to_string(::getpid()) + ".png");
    content::ContactSheetOptions options;
    if (keep) options.sectionsDir = path.parent_path() / (path.stem().string() + "-sections");
    const content::ContactSheet sheet = content::WriteContactSheet(path, options);
    auto png = engine::Texture::LoadPNG(path);
    EXPECT_EQ(png->width(), sheet.width);
    EXPECT_EQ(png->height(), sheet.height);
    std::set<std::string> sections;
    for (const auto& cell : sheet.cells) {
        sections.insert(cell.section);
        // A cell that is one flat colour shows nothing: its subject is missing or off camera.
        std::set<std::uint32_t> colours;
        for (int y = cell.y; y < cell.y + cell.height; y += 3)
            for (int x = cell.x; x < cell.x + cell.width; x += 3) {
                const engine::Color32 c = png->GetPixel32(x, png->height() - 1 - y);
                colours.insert(static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b);
            }
        if (cell.label != "Plain") {
            EXPECT_GT(colours.size(), 12u) << cell.section << " / " << cell.label;
        }
    }
    EXPECT_EQ(sections.size(), 10u);
    if (!keep) std::filesystem::remove(path);
}

}  // namespace
