/*
 * Builds the module list that the chosen display mode calls for and joins the modules to each
 * other: the UI gets its input from a UiInputReader and its world-canvas projection from the main
 * camera. On each read the reader turns the state of engine::Input into one UiInputFrame and keeps
 * back typed text that has to wait its turn. In the other direction, TextInputSwitch tells SDL
 * whether the UI wants typed characters at all.
 */
#include "engine/platform/platform_modules.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/ads/ads_module.h"
#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/physics/physics.h"
#include "engine/platform/screenshot_key.h"
#include "engine/render/render_module.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_input_adapter.h"
#include "engine/ui/ui_module.h"

namespace engine {

namespace {

// Keeps SDL's text input (and with it the system's input method) on exactly while a text field
// edits. Runs after the UI's input poll, where a press may have given a field the keyboard, and
// after the frame, where game code may have.
class TextInputSwitch : public Module {
public:
    // Syncs at once, because SDL may already have text input on before a field has asked for it.
    explicit TextInputSwitch(const EventSystem& events) : events_(events) { Sync(); }
    void PollInput() override { Sync(); }
    void AfterFrame() override { Sync(); }

private:
    void Sync() {
        const bool wanted = events_.wantsTextInput();
        // This runs twice a frame, so SDL is called only when the state has to change.
        if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
        if (wanted) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
    const EventSystem& events_;
};

UiInputAdapter::TouchPhase PhaseOf(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return UiInputAdapter::TouchPhase::Began;
        case TouchPhase::Moved: return UiInputAdapter::TouchPhase::Moved;
        case TouchPhase::Stationary: return UiInputAdapter::TouchPhase::Stationary;
        case TouchPhase::Ended: return UiInputAdapter::TouchPhase::Ended;
        case TouchPhase::Canceled: return UiInputAdapter::TouchPhase::Cancelled;
    }
    return UiInputAdapter::TouchPhase::Cancelled;
}

bool IsEditingControl(char c) { return c == '\b' || c == '\n'; }

// The world ray through a screen point from the main camera, for world canvases.
bool MainCameraRay(Vector2 screenPoint, Vector3& origin, Vector3& direction) {
    const Camera* camera = Camera::main();
    if (!camera) return false;
    const Ray ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0));
    origin = ray.origin;
    direction = ray.direction;
    return true;
}

// Where a world point shows on the screen through the main camera, for world canvases.
bool MainCameraScreenPoint(Vector3 world, Vector2& screenPoint) {
    const Camera* camera = Camera::main();
    if (!camera) return false;
    const Vector3 p = camera->WorldToScreenPoint(world);
    // A point behind the camera has a negative depth; its x and y would still look like a screen
    // position, so it is refused and screenPoint stays untouched.
    if (p.z < 0) return false;
    screenPoint = {p.x, p.y};
    return true;
}

}  // namespace

// Call it once per frame: it uses up pending_ and updates stickOut_, and a second call in the same
// frame would append the same input string again and type it twice.
UiInputFrame UiInputReader::Read() {
    UiInputFrame frame;

    std::optional<UiInputAdapter::Mouse> mouse = UiInputAdapter::Mouse{
        Input::mousePosition(), Input::GetMouseButtonDown(MouseButton::Left), Input::GetMouseButton(MouseButton::Left),
        Input::GetMouseButtonUp(MouseButton::Left)};
    std::vector<UiInputAdapter::Touch> touches;
    if (!Input::mouseActsAsTouch())
        for (const Touch& t : Input::touches()) touches.push_back({t.fingerId, t.position, PhaseOf(t.phase)});
    frame = UiInputAdapter::MakeFrame(mouse, touches, {}, {});

    // Typed text and the Backspace and Return presses among it, in typing order.
    if (events_ && !events_->wantsTextInput()) pending_.clear();
    // Appended after the clearing, so without an editing field this frame's own text still goes
    // out and only what earlier frames left over is dropped.
    pending_ += Input::inputString();
    // Takes one run of text, then the run of editing keys behind it. With "ab\bc" pending, the
    // first loop stops at 2 and hands over "ab", the second adds one Backspace and stops at 3, and
    // "c" stays for the next frame. With "\b\bx" the text is empty, two Backspaces go out and "x"
    // stays.
    std::size_t at = 0;
    while (at < pending_.size() && !IsEditingControl(pending_[at])) ++at;
    frame.keyboard.typedText = pending_.substr(0, at);
    while (at < pending_.size() && IsEditingControl(pending_[at])) {
        frame.keyboard.keysPressed.push_back(pending_[at] == '\b' ? UiKey::Backspace : UiKey::Return);
        ++at;
    }
    pending_.erase(0, at);

    // The other editing keys, with key repeat for the ones that move or delete.
    struct KeyMap {
        KeyCode key;
        UiKey uiKey;
        bool repeats;
    };
    static constexpr KeyMap keys[] = {
        {KeyCode::Delete, UiKey::Delete, true},  {KeyCode::LeftArrow, UiKey::Left, true},
        {KeyCode::RightArrow, UiKey::Right, true}, {KeyCode::Home, UiKey::Home, false},
        {KeyCode::End, UiKey::End, false},         {KeyCode::Escape, UiKey::Escape, false},
        {KeyCode::Tab, UiKey::Tab, false},
    };
    // These land behind the Backspace and Return presses taken from the text, whatever order they
    // were really pressed in.
    for (const KeyMap& k : keys)
        if (k.repeats ? Input::GetKeyRepeated(k.key) : Input::GetKeyDown(k.key)) frame.keyboard.keysPressed.push_back(k.uiKey);
    frame.navigation = ReadNavigation();
    return frame;
}

// Gives at most one move a frame. The order of the checks is the priority: Tab, d-pad, stick, then
// arrow keys, each looked at only while no move is set. There is one beyondTextFields flag for the
// whole result, so pressing A in the same frame as an arrow key marks the arrow's move too.
UiNavigationInput UiInputReader::ReadNavigation() {
    using Move = UiNavigationInput::Move;
    UiNavigationInput navigation;
    constexpr float stickPushed = 0.5f;
    const Vector2 stick = Input::gamepadLeftStick();
    const bool stickOut = std::max(std::abs(stick.x), std::abs(stick.y)) > stickPushed;
    Move stickMove = Move::None;
    if (stickOut && !stickOut_) {
        // A tie goes to the vertical axis: (0.6, 0.6) moves up. Turning a stick that is already
        // out from right to up gives no second move; it must first drop to 0.5 or less on both
        // axes.
        if (std::abs(stick.x) > std::abs(stick.y)) stickMove = stick.x > 0 ? Move::Right : Move::Left;
        else stickMove = stick.y > 0 ? Move::Up : Move::Down;
    }
    // Updated even when Tab or the d-pad takes this frame's move, so a push that lost to them is
    // dropped and not made up later.
    stickOut_ = stickOut;

    struct DirectionMove {
        KeyCode key;
        GamepadButton button;
        Move move;
    };
    static constexpr DirectionMove directionMoves[] = {{KeyCode::UpArrow, GamepadButton::DpadUp, Move::Up},
                                                       {KeyCode::DownArrow, GamepadButton::DpadDown, Move::Down},
                                                       {KeyCode::LeftArrow, GamepadButton::DpadLeft, Move::Left},
                                                       {KeyCode::RightArrow, GamepadButton::DpadRight, Move::Right}};

    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    if (Input::GetKeyRepeated(KeyCode::Tab)) {
        navigation.move = shift ? Move::Previous : Move::Next;
        navigation.beyondTextFields = true;
    }
    for (const DirectionMove& d : directionMoves)
        if (navigation.move == Move::None && Input::GetGamepadButtonDown(d.button)) {
            navigation.move = d.move;
            navigation.beyondTextFields = true;
        }
    if (navigation.move == Move::None && stickMove != Move::None) {
        navigation.move = stickMove;
        navigation.beyondTextFields = true;
    }
    // The flag stays unset for the arrow keys, since Read also passes Left and Right to the text
    // field as caret keys.
    for (const DirectionMove& d : directionMoves)
        if (navigation.move == Move::None && Input::GetKeyRepeated(d.key)) navigation.move = d.move;
    if (Input::GetGamepadButtonDown(GamepadButton::A)) {
        navigation.submit = true;
        navigation.beyondTextFields = true;
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) navigation.submit = true;
    return navigation;
}

// The engine takes ownership of the modules; the returned pointers only borrow them and must not
// be used after it has let them go.
PlatformModules AddPlatformModules(Engine& engine, const PlatformOptions& options) {
    using Display = PlatformOptions::Display;
    PlatformModules added;

    if (options.display != Display::Headless) {
        WindowConfig config = options.window;
        if (options.display == Display::Offscreen) {
            // The hidden window only carries the GL context; its size does not matter.
            config.hidden = true;
            // This window is never looked at, so waiting for the display's refresh would only slow
            // the run.
            config.vsync = false;
            config.width = config.height = 64;
        }
        added.window = &engine.AddModule(std::make_unique<Window>(config));
    }
    added.input = &engine.AddModule(
        std::make_unique<InputModule>(InputModule::Options{.gamepads = options.gamepads && options.display == Display::Window}));

    added.ui = &engine.AddModule(std::make_unique<UiModule>());
    EventSystem& events = added.ui->eventSystem();
    // Both functions look up the main camera on each call, so it may be missing now and may change
    // later without setting them again.
    events.screenRay = MainCameraRay;
    events.worldToScreen = MainCameraScreenPoint;
    // The reader is shared so that copies of the lambda work on the same pending text and stick
    // state. It points at the UI module's event system, which must outlive it.
    added.ui->SetInputSource([reader = std::make_shared<UiInputReader>(&events)] { return reader->Read(); });
    if (added.window) engine.AddModule(std::make_unique<TextInputSwitch>(events));

    added.physics = &engine.AddModule(std::make_unique<Physics>());

    // Only Automatic is turned into Silent for a headless run; an output chosen explicitly is
    // kept.
    AudioModule::Options audio = options.audio;
    if (options.display == Display::Headless && audio.output == AudioModule::Output::Automatic)
        audio.output = AudioModule::Output::Silent;
    added.audio = &engine.AddModule(std::make_unique<AudioModule>(audio));

    auto ads = std::make_unique<HouseAds>(options.ads);
    // Taken before the move below: ownership passes to the AdsModule, but the object stays at the
    // same address.
    added.ads = ads.get();
    engine.AddModule(std::make_unique<AdsModule>(std::move(ads)));

    if (options.display != Display::Headless) {
        RenderModule::Options target;
        if (options.display == Display::Offscreen) {
            target.offscreen = true;
            target.width = options.offscreenWidth;
            target.height = options.offscreenHeight;
            target.samples = options.offscreenSamples;
        }
        added.renderer = &engine.AddModule(std::make_unique<RenderModule>(target));
        added.screenshots = &engine.AddModule(std::make_unique<ScreenshotKey>(*added.renderer, target.offscreen));
    }
    return added;
}

}  // namespace engine
