#pragma once
// Upgrade templates and the interactive part templates.
//
// An upgrade template, one per upgrade id and quality level, is named exactly like the id:
//
//   <id>          the root the builder places, sizes and mirrors
//     Model       child 0, the visible model (see UpgradeModels), with its clips
//
// It carries no collision volume: the editor gives each placed copy a capsule of its own, and
// in the cell stage a part's volume belongs to its interactive template.
//
// An interactive part template (Jaw, Fangs, Proboscis, Sucker, Spike) is a trigger volume
// shaped and placed for its part's working end: the jaws' bite, the proboscis's tip, the
// sucker's cup, the spike's length. The cell stage copies it under each placed copy of the
// part (turned half a turn for a mirror twin) and binds its part behaviour to it.

#include <string_view>

#include "engine/core/scene_object.h"

namespace content::UpgradeTemplates {

engine::SceneObject& Build(std::string_view id, int quality, engine::Transform& parent);

// Whether the upgrade acts on contact and so has an interactive part template.
bool IsInteractive(std::string_view id);
// Named `<id>Part`; throws std::invalid_argument for an id that is not interactive.
engine::SceneObject& BuildInteractive(std::string_view id, engine::Transform& parent);

// The space one copy of the part takes on the body, for the catalogue's editor box: a capsule
// along the part's z axis round every renderer of its model but keels (radius = half the
// width, height = the length, centre = the middle), measured on a template at the origin. The editor's own
// measure reads the first renderer only, which for a model of several pieces is one piece.
struct Box {
    float radius = 0, height = 0;
    engine::Vector3 center;
};
Box MeasureBox(const engine::SceneObject& upgradeTemplate);

}  // namespace content::UpgradeTemplates
