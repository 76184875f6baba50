#pragma once
// UpgradeObject: marks a placed upgrade object as pickable and links it to its mirror twin. The
// main object holds the placement data of the pair; the twin answers with its sibling's.

#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/creature/upgrade_object_data.h"

namespace CreatureEditor {

class UpgradeObject : public engine::Behaviour {
    ENGINE_COMPONENT(UpgradeObject)
    // The object's name: the upgrade id.
    const std::string& Name() const;
    // The pair's placement (the main object's data).
    const UpgradeObjectData& Data() const;
    // Does nothing on a twin.
    void SetData(const UpgradeObjectData& value);
    bool HasData() const;
    // Destroys the object and its twin.
    void Delete();

    engine::Ref<UpgradeObject> sibling;
    bool reflection = false;
    std::optional<UpgradeObjectData> data;
};

}  // namespace CreatureEditor
