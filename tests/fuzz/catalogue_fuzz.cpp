// The upgrade catalogue file: reading any text either succeeds or raises a CatalogueError. A
// catalogue read holds one info per schema and one schema per id, and a built-in creature
// checked against it either passes or is refused with a CreatureBuildError.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/storage/files.h"
#include "game/app/save_slot.h"
#include "game/creature/catalogue.h"
#include "game/creature/creature_build_error.h"
#include "game/creature/creature_save_check.h"
#include "game/data/txt_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SaveSlot creature = TxtUtils::Deserialize<SaveSlot>(
        engine::Files::ReadAll(std::string(PLANKTON_SOURCE_DIR) + "/assets/Stage/Cell/Enemies/12.txt"));
    Catalogue catalogue;
    try {
        catalogue = Catalogue::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const CatalogueError&) {
        return 0;
    }
    const UpgradeCatalogue byId = catalogue.ById();
    if (catalogue.infos.size() != catalogue.schemas.size() || byId.size() != catalogue.schemas.size()) std::abort();
    try {
        (void)CreatureSaveCheck::Check(creature.stages.cell, byId);
    } catch (const CreatureBuildError&) {
    }
    return 0;
}
