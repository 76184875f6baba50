/*
 * Checks how the upgrades placed in a save become scene objects: their mirror twins, height, size,
 * colliders and animation. Most tests place upgrades in a save, construct a CreatureBuilder and
 * read the results from a recording behaviour, whose hooks the builder calls during construction.
 * Others call the UpgradesBuilder directly, as the editor does for a dropped copy or a preview. An
 * object pairs a copy with an optional twin, and checks on position and scale depend on whether
 * they are made in the world or under the scaled upgrades bone.
 */
#include <gtest/gtest.h>

#include "engine/animation/animation_player.h"
#include "game/app/layer.h"
#include "game/app/math_utils.h"
#include "game/creature/body_builder.h"
#include "game/creature/catalogue_error.h"
#include "game/creature/upgrades_builder.h"
#include "tests/game/builder_fixture.h"

using namespace buildertest;

namespace {
class UpgradesBuilderTest : public BuilderTest {
protected:
    RecordingBehaviour behaviour;
};

void ExpectNear(engine::Vector3 a, engine::Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// Heading in degrees taken from the forward vector: facing +z gives 0 and facing +x gives 90. The
// result lies between -180 and 180, so compare two yaws through Wrapped.
float YawOf(const engine::Transform& t) {
    const engine::Vector3 f = t.forward();
    return std::atan2(f.x, f.z) * 180.0f / engine::Pi;
}

// Brings a difference of angles to the nearest turn, so that -360 counts as 0. Without it a twin
// expected at 180 but measured at -180 would fail.
float Wrapped(float degrees) { return engine::Mathf::DeltaAngle(0.0f, degrees); }
}  // namespace

// A copy off the mirror plane gets a twin (a saved copy keeps two decimals, so its twin appears
// from |x| = 0.01 on): -x, 180 - rotY, the model's local z mirrored, and the
// capsule's centre mirrored with it.
TEST_F(UpgradesBuilderTest, CopiesOffTheMidlineGetAMirrorTwin) {
    struct Case {
        float x, rotY;
        bool twin;
    };
    // The x values surround the rounding step: -0.01 survives two decimals and gets a twin, while
    // 0.0005 is saved as 0 and does not.
    for (auto [x, rotY, twin] : {Case{0.5f, 30, true}, Case{0.5f, 0, true}, Case{-0.01f, 90, true}, Case{0.0005f, 30, false},
                                 Case{0, 0, false}}) {
        const std::string what = "x " + std::to_string(x) + " rotY " + std::to_string(rotY);
        // The behaviour is shared by all passes of the loop, so the previous creature's record has
        // to go before the count below can be 1.
        behaviour.upgrades.clear();
        Stage::Cell::CreatureSave save = MakeSave(3);
        Place(save, "Spike", {x, 0, 0.25f}, rotY);
        CreatureBuilder builder(save, *stock, behaviour);
        ASSERT_EQ(behaviour.upgrades.size(), 1u);
        BuildedUpgrade::Object& object = behaviour.upgrades[0]->FirstObject();
        EXPECT_EQ(builder.bodyBuilder->upgradesBone->childCount(), twin ? 2 : 1) << what;
        const engine::Transform& copy = *object.first.transform;
        // Saved positions keep two decimals.
        const float savedX = MathUtils::Round(x, 2);
        ExpectNear(copy.position(), {savedX, 0, 0.25f}, what);
        EXPECT_NEAR(Wrapped(YawOf(copy) - rotY), 0, 1e-3f) << what;
        EXPECT_EQ(copy.GetChild(0).localScale(), engine::Vector3(1, 1, 1)) << what;
        EXPECT_EQ(copy.sceneObject().GetComponent<engine::CapsuleCollider>()->center(), capsuleCenter) << what;
        ASSERT_EQ(object.second.has_value(), twin) << what;
        if (!twin) continue;
        const engine::Transform& mirror = *object.second->transform;
        ExpectNear(mirror.position(), {-savedX, 0, 0.25f}, what);
        // For rotY 30 the twin stands at 150. The copy faces (0.5, 0, 0.87) and the twin (0.5, 0,
        // -0.87); with the model's z flipped, its front points to (-0.5, 0, 0.87), the mirror
        // image of the copy's.
        EXPECT_NEAR(Wrapped(YawOf(mirror) - (180 - rotY)), 0, 1e-3f) << what;
        EXPECT_EQ(mirror.GetChild(0).localScale(), engine::Vector3(1, 1, -1)) << what;
        // The capsule sits on the copy itself, above the model that carries the -1 scale, so the
        // flip does not reach it and its centre has to be negated separately.
        EXPECT_EQ(mirror.sceneObject().GetComponent<engine::CapsuleCollider>()->center(),
                  engine::Vector3(capsuleCenter.x, capsuleCenter.y, -capsuleCenter.z))
            << what;
        EXPECT_EQ(mirror.sceneObject().name, "Spike");
        EXPECT_TRUE(object.second->data.IsReflection());
        // The twin's drawn shape is the copy's reflected across x = 0: a point of the copy's
        // model maps to its mirror image in the twin's.
        const engine::Vector3 p(0.1f, 0.2f, 0.3f);
        const engine::Vector3 a = copy.GetChild(0).TransformPoint(p), b = mirror.GetChild(0).TransformPoint(p);
        ExpectNear(b, {-a.x, a.y, a.z}, what + " mirror image");
    }
}

TEST_F(UpgradesBuilderTest, ForEachObjectVisitsEachCopyThenItsTwin) {
    Stage::Cell::CreatureSave save = MakeSave(3);
    Place(save, "Spike", {0.4f, 0, 0.5f});
    Place(save, "Spike", {0, 0, -0.5f});
    CreatureBuilder builder(save, *stock, behaviour);
    ASSERT_EQ(behaviour.upgrades.size(), 1u);
    BuildedUpgrade& upgrade = *behaviour.upgrades[0];
    EXPECT_EQ(upgrade.Id(), "Spike");
    EXPECT_EQ(upgrade.schema->Id(), "Spike");
    std::vector<std::pair<float, bool>> visits;
    // Position() of a twin's data is already mirrored: the visitor sees -0.4 for it and need not
    // negate anything. The second copy lies on the midline, so it adds one visit, not two.
    upgrade.ForEachObject([&](BuildedUpgrade::Data& data, bool reflection) { visits.emplace_back(data.data.Position().x, reflection); });
    EXPECT_EQ(visits, (std::vector<std::pair<float, bool>>{{0.4f, false}, {-0.4f, true}, {0.0f, false}}));
    const auto transforms = upgrade.GetTransformList();
    ASSERT_EQ(transforms.size(), 3u);
    // The list follows the order of ForEachObject, each copy directly before its own twin, so an
    // index in one fits the other.
    EXPECT_EQ(transforms[0], upgrade.objects[0].first.transform.get());
    EXPECT_EQ(transforms[1], upgrade.objects[0].second->transform.get());
    EXPECT_EQ(transforms[2], upgrade.objects[1].first.transform.get());
}

TEST_F(UpgradesBuilderTest, OverBodyCopiesAreLiftedUnderTheUpgradesBone) {
    Stage::Cell::CreatureSave save = MakeSave(3);
    save.bonesSizes = {3, 3, 3};  // a scaled body: the lift is in the bone's own units
    Place(save, "Crest", {0.5f, 0, 0.2f});
    Place(save, "Crest", {0, 0, -0.3f});
    Place(save, "Spike", {0.5f, 0, 0.2f});
    CreatureBuilder builder(save, *stock, behaviour);
    ASSERT_EQ(behaviour.upgrades.size(), 2u);
    // Saved positions are in world units while the bone is scaled, so the local x and z expected
    // below are the saved ones divided by this scale.
    const float scale = builder.bodyBuilder->Scale();
    int lifted = 0;
    behaviour.upgrades[0]->ForEachObject([&](BuildedUpgrade::Data& data, bool) {
        EXPECT_EQ(data.transform->parent(), builder.bodyBuilder->upgradesBone.get());
        EXPECT_FLOAT_EQ(data.transform->localPosition().y, -1.0f);
        // The height is set to 0 on both sides because the line above has already checked it; only
        // x and z are compared here.
        ExpectNear({data.transform->localPosition().x, 0, data.transform->localPosition().z},
                   {data.data.Position().x / scale, 0, data.data.Position().z / scale}, "x and z kept");
        ++lifted;
    });
    // Three visits: the off-centre crest, its twin and the crest on the midline. The count also
    // proves that the checks inside the visitor ran.
    EXPECT_EQ(lifted, 3);
    // The spike at the same place is not lifted, so the lift comes from the schema's placement and
    // not from the position.
    behaviour.upgrades[1]->ForEachObject([](BuildedUpgrade::Data& data, bool) { EXPECT_NEAR(data.transform->position().y, 0, 1e-5f); });
}

TEST_F(UpgradesBuilderTest, SizesDependOnTheSizeLevelOnly) {
    Stage::Cell::CreatureSave save = MakeSave(1);
    save.bonesSizes = {20.0f / 9.0f};  // body scale GetSize(-1/9) = 0.9
    Place(save, "Spike", {0.3f, 0, 0.2f}, 0, 2);
    Place(save, "Jaw", {0, 0, 0.5f}, 0, -2);
    CreatureBuilder builder(save, *stock, behaviour);
    ASSERT_NEAR(builder.bodyBuilder->Scale(), 0.9f, 1e-5f);
    ASSERT_EQ(behaviour.upgrades.size(), 2u);
    BuildedUpgrade::Object& spike = behaviour.upgrades[0]->FirstObject();
    // Level 2 enlarges by 1.2 and level -2 divides by the same factor, so opposite levels cancel
    // out.
    const float bigger = 1.2f, smaller = 1 / 1.2f;
    // The local scale makes up for the body's: 1.2 / 0.9 = 1.33 under a bone of scale 0.9 is 1.2
    // in the world. Without the division upgrades would grow and shrink with the body.
    ExpectNear(spike.first.transform->localScale(), engine::Vector3(1, 1, 1) * (bigger / 0.9f), "size 2");
    ExpectNear(spike.second->transform->localScale(), engine::Vector3(1, 1, 1) * (bigger / 0.9f), "size 2, twin");
    ExpectNear(spike.first.transform->lossyScale(), engine::Vector3(1, 1, 1) * bigger, "size 2 in the world");
    ExpectNear(behaviour.upgrades[1]->FirstObject().first.transform->localScale(), engine::Vector3(1, 1, 1) * (smaller / 0.9f), "size -2");

    // The copy and its twin share their size: one change resizes both.
    spike.first.data.SetSize(-1);
    EXPECT_EQ(spike.second->data.Size(), -1);
    // SetSize changes the shared level; this call then brings both transforms in line with it. It
    // needs the current body scale, because the local scale is the wanted size divided by it.
    spike.first.data.CopySizeTo(builder.bodyBuilder->Scale(), spike);
    ExpectNear(spike.second->transform->lossyScale(), engine::Vector3(1, 1, 1) * (1 / 1.1f), "resized twin");
}

TEST_F(UpgradesBuilderTest, TheEditorsSingleCopiesAndPreviews) {
    Stage::Cell::CreatureSave save = MakeSave(3);
    CreatureBuilder builder(save, *stock, behaviour);
    UpgradesBuilder& upgrades = *builder.upgradesBuilder;

    auto upgradeSave = save.CreateUpgrade("Crest");
    auto dropped = upgrades.CreateUpgrade(upgradeSave, UpgradeObjectData(std::make_shared<UpgradeObjectData::Common>(1),
                                                                         engine::Vector3(0.4f, 0, 0.1f), engine::Vector3(0, 45, 0)));
    // The journal fixes the order of the hooks: begin, the copy, its twin, then built. Both copies
    // are still logged as loose, although they hang under the upgrades bone once the call returns.
    EXPECT_EQ(behaviour.journal, (std::vector<std::string>{"begin Crest", "copy Crest loose", "copy Crest twin loose", "built Crest"}));
    ASSERT_EQ(dropped->objects.size(), 1u);
    ASSERT_TRUE(dropped->FirstObject().second.has_value());
    EXPECT_FLOAT_EQ(dropped->FirstObject().second->transform->localPosition().y, -1.0f);
    EXPECT_EQ(dropped->FirstObject().first.transform->parent(), builder.bodyBuilder->upgradesBone.get());

    // A dropped copy is not rounded: just off the midline it has a twin, on it none.
    auto near = upgrades.CreateUpgrade(save.CreateUpgrade("Eye"), UpgradeObjectData({-0.002f, 0, 0}, 0, 0));
    EXPECT_TRUE(near->FirstObject().second.has_value());
    auto on = upgrades.CreateUpgrade(save.CreateUpgrade("Eye"), UpgradeObjectData({0.0005f, 0, 0}, 0, 0));
    EXPECT_FALSE(on->FirstObject().second.has_value());

    // The overload that takes only an id gives a bare object for a preview: active, without a
    // parent and not part of the creature. An id the stock does not know throws.
    engine::SceneObject& preview = upgrades.CreateUpgrade("Jaw");
    EXPECT_EQ(preview.transform().parent(), nullptr);
    EXPECT_TRUE(preview.activeInHierarchy());
    EXPECT_NE(preview.GetComponent<engine::CapsuleCollider>(), nullptr);
    EXPECT_THROW(upgrades.CreateUpgrade("Laser"), CatalogueError);

    CreatureEditor::UpgradeInfo info;
    info.box = CreatureEditor::UpgradeInfo::Box(0.25f, 0.8f, {0, 0.1f, 0.2f});
    engine::SceneObject& eye = upgrades.CreateUpgrade("Eye");
    UpgradesBuilder::CreateUpgradeContainer(info, eye);
    EXPECT_EQ(eye.layer(), Layer::Number::upgrade);
    const auto* capsule = eye.GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->direction(), engine::CapsuleCollider::ZAxis);
    EXPECT_FLOAT_EQ(capsule->radius(), 0.25f);
    EXPECT_FLOAT_EQ(capsule->height(), 0.8f);
    EXPECT_EQ(capsule->center(), engine::Vector3(0, 0.1f, 0.2f));
    // The preview already has a capsule, so the container must reuse it; a second one would give
    // the object two overlapping shapes.
    UpgradesBuilder::CreateUpgradeContainer(info, preview);
    EXPECT_EQ(preview.GetComponents<engine::CapsuleCollider>().size(), 1u);
}

// The editor gives each copy its capsule in the first hook; the builder then mirrors it.
TEST_F(UpgradesBuilderTest, ACapsuleAddedBeforeAttachingIsMirroredForTheTwin) {
    // Stands in for the editor's behaviour: it adds the capsule before passing the hook on to the
    // recorder.
    class EditorLike : public RecordingBehaviour {
    public:
        void OnCreateUpgrade(BuildedUpgrade::Data& data) override {
            UpgradesBuilder::CreateUpgradeContainer(info, *data.sceneObject);
            RecordingBehaviour::OnCreateUpgrade(data);
        }
        CreatureEditor::UpgradeInfo info;
    } editor;
    // Must be set before the builder is constructed, because the hooks that read the box run
    // inside its constructor.
    editor.info.box = CreatureEditor::UpgradeInfo::Box(0.2f, 0.6f, {0, 0, 0.25f});
    Stage::Cell::CreatureSave save = MakeSave(1);
    Place(save, "Eye", {0.3f, 0, 0});
    CreatureBuilder builder(save, *stock, editor);
    BuildedUpgrade::Object& eye = editor.upgrades[0]->FirstObject();
    EXPECT_EQ(eye.first.sceneObject->GetComponent<engine::CapsuleCollider>()->center(), engine::Vector3(0, 0, 0.25f));
    // If the twin's centre were mirrored before the hook had added the capsule, it would still be
    // at +0.25 here.
    EXPECT_EQ(eye.second->sceneObject->GetComponent<engine::CapsuleCollider>()->center(), engine::Vector3(0, 0, -0.25f));
    EXPECT_EQ(eye.second->sceneObject->layer(), Layer::Number::upgrade);
}

TEST_F(UpgradesBuilderTest, AnInstanceReachesTheAnimationOfItsModel) {
    auto& templates = stock->qualityLevels[1].upgrades;
    // The player is added to the model's child in the template, before the build, so that every
    // instance made from it carries one.
    for (auto& t : templates)
        if (t->name == "Eye") t->transform().GetChild(0).sceneObject().AddComponent<engine::AnimationPlayer>();
    Stage::Cell::CreatureSave save = MakeSave(1);
    Place(save, "Eye", {0.3f, 0, 0});
    Place(save, "Spike", {0, 0, 0.3f});
    CreatureBuilder builder(save, *stock, behaviour);
    BuildedUpgrade::Object& eye = behaviour.upgrades[0]->FirstObject();
    ASSERT_NE(eye.first.Animation(), nullptr);
    // The player found must be the one on the copy's own child; reaching the template's would
    // animate nothing in the scene.
    EXPECT_EQ(&eye.first.Animation()->transform(), &eye.first.transform->GetChild(0));
    // Copy and twin each have their own player, so playing one does not play the other by itself.
    EXPECT_NE(eye.second->Animation(), eye.first.Animation());
    EXPECT_EQ(behaviour.upgrades[1]->FirstObject().first.Animation(), nullptr);
}
