#pragma once
// Mouth: the part a creature eats with (jaws, proboscises, suckers). Beginning it makes it the
// creature's mouth: with several mouths, the last one begun answers the creature's eating checks.

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "game/stage/cell/parts/interactive_upgrade.h"

namespace Stage::Cell {

class Food;

class Mouth : public InteractiveUpgrade {
public:
    UpgradeProperty Properties() const override { return UpgradeProperty::None; }
    // Keeps the placed object's node, its facing on the horizontal plane and the owner, becomes
    // the owner's mouth, then OnBegin.
    void Begin(Creature& creature, BuildedUpgrade::Data& data) override;

    // --- overridable, in slot order ---
    // Whether the owner feeds on prey with it (an enemy stuns itself after feeding on the player).
    virtual bool EatsPrey() const { return true; }
    virtual bool IsEatable(Food& food) const = 0;
    virtual void OnBegin(BuildedUpgrade::Data& data) { (void)data; }

    // The placed object's world position.
    engine::Vector3 Position() const;

    engine::Ref<Creature> creature;
    // The placed object's node (this part's template copy sits under it).
    engine::Ref<engine::Transform> transform_;
    // Unit vector on the horizontal plane: where the mouth faces from the body's centre.
    engine::Vector3 direction;
};

}  // namespace Stage::Cell
