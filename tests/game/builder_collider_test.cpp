/*
 * Compares the creature's collision mesh with the surface its renderer draws. Both are taken to
 * world space first, so differences in where each mesh's local space lies do not matter. The
 * collider is a snapshot of the bones' pose: it has to be created again after a bone or the body
 * changes. The last test drives the collider builder directly on a hand-made rig with one bone,
 * where each result can be worked out on paper.
 */
#include <gtest/gtest.h>

#include "engine/physics/mesh_collider.h"
#include "game/creature/body_builder.h"
#include "game/creature/skinned_collider_builder.h"
#include "tests/game/builder_fixture.h"

using namespace buildertest;

namespace {
class SkinnedColliderTest : public BuilderTest {
protected:
    RecordingBehaviour behaviour;
};

// The drawn surface in world space.
std::vector<engine::Vector3> DrawnVertices(const engine::SkinnedMeshRenderer& renderer) {
    std::vector<engine::Vector3> world;
    for (const engine::Vector3& v : renderer.skinnedMesh().vertices()) world.push_back(renderer.transform().TransformPoint(v));
    return world;
}

// The collision surface in world space.
std::vector<engine::Vector3> BakedVertices(const engine::MeshCollider& collider) {
    std::vector<engine::Vector3> world;
    for (const engine::Vector3& v : collider.sharedMesh()->vertices) world.push_back(collider.transform().TransformPoint(v));
    return world;
}

// Vertices are paired by index, so the bake has to keep the mesh's order. The size assertion
// leaves only this helper, not the calling test, and keeps the loop from reading past the end of
// b.
void ExpectSameSurface(const std::vector<engine::Vector3>& a, const std::vector<engine::Vector3>& b, const char* what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].x, b[i].x, 1e-5f) << what << " vertex " << i;
        EXPECT_NEAR(a[i].y, b[i].y, 1e-5f) << what << " vertex " << i;
        EXPECT_NEAR(a[i].z, b[i].z, 1e-5f) << what << " vertex " << i;
    }
}

// The largest distance from the plane x = 0, so half the width of a symmetric body. It is used
// only as a ratio, where the factor of two cancels.
float Width(const std::vector<engine::Vector3>& vertices) {
    float x = 0;
    for (const auto& v : vertices) x = std::max(x, std::fabs(v.x));
    return x;
}
}  // namespace

TEST_F(SkinnedColliderTest, TheBakedSurfaceIsTheDrawnSurface) {
    // One bone: every vertex is bound to it alone, with weight 1. Three bones: blended vertices.
    for (int bones : {1, 3}) {
        Stage::Cell::CreatureSave save = MakeSave(bones);
        save.bonesSizes.assign(static_cast<std::size_t>(bones), 4.0f);
        CreatureBuilder builder(save, *stock, behaviour);
        // The bone is turned before the collider is made, so a bake that used the rest pose
        // instead of the current one would not match.
        builder.bodyBuilder->GetBone(0).SetLocalRotation(engine::Quaternion::Euler(0, 20, 0));
        builder.CreateCollider();
        const auto* collider = builder.Model().sceneObject().GetComponent<engine::MeshCollider>();
        ASSERT_NE(collider, nullptr);
        ASSERT_NE(collider->sharedMesh(), nullptr);
        EXPECT_EQ(collider->sharedMesh()->triangles.size(), builder.Renderer()->mesh->triangles().size());
        ExpectSameSurface(BakedVertices(*collider), DrawnVertices(*builder.Renderer()), bones == 1 ? "one bone" : "three bones");
    }
}

TEST_F(SkinnedColliderTest, TheColliderFollowsTheBodyOnlyWhenRebuilt) {
    Stage::Cell::CreatureSave save = MakeSave(3);
    CreatureBuilder builder(save, *stock, behaviour);
    builder.CreateCollider();
    const auto* collider = builder.Model().sceneObject().GetComponent<engine::MeshCollider>();
    const std::vector<engine::Vector3> before = BakedVertices(*collider);
    // Local vertices are kept as well because SetBoneSize also rescales the model: the collider's
    // world points move with its transform even while its mesh stays unchanged.
    const std::vector<engine::Vector3> local = collider->sharedMesh()->vertices;

    builder.bodyBuilder->SetBoneSize(1, 5);
    EXPECT_EQ(collider->sharedMesh()->vertices, local);
    builder.CreateCollider();
    // The rebuild reuses the component on the model, which is why `collider` may still be read
    // below.
    EXPECT_EQ(builder.Model().sceneObject().GetComponents<engine::MeshCollider>().size(), 1u);
    const std::vector<engine::Vector3> after = BakedVertices(*collider);
    // The middle bone widens to 1.5 while the model shrinks to about 0.96, roughly 1.44 in all
    // where a vertex follows that bone alone. The factor 1.2 leaves room for blended vertices.
    EXPECT_GT(Width(after), Width(before) * 1.2f);
    ExpectSameSurface(after, DrawnVertices(*builder.Renderer()), "after the bone grew");
    EXPECT_EQ(builder.skinnedColliderBuilder->mesh->vertices().size(), after.size());
    EXPECT_GT(builder.skinnedColliderBuilder->mesh->bounds().size().x, 0);

    // A new body model gets a collider of its own.
    builder.bodyBuilder->ChangeBodySize(&Stage::CreatureSave::AddHeadBone);
    builder.CreateCollider();
    EXPECT_NE(builder.Model().sceneObject().GetComponent<engine::MeshCollider>(), nullptr);
    // Looked up again because the old model was destroyed with its collider, so `collider` must
    // not be used from here on.
    ExpectSameSurface(BakedVertices(*builder.Model().sceneObject().GetComponent<engine::MeshCollider>()),
                      DrawnVertices(*builder.Renderer()), "new body");
}

// Weights that add up to less than 1 pull a vertex towards the world origin, as the renderer
// draws it: no renormalisation.
TEST_F(SkinnedColliderTest, MissingWeightPullsTowardsTheWorldOrigin) {
    engine::SceneObject& root = engine::SceneObject::Create("Root");
    // The root stands away from the origin, otherwise a pull towards the world origin could not be
    // told from a pull towards the root.
    root.transform().SetPosition({2, 0, 0});
    engine::SceneObject& bone = engine::SceneObject::Create("Bone", &root.transform());
    bone.transform().SetLocalPosition({0, 1, 0});
    auto mesh = engine::Mesh::Create();
    mesh->SetVertices({{0, 1, 1}, {0, 1, -1}, {1, 1, 0}});
    mesh->SetTriangles({0, 1, 2});
    engine::BoneWeight half, whole;
    half.weight = {0.5f, 0, 0, 0};
    whole.weight = {1, 0, 0, 0};
    mesh->SetBoneWeights({half, whole, whole});
    // The bind pose takes a mesh point into the bone's rest space, for example (0, 1, 1) to (0, 0,
    // 1).
    mesh->SetBindposes({engine::Matrix4x4::TRS({0, 1, 0}, engine::Quaternion::identity, engine::Vector3::one).inverse()});
    auto& renderer = root.AddComponent<engine::SkinnedMeshRenderer>();
    renderer.mesh = mesh;
    renderer.bones.emplace_back(&bone.transform());
    // Scaled after the bind pose is fixed, so the pose differs from rest. Vertex 2 becomes (1, 0,
    // 0) in bone space, doubles to x = 2, lands at world (4, 1, 0) and is (2, 1, 0) in the root's
    // space.
    bone.transform().SetLocalScale({2, 1, 1});

    SkinnedColliderBuilder builder(root.transform());
    builder.Create();
    // There is one entry for the single bone, holding a weight for each of the three vertices
    // bound to it.
    ASSERT_EQ(builder.nodeWeights.size(), 1u);
    EXPECT_EQ(builder.nodeWeights[0].weights.size(), 3u);
    EXPECT_EQ(builder.nodeWeights[0].transform.get(), &bone.transform());
    // Vertex 0 sits at world (2, 1, 1) when fully bound; half of it is (1, 0.5, 0.5), which in
    // the root's space is (-1, 0.5, 0.5).
    ExpectSameSurface(builder.newVert, {{-1, 0.5f, 0.5f}, {0, 1, -1}, {2, 1, 0}}, "baked");
    ExpectSameSurface(BakedVertices(*builder.collide), DrawnVertices(renderer), "drawn");
}
