// A binary object file: reading it as a creature or as a progress either succeeds or raises a
// BinaryFormatError, and what was read writes and reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/app/player_creature_data.h"
#include "game/app/save_slot.h"
#include "game/data/binary_format.h"

namespace {
template <class T>
void ReadAndRewrite(std::string_view bytes) {
    std::shared_ptr<T> read;
    try {
        read = BinaryFormat::Read<T>(bytes);
    } catch (const BinaryFormatError&) {
        return;
    }
    if (!read) return;
    try {
        (void)BinaryFormat::Read<T>(BinaryFormat::Write(*read));
    } catch (const std::exception&) {
        std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ReadAndRewrite<SaveSlot>(bytes);
    ReadAndRewrite<PlayerCreatureData::Progress>(bytes);
    return 0;
}
