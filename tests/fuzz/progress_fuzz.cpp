// A stored progress text: reading it either succeeds or raises a TextFormatError. What was read
// is written as a text that reads back (a progress without its stage progress cannot be
// written, which Serialize reports), and every enemy kind in its queue is checked and, when the
// check passes, built.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/app/player_creature_data.h"
#include "game/creature/cell_stage_progress.h"
#include "game/data/txt_utils.h"
#include "tests/fuzz/creature_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PlayerCreatureData::Progress progress;
    try {
        progress = TxtUtils::Deserialize<PlayerCreatureData::Progress>(text);
    } catch (const TextFormatError&) {
        return 0;
    }
    std::string written;
    try {
        written = TxtUtils::Serialize(progress);
    } catch (const SerializeError&) {
        if (progress.stageProgress) std::abort();
        return 0;
    }
    try {
        (void)TxtUtils::Serialize(TxtUtils::Deserialize<PlayerCreatureData::Progress>(written));
    } catch (const std::exception&) {
        std::abort();
    }
    if (auto* cell = dynamic_cast<Stage::Cell::StageProgress*>(progress.stageProgress.get()))
        for (const auto& kind : cell->creaturesInfo.current)
            if (kind) fuzzcheck::Builds::Shared().CheckAndBuild(kind->save);
    return 0;
}
