/*
 * Drives the game's scenes without a window: builds a seeded engine, steps it with scripted input,
 * and finds controls by their text or object name. A press runs from a lookup (Shown or Named)
 * through ScreenCentre to Click, whose script Run plays on the input module. Construction and
 * destruction both reset the process-wide run state, so one test's choices do not carry into the
 * next.
 */
#include "tests/game/headless_game_fixture.h"

#include "engine/camera/camera.h"
#include "engine/core/time.h"
#include "engine/input/input_module.h"
#include "engine/storage/folders.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/app/global_info.h"
#include "game/ui/templates/ui_look.h"
#include "tests/game/headless_run.h"

namespace gametest {

HeadlessGameTest::HeadlessGameTest(std::uint32_t seed, std::optional<engine::HouseAds::Outcome> ads)
    : engine(HeadlessConfig(seed)) {
    engine::Folders::SetAssets(PLANKTON_SOURCE_DIR "/assets");
    engine::Time::fixedDeltaTime = 1.0f / static_cast<float>(GlobalInfo::fps);
    engine::PlatformOptions options;
    options.display = engine::PlatformOptions::Display::Headless;
    options.ads.testOutcome = ads;
    modules = engine::AddPlatformModules(engine, options);
    UiTemplates::ApplyToDefaultControls();
    FreshRun();
}

// The resets follow Quit, so values that shutting down leaves in those globals are overwritten
// too.
HeadlessGameTest::~HeadlessGameTest() {
    engine.Quit();
    FreshRun();
    RestoreScreenAndTime();
}

void HeadlessGameTest::Run(engine::InputScript script) {
    // Read before the move below, which leaves the script unusable for counting.
    const int frames = script.frameCount();
    modules.input->Play(std::move(script));
    Steps(frames);
}

engine::Vector2 HeadlessGameTest::ScreenCentre(const engine::RectTransform& rect) {
    // Corners 0 and 2 are taken as diagonal opposites, so their mean is the centre: (0, 0) and
    // (100, 40) give (50, 20).
    const auto c = rect.GetWorldCorners();
    engine::Vector3 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, (c[0].z + c[2].z) / 2};
    const engine::Canvas* canvas = rect.sceneObject().GetComponentInParent<engine::Canvas>();
    // Climbs from a nested canvas to its root, whose render mode decides below. Searching from the
    // parent keeps the walk from finding the same canvas again.
    while (canvas && !canvas->isRootCanvas())
        canvas = canvas->transform().parent() ? canvas->transform().parent()->sceneObject().GetComponentInParent<engine::Canvas>() : nullptr;
    if (canvas && canvas->renderMode == engine::Canvas::RenderMode::WorldSpace) centre = engine::Camera::main()->WorldToScreenPoint(centre);
    return {centre.x, centre.y};
}

engine::Text* HeadlessGameTest::Shown(const std::string& label, int nth) const {
    // The count drops on a match alone, so nth = 1 skips one matching text and returns the second.
    for (auto* text : engine.world().FindObjectsOfType<engine::Text>())
        if (text->text == label && nth-- == 0) return text;
    return nullptr;
}

engine::SceneObject* HeadlessGameTest::Named(const std::string& name, int nth) const {
    // Searching by RectTransform guarantees the component that PressNamed dereferences.
    for (auto* rect : engine.world().FindObjectsOfType<engine::RectTransform>())
        if (rect->sceneObject().name == name && nth-- == 0) return &rect->sceneObject();
    return nullptr;
}

void HeadlessGameTest::Press(const std::string& label, int nth) {
    engine::Text* text = Shown(label, nth);
    if (!text) {
        // A non-fatal failure: the test is marked failed but goes on without the click.
        ADD_FAILURE() << "no shown control labelled " << label;
        return;
    }
    Click(ScreenCentre(text->rectTransform()));
}

void HeadlessGameTest::PressNamed(const std::string& name, int nth) {
    engine::SceneObject* object = Named(name, nth);
    if (!object) {
        ADD_FAILURE() << "no shown control named " << name;
        return;
    }
    Click(ScreenCentre(*object->GetComponent<engine::RectTransform>()));
}

void HeadlessGameTest::Click(engine::Vector2 at) {
    engine::InputScript s;
    s.Frame().MouseMove(at).MouseDown();
    s.Frame().MouseUp();
    s.Frame();
    Run(std::move(s));
}

void HeadlessGameTest::Key(engine::KeyCode key) {
    engine::InputScript s;
    s.Frame().KeyDown(key);
    s.Frame().KeyUp(key);
    s.Frame();
    Run(std::move(s));
}

}  // namespace gametest
