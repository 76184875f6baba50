#pragma once
// PartTemplates: binds the catalogue's interactive part templates to the part behaviours that
// act on contact. A template named "<id>Part" carries a trigger; binding adds the part class
// that the template's name stands for (the two jaw kinds, Jaw and Fangs, both bite as a Jaw).

#include <string_view>

#include "engine/core/scene_object.h"
#include "game/stage/cell/parts/interactive_upgrade.h"

namespace Stage::Cell {

class PartTemplates {
public:
    // Adds to `partTemplate` the part named by `templateName`, with the template's trigger as its
    // collider, and returns it; a template bound before keeps its part. CatalogueError when the
    // name stands for no part class or the template has no trigger.
    static InteractiveUpgrade& Bind(engine::SceneObject& partTemplate, std::string_view templateName);
};

}  // namespace Stage::Cell
