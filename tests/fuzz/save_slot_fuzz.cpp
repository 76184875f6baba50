// A creature text from anywhere (a file, the server): reading it either succeeds or raises a
// TextFormatError, what was read is written as a text that reads back, and the creature read
// is checked and, when the check passes, built.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/app/save_slot.h"
#include "game/data/txt_utils.h"
#include "tests/fuzz/creature_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SaveSlot slot;
    try {
        slot = TxtUtils::Deserialize<SaveSlot>(text);
    } catch (const TextFormatError&) {
        return 0;
    }
    const std::string written = TxtUtils::Serialize(slot);
    try {
        (void)TxtUtils::Serialize(TxtUtils::Deserialize<SaveSlot>(written));
    } catch (const std::exception&) {
        std::abort();  // a text the game wrote must read back
    }
    fuzzcheck::Builds::Shared().CheckAndBuild(slot.stages.cell);
    return 0;
}
