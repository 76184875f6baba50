#pragma once
// Input scripts as plain text: what `plankton --input FILE` replays and `--record FILE` writes.
// One line per frame or per event; events belong to the frame line above them (events before
// the first frame line belong to the first frame). Positions are screen pixels, origin at the
// lower-left corner, y up. Blank lines and text after '#' are ignored.
//
//   screen 1280 720        the screen the positions were taken on (a headless replay uses it)
//   frame                  a new frame
//   frames 30              thirty new frames (the events that follow go to the last one)
//   mouse-move 640 360
//   mouse-down left        left, right or middle (left when left out)
//   mouse-up left
//   scroll 0 -1
//   touch-down 0 640 360   finger number, then position
//   touch-move 0 700 380
//   touch-up 0 700 380
//   key-down Escape        key names as in KeyName; `key-down A repeat` for a key repeat
//   key-up Escape
//   text hello\n           typed text: \\ is a backslash, \n a line break, \# a '#'
//   focus-lost

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/input/input_script.h"
#include "engine/input/key_code.h"

union SDL_Event;

// A line of an input script that cannot be read; the message names the file and the line.
class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct InputScriptFile {
    engine::InputScript script;
    // The `screen` line, when there is one.
    std::optional<int> screenWidth, screenHeight;

    // `name` is used in error messages.
    static InputScriptFile Parse(std::string_view text, std::string_view name);
    // Reads a file of at most maxBytes (InputScriptError for a missing or unreadable file too).
    static InputScriptFile Read(const std::string& path);

    static constexpr std::size_t maxBytes = 16 * 1024 * 1024;
};

// The name a script uses for a key ("Escape", "A", "Alpha1", "F11" …); KeyFromName is its
// inverse (nullopt for an unknown name).
std::string_view KeyName(engine::KeyCode key);
std::optional<engine::KeyCode> KeyFromName(std::string_view name);

// Writes the real input that reaches the game as a script: it listens to the platform's event
// stream, and each BeginFrame starts the next frame.
class InputRecorder {
public:
    InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;
    ~InputRecorder();

    // Call before each frame of the game loop.
    void BeginFrame();
    // The script so far, headed by the current screen size.
    std::string Text() const;

    // Adds one platform event to the current frame (the listener calls it).
    void Record(const SDL_Event& event);

private:
    void FlushEmptyFrames();
    int listenerId_ = 0;
    std::string events_;
    int pendingEmptyFrames_ = 0;
    bool frameHasEvents_ = false;
    bool started_ = false;
    std::unordered_map<std::int64_t, int> fingers_;
};
