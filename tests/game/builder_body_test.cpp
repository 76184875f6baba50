/*
 * Builds creatures from saves and checks how bone sizes turn into bone and model scales, how
 * points are matched to bones, and how the model is swapped when the bone count changes. The
 * builder works on the caller's save, so edits made through the body builder show up in the test's
 * own variable. Size changes reach the bones and the model at once, while a new body's texture
 * waits for a separate call to the texture builder.
 */
#include <gtest/gtest.h>

#include "game/creature/body_builder.h"
#include "game/creature/texture_builder.h"
#include "tests/game/builder_fixture.h"

using namespace buildertest;

namespace {
// The behaviour is a fixture member, so it outlives the builders that the tests create as locals
// and hand it to.
class BodyBuilderTest : public BuilderTest {
protected:
    RecordingBehaviour behaviour;
};

// Compares with a tolerance because scales such as 1 / 1.5 are not exact in binary.
void ExpectScale(engine::Vector3 actual, engine::Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// The editor's bone handle, as far as the body builder sees it.
class TestBoneHandle : public engine::Behaviour {
    ENGINE_COMPONENT(TestBoneHandle)
public:
    // Keeps the bone it was given, so the test can compare it with the transform the handle really
    // hangs under.
    void Begin(int id_, engine::Transform& parent_) {
        id = id_;
        parent = &parent_;
    }
    // Starts outside the valid ids, so a handle that was never begun cannot pass for bone 0.
    int id = -1;
    engine::Transform* parent = nullptr;
};
}  // namespace

// A size s >= 0 gives the scale 1 + 0.1 s, and a negative one the inverse for its magnitude: 5
// gives 1.5 and -5 gives 1 / 1.5. Only x changes, so the bones keep their length along the body.
TEST_F(BodyBuilderTest, BoneSizesStretchTheBonesAcross) {
    Stage::Cell::CreatureSave save = MakeSave(3);
    save.bonesSizes = {0, 5, -5};
    CreatureBuilder builder(save, *stock, behaviour);
    const BodyBuilder& body = *builder.bodyBuilder;
    ExpectScale(body.GetBone(0).localScale(), {1, 1, 1}, "size 0");
    ExpectScale(body.GetBone(1).localScale(), {1.5f, 1, 1}, "size 5");
    ExpectScale(body.GetBone(2).localScale(), {1 / 1.5f, 1, 1}, "size -5");
    // The bones are the skeleton's children 1 ... n and the upgrades bone its child 0.
    EXPECT_EQ(&body.GetBone(0), &builder.Skeleton().GetChild(1));
    EXPECT_EQ(body.upgradesBone.get(), &builder.Skeleton().GetChild(0));
    // Bone 0 is the head and lies at the larger z; the edge tests below rely on that direction.
    EXPECT_GT(body.GetBone(0).position().z, body.GetBone(2).position().z);
}

// The average is taken over sizes and then turned into a scale: -4, 0, 0, 0, 4 averages 0 and
// gives exactly 1, whereas averaging the scales 1 / 1.4 and 1.4 with three ones would give about
// 1.02. The model shrinks less than the bones grow, and by an amount that depends on the bone
// count: an average size of 2 gives 1 / 1.1 for one bone but 1 / 1.05 for three.
TEST_F(BodyBuilderTest, ThickerBonesMakeTheWholeModelSmaller) {
    struct Case {
        std::vector<float> sizes;
        float scale, average;
    };
    for (const Case& c : {Case{{0}, 1, 1}, Case{{2}, 1 / 1.1f, 1.2f}, Case{{2, 2, 2}, 1 / 1.05f, 1.2f}, Case{{-4, 0, 0, 0, 4}, 1, 1}}) {
        Stage::Cell::CreatureSave save = MakeSave(static_cast<int>(c.sizes.size()));
        save.bonesSizes = c.sizes;
        CreatureBuilder builder(save, *stock, behaviour);
        EXPECT_NEAR(builder.bodyBuilder->Scale(), c.scale, 1e-5f) << c.sizes.size();
        ExpectScale(builder.Model().localScale(), {c.scale, c.scale, c.scale}, "model");
        EXPECT_NEAR(builder.bodyBuilder->AverageBoneScale(), c.average, 1e-5f);
    }
}

TEST_F(BodyBuilderTest, SetBoneSizeChangesTheSaveTheBoneAndTheModelAtOnce) {
    Stage::Cell::CreatureSave save = MakeSave(3);
    CreatureBuilder builder(save, *stock, behaviour);
    builder.bodyBuilder->SetBoneSize(1, 3);
    EXPECT_EQ(save.bonesSizes, (std::vector<float>{0, 3, 0}));
    ExpectScale(builder.bodyBuilder->GetBone(1).localScale(), {1.3f, 1, 1}, "sized bone");
    ExpectScale(builder.bodyBuilder->GetBone(0).localScale(), {1, 1, 1}, "other bone");
    ExpectScale(builder.bodyBuilder->GetBone(2).localScale(), {1, 1, 1}, "other bone");
    // The sizes 0, 3, 0 average 1, half the average that gives 1 / 1.05 for three bones in the
    // test above.
    const float scale = 1 / 1.025f;
    EXPECT_NEAR(builder.bodyBuilder->Scale(), scale, 1e-6f);
    EXPECT_NEAR(builder.Model().localScale().x, scale, 1e-6f);
}

TEST_F(BodyBuilderTest, EdgeBonesAndTheNearestBone) {
    Stage::Cell::CreatureSave save = MakeSave(3);
    CreatureBuilder builder(save, *stock, behaviour);
    BodyBuilder& body = *builder.bodyBuilder;
    const engine::Vector3 head = body.GetBone(0).position(), tail = body.GetBone(2).position();
    engine::Vector3 at;
    // Only z decides: a point level with the head counts as beyond it, even one unit to the side.
    EXPECT_TRUE(body.GetEdgeBone({1, 0, head.z}, at));
    EXPECT_EQ(at, head);
    EXPECT_TRUE(body.GetEdgeBone({0, 0, tail.z - 0.1f}, at));
    EXPECT_EQ(at, tail);
    // Between the ends the call returns false and leaves the output alone, so `at` still holds the
    // tail from the call before.
    EXPECT_FALSE(body.GetEdgeBone({0, 0, 0}, at));
    EXPECT_EQ(at, tail);

    EXPECT_EQ(body.GetNearestBoneId({0.3f, 0, head.z - 0.1f}), 0);
    EXPECT_EQ(body.GetNearestBoneId({0, 0, tail.z}), 2);
    // Halfway between two bones: the lower index.
    EXPECT_EQ(body.GetNearestBoneId({0, 0, (head.z + body.GetBone(1).position().z) / 2}), 0);
    BodyBuilder::Bone middle = body.GetNearestBone({0, 0, 0.01f});
    EXPECT_EQ(middle.id, 1);
    EXPECT_FALSE(middle.Edge());
    EXPECT_TRUE(body.GetNearestBone(head).Edge());
    EXPECT_EQ(middle.Position(), body.GetBone(1).position());
}

// Bone 0 is both first and last here, so points past either end must find it.
TEST_F(BodyBuilderTest, ASingleBoneIsAnEdgeAtBothEnds) {
    Stage::Cell::CreatureSave save = MakeSave(1);
    CreatureBuilder builder(save, *stock, behaviour);
    BodyBuilder& body = *builder.bodyBuilder;
    EXPECT_TRUE(body.GetNearestBone({0, 0, 0}).Edge());
    engine::Vector3 at;
    EXPECT_TRUE(body.GetEdgeBone({0, 0, 0.5f}, at));   // beyond the head
    EXPECT_TRUE(body.GetEdgeBone({0, 0, -0.5f}, at));  // beyond the tail, the same bone
    EXPECT_EQ(at, body.GetBone(0).position());
}

TEST_F(BodyBuilderTest, ChangingTheBodySizeSwapsTheModel) {
    Stage::Cell::CreatureSave save = MakeSave(3);
    save.bonesSizes = {1, 2, 3};
    CreatureBuilder builder(save, *stock, behaviour);
    // A Ref turns empty when its object is destroyed, which lets the test see that the old model
    // is gone; a raw pointer would dangle.
    engine::Ref<engine::Transform> oldModel(&builder.Model());

    // The edit is passed as a member function of the save, and the result is the new body's index.
    // Bodies have 2 * index + 1 bones, so going from index 1 to 2 adds two bones: 1, 2, 3 becomes
    // 1, 2, 3, 0, 0.
    EXPECT_EQ(builder.bodyBuilder->ChangeBodySize(&Stage::CreatureSave::AddTailBone), 2);
    EXPECT_FALSE(oldModel);
    EXPECT_TRUE(builder.body.template_ == stock->qualityLevels[1].bodies[2].template_);
    ASSERT_EQ(builder.bodyBuilder->bones.size(), 5u);
    ExpectScale(builder.bodyBuilder->GetBone(2).localScale(), {1.3f, 1, 1}, "kept size");
    ExpectScale(builder.bodyBuilder->GetBone(4).localScale(), {1, 1, 1}, "new bone");
    EXPECT_NEAR(builder.Model().localScale().x, save.BodyScale(), 1e-6f);
    EXPECT_EQ(builder.bodyBuilder->upgradesBone.get(), &builder.Skeleton().GetChild(0));

    // Two bones leave from the head end, so 1, 2, 3, 0, 0 becomes 3, 0, 0 and the index falls back
    // to 1.
    EXPECT_EQ(builder.bodyBuilder->ChangeBodySize(&Stage::CreatureSave::RemoveHeadBone), 1);
    EXPECT_EQ(save.bonesSizes, (std::vector<float>{3, 0, 0}));
    // The texture follows the new body only when asked.
    builder.textureBuilder->UpdateBaseTexture();
    EXPECT_EQ(builder.textureBuilder->textures[0], builder.body.texture);
    EXPECT_EQ(builder.textureBuilder->textures[0], stock->qualityLevels[1].bodies[1].texture);
}

TEST_F(BodyBuilderTest, BoneHandlesSitOnEveryBoneInChainOrder) {
    Stage::Cell::CreatureSave save = MakeSave(5);
    CreatureBuilder builder(save, *stock, behaviour);
    engine::SceneObject& boneModel = engine::SceneObject::Create("BoneModel", &holder->transform());
    boneModel.AddComponent<TestBoneHandle>();
    // Each handle stores a single id, so five different ids need five instances of the model, not
    // one moved about.
    const auto handles = builder.bodyBuilder->ShowBones<TestBoneHandle>(boneModel);
    ASSERT_EQ(handles.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(handles[static_cast<std::size_t>(i)], nullptr);
        EXPECT_EQ(handles[static_cast<std::size_t>(i)]->id, i);
        EXPECT_EQ(handles[static_cast<std::size_t>(i)]->parent, &builder.bodyBuilder->GetBone(i));
        EXPECT_EQ(handles[static_cast<std::size_t>(i)]->transform().parent(), &builder.bodyBuilder->GetBone(i));
        EXPECT_TRUE(handles[static_cast<std::size_t>(i)]->sceneObject().activeInHierarchy());
    }
}
