/*
 * Drags one upgrade over the creature as a pair of mirrored previews and writes the result to the
 * save on release. One constructor starts a new upgrade with hidden previews; the other picks up a
 * placed one, deletes its object and puts previews in its place. OnPointer asks the placement type
 * for a point and then a rotation, moves both previews, and lets the overlap test decide what is
 * shown. OnPointerUp runs Place, which reads the first preview's visibility and data, and then
 * End.
 */
#include "game/editor/changing_upgrade.h"

#include <cassert>
#include <cmath>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "game/app/layer.h"
#include "game/creature/body_builder.h"
#include "game/creature/cell_upgrade_save.h"
#include "game/creature/creature_builder.h"
#include "game/creature/upgrades_builder.h"
#include "game/editor/controller.h"
#include "game/editor/creature_builder_ui.h"
#include "game/editor/ui.h"
#include "game/editor/upgrade_object.h"
#include "game/input/pointer.h"
#include "game/stage/cell/ui.h"
#include "game/ui/toast.h"

namespace CreatureEditor {

namespace {

// Ray starts sit this far above the body's plane, so that a ray along the plane meets the
// body's surface rather than grazing its outline.
constexpr float rayHeight = 0.001f;
// How far outside the body the rays start.
constexpr float rayStartDistance = 10;
// A preview's width on the body, as a share of its capsule's radius.
constexpr float halfWidthOfRadius = 0.8f;
// Over-body parts sit this high above the body's plane.
constexpr float overBodyHeight = 1;
// The height the over-body probe looks down from.
constexpr float overBodyProbeHeight = 5;

// Doubles as the answer for no place found: GetPoint returns it when its ray misses, and callers
// compare against it.
const engine::Vector3 zero(0, 0, 0);

CreatureBuilderUI* BuilderUI(Controller& controller) { return controller.ui ? controller.ui->creatureBuilderUI.get() : nullptr; }

// The placement as the save keeps it (two decimals of x and z, one of the turn), so that the
// object built on release sits exactly where the creature will be built when it is loaded again.
UpgradeObjectData AsStored(const UpgradeObjectData& data) {
    const UpgradeObjectData stored = Stage::Cell::UpgradeSave::ObjectData(data).ToUpgradeObjectData();
    engine::Vector3 position = stored.Position();
    // The height comes from the live placement, not from its stored form, so an over-body part
    // stays at its height of 1.
    position.y = data.Position().y;
    return UpgradeObjectData(data.GetCommon(), position, stored.rotation, data.Scale());
}

}  // namespace

// --- Timer ---

bool ChangingUpgrade::Timer::Elapsed() {
    // Asking also advances the clock by one frame. The call that reaches the duration runs
    // onElapse but still returns false; true comes from the next call. With frames of 0.1 and a
    // duration of 0.25, the third call runs the action and the fourth returns true. A duration of
    // 0 gives true at once and runs no action.
    if (elapsedTime >= duration) return true;
    elapsedTime += engine::Time::deltaTime;
    if (elapsedTime >= duration && onElapse) onElapse();
    return false;
}

// --- ObjectData ---

ChangingUpgrade::ObjectData::ObjectData(engine::SceneObject& object, const UpgradeInfo& info)
    : sceneObject_(&object), transform_(&object.transform()), box(info.box) {
    UpgradesBuilder::CreateUpgradeContainer(info, object);
    collider = object.GetComponent<engine::CapsuleCollider>();
    assert(object.transform().childCount() > 0 && "an upgrade template without its model");
    modelTransform = &object.transform().GetChild(0);
    model = &modelTransform->sceneObject();
}

void ChangingUpgrade::ObjectData::SetData(const UpgradeObjectData& value) {
    if (transform_) {
        transform_->SetPositionAndRotation(value.Position(), value.Rotation());
        if (modelTransform) value.CopyToModel(*modelTransform);
    }
    data = value;
}

void ChangingUpgrade::ObjectData::SetSize() {
    // The size is read from the stored placement, so this has no effect before SetData.
    if (data && transform_) data->CopySizeTo(*transform_);
}

void ChangingUpgrade::ObjectData::SetVisibility(bool value) {
    visible = value;
    // Only the model is switched. The container and its collider stay active, so a hidden preview
    // can still turn up in an overlap query.
    if (model) model->SetActive(value);
}

// Classifies what the upgrade's capsule touches on the upgrade layer. Its own collider is skipped,
// the twin's gives Other, and a third one gives Unknown at once, so a foreign upgrade outweighs
// the twin whatever the order of the results. Without a transform the answer is also Unknown,
// which hides the preview.
ChangingUpgrade::OverlapsType ChangingUpgrade::ObjectData::Overlaps() const {
    if (!transform_) return OverlapsType::Unknown;
    std::vector<engine::Collider*> found =
        engine::Physics::OverlapCapsule(box.GetPoint0(*transform_), box.GetPoint1(*transform_), box.radius, Layer::upgrade);
    OverlapsType result = OverlapsType::None;
    for (engine::Collider* c : found) {
        if (collider && c == collider.get()) continue;
        if (other && other->collider && c == other->collider.get()) {
            result = OverlapsType::Other;
            continue;
        }
        return OverlapsType::Unknown;
    }
    return result;
}

void ChangingUpgrade::ObjectData::Delete() {
    if (sceneObject_) engine::DestroyImmediate(*sceneObject_);
}

// --- Side ---

ChangingUpgrade::Side::Side(ChangingUpgrade& controller_)
    : PlacementType(controller_), bodyBuilder(*controller_.controller.creatureBuilder->bodyBuilder) {
    // A probe that remembers the last successful ray: GetPoint writes its start and direction, and
    // GetRotation casts from it.
    transform_ = &engine::SceneObject::Create("Temp").transform();
    // Needs upgradeInfo, which Prepare sets before it makes the placement type. A capsule radius
    // of 0.5 gives a half width of 0.4 and a width of 0.8.
    halfUpgradeWith = halfWidthOfRadius * controller_.upgradeInfo->box.radius;
    upgradeWitdh = 2 * halfUpgradeWith;
}

ChangingUpgrade::Side::~Side() { OnEnd(); }

// Finds a point on the body's surface by casting a ray inward from well outside it. The ray
// depends on the case: along the midline, through the edge bone, or square onto the flank. The
// callers pass an x of 0 or more, since the rays for the flank and the edge come from the positive
// side. A miss returns zero and leaves the probe on its earlier ray.
engine::Vector3 ChangingUpgrade::Side::GetPoint(engine::Vector3 o, bool overlapsOther) {
    engine::Vector3 start, direction;
    engine::Vector3 bone;
    if (overlapsOther) {
        // On the midline: to the tip of the head or of the tail.
        const float s = o.z > 0 ? 1.0f : (o.z < 0 ? -1.0f : 0.0f);
        // At z 0 neither end is nearer, so no end is chosen.
        if (s == 0) return zero;
        start = {0, rayHeight, rayStartDistance * s};
        direction = {0, 0, -s};
    } else if (bodyBuilder.GetEdgeBone(o, bone) && (o - bone).sqrMagnitude() > 0) {
        // Round the rounded end of the body.
        const engine::Vector3 n = (o - bone).normalized();
        // With the bone at (0, 0, 2) and o at (3, 0, 6), n is (0.6, 0, 0.8): the ray starts at x
        // 9, z 14 and runs back through o towards the bone.
        start = {o.x + std::fabs(n.x) * rayStartDistance, rayHeight, o.z + n.z * rayStartDistance};
        direction = {-std::fabs(n.x), -n.y, -n.z};
    } else {
        // Onto the right flank at the pointer's z.
        start = {rayStartDistance, rayHeight, o.z};
        direction = {-1, 0, 0};
    }
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(start, direction, hit, engine::Infinity, Layer::body)) return zero;
    if (transform_) {
        transform_->SetPosition(start);
        transform_->SetForward(direction);
    }
    engine::Vector3 point = hit.point;
    // A ray without an x part runs on the midline; x is set to exactly 0 so that no rounding in
    // the hit moves the part off it.
    if (direction.x == 0) point.x = 0;
    return point;
}

// Turns the part to the surface's slope, measured with two rays parallel to the last one from
// GetPoint, half a width to either side. Distances of 10.4 and 9.6 over a width of 0.8 give
// atan(1), a slope of 45 degrees. The added 180 makes the part face back along the ray, so on an
// even flank hit towards -x it faces +x. If one edge misses, its infinite distance makes the slope
// 90 or -90.
engine::Vector3 ChangingUpgrade::Side::GetRotation() {
    if (!transform_) return zero;
    const engine::Vector3 forward = transform_->forward();
    const engine::Vector3 right = transform_->right() * halfUpgradeWith;
    engine::RaycastHit hit;
    const float c = engine::Physics::Raycast(transform_->position() - right, forward, hit, engine::Infinity, Layer::body)
                        ? hit.distance
                        : engine::Infinity;
    const float d = engine::Physics::Raycast(transform_->position() + right, forward, hit, engine::Infinity, Layer::body)
                        ? hit.distance
                        : engine::Infinity;
    // Both edges off the body: no slope to follow.
    const float slope = std::isinf(c) && std::isinf(d) ? 0.0f : std::atan((c - d) / upgradeWitdh) * engine::Rad2Deg;
    return {0, slope + transform_->eulerAngles().y + 180, 0};
}

void ChangingUpgrade::Side::OnEnd() {
    if (transform_) engine::DestroyImmediate(transform_->sceneObject());
    // The destructor calls OnEnd again; the cleared pointer keeps the probe from being destroyed
    // twice.
    transform_ = nullptr;
}

// --- Over ---

ChangingUpgrade::Over::Over(ChangingUpgrade& controller_) : PlacementType(controller_), side(controller_) {}

engine::Vector3 ChangingUpgrade::Over::GetPoint(engine::Vector3 o, bool overlapsOther) {
    engine::RaycastHit hit;
    engine::Vector3 q;
    // The flag matters just to the fallback: for the midline the caller already passes x as 0, so
    // this downward ray is on it.
    if (engine::Physics::Raycast({o.x, overBodyProbeHeight, o.z}, {0, -1, 0}, hit, engine::Infinity, Layer::body))
        q = hit.point;
    else
        q = side.GetPoint(o, overlapsOther);
    // No body below and none beside: no place this frame.
    if (q == zero) return zero;
    // A hit at (0.5, 0.3, 2) becomes (0.5, 1, 2): the surface decides x and z but not the height.
    return {q.x, overBodyHeight, q.z};
}

// --- ChangingUpgrade ---

ChangingUpgrade::ChangingUpgrade(Controller& controller_, const std::string& upgradeName)
    : controller(controller_), upgradesBuilder(*controller_.creatureBuilder->upgradesBuilder), timer(0) {
    // Both previews start hidden because there is no place on the body yet; OnPointer shows them
    // once it finds one.
    Prepare(upgradeName, false, false);
    commonData = std::make_shared<UpgradeObjectData::Common>(0);
    if (CreatureBuilderUI* ui = BuilderUI(controller)) ui->OpenUpgradeInformation(*upgradeInfo);
}

ChangingUpgrade::ChangingUpgrade(Controller& controller_, UpgradeObject& upgradeObject)
    : controller(controller_), upgradesBuilder(*controller_.creatureBuilder->upgradesBuilder), timer(pickUpDelay) {
    const std::string id = upgradeObject.Name();
    const UpgradeObjectData old = upgradeObject.Data();
    const bool twin = static_cast<bool>(upgradeObject.sibling);
    Prepare(id, true, twin);
    timer.onElapse = [this] {
        if (CreatureBuilderUI* ui = BuilderUI(controller)) ui->OpenUpgradeInformation(*upgradeInfo);
    };
    // The name, placement and twin were read above because the object goes away here. Left in the
    // scene, it would count as a foreign upgrade in the overlap test and block its own old place.
    upgradeObject.Delete();
    oldUpgradeObjectData = old;
    // The placements made during the drag share this block; reusing the old one carries the
    // upgrade's common data along.
    commonData = old.GetCommon() ? old.GetCommon() : std::make_shared<UpgradeObjectData::Common>(old.Size());
    obj1->SetData(old);
    obj2->SetData(old.GetReflection());
    obj1->SetSize();
    obj2->SetSize();
}

ChangingUpgrade::~ChangingUpgrade() {
    // Covers a tool dropped without being ended, whose previews would otherwise stay in the scene.
    if (!ended_) OnEnd();
}

void ChangingUpgrade::Prepare(const std::string& upgradeName, bool visible, bool twinVisible) {
    // The body's surface the previews are placed on; an undo may have left it to be baked.
    controller.UpdateBodyCollider();
    // Set before the rest, since the previews and the placement type are built from it.
    upgradeInfo = controller.GetUpgradeInfo(upgradeName);
    assert(upgradeInfo && "the stage offers no such upgrade");
    obj1 = std::make_unique<ObjectData>(upgradesBuilder.CreateUpgrade(upgradeName), *upgradeInfo);
    obj2 = std::make_unique<ObjectData>(upgradesBuilder.CreateUpgrade(upgradeName), *upgradeInfo);
    if (obj2->collider) UpgradeObjectData::SetReflected(*obj2->collider);
    // The links let Overlaps tell the twin from a foreign upgrade.
    obj1->other = obj2.get();
    obj2->other = obj1.get();
    obj1->SetVisibility(visible);
    obj2->SetVisibility(twinVisible);
    if (upgradeInfo->schema->placement == Placement::OverBody)
        placementType = std::make_unique<Over>(*this);
    else
        placementType = std::make_unique<Side>(*this);
    // Taken once at the start of the drag; Place consults it for a new upgrade, while moving an
    // existing one is not charged.
    hasEnoughDNA = controller.DNA() >= upgradeInfo->schema->dna;
}

void ChangingUpgrade::OnPointer(Pointer& pointer) {
    if (!timer.Elapsed()) return;
    // Over the interface in the left half the previews hide, so a release there drops a new
    // upgrade and removes a picked-up one.
    if (pointer.Position().LeftHalf() && !pointer.IsNotOverUI()) {
        obj1->SetVisibility(false);
        obj2->SetVisibility(false);
        return;
    }
    const engine::Vector3 p = pointer.ToWorldPosition();
    // The first preview works on the side of positive x: a pointer at x -1.2 is treated as 1.2,
    // and the reflection covers the other side.
    const engine::Vector3 position = placementType->GetPoint({std::fabs(p.x), p.y, p.z}, false);
    // Has to follow GetPoint, whose ray a side placement measures from.
    const engine::Vector3 rotation = placementType->GetRotation();
    // With no place found the previews stay where they were, so a release now uses the last place
    // that was found.
    if (position == zero) return;
    const UpgradeObjectData data(commonData, position, rotation);
    obj1->SetData(data);
    obj2->SetData(data.GetReflection());
    obj1->SetSize();
    obj2->SetSize();
    // Both previews have been moved and sized by now, which the test against the twin relies on.
    // The first one's result decides for both.
    switch (obj1->Overlaps()) {
        case OverlapsType::None:
            obj1->SetVisibility(true);
            obj2->SetVisibility(true);
            break;
        // A foreign upgrade is in the way. Hiding the previews also makes Place refuse the spot.
        case OverlapsType::Unknown:
            obj1->SetVisibility(false);
            obj2->SetVisibility(false);
            break;
        case OverlapsType::Other: {
            // It would touch its own twin: one object on the midline instead.
            const engine::Vector3 middle = placementType->GetPoint({0, p.y, p.z}, true);
            // Asked again because the midline ray differs from the one the earlier rotation was
            // measured with.
            const engine::Vector3 turn = placementType->GetRotation();
            obj2->SetVisibility(false);
            if (middle == zero) {
                obj1->SetVisibility(false);
                break;
            }
            obj1->SetData(UpgradeObjectData(commonData, middle, turn));
            // The midline place may be taken by another part (the hidden twin does not count:
            // it is not built).
            obj1->SetVisibility(obj1->Overlaps() != OverlapsType::Unknown);
            break;
        }
    }
}

void ChangingUpgrade::OnPointerUp(Pointer&) {
    // Place reads the previews and the old placement, so it comes before the tool is ended.
    Place();
    End();
}

void ChangingUpgrade::Place() {
    Stage::CreatureSave& save = controller.CreatureSave();
    const std::string& id = upgradeInfo->Id();
    // The first preview's visibility is the verdict on the spot: visible means build or move,
    // hidden means discard or remove. The three checks below apply to a new upgrade, and a failed
    // one returns before the save is touched.
    if (obj1->visible && obj1->data) {
        if (!Exists()) {
            if (!hasEnoughDNA) {
                Toast::Show("Not enough DNA points");
                return;
            }
            if (!controller.IsBodyPartValid(*upgradeInfo)) {
                Toast::Show("Only one type of " + std::string(BodyPartName(upgradeInfo->schema->bodyPart)) + " is allowed");
                return;
            }
            if (!controller.IsAbilityValid(*upgradeInfo)) {
                Toast::Show("Only " + std::to_string(Stage::Cell::UI::abilityButtonsAmount) + " types of ability are allowed");
                return;
            }
        }
        const UpgradeObjectData data = AsStored(*obj1->data);
        if (Exists()) {
            // The old placement identifies which object of this upgrade is being moved.
            save.UpdateUpgradeObjectData(id, *oldUpgradeObjectData, data);
        } else {
            const bool added = save.AddUpgradeObject(id, data);
            controller.Pay(*upgradeInfo, added);
        }
        // Looked up after the change above, so that a new upgrade's entry can be found.
        auto upgradeSave = save.GetUpgrade(id);
        std::shared_ptr<BuildedUpgrade> built = upgradesBuilder.CreateUpgrade(upgradeSave, data);
        // A release before the pick-up delay has run out counts as a tap and opens the upgrade's
        // panel. A new upgrade has a delay of 0, so placing one does not.
        if (!timer.Elapsed())
            if (CreatureBuilderUI* ui = BuilderUI(controller)) ui->TryOpenUpgradePanel(built, built->FirstObject().first.data);
        return;
    }
    // A picked-up upgrade lost its object at the start of the drag, so without a valid place it
    // has to leave the save as well.
    if (Exists()) Remove();
}

void ChangingUpgrade::Remove() {
    Stage::CreatureSave& save = controller.CreatureSave();
    const std::string& id = upgradeInfo->Id();
    // Held from before the removal, so the entry can still be passed to OnRemoveUpgrade
    // afterwards.
    auto upgradeSave = std::dynamic_pointer_cast<Stage::Cell::UpgradeSave>(save.GetUpgrade(id));
    if (!upgradeSave) return;
    const bool removed = save.RemoveUpgradeObject(id, *oldUpgradeObjectData);
    controller.Refund(*upgradeInfo, removed);
    // Reported only when the save confirms that the object was removed.
    if (removed) controller.OnRemoveUpgrade(*upgradeInfo, *upgradeSave);
}

void ChangingUpgrade::OnEnd() {
    if (ended_) return;
    // Marks the tool as ended before the clean-up, so a later call, such as the destructor's, does
    // nothing.
    ended_ = true;
    if (obj1) obj1->Delete();
    if (obj2) obj2->Delete();
    if (placementType) placementType->OnEnd();
    if (CreatureBuilderUI* ui = BuilderUI(controller)) ui->CloseUpgradeInformation();
}

}  // namespace CreatureEditor
