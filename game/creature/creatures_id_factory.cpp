/*
 * Draws random ids for built-in creatures and tells whether enough of them are still unused.
 */
#include "game/creature/creatures_id_factory.h"

#include "engine/core/random.h"

namespace Stage {

namespace {
constexpr float usableShare = 0.8f;
}

std::string CreaturesIdFactory::GetId() const { return std::to_string(engine::Random::Range(0, BuildedInCreatures())); }

// With 31 creatures the limit is 24.8: 24 used ids give true, 25 give false.
bool CreaturesIdFactory::IsAnyFreeId(int used) const {
    return static_cast<float>(BuildedInCreatures()) * usableShare > static_cast<float>(used);
}

}  // namespace Stage
