/*
 * Serves one set of placement data for a mirrored pair: reads on a twin go to its sibling, and
 * SetData on a twin is ignored. Check HasData first, since Data asserts that the data exists.
 */
#include "game/editor/upgrade_object.h"

#include <cassert>

#include "engine/core/scene_object.h"

namespace CreatureEditor {

const std::string& UpgradeObject::Name() const { return sceneObject().name; }

const UpgradeObjectData& UpgradeObject::Data() const {
    if (reflection) {
        assert(sibling && sibling->data && "a twin without its main object");
        return *sibling->data;
    }
    assert(data && "the main object has no data");
    return *data;
}

bool UpgradeObject::HasData() const { return reflection ? sibling && sibling->data.has_value() : data.has_value(); }

void UpgradeObject::SetData(const UpgradeObjectData& value) {
    if (reflection) return;
    data = value;
}

void UpgradeObject::Delete() {
    // The twin goes first, while this object and its sibling link still exist.
    if (sibling) engine::DestroyImmediate(sibling->sceneObject());
    engine::DestroyImmediate(sceneObject());
}

}  // namespace CreatureEditor
