// A binary object file: reading it as a creature or as a progress either succeeds or raises a
// BinaryFormatError, and what was read writes and reads back; a creature read is checked and,
// when the check passes, built.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/app/player_creature_data.h"
#include "game/app/save_slot.h"
#include "game/data/binary_format.h"
#include "tests/fuzz/creature_check.h"

namespace {
template <class T>
std::shared_ptr<T> ReadAndRewrite(std::string_view bytes) {
    std::shared_ptr<T> read;
    try {
        read = BinaryFormat::Read<T>(bytes);
    } catch (const BinaryFormatError&) {
        return nullptr;
    }
    if (!read) return nullptr;
    try {
        (void)BinaryFormat::Read<T>(BinaryFormat::Write(*read));
    } catch (const std::exception&) {
        std::abort();
    }
    return read;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto slot = ReadAndRewrite<SaveSlot>(bytes)) fuzzcheck::Builds::Shared().CheckAndBuild(slot->stages.cell);
    ReadAndRewrite<PlayerCreatureData::Progress>(bytes);
    return 0;
}
