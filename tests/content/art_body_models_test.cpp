// The body model templates: the layout the creature builders rely on, the lengths of the body
// table, skins that thicken under a stretched bone, texture coordinates that suit the masks,
// more detail at higher quality, and a swimming clip that leaves the bones' sizes alone.
#include <gtest/gtest.h>

#include <cmath>

#include "art_stock_fixture.h"
#include "content/models/body_models.h"
#include "content/models/body_shape.h"
#include "content/style/materials.h"
#include "engine/animation/animation_player.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace content {
namespace {

using namespace engine;
using BodyModelsTest = testing::StockTest;

// The widest |x| of the baked body among vertices within `band` of z.
float WidthNear(const Mesh& baked, float z, float band) {
    // Starting from 0 means a slice without vertices also answers 0, so the band has to be wide
    // enough to catch some vertices before two widths can be compared.
    float w = 0;
    for (const Vector3& v : baked.vertices())
        if (std::fabs(v.z - z) < band) w = std::max(w, std::fabs(v.x));
    return w;
}

TEST_F(BodyModelsTest, EveryBodyHasTheSkeletonLayoutTheBuildersRelyOn) {
    for (int q = 0; q < BodyShape::qualityCount; ++q) {
        for (int id = 0; id < BodyShape::bodyCount; ++id) {
            SCOPED_TRACE("quality " + std::to_string(q) + " body " + std::to_string(id));
            const SceneObject& root = *stock().body(q, id).model;
            EXPECT_EQ(root.transform().position(), Vector3(0, 0, 0));
            EXPECT_EQ(root.transform().localScale(), Vector3::one);
            ASSERT_EQ(root.transform().childCount(), 2);
            const Transform& skeleton = root.transform().GetChild(0);
            // The chain has an odd number of bones: 1 for body 0, 5 for body 2, 9 for body 4. The
            // skeleton has one child more, because child 0 is the bone that carries the upgrades
            // and the chain starts at child 1.
            const int n = 2 * id + 1;
            ASSERT_EQ(skeleton.childCount(), n + 1);
            // The chain runs from the head (+z) to the tail, each bone upright and unscaled.
            for (int b = 1; b <= n; ++b) {
                const Transform& bone = skeleton.GetChild(b);
                EXPECT_EQ(bone.localScale(), Vector3::one);
                EXPECT_LT(Quaternion::Angle(bone.localRotation(), Quaternion::identity), 1e-3f);
                // Bone 1 has no predecessor in the chain: the child before it is the upgrades
                // bone, whose position says nothing about the order.
                if (b > 1) {
                    EXPECT_LT(bone.localPosition().z, skeleton.GetChild(b - 1).localPosition().z);
                }
            }
            const auto* skin = root.transform().GetChild(1).sceneObject().GetComponent<SkinnedMeshRenderer>();
            ASSERT_NE(skin, nullptr);
            ASSERT_EQ(skin->bones.size(), static_cast<std::size_t>(n));
            // Compares addresses, not values: the renderer must point at this skeleton's own
            // transforms, or moving a bone would not move the skin. Entry b is child b + 1, since
            // child 0 is the upgrades bone.
            for (int b = 0; b < n; ++b) EXPECT_EQ(skin->bones[static_cast<std::size_t>(b)].get(), &skeleton.GetChild(b + 1));
            EXPECT_EQ(skin->sharedMaterial()->name, Materials::mainBodyName);
            // Skinning pairs bone i with bind pose i, so the two lists must be equally long.
            EXPECT_EQ(skin->mesh->bindposes().size(), static_cast<std::size_t>(n));
            const auto* player = root.GetComponent<AnimationPlayer>();
            ASSERT_NE(player, nullptr);
            EXPECT_EQ(player->defaultClip, BodyModels::swimClipName);
            EXPECT_EQ(player->GetState(BodyModels::swimClipName)->wrapMode, AnimationWrap::Loop);
        }
    }
}

TEST_F(BodyModelsTest, LengthsMatchTheBodyTableAndDetailGrowsWithQuality) {
    // Indexed by body id, so a further body needs its own entry here.
    const float lengths[] = {2.0f, 2.4f, 2.72f, 3.0f, 3.264f};
    for (int id = 0; id < BodyShape::bodyCount; ++id) {
        // Reset for each body, so vertex counts are compared between qualities of the same body.
        // Quality 0 merely has to have some vertices.
        int lastVertices = 0;
        for (int q = 0; q < BodyShape::qualityCount; ++q) {
            const auto& mesh = *stock().body(q, id).model->transform().GetChild(1).sceneObject().GetComponent<SkinnedMeshRenderer>()->mesh;
            EXPECT_NEAR(mesh.bounds().size().z, lengths[id], 1e-3f) << id;
            // A body centred on z = 0 reaches half its length each way: body 0, 2 units long, runs
            // from -1 to 1. The texture coordinates along the body count on this.
            EXPECT_NEAR(mesh.bounds().center.z, 0.0f, 1e-3f) << id;
            EXPECT_GT(mesh.vertexCount(), lastVertices) << "body " << id << " quality " << q;
            lastVertices = mesh.vertexCount();
        }
    }
}

TEST_F(BodyModelsTest, StretchingABoneAlongXThickensTheBodyThereOnly) {
    // Works on a copy, because the stock is shared by the whole suite and a bone scaled in the
    // template would stay scaled for the tests after this one.
    SceneObject& body = Instantiate(*stock().body(1, 4).model);
    Transform& skeleton = body.transform().GetChild(0);
    const auto& skin = *body.transform().GetChild(1).sceneObject().GetComponent<SkinnedMeshRenderer>();
    Mesh rest, stretched;
    skin.BakeMesh(rest);
    // Counted from 0 among the nine chain bones of body 4, hence the + 1 when it is looked up as a
    // child of the skeleton.
    const int bone = 3;
    skeleton.GetChild(bone + 1).SetLocalScale({1.5f, 1, 1});
    skin.BakeMesh(stretched);
    const float z = BodyShape::BoneZ(4, bone), band = 0.05f;
    EXPECT_NEAR(WidthNear(stretched, z, band), 1.5f * WidthNear(rest, z, band), 0.02f);
    // Two bones away the body keeps its width, and nowhere does it grow taller.
    const float far = BodyShape::BoneZ(4, bone + 2);
    EXPECT_NEAR(WidthNear(stretched, far, band), WidthNear(rest, far, band), 1e-4f);
    // Both bakes come from the same mesh, so vertex v is the same point of the body in each and
    // can be compared by index.
    for (std::size_t v = 0; v < rest.vertices().size(); ++v) EXPECT_NEAR(stretched.vertices()[v].y, rest.vertices()[v].y, 1e-4f);
    DestroyImmediate(body);
}

TEST_F(BodyModelsTest, SkinWeightsAreWholeAndTextureCoordinatesWrapTheBodyAsTheMasksExpect) {
    for (int id = 0; id < BodyShape::bodyCount; ++id) {
        const Mesh& mesh = *stock().body(2, id).model->transform().GetChild(1).sceneObject().GetComponent<SkinnedMeshRenderer>()->mesh;
        for (int v = 0; v < mesh.vertexCount(); ++v) {
            const BoneWeight& w = mesh.boneWeights()[static_cast<std::size_t>(v)];
            // A blended position is a weighted sum over the bones. Weights adding up to less than
            // 1 would pull the vertex towards the origin, more than 1 would push it away.
            EXPECT_NEAR(w.weight[0] + w.weight[1] + w.weight[2] + w.weight[3], 1.0f, 1e-5f);
            const Vector3 p = mesh.vertices()[static_cast<std::size_t>(v)];
            const Vector2 uv = mesh.uv()[static_cast<std::size_t>(v)];
            // u: belly 0, +x flank 0.25, back 0.5, −x flank 0.75; v: tail 0 → head 1.
            if (p.x > 1e-3f) {
                EXPECT_LT(uv.x, 0.5f);
            }
            if (p.x < -1e-3f) {
                EXPECT_GT(uv.x, 0.5f);
            }
            if (p.y > 1e-3f) {
                // The upper half of the body takes the middle of the texture, u between 0.25 and
                // 0.75, around the back line at 0.5.
                EXPECT_LT(std::fabs(uv.x - 0.5f), 0.25f);
            }
            // For body 0, 2 units long, the tail at z = -1 gives 0, the middle 0.5 and the head at
            // z = 1 gives 1.
            EXPECT_NEAR(uv.y, p.z / BodyShape::Length(id) + 0.5f, 1e-4f);
        }
    }
}

TEST_F(BodyModelsTest, SwimmingTurnsAndShiftsBonesButNeverScalesThemAndLoopsSeamlessly) {
    for (int id = 0; id < BodyShape::bodyCount; ++id) {
        auto clip = BodyModels::SwimClip(id);
        EXPECT_FLOAT_EQ(clip->length(), BodyModels::swimPeriod);
        // One track for each bone of the chain, by the same count as in the skeleton test: 9 for
        // body 4.
        EXPECT_EQ(static_cast<int>(clip->tracks().size()), 2 * id + 1);
        for (const AnimationTrack& t : clip->tracks()) {
            // A scale track would overwrite the sizes set on the bones whenever the clip is
            // sampled.
            EXPECT_TRUE(t.scale.empty()) << t.path;
            ASSERT_FALSE(t.rotation.empty());
            // The last key must return to the first pose, or the body would jerk each time the
            // loop starts over. Position tracks are optional, so their ends are compared just
            // where there are keys.
            EXPECT_LT(Quaternion::Angle(t.rotation.front().value, t.rotation.back().value), 1e-2f) << t.path;
            if (!t.position.empty()) {
                EXPECT_LT(Vector3::Distance(t.position.front().value, t.position.back().value), 1e-5f);
            }
        }
    }
}

TEST_F(BodyModelsTest, PartsLiftedToLocalHeightMinusOneUnderTheUpgradesBoneFloatOverTheBody) {
    const Transform& upgrades = stock().body(1, 2).model->transform().GetChild(0).GetChild(0);
    EXPECT_EQ(upgrades.sceneObject().name, BodyModels::upgradesBoneName);
    // Local height -1 comes out at world height +1. With the position at zero and the scale at
    // one, as checked below, the flip can come from the rotation alone, which then also reverses
    // one horizontal direction.
    EXPECT_NEAR(upgrades.TransformPoint({0.3f, -1, 0.5f}).y, 1.0f, 1e-5f);
    EXPECT_EQ(upgrades.position(), Vector3(0, 0, 0));
    EXPECT_EQ(upgrades.lossyScale(), Vector3::one);
}

}  // namespace
}  // namespace content
