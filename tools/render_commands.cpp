// `render-creature FILE.txt OUT.png [--size WxH] [--quality Q] [--view top|side] [--catalogue F]`:
// builds the creature of a save text as the creature editor does, from the content library's
// stock and the upgrade catalogue, and draws it offscreen into a PNG (a GL context is needed:
// under Xvfb on a machine without a display). Upgrades the stock cannot build are left out and
// named on standard error; a save it refuses fails naming the field.
//
// `creature-sheet OUT.png FILE... [--cell WxH] [--columns N] [--quality Q] [--view top|side]
// [--catalogue F]`: many creatures drawn the same way, side by side in one picture.
//
// `picture-stats IMAGE.png`: how much of a picture differs from its corner's background colour
// ("covered"), and which share of those pixels has no counterpart mirrored across the picture's
// vertical midline ("mirror_mismatch"). A top view of a creature is centred on its mirror
// plane, so a creature whose parts are mirrored right scores close to 0.

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform_modules.h"
#include "engine/render/light.h"
#include "engine/render/render_module.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/app/graphic_quality_level.h"
#include "game/app/save_slot.h"
#include "game/app/scene.h"
#include "game/creature/creature_builder.h"
#include "game/creature/catalogue.h"
#include "game/data/excerpt.h"
#include "game/data/input_limits.h"
#include "game/data/problem_tally.h"
#include "game/data/txt_utils.h"
#include "tools/content_stage_stock.h"
#include "tools/tool_command.h"

namespace {

struct Size {
    int width = 768, height = 768;
};

Size ParseSize(const std::string& text) {
    Size s;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &s.width, &x, &s.height, &rest) != 3 || (x != 'x' && x != 'X') || s.width <= 0 ||
        s.height <= 0 || s.width > 8192 || s.height > 8192)
        throw std::runtime_error("--size wants WxH with positive numbers up to 8192, not '" + text + "'");
    return s;
}

// Counts what the build made.
class Tally : public CreatureBuilder::Behaviour {
public:
    void OnCreateUpgrade(BuildedUpgrade::Data&) override { ++instances; }
    void OnCreateUpgrades(const std::string&) override {}
    void OnCreateUpgrades(const std::shared_ptr<BuildedUpgrade>&) override { ++upgrades; }
    int instances = 0, upgrades = 0;
};

engine::Bounds ModelBounds(const engine::Transform& model) {
    std::optional<engine::Bounds> bounds;
    for (engine::Renderer* renderer : model.sceneObject().GetComponentsInChildren<engine::Renderer>()) {
        if (!bounds) bounds = renderer->bounds();
        else bounds->Encapsulate(renderer->bounds());
    }
    return bounds.value_or(engine::Bounds(engine::Vector3::zero, engine::Vector3::one));
}

// An orthographic camera that frames the creature: from above, centred on the mirror plane
// (x = 0) with the head at the top; or from its right side (+x) with the head on the right.
engine::SceneObject& AddCamera(const engine::Bounds& bounds, const std::string& view, float aspect) {
    constexpr float margin = 1.15f, distance = 20.0f;
    engine::SceneObject& object = engine::SceneObject::Create("Camera");
    object.tag = "MainCamera";
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.backgroundColor = engine::Color(0.05f, 0.22f, 0.33f, 1);
    const engine::Vector3 c = bounds.center, e = bounds.extents;
    if (view == "top") {
        const float halfWidth = std::max(std::fabs(bounds.min().x), std::fabs(bounds.max().x));
        camera.orthographicSize = margin * std::max(e.z, halfWidth / aspect);
        object.transform().SetPositionAndRotation({0, bounds.max().y + distance, c.z}, engine::Quaternion::Euler(90, 0, 0));
    } else {
        camera.orthographicSize = margin * std::max(e.y, e.z / aspect);
        object.transform().SetPositionAndRotation({bounds.max().x + distance, c.y, c.z}, engine::Quaternion::Euler(0, -90, 0));
    }
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = distance * 2 + 2 * std::max({e.x, e.y, e.z});
    return object;
}

// What the build left out, one line per reason: a hostile text can leave out thousands of
// upgrades for the same one.
void ReportLeftOut(const std::string& input, const std::vector<CreatureBuilder::SkippedUpgrade>& skipped) {
    ProblemTally tally;
    for (const auto& s : skipped) tally.Add(s.reason, "upgrade " + QuotedExcerpt(s.id) + " " + s.reason + "; left out");
    for (const std::string& line : tally.Lines()) std::cerr << "plankton-tool: " << input << ": " << line << "\n";
}

SaveSlot ReadSave(const std::string& input) {
    try {
        return TxtUtils::Deserialize<SaveSlot>(ReadInput(input, InputLimits::creatureText));
    } catch (const std::exception& e) {
        throw std::runtime_error(input + ": " + e.what());
    }
}

Catalogue ReadCatalogue(const std::string& path) {
    return path.empty() ? Catalogue::Load() : Catalogue::Parse(ReadInput(path, InputLimits::catalogueFile), path);
}

// An engine that draws offscreen (a hidden window carries the GL context), the content's stock,
// and a light shining down the midline, so that both sides of a creature are lit alike.
class CreatureStudio {
public:
    CreatureStudio(Size size_, Catalogue catalogue, std::optional<int> quality_)
        : engine(Config()), size(size_), quality(quality_) {
        engine::PlatformOptions platform;
        platform.display = engine::PlatformOptions::Display::Offscreen;
        platform.offscreenWidth = size.width;
        platform.offscreenHeight = size.height;
        renderer = engine::AddPlatformModules(engine, platform).renderer;
        stock = std::make_unique<ContentStageStock>(std::move(catalogue.schemas));
        engine::SceneObject& light = engine::SceneObject::Create("Light");
        light.AddComponent<engine::Light>();
        light.transform().SetRotation(engine::Quaternion::Euler(55, 0, 0));
        // The editor's scene: the result goes into the shared body material.
        Scene::current = SceneName::CreatureEditor;
    }
    ~CreatureStudio() { engine.Quit(); }

    // Builds the creature as the editor does (one quality level up, unless a level is asked
    // for) and draws it; what the build left out goes to standard error.
    std::shared_ptr<engine::Texture> Draw(const std::string& input, SaveSlot slot, const std::string& view) {
        if (quality) {
            GraphicQualityLevel::current = static_cast<std::int8_t>(*quality);
            GraphicQualityLevel::SetDifference(0);
        } else {
            GraphicQualityLevel::SetDifference(1);
        }
        Tally tally;
        Stage::CreatureSave& save = slot.Creature();
        CreatureBuilder builder(save, stock->stock(), tally);
        ReportLeftOut(input, builder.skippedUpgrades);
        engine::SceneObject& camera =
            AddCamera(ModelBounds(builder.Model()), view, static_cast<float>(size.width) / static_cast<float>(size.height));
        engine.StepFrames(2);
        std::shared_ptr<engine::Texture> picture = renderer->Capture();
        engine::DestroyImmediate(camera);
        engine::DestroyImmediate(builder.Model().sceneObject());
        const auto level = &builder.qualityLevel - stock->stock().qualityLevels.data();
        std::cout << "rendered " << input << " (" << view << ", quality level " << level << "): " << save.bonesAmount << " bones, "
                  << tally.upgrades << " upgrades, " << tally.instances << " instances, " << builder.skippedUpgrades.size()
                  << " left out\n";
        return picture;
    }

private:
    static engine::EngineConfig Config() {
        engine::Log::SetQuiet(true);
        engine::EngineConfig config;
        config.headless = true;
        config.seed = 1;
        return config;
    }

    engine::Engine engine;
    Size size;
    std::optional<int> quality;
    engine::RenderModule* renderer = nullptr;
    std::unique_ptr<ContentStageStock> stock;
};

int RenderCreature(const std::string& input, const std::string& output, const std::string& sizeText, std::optional<int> quality,
                   const std::string& view, const std::string& cataloguePath) {
    const Size size = ParseSize(sizeText);
    SaveSlot slot = ReadSave(input);  // a bad text fails before a window opens
    CreatureStudio studio(size, ReadCatalogue(cataloguePath), quality);
    studio.Draw(input, std::move(slot), view)->SavePNG(output);
    return 0;
}

// The creatures' pictures side by side, row by row from the top left, in the order given. A
// creature that cannot be built leaves its cell dark red; the sheet is written all the same and
// the command fails.
int CreatureSheet(const std::vector<std::string>& inputs, const std::string& output, const std::string& cellText, int columns,
                  std::optional<int> quality, const std::string& view, const std::string& cataloguePath) {
    const Size cell = ParseSize(cellText);
    const int count = static_cast<int>(inputs.size());
    columns = std::max(1, std::min(columns, count));
    const int rows = (count + columns - 1) / columns;
    auto sheet = engine::Texture::Create(cell.width * columns, cell.height * rows, "CreatureSheet");
    sheet->Fill(engine::Color32(13, 56, 84, 255));
    CreatureStudio studio(cell, ReadCatalogue(cataloguePath), quality);
    bool failed = false;
    for (int i = 0; i < count; ++i) {
        // Pixels run from the bottom row up: the first row of cells is the top one.
        const int x0 = (i % columns) * cell.width, y0 = (rows - 1 - i / columns) * cell.height;
        std::shared_ptr<engine::Texture> picture;
        try {
            const std::string& input = inputs[static_cast<std::size_t>(i)];
            picture = studio.Draw(input, ReadSave(input), view);
        } catch (const std::exception& e) {
            std::cerr << "plankton-tool: " << e.what() << "\n";
            failed = true;
        }
        for (int y = 0; y < cell.height; ++y)
            for (int x = 0; x < cell.width; ++x)
                sheet->SetPixel32(x0 + x, y0 + y, picture ? picture->GetPixel32(x, y) : engine::Color32(90, 16, 16, 255));
    }
    sheet->SavePNG(output);
    return failed ? 1 : 0;
}

int PictureStats(const std::string& path) {
    const auto picture = engine::Texture::LoadPNG(path);
    const int w = picture->width(), h = picture->height();
    const engine::Color32 background = picture->GetPixel32(0, 0);
    auto covered = [&](int x, int y) {
        const engine::Color32 c = picture->GetPixel32(x, y);
        return std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b) > 24;
    };
    long count = 0, unmatched = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!covered(x, y)) continue;
            ++count;
            if (!covered(w - 1 - x, y)) ++unmatched;
        }
    const double total = static_cast<double>(w) * h;
    std::printf("covered %.4f mirror_mismatch %.4f\n", count / total, count ? static_cast<double>(unmatched) / count : 0.0);
    return 0;
}

}  // namespace

void AddRenderCommands(CLI::App& app, ToolActions& actions) {
    struct Options {
        std::string input, output, size = "768x768", view = "top", catalogue;
        std::optional<int> quality;
        std::string picture;
        std::vector<std::string> inputs;
        std::string cell = "256x256";
        int columns = 8;
    };
    auto options = std::make_shared<Options>();

    CLI::App* render = app.add_subcommand("render-creature", "Build a creature from its save text and draw it into a PNG");
    render->add_option("file", options->input, "A save text, or - for standard input")->required();
    render->add_option("out", options->output, "The PNG to write")->required();
    render->add_option("--size", options->size, "Size of the picture, WxH");
    render->add_option("--quality", options->quality, "Graphics quality level 0 to 2 (default: the editor's)")->check(CLI::Range(0, 2));
    render->add_option("--view", options->view, "top (from above, head up) or side (from the right, head right)")
        ->check(CLI::IsMember({"top", "side"}));
    render->add_option("--catalogue", options->catalogue, "The upgrade catalogue (default: the asset folder's catalogue.json)");
    actions.On(render, [options] {
        return RenderCreature(options->input, options->output, options->size, options->quality, options->view, options->catalogue);
    });

    CLI::App* sheet = app.add_subcommand("creature-sheet", "Draw many creatures side by side into one PNG");
    sheet->add_option("out", options->output, "The PNG to write")->required();
    sheet->add_option("files", options->inputs, "Save texts, drawn row by row from the top left")->required();
    sheet->add_option("--cell", options->cell, "Size of one creature's picture, WxH");
    sheet->add_option("--columns", options->columns, "Pictures per row")->check(CLI::PositiveNumber);
    sheet->add_option("--quality", options->quality, "Graphics quality level 0 to 2 (default: the editor's)")->check(CLI::Range(0, 2));
    sheet->add_option("--view", options->view, "top or side")->check(CLI::IsMember({"top", "side"}));
    sheet->add_option("--catalogue", options->catalogue, "The upgrade catalogue (default: the asset folder's catalogue.json)");
    actions.On(sheet, [options] {
        return CreatureSheet(options->inputs, options->output, options->cell, options->columns, options->quality, options->view,
                             options->catalogue);
    });

    CLI::App* stats = app.add_subcommand("picture-stats", "How much of a picture is covered, and how mirror-symmetric it is");
    stats->add_option("image", options->picture, "A PNG")->required();
    actions.On(stats, [options] { return PictureStats(options->picture); });
}
