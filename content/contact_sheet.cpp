/*
 * Starts a private engine, has the subjects built in its scene, and draws them one by one into a
 * big labelled image. A first pass over the sections adds up the height and a second draws; both
 * must use the same row formula, or pictures would run off the sheet. A cell with a view is
 * rendered by Renderer3D and shrunk by DrawFrame, while one with a flat picture goes straight to
 * DrawPicture. The layout counts rows from the top and RgbaImage from the bottom, hence the flips
 * at the pixel writes.
 */
#include "content/contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/contact_sheet_scenes.h"
#include "content/contact_sheet_text.h"
#include "content/textures/procedural.h"
#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/platform/window.h"
#include "engine/render/light.h"
#include "engine/render/render_module.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"

namespace content {

using namespace engine;
using namespace contact_sheet;

namespace {

constexpr int kSheetWidth = 1880;
constexpr int kMargin = 24, kGap = 12, kLabelHeight = 24, kTitleHeight = 52, kHeaderHeight = 96, kSectionGap = 18;
// Render steps the engine once per picture, so a short frame keeps animations near the moment they
// were posed at: 200 pictures move the clock by 0.2 s.
constexpr float kFrameTime = 1.0f / 1000.0f;
const Color kSheetColor(0.03f, 0.06f, 0.085f, 1);
const Color kTitleBand(0.06f, 0.13f, 0.17f, 1);
const Color kTitleText(0.85f, 0.95f, 0.97f, 1);
const Color kLabelText(0.7f, 0.82f, 0.85f, 1);

// Samples a texture with bilinear filtering at (u, v) in 0 … 1, wrapping.
Color Sample(const Texture& t, float u, float v) {
    // Pixel centres lie at half steps, hence the -0.5. On a texture 4 wide, u = 0 gives x = -0.5,
    // so x0 = -1 and fx = 0.5: an even blend of pixel 3, wrapped round by the lambda, and pixel 0.
    // That wrap is what joins tiled copies.
    const float x = procedural::Fract(u) * static_cast<float>(t.width()) - 0.5f;
    const float y = procedural::Fract(v) * static_cast<float>(t.height()) - 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&t](int px, int py) {
        px = ((px % t.width()) + t.width()) % t.width();
        py = ((py % t.height()) + t.height()) % t.height();
        return t.GetPixel(px, py);
    };
    const Color a = Color::Lerp(at(x0, y0), at(x0 + 1, y0), fx), b = Color::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx);
    return Color::Lerp(a, b, fy);
}

// Lays a picture into the sheet: `tiles` × `tiles` copies, alpha over a checkerboard (or raw,
// every channel as it is stored, for masks).
void DrawPicture(RgbaImage& sheet, int left, int top, int size, const Texture& picture, int tiles, bool raw) {
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            // Several samples per pixel, so that big pictures shrink without shimmering.
            Color sum(0, 0, 0, 0);
            for (int s = 0; s < 4; ++s) {
                // The low bit of s picks the column offset and the high bit the row offset, 0.25
                // or 0.75 of a pixel. With 2 tiles u runs from 0 to 2 across the cell, and v runs
                // downwards from 1 to -1 because rows count from the top.
                const float u = (static_cast<float>(col) + 0.25f + 0.5f * static_cast<float>(s & 1)) / static_cast<float>(size) * tiles;
                const float v = 1.0f - (static_cast<float>(row) + 0.25f + 0.5f * static_cast<float>(s >> 1)) / static_cast<float>(size) * tiles;
                const Color c = Sample(picture, u, v);
                sum = Color(sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a);
            }
            Color c(sum.r / 4, sum.g / 4, sum.b / 4, sum.a / 4);
            const bool checker = ((col / 12) + (row / 12)) % 2 == 0;
            Color back = checker ? Color(0.14f, 0.2f, 0.24f) : Color(0.22f, 0.28f, 0.32f);
            // A mask's alpha is data like its other channels, so it must not let the checkerboard
            // through.
            if (raw) c.a = 1;
            const Color out = Color::Lerp(back, Color(c.r, c.g, c.b), c.a);
            sheet.at(left + col, sheet.height() - 1 - (top + row)) = Color(out.r, out.g, out.b, 1);
        }
    }
}

// Copies a rendered frame into the sheet, shrinking it to the cell's size.
void DrawFrame(RgbaImage& sheet, int left, int top, int size, const Texture& frame) {
    // Frame pixels per sheet pixel, taken from the width for both directions, so the frame must be
    // square. A frame of 600 in a cell of 300 gives step 2 and 2 × 2 taps; column 0 then averages
    // frame columns 0 and 1. A frame smaller than the cell gets one tap, the nearest pixel.
    const float step = static_cast<float>(frame.width()) / static_cast<float>(size);
    const int taps = std::max(1, static_cast<int>(std::ceil(step)));
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            float r = 0, g = 0, b = 0;
            for (int ty = 0; ty < taps; ++ty)
                for (int tx = 0; tx < taps; ++tx) {
                    const int sx = std::min(frame.width() - 1, static_cast<int>((static_cast<float>(col) + (tx + 0.5f) / taps) * step));
                    const int sy = std::min(frame.height() - 1, static_cast<int>((static_cast<float>(size - 1 - row) + (ty + 0.5f) / taps) * step));
                    const Color32 c = frame.GetPixel32(sx, sy);
                    r += c.r, g += c.g, b += c.b;
                }
            const float k = 1.0f / (255.0f * static_cast<float>(taps * taps));
            sheet.at(left + col, sheet.height() - 1 - (top + row)) = Color(r * k, g * k, b * k, 1);
        }
    }
}

void FillRect(RgbaImage& image, int left, int top, int width, int height, Color color) {
    for (int row = std::max(0, top); row < std::min(image.height(), top + height); ++row)
        for (int col = std::max(0, left); col < std::min(image.width(), left + width); ++col) image.at(col, image.height() - 1 - row) = color;
}

// Each round drops 4 bytes and adds the 3 of the ellipsis, so the text gets one byte shorter:
// "Flagellum" becomes "Flage…", then "Flag…", the second round removing the old ellipsis and one
// letter. At 3 bytes or fewer it stops, even if the text is still too wide.
std::string Fit(const LabelFont& font, std::string text, int width) {
    while (text.size() > 3 && font.Width(text) > width) text = text.substr(0, text.size() - 4) + "…";
    return text;
}

// Holds the engine with the one light and camera that all 3D pictures share. The render module is
// handed over to the engine, so renderer_ is a borrowed pointer, good while engine_ lives; camera_
// points into the engine's scene.
class Renderer3D {
public:
    Renderer3D() : engine_(Config()) {
        WindowConfig window;
        window.hidden = true;
        window.vsync = false;
        window.width = 64;
        window.height = 64;
        engine_.AddModule(std::make_unique<Window>(window));
        RenderModule::Options target;
        target.offscreen = true;
        target.width = renderSize;
        target.height = renderSize;
        renderer_ = &engine_.AddModule(std::make_unique<RenderModule>(target));
        RenderSettings::Reset();
        SceneObject& light = SceneObject::Create("SheetLight");
        light.transform().SetRotation(Quaternion::Euler(58, 140, 0));
        light.AddComponent<Light>().intensity = 1.05f;
        SceneObject& camera = SceneObject::Create("SheetCamera");
        camera.tag = "MainCamera";
        camera_ = &camera.AddComponent<Camera>();
        camera_->orthographic = true;
        camera_->nearClipPlane = 0.1f;
        camera_->farClipPlane = 200.0f;
    }
    ~Renderer3D() { engine_.Quit(); }

    void Step() { engine_.Step(); }

    std::shared_ptr<Texture> Render(const View& view) {
        const Quaternion rotation = Quaternion::Euler(view.euler);
        camera_->orthographic = !view.perspective;
        camera_->fieldOfView = 60.0f;
        // The camera backs away from the centre against its viewing direction. In perspective the
        // size is the distance: 9 away at 60 degrees shows 9 * tan 30, about 5.2, to either side.
        // Without perspective the distance does not change the scale, so 60 just keeps the subject
        // between the clip planes, and the size goes to orthographicSize.
        camera_->transform().SetPositionAndRotation(view.center - rotation * Vector3::forward * (view.perspective ? view.size : 60.0f), rotation);
        camera_->orthographicSize = view.size;
        camera_->backgroundColor = view.clear;
        engine_.Step();
        return renderer_->Capture();
    }

private:
    static EngineConfig Config() {
        EngineConfig c;
        c.headless = true;
        c.frameTime = kFrameTime;
        c.seed = 1;
        return c;
    }

    Engine engine_;
    RenderModule* renderer_ = nullptr;
    Camera* camera_ = nullptr;
};

}  // namespace

// The renderer must exist before BuildSections, which creates objects in its engine's scene. It is
// also declared first so that the sections and their poses are destroyed before the engine goes.
ContactSheet WriteContactSheet(const std::filesystem::path& path, const ContactSheetOptions& options) {
    if (Engine::exists()) throw ContactSheetError("the contact sheet makes its own engine; another one is running");
    Renderer3D renderer;
    std::vector<Section> sections = BuildSections();
    // One frame lets every copy wake and start; then the poses are set.
    renderer.Step();
    for (Section& s : sections)
        for (Cell& c : s.cells)
            if (c.pose) c.pose();

    const LabelFont header(34, true), title(23, true), label(14, false);
    int height = kHeaderHeight;
    for (const Section& s : sections) {
        // Rounds up to whole rows: 17 cells in 5 columns take (17 + 4) / 5 = 4. A section of 3
        // cells in 3 columns at size 600 adds 52 + 1 * (600 + 24 + 12) + 18 = 706.
        const int rows = (static_cast<int>(s.cells.size()) + s.columns - 1) / s.columns;
        height += kTitleHeight + rows * (s.size + kLabelHeight + kGap) + kSectionGap;
    }
    height += kMargin;

    RgbaImage sheet(kSheetWidth, height, kSheetColor);
    ContactSheet result;
    result.width = kSheetWidth;
    result.height = height;
    std::size_t cellCount = 0;
    for (const Section& s : sections) cellCount += s.cells.size();
    header.Draw(sheet, kMargin, 18, "Plankton · generated content", kTitleText);
    label.Draw(sheet, kMargin, 62,
               std::to_string(cellCount) + " pictures, every one made by code: bodies, masks, patterns, upgrades, templates, the ocean, icons", kLabelText);

    std::vector<int> sectionTops;
    int top = kHeaderHeight;
    for (const Section& s : sections) {
        sectionTops.push_back(top);
        FillRect(sheet, 0, top, kSheetWidth, kTitleHeight - 10, kTitleBand);
        title.Draw(sheet, kMargin, top + 8, s.title, kTitleText);
        const int rowWidth = s.columns * s.size + (s.columns - 1) * kGap;
        const int left0 = (kSheetWidth - rowWidth) / 2;
        int y = top + kTitleHeight;
        for (std::size_t i = 0; i < s.cells.size(); ++i) {
            const Cell& c = s.cells[i];
            const int col = static_cast<int>(i) % s.columns, row = static_cast<int>(i) / s.columns;
            const int x = left0 + col * (s.size + kGap);
            const int cy = y + row * (s.size + kLabelHeight + kGap);
            if (c.view)
                DrawFrame(sheet, x, cy, s.size, *renderer.Render(*c.view));
            else if (c.picture)
                DrawPicture(sheet, x, cy, s.size, *c.picture, c.tiles, c.raw);
            label.Draw(sheet, x + 2, cy + s.size + 4, Fit(label, c.label, s.size - 4), kLabelText);
            result.cells.push_back({s.title, c.label, x, cy, s.size, s.size});
        }
        const int rows = (static_cast<int>(s.cells.size()) + s.columns - 1) / s.columns;
        top = y + rows * (s.size + kLabelHeight + kGap) + kSectionGap;
    }
    // One entry past the last section, so that section k ends where entry k + 1 begins, for the
    // last one too.
    sectionTops.push_back(top);

    sheet.ToTexture("ContactSheet")->SavePNG(path);
    if (!options.sectionsDir.empty()) {
        std::filesystem::create_directories(options.sectionsDir);
        for (std::size_t k = 0; k < sections.size(); ++k) {
            const int t = sectionTops[k], h = sectionTops[k + 1] - t;
            RgbaImage part(kSheetWidth, h);
            for (int row = 0; row < h; ++row)
                for (int col = 0; col < kSheetWidth; ++col) part.at(col, h - 1 - row) = sheet.at(col, sheet.height() - 1 - (t + row));
            part.ToTexture("Section")->SavePNG(options.sectionsDir / ("section-" + std::to_string(k) + ".png"));
        }
    }
    return result;
}

}  // namespace content
