/*
 * Hashes the exact bits of the player's and the level's state and prints the same values rounded.
 * OfRunningStage looks for a ready controller and gives it to Of, which builds both forms; Line
 * joins them for output. The order of the Add calls is part of the result, so digests can be
 * compared only between builds that keep it.
 */
#include "game/stage/cell/state_digest.h"

#include <bit>
#include <cstdio>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/level.h"
#include "game/stage/cell/player.h"

namespace Stage::Cell {

namespace {

// FNV-1a over 64 bits.
class Hash {
public:
    // Takes the bytes from the lowest up by shifting, so the machine's byte order has no effect:
    // 0x01020304 goes in as 04, 03, 02, 01.
    void Add(std::uint32_t word) {
        for (int i = 0; i < 4; ++i) {
            value_ ^= (word >> (8 * i)) & 0xffu;
            value_ *= 0x100000001b3ull;
        }
    }
    // Works on bits, not on value: 0.0 and -0.0 compare equal but hash differently.
    void Add(float f) { Add(std::bit_cast<std::uint32_t>(f)); }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace

// The controller must already have its player and level.
StateDigest StateDigest::Of(const Controller& controller) {
    Hash hash;
    const Player& player = *controller.player;
    const engine::Vector3 at = player.transform().position();
    const float heading = player.transform().rotation().eulerAngles().y;
    const int levelId = controller.level->Id();
    const float progress = controller.level->Progress;
    for (float f : {at.x, at.y, at.z, heading, player.health, player.stamina, progress}) hash.Add(f);
    hash.Add(static_cast<std::uint32_t>(levelId));
    hash.Add(static_cast<std::uint32_t>(controller.gameState));

    char values[256];
    // The text is rounded, so two digests can differ while their printed values look alike.
    std::snprintf(values, sizeof values, "level %d progress %.4f health %.3f stamina %.3f position %.4f %.4f %.4f heading %.3f state %d",
                  levelId, static_cast<double>(progress), static_cast<double>(player.health),
                  static_cast<double>(player.stamina), static_cast<double>(at.x), static_cast<double>(at.y),
                  static_cast<double>(at.z), static_cast<double>(heading), static_cast<int>(controller.gameState));
    return {hash.value(), values};
}

std::optional<StateDigest> StateDigest::OfRunningStage() {
    // Looks at components on the root objects themselves, not on their children, and passes over a
    // controller that still lacks its player or level.
    for (engine::Transform* root : engine::World::current().roots())
        if (const auto* controller = root->sceneObject().GetComponent<Controller>())
            if (controller->player && controller->level) return Of(*controller);
    return std::nullopt;
}

std::string StateDigest::Line() const {
    // Sixteen digits and the terminating zero.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest));
    return std::string("state-digest ") + hex + " " + values;
}

}  // namespace Stage::Cell
