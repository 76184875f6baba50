// An input script as `plankton --input FILE` reads it: reading either succeeds or raises an
// InputScriptError naming the line, and what is read stays within the script's bounds (the
// frames it holds, a screen of sensible size).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/input/input_script_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const InputScriptFile file = InputScriptFile::Parse(text, "fuzz.txt");
        if (file.script.frameCount() > 1'000'000) std::abort();
        if (file.screenWidth && (*file.screenWidth < 1 || *file.screenWidth > 16384)) std::abort();
        if (file.screenHeight && (*file.screenHeight < 1 || *file.screenHeight > 16384)) std::abort();
    } catch (const InputScriptError&) {
    }
    return 0;
}
