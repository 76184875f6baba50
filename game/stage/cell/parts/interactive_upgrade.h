#pragma once
// InteractiveUpgrade: a body part that acts on contact (mouths, suckers, spikes). Its template is
// copied onto every placed object of its upgrade when the creature is assembled, and the copy
// is begun with the creature and the object's data; its trigger then reports what it touches.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "game/creature/builded_upgrade.h"
#include "game/stage/cell/parts/upgrade_property.h"

namespace Stage::Cell {

class Creature;

class InteractiveUpgrade : public engine::Behaviour {
public:
    // The interactive part on the collider's own scene object, if any.
    static InteractiveUpgrade* TryGet(const engine::Collider& collider);

    // --- overridable, in slot order ---
    virtual UpgradeProperty Properties() const = 0;
    virtual void Begin(Creature& creature, BuildedUpgrade::Data& data) = 0;
    // The creature is solid again: the trigger is enabled.
    virtual void OnActiveCreature();
    // The creature is taken as food: the trigger is disabled.
    virtual void OnDeactiveCreature();

    // Whether Properties holds every bit of `property`.
    bool Has(UpgradeProperty property) const { return (Properties() & property) == property; }

    // The part's trigger (set in the template).
    engine::Ref<engine::Collider> collider;

protected:
    void Awake() override;
};

}  // namespace Stage::Cell
