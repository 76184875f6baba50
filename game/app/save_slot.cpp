/*
 * Opens the current creature's save; only a missing file yields the default slot, other read
 * errors reach the caller.
 */
#include "game/app/save_slot.h"

#include <cassert>
#include <optional>

#include "game/app/global_data.h"
#include "game/app/storage.h"

SaveSlot SaveSlot::Current() {
    assert(GlobalData::playerCreature && "no creature is open");
    std::optional<SaveSlot> slot;
    if (Storage::TryDeserializeTxt<SaveSlot>(GlobalData::playerCreature->FilePath(), slot)) return std::move(*slot);
    return SaveSlot();
}
