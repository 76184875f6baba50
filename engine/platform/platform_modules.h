#pragma once
// The platform modules of a running game, added to an engine in the order the frame needs:
//
//   Window        (not headless)     pumps SDL's events in the input poll, presents the frame
//   InputModule                      folds those events (or a script's) into engine::Input
//   UiModule                         lays out the canvases and sends this frame's pointers and
//                                    keys (read from engine::Input) to the controls
//   text input    (with a window)    keeps SDL's text input on exactly while a text field edits
//   Physics
//   AudioModule                      with a device unless headless; clocks advance either way
//   AdsModule                        house ads (their test mode when PlatformOptions::ads asks)
//   RenderModule  (not headless)     the 3D scene, then the UI's draw list of the same frame
//   ScreenshotKey (not headless)     F12 writes the frame just drawn into "Screenshots"
//
// The game, `--headless`, `--screenshot`, tests and tools call AddPlatformModules so that every
// one of them runs the same modules. Headless runs have no window, GL or sound device; an
// offscreen run opens a hidden window only for its GL context and draws into a target of a
// fixed size (screenshots).

#include <string>

#include "engine/ads/house_ads.h"
#include "engine/audio/audio_module.h"
#include "engine/platform/window.h"
#include "engine/ui/ui_input.h"

namespace engine {

class Engine;
class EventSystem;
class InputModule;
class UiModule;
class Physics;
class RenderModule;
class ScreenshotKey;

struct PlatformOptions {
    enum class Display {
        Window,     // a visible window that is drawn to
        Offscreen,  // a hidden window's context; frames go to an offscreen target
        Headless,   // no window, no drawing
    };
    Display display = Display::Window;
    WindowConfig window;                // Window and Offscreen (Offscreen hides it)
    int offscreenWidth = 1280, offscreenHeight = 720;
    int offscreenSamples = 4;           // multisampling of the offscreen target (1: none)
    // Gamepads are read in a visible window only, so headless and offscreen runs stay repeatable.
    bool gamepads = true;
    AudioModule::Options audio;         // Automatic: no device when the engine runs headless
    HouseAds::Options ads;
};

// What AddPlatformModules added; null for the modules the display leaves out.
struct PlatformModules {
    Window* window = nullptr;
    InputModule* input = nullptr;
    UiModule* ui = nullptr;
    Physics* physics = nullptr;
    AudioModule* audio = nullptr;
    HouseAds* ads = nullptr;
    RenderModule* renderer = nullptr;
    ScreenshotKey* screenshots = nullptr;
};

// Throws WindowError when a window or its GL context cannot be made, and gl::GlError when the
// renderer cannot be set up.
PlatformModules AddPlatformModules(Engine& engine, const PlatformOptions& options = {});

// The user interface's input read from engine::Input, once per frame (the UI module's source).
//
// Pointers: the mouse as a hovering pointer with its left button. When the mouse stands in for
// touch 0 (Input::mouseActsAsTouch) the touch list holds the mouse's finger too, so only the
// mouse is passed; otherwise every finger is passed beside it.
//
// Keys: Input::inputString() carries the typed text with Backspace as '\b' and Return as '\n'
// where they happened, repeats included. A text field takes a frame's typed text first and its
// editing keys after it, so the text is cut at the first character that follows an editing
// key and the rest waits for the next frame: "ab\bc" deletes the b before the c arrives. The
// caret keys, Delete, Escape and Tab come from the key states (with key repeat). Text waiting
// while no text field edits is dropped.
//
// Navigation: Tab moves to the next control (with Shift to the previous one), the arrow keys
// (with key repeat) and the pad's d-pad move in their direction, Return, the keypad's Enter
// and the pad's A press. The left stick moves once each time it is pushed past half way,
// along the axis pushed further.
class UiInputReader {
public:
    explicit UiInputReader(const EventSystem* events = nullptr) : events_(events) {}
    UiInputFrame Read();
    // Typed text that has not been handed to the UI yet.
    const std::string& pendingText() const { return pending_; }

private:
    UiNavigationInput ReadNavigation();

    const EventSystem* events_;
    std::string pending_;
    bool stickOut_ = false;
};

}  // namespace engine
