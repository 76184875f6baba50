/*
 * Assembles upgrade models and their trigger volumes under a given parent, and measures a finished
 * model for the editor. Build and BuildInteractive are independent of each other, while MeasureBox
 * reads the renderers of a template that already has its model.
 */
#include "content/templates/upgrade_templates.h"

#include <stdexcept>
#include <string>

#include "content/models/upgrade_models.h"
#include "content/models/upgrade_shapes.h"
#include "content/templates/template_kit.h"
#include "engine/render/renderer.h"

namespace content::UpgradeTemplates {

using namespace engine;
namespace Shapes = UpgradeShapes;

SceneObject& Build(std::string_view id, int quality, Transform& parent) {
    SceneObject& root = Kit::Child(std::string(id), parent);
    UpgradeModels::Build(id, quality, root.transform());
    return root;
}

bool IsInteractive(std::string_view id) { return id == "Jaw" || id == "Fangs" || id == "Proboscis" || id == "Sucker" || id == "Spike"; }

SceneObject& BuildInteractive(std::string_view id, Transform& parent) {
    // Checked before anything is created, so a rejected id leaves no stray object under the
    // parent. It also lets the last branch below stand for Spike: an id newly added to
    // IsInteractive needs its own branch, or it gets the spike's capsule.
    if (!IsInteractive(id)) throw std::invalid_argument("upgrade '" + std::string(id) + "' has no interactive part");
    SceneObject& part = Kit::Child(std::string(id) + "Part", parent);
    if (id == "Jaw") {
        Kit::Sphere(part, Shapes::jawBiteRadius, {0, 0, Shapes::jawReach}, true);
    } else if (id == "Fangs") {
        Kit::Sphere(part, Shapes::fangsBiteRadius, {0, 0, Shapes::fangsReach}, true);
    } else if (id == "Proboscis") {
        // The centre makes a span of the tip's length end one tip radius beyond the proboscis.
        // With length 1, tip length 0.4 and radius 0.1, the centre is 0.9 and the span runs from
        // 0.7 to 1.1.
        Kit::CapsuleZ(part, Shapes::proboscisTipRadius, Shapes::proboscisTipLength,
                      {0, 0, Shapes::proboscisLength - Shapes::proboscisTipLength * 0.5f + Shapes::proboscisTipRadius}, true);
    } else if (id == "Sucker") {
        Kit::Sphere(part, Shapes::suckerGrabRadius, {0, 0.06f, Shapes::suckerStalk + 0.06f}, true);
    } else {
        Kit::CapsuleZ(part, Shapes::spikeRadius, Shapes::spikeLength, {0, 0, Shapes::spikeLength * 0.5f}, true);
    }
    return part;
}

Box MeasureBox(const SceneObject& upgradeTemplate) {
    Bounds bounds;
    bool any = false;
    for (Renderer* r : upgradeTemplate.GetComponentsInChildren<Renderer>(true)) {
        if (r->sceneObject().name == UpgradeModels::keelName) continue;
        // The first box is copied rather than encapsulated, otherwise the default box would count
        // as part of the model.
        if (any) bounds.Encapsulate(r->bounds()); else bounds = r->bounds();
        any = true;
    }
    const Vector3 center = upgradeTemplate.transform().InverseTransformPoint(bounds.center);
    // Only the centre is converted to local space; width and length are taken along world axes, so
    // the template must be neither turned nor scaled. A model 0.4 wide and 1.2 long gives radius
    // 0.2 and height 1.2.
    return Box{bounds.extents.x, bounds.size().z, center};
}

}  // namespace content::UpgradeTemplates
