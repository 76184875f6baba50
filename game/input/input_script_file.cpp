/*
 * Reads and writes input scripts, a text format with one event or frame step per line. Parse cuts
 * each line into words, checks them through a LineReader and feeds an engine::InputScript; a bad
 * line throws InputScriptError with the script's name and the line number. InputRecorder goes the
 * other way: it listens to SDL events and builds the same kind of lines, counting quiet frames so
 * that a run of them takes one line. The two directions must agree on names, escapes and finger
 * numbers, so a change to one needs the matching change in the other.
 */
#include "game/input/input_script_file.h"

#include <SDL2/SDL.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <vector>

#include "engine/input/sdl_coordinates.h"
#include "engine/input/sdl_keys.h"
#include "engine/platform/events.h"
#include "engine/platform/screen.h"
#include "engine/storage/files.h"

namespace {

using engine::KeyCode;

// In KeyCode's order.
constexpr std::array<std::string_view, engine::keyCodeCount> keyNames = {
    "None", "Backspace", "Tab", "Return", "Escape", "Space", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9",
    "KeypadEnter", "KeypadPlus", "KeypadMinus", "KeypadPeriod",
    "Minus", "Equals", "Comma", "Period", "Slash", "Semicolon", "Quote", "LeftBracket", "RightBracket", "Backslash",
    "BackQuote",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt"};

// The position is the MouseButton value: Button casts the index, and Record picks 0, 1 or 2 for
// left, right and middle, so the order must not change.
constexpr std::array<std::string_view, engine::mouseButtonCount> buttonNames = {"left", "right", "middle"};

// A line cut into words at spaces and tabs, with the text after the first word kept whole.
struct Line {
    std::vector<std::string_view> words;
    std::string_view rest;
};

Line Split(std::string_view line) {
    Line out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        out.words.push_back(line.substr(start, i - start));
        // Skips exactly one separator, so further blanks belong to the text: with two spaces
        // between "text" and "hi", rest is " hi".
        if (out.words.size() == 1 && i < line.size()) out.rest = line.substr(i + 1);
    }
    return out;
}

// The line up to an unescaped '#'.
std::string_view StripComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Steps over the escaped character: a\#b#c is cut at the second #, giving a\#b. The
        // backslash stays for LineReader::Text to decode.
        if (line[i] == '\\') ++i;
        else if (line[i] == '#') return line.substr(0, i);
    }
    return line;
}

// The inverse of LineReader::Text. A raw newline would split the line and a bare # would begin a
// comment, so both are escaped, and the backslash is doubled to keep those escapes unambiguous.
std::string Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '#') out += "\\#";
        else out += c;
    }
    return out;
}

std::string FormatNumber(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

// Gives checked access to the words of one line: a value that does not fit throws through Fail. It
// holds a reference to the Line and a view of the name, so it must not outlive them. Count comes
// first, because Number, Integer and Key index the words unchecked.
class LineReader {
public:
    LineReader(std::string_view name, int number, const Line& line) : name_(name), number_(number), line_(line) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw InputScriptError(std::string(name_) + ":" + std::to_string(number_) + ": " + what);
    }
    void Count(std::size_t min, std::size_t max) const {
        const std::size_t n = line_.words.size() - 1;
        if (n < min || n > max)
            Fail("'" + std::string(line_.words[0]) + "' takes " +
                 (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)) + " values, not " +
                 std::to_string(n));
    }
    float Number(std::size_t index) const {
        const std::string_view word = line_.words[index];
        float value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The end check rejects trailing characters, as in 1.5x, and isfinite rejects inf and nan,
        // which from_chars accepts.
        if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
            Fail("expected a number, not '" + std::string(word) + "'");
        return value;
    }
    int Integer(std::size_t index, int min, int max) const {
        const std::string_view word = line_.words[index];
        int value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size() || value < min || value > max)
            Fail("expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", not '" +
                 std::string(word) + "'");
        return value;
    }
    engine::Vector2 Position(std::size_t index) const { return {Number(index), Number(index + 1)}; }
    engine::MouseButton Button(std::size_t index) const {
        if (index >= line_.words.size()) return engine::MouseButton::Left;
        for (std::size_t b = 0; b < buttonNames.size(); ++b)
            if (line_.words[index] == buttonNames[b]) return static_cast<engine::MouseButton>(b);
        Fail("expected left, right or middle, not '" + std::string(line_.words[index]) + "'");
    }
    KeyCode Key(std::size_t index) const {
        const std::optional<KeyCode> key = KeyFromName(line_.words[index]);
        // None is in the name table, so KeyFromName finds it, but a script may not press it.
        if (!key || *key == KeyCode::None) Fail("no key named '" + std::string(line_.words[index]) + "'");
        return *key;
    }
    // Decodes the escapes in the text after the command word. Taking rest rather than the words
    // keeps runs of blanks as written.
    std::string Text() const {
        std::string out;
        const std::string_view raw = line_.rest;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '\\') {
                out += raw[i];
                continue;
            }
            if (++i >= raw.size()) Fail("a text ends in a lone backslash");
            switch (raw[i]) {
                case '\\': out += '\\'; break;
                case 'n': out += '\n'; break;
                case '#': out += '#'; break;
                default: Fail(std::string("unknown escape \\") + raw[i]);
            }
        }
        return out;
    }

private:
    std::string_view name_;
    int number_;
    const Line& line_;
};

constexpr int maxFramesPerLine = 1'000'000;
// Every frame is held in memory until it is played: a few short lines of "frames 1000000" must
// not take gigabytes, so a whole script holds at most this many (about five hours at 60 a second).
constexpr int maxFrames = 1'000'000;
// Fingers run from 0 to 9, so ten can be held at once; the recorder drops an eleventh.
constexpr int maxFinger = 9;
constexpr int maxScreen = 16384;

}  // namespace

std::string_view KeyName(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    return index < keyNames.size() ? keyNames[index] : std::string_view("None");
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < keyNames.size(); ++i)
        if (keyNames[i] == name) return static_cast<KeyCode>(i);
    return std::nullopt;
}

// Works through the text line by line; the first bad line throws, so a script is returned whole or
// not at all. Frame and event lines go into the script in file order, while screen only sets the
// size, the last one winning.
InputScriptFile InputScriptFile::Parse(std::string_view text, std::string_view name) {
    InputScriptFile file;
    engine::InputScript& s = file.script;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blank and comment lines are skipped, so errors give the line number a
        // text editor shows.
        ++number;
        // Accepts Windows line ends, where the carriage return would otherwise stick to the last
        // word.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        const Line line = Split(StripComment(raw));
        if (line.words.empty()) continue;
        const LineReader r(name, number, line);
        const std::string_view what = line.words[0];
        if (what == "text") {
            // No Count here: the text may hold several words, or none.
            s.Text(r.Text());
        } else if (what == "frame") {
            r.Count(0, 0);
            if (s.frameCount() >= maxFrames) r.Fail("a script holds at most " + std::to_string(maxFrames) + " frames");
            s.Frame();
        } else if (what == "frames") {
            r.Count(1, 1);
            const int count = r.Integer(1, 1, maxFramesPerLine);
            // Compares with the room left: with 999,990 frames held, 10 more fit and a count of 11
            // fails.
            if (count > maxFrames - s.frameCount()) r.Fail("a script holds at most " + std::to_string(maxFrames) + " frames");
            s.Frames(count);
        } else if (what == "screen") {
            r.Count(2, 2);
            file.screenWidth = r.Integer(1, 1, maxScreen);
            file.screenHeight = r.Integer(2, 1, maxScreen);
        } else if (what == "mouse-move") {
            r.Count(2, 2);
            s.MouseMove(r.Position(1));
        } else if (what == "mouse-down" || what == "mouse-up") {
            r.Count(0, 1);
            if (what == "mouse-down") s.MouseDown(r.Button(1));
            else s.MouseUp(r.Button(1));
        } else if (what == "scroll") {
            r.Count(2, 2);
            s.Scroll(r.Position(1));
        } else if (what == "touch-down" || what == "touch-move" || what == "touch-up") {
            r.Count(3, 3);
            const int finger = r.Integer(1, 0, maxFinger);
            const engine::Vector2 at = r.Position(2);
            if (what == "touch-down") s.TouchDown(finger, at);
            else if (what == "touch-move") s.TouchMove(finger, at);
            else s.TouchUp(finger, at);
        } else if (what == "key-down") {
            r.Count(1, 2);
            const bool repeat = line.words.size() == 3;
            if (repeat && line.words[2] != "repeat") r.Fail("expected 'repeat', not '" + std::string(line.words[2]) + "'");
            s.KeyDown(r.Key(1), repeat);
        } else if (what == "key-up") {
            r.Count(1, 1);
            s.KeyUp(r.Key(1));
        } else if (what == "focus-lost") {
            r.Count(0, 0);
            s.FocusLost();
        } else {
            r.Fail("unknown line '" + std::string(what) + "'");
        }
    }
    return file;
}

InputScriptFile InputScriptFile::Read(const std::string& path) {
    std::string text;
    try {
        text = engine::Files::ReadAll(path, maxBytes);
    } catch (const std::exception& e) {
        // File errors become InputScriptError too, so a caller has one type to catch. Parse stays
        // outside the try, since its errors already carry the path.
        throw InputScriptError(path + ": " + e.what());
    }
    return Parse(text, path);
}

// --- recording ---

InputRecorder::InputRecorder() {
    // The listener holds this object's address, so the recorder must stay in place until the
    // destructor removes it.
    listenerId_ = engine::platform::AddEventListener([this](const SDL_Event& e) { Record(e); });
}

InputRecorder::~InputRecorder() { engine::platform::RemoveEventListener(listenerId_); }

void InputRecorder::BeginFrame() {
    // Only counts; the line is written once an event arrives or Text is called.
    ++pendingEmptyFrames_;
    started_ = true;
}

// Writes the frames counted so far, ahead of the event that came in the last of them. Three
// BeginFrame calls and then two key presses give "frames 3" followed by both key lines, as the
// second press finds the count at 0.
void InputRecorder::FlushEmptyFrames() {
    if (pendingEmptyFrames_ == 0) return;
    if (pendingEmptyFrames_ > 1) events_ += "frames " + std::to_string(pendingEmptyFrames_) + "\n";
    else events_ += "frame\n";
    pendingEmptyFrames_ = 0;
}

// Turns one SDL event into script lines. Events with no script form return before the flush, so
// they neither write anything nor break up a run of empty frames.
void InputRecorder::Record(const SDL_Event& e) {
    std::string line;
    auto at = [](engine::Vector2 p) { return FormatNumber(p.x) + " " + FormatNumber(p.y); };
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches. The finger event is recorded itself, so
            // the copy is dropped; the finger cases drop touches made from the mouse in the same
            // way.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            line = "mouse-move " + at(engine::detail::MousePointToScreen(e.motion.windowID, e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            const int b = e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : 0;
            // b is 0 both for the left button and for buttons the format lacks, so the extra ones
            // are dropped here.
            if (e.button.button != SDL_BUTTON_LEFT && b == 0) return;
            // The press happens where the mouse is: its position goes first.
            line = "mouse-move " + at(engine::detail::MousePointToScreen(e.button.windowID, e.button.x, e.button.y)) + "\n" +
                   (e.type == SDL_MOUSEBUTTONDOWN ? "mouse-down " : "mouse-up ") + std::string(buttonNames[b]);
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            line = "scroll " + FormatNumber(e.wheel.preciseX) + " " + FormatNumber(e.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            const auto key = static_cast<std::int64_t>(e.tfinger.fingerId);
            // SDL finger ids are 64-bit values, while a script has 0 to 9, so each held finger
            // gets a small number. With 0 and 1 held and 0 then lifted, the next new finger gets 0
            // again.
            auto it = fingers_.find(key);
            if (it == fingers_.end()) {
                // The lowest finger number not held now.
                int n = 0;
                auto held = [this](int number) {
                    for (const auto& [id, finger] : fingers_)
                        if (finger == number) return true;
                    return false;
                };
                while (held(n)) ++n;
                if (n > maxFinger) return;
                it = fingers_.emplace(key, n).first;
            }
            const int finger = it->second;
            const char* kind = e.type == SDL_FINGERDOWN ? "touch-down " : e.type == SDL_FINGERMOTION ? "touch-move " : "touch-up ";
            line = kind + std::to_string(finger) + " " + at(engine::detail::FingerToScreen(e.tfinger.x, e.tfinger.y));
            if (e.type == SDL_FINGERUP) fingers_.erase(it);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = engine::detail::KeyCodeFromSdl(e.key.keysym.sym);
            if (key == KeyCode::None) return;
            line = (e.type == SDL_KEYDOWN ? "key-down " : "key-up ") + std::string(KeyName(key));
            if (e.type == SDL_KEYDOWN && e.key.repeat) line += " repeat";
            break;
        }
        case SDL_TEXTINPUT:
            line = "text " + Escape(e.text.text);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
            line = "focus-lost";
            break;
        default:
            return;
    }
    // An event may come before the first BeginFrame; a frame is then opened for it, so the
    // recorded events start with a frame line.
    if (!started_) BeginFrame();
    FlushEmptyFrames();
    events_ += line + "\n";
}

// Adds the pending frames to the copy it returns and leaves the recorder's state alone, so it may
// be called midway while recording goes on. The screen size is the one at the time of the call.
std::string InputRecorder::Text() const {
    std::string out = "# plankton input script\nscreen " + std::to_string(engine::Screen::width()) + " " +
                      std::to_string(engine::Screen::height()) + "\n" + events_;
    if (pendingEmptyFrames_ > 1) out += "frames " + std::to_string(pendingEmptyFrames_) + "\n";
    else if (pendingEmptyFrames_ == 1) out += "frame\n";
    return out;
}
