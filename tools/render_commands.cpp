// `render-creature FILE.txt OUT.png [--size WxH] [--quality Q] [--view top|side] [--catalogue F]`:
// builds the creature of a save text as the creature editor does, from the content library's
// stock and the upgrade catalogue, and draws it offscreen into a PNG (a GL context is needed:
// under Xvfb on a machine without a display). Upgrades the stock cannot build are left out and
// named on standard error; a save it refuses fails naming the field.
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
#include "game/data/txt_utils.h"
#include "game/creature/catalogue.h"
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
void AddCamera(const engine::Bounds& bounds, const std::string& view, float aspect) {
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
}

int RenderCreature(const std::string& input, const std::string& output, const std::string& sizeText, std::optional<int> quality,
                   const std::string& view, const std::string& cataloguePath) {
    const Size size = ParseSize(sizeText);
    SaveSlot slot;
    try {
        slot = TxtUtils::Deserialize<SaveSlot>(ReadInput(input));
    } catch (const std::exception& e) {
        throw std::runtime_error(input + ": " + e.what());
    }

    Catalogue catalogue = cataloguePath.empty() ? Catalogue::Load() : Catalogue::Parse(ReadInput(cataloguePath), cataloguePath);

    engine::Log::SetQuiet(true);
    engine::EngineConfig config;
    config.headless = true;
    config.seed = 1;
    engine::Engine engine(config);
    // A hidden window carries the GL context; frames are drawn offscreen at the asked size.
    engine::PlatformOptions platform;
    platform.display = engine::PlatformOptions::Display::Offscreen;
    platform.offscreenWidth = size.width;
    platform.offscreenHeight = size.height;
    engine::RenderModule& renderer = *engine::AddPlatformModules(engine, platform).renderer;

    ContentStageStock stock(std::move(catalogue.schemas));
    // As the editor builds: its scene (the shared body material) and one quality level up,
    // unless a level is asked for.
    Scene::current = SceneName::CreatureEditor;
    if (quality) {
        GraphicQualityLevel::current = static_cast<std::int8_t>(*quality);
        GraphicQualityLevel::SetDifference(0);
    } else {
        GraphicQualityLevel::SetDifference(1);
    }
    Tally tally;
    Stage::CreatureSave& save = slot.Creature();
    CreatureBuilder builder(save, stock.stock(), tally);
    for (const auto& skipped : builder.skippedUpgrades)
        std::cerr << "plankton-tool: " << input << ": upgrade '" << skipped.id << "' " << skipped.reason << "; left out\n";

    engine::SceneObject& light = engine::SceneObject::Create("Light");
    light.AddComponent<engine::Light>();
    light.transform().SetRotation(engine::Quaternion::Euler(60, -30, 0));
    AddCamera(ModelBounds(builder.Model()), view, static_cast<float>(size.width) / static_cast<float>(size.height));

    engine.StepFrames(2);
    renderer.Capture()->SavePNG(output);
    engine.Quit();
    const auto level = &builder.qualityLevel - stock.stock().qualityLevels.data();
    std::cout << "rendered " << input << " (" << view << ", quality level " << level << "): " << save.bonesAmount << " bones, " << tally.upgrades << " upgrades, " << tally.instances << " instances, "
              << builder.skippedUpgrades.size() << " left out\n";
    return 0;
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

    CLI::App* stats = app.add_subcommand("picture-stats", "How much of a picture is covered, and how mirror-symmetric it is");
    stats->add_option("image", options->picture, "A PNG")->required();
    actions.On(stats, [options] { return PictureStats(options->picture); });
}
