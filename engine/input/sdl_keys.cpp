/*
 * Translates key symbols between SDL and the engine in both directions, using the same tables for
 * each. Keys in contiguous runs are converted by carrying the offset from the start of the run.
 * Other keys are looked up as pairs, through a hash map from SDL and by a linear scan towards it.
 * Keypad 0 and the back button are handled by separate tests.
 */
#include "engine/input/sdl_keys.h"

#include <array>
#include <unordered_map>
#include <utility>

namespace engine::detail {

namespace {

using K = KeyCode;

// Every named key except the letter, digit, function and keypad-digit runs, which are
// contiguous on both sides and translated arithmetically.
constexpr std::pair<KeyCode, SDL_Keycode> namedKeys[] = {
    {K::Backspace, SDLK_BACKSPACE}, {K::Tab, SDLK_TAB}, {K::Return, SDLK_RETURN},
    {K::Escape, SDLK_ESCAPE}, {K::Space, SDLK_SPACE}, {K::Delete, SDLK_DELETE},
    {K::Insert, SDLK_INSERT}, {K::Home, SDLK_HOME}, {K::End, SDLK_END},
    {K::PageUp, SDLK_PAGEUP}, {K::PageDown, SDLK_PAGEDOWN},
    {K::LeftArrow, SDLK_LEFT}, {K::RightArrow, SDLK_RIGHT}, {K::UpArrow, SDLK_UP},
    {K::DownArrow, SDLK_DOWN},
    {K::KeypadEnter, SDLK_KP_ENTER}, {K::KeypadPlus, SDLK_KP_PLUS}, {K::KeypadMinus, SDLK_KP_MINUS},
    {K::KeypadPeriod, SDLK_KP_PERIOD},
    {K::Minus, SDLK_MINUS}, {K::Equals, SDLK_EQUALS}, {K::Comma, SDLK_COMMA},
    {K::Period, SDLK_PERIOD}, {K::Slash, SDLK_SLASH}, {K::Semicolon, SDLK_SEMICOLON},
    {K::Quote, SDLK_QUOTE}, {K::LeftBracket, SDLK_LEFTBRACKET}, {K::RightBracket, SDLK_RIGHTBRACKET},
    {K::Backslash, SDLK_BACKSLASH}, {K::BackQuote, SDLK_BACKQUOTE},
    {K::LeftShift, SDLK_LSHIFT}, {K::RightShift, SDLK_RSHIFT}, {K::LeftControl, SDLK_LCTRL},
    {K::RightControl, SDLK_RCTRL}, {K::LeftAlt, SDLK_LALT}, {K::RightAlt, SDLK_RALT},
};

// Key i of a run is first + i in the engine and sdlFirst + i in SDL, so reordering either side
// breaks the translation.
struct Run {
    KeyCode first;
    SDL_Keycode sdlFirst;
    int length;
};
constexpr Run runs[] = {
    {K::A, SDLK_a, 26},
    {K::Alpha0, SDLK_0, 10},
    {K::F1, SDLK_F1, 12},
    {K::Keypad1, SDLK_KP_1, 9},  // SDL puts keypad 0 after 9
};

KeyCode Offset(KeyCode base, int by) { return static_cast<KeyCode>(static_cast<int>(base) + by); }

}  // namespace

KeyCode KeyCodeFromSdl(SDL_Keycode key) {
    // SDLK_c is 2 past SDLK_a, so it returns K::A + 2.
    for (const Run& r : runs)
        if (key >= r.sdlFirst && key < r.sdlFirst + r.length) return Offset(r.first, key - r.sdlFirst);
    if (key == SDLK_KP_0) return K::Keypad0;
    // One way only: Escape translates back to SDLK_ESCAPE.
    if (key == SDLK_AC_BACK) return K::Escape;
    // Built on the first call that gets this far, then reused.
    static const auto table = [] {
        std::unordered_map<SDL_Keycode, KeyCode> map;
        for (auto [code, sdl] : namedKeys) map.emplace(sdl, code);
        return map;
    }();
    auto it = table.find(key);
    return it == table.end() ? K::None : it->second;
}

SDL_Keycode SdlKeyFromKeyCode(KeyCode key) {
    const int k = static_cast<int>(key);
    for (const Run& r : runs) {
        const int first = static_cast<int>(r.first);
        if (k >= first && k < first + r.length) return r.sdlFirst + (k - first);
    }
    if (key == K::Keypad0) return SDLK_KP_0;
    for (auto [code, sdl] : namedKeys)
        if (code == key) return sdl;
    // Reached for None and for codes in neither table.
    return SDLK_UNKNOWN;
}

}  // namespace engine::detail
