/*
 * Turns a template's name into a part component on that template. Bind returns an existing part
 * first, then checks the trigger, and only then adds the class that AddNamedPart picks by name.
 */
#include "game/stage/cell/parts/part_templates.h"

#include <string>

#include "engine/physics/collider.h"
#include "game/creature/catalogue_error.h"
#include "game/stage/cell/parts/jaw.h"
#include "game/stage/cell/parts/proboscis.h"
#include "game/stage/cell/parts/spike.h"
#include "game/stage/cell/parts/sucker.h"

namespace Stage::Cell {

namespace {
// Null for an unknown name, with nothing added; Bind turns that into an error.
InteractiveUpgrade* AddNamedPart(engine::SceneObject& object, std::string_view templateName) {
    if (templateName == "JawPart" || templateName == "FangsPart") return &object.AddComponent<Jaw>();
    if (templateName == "ProboscisPart") return &object.AddComponent<Proboscis>();
    if (templateName == "SuckerPart") return &object.AddComponent<Sucker>();
    if (templateName == "SpikePart") return &object.AddComponent<Spike>();
    return nullptr;
}
}  // namespace

InteractiveUpgrade& PartTemplates::Bind(engine::SceneObject& partTemplate, std::string_view templateName) {
    // Makes a repeated call harmless: no second part is added, and the name and trigger are not
    // checked again.
    if (auto* bound = partTemplate.GetComponent<InteractiveUpgrade>()) return *bound;
    // Checked before the part is added, so a template that fails here is left unchanged.
    auto* trigger = partTemplate.GetComponent<engine::Collider>();
    if (!trigger || !trigger->isTrigger())
        throw CatalogueError("the part template '" + std::string(templateName) + "' has no trigger");
    InteractiveUpgrade* part = AddNamedPart(partTemplate, templateName);
    if (!part) throw CatalogueError("the part template '" + std::string(templateName) + "' names no interactive part");
    part->collider = trigger;
    return *part;
}

}  // namespace Stage::Cell
