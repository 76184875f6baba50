#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/primitives.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "tests/support/expect_near.h"

using namespace engine;

namespace {

// A model root at (5, 0, 0) holding a skinned renderer and a chain of two bones along z
// (at z = 0 and z = 2 in the model's space), like the creature bodies.
class SkinningTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = &SceneObject::Create("Model");
        root->transform().SetPosition({5, 0, 0});
        bone0 = &SceneObject::Create("Bone0", &root->transform());
        bone1 = &SceneObject::Create("Bone1", &bone0->transform());
        bone1->transform().SetLocalPosition({0, 0, 2});
        SceneObject& body = SceneObject::Create("Body", &root->transform());
        skin = &body.AddComponent<SkinnedMeshRenderer>();
        auto mesh = Mesh::Create("Body");
        // Vertex 0 and 1 follow bone 0 and bone 1 fully; vertex 2 is split half and half;
        // vertex 3 has only half a weight in all.
        mesh->SetVertices({{1, 0, 0}, {1, 0, 2}, {1, 0, 1}, {0, 1, 2}});
        mesh->SetNormals({Vector3::right, Vector3::right, Vector3::right, Vector3::up});
        mesh->SetTriangles({0, 1, 2});
        BoneWeight w0, w1, half, partial;
        w0.weight = {1, 0, 0, 0};
        w1.boneIndex = {1, 0, 0, 0};
        w1.weight = {1, 0, 0, 0};
        half.boneIndex = {0, 1, 0, 0};
        half.weight = {0.5f, 0.5f, 0, 0};
        partial.boneIndex = {1, 0, 0, 0};
        partial.weight = {0.5f, 0, 0, 0};
        mesh->SetBoneWeights({w0, w1, half, partial});
        mesh->SetBindposes({Matrix4x4::identity, Matrix4x4::TRS({0, 0, 2}, Quaternion::identity, Vector3::one).inverse()});
        skin->mesh = mesh;
        skin->bones = {Ref<Transform>(&bone0->transform()), Ref<Transform>(&bone1->transform())};
    }
    Vector3 World(int vertex) { return skin->transform().TransformPoint(skin->skinnedMesh().vertices()[static_cast<std::size_t>(vertex)]); }

    Engine engine;
    SceneObject *root = nullptr, *bone0 = nullptr, *bone1 = nullptr;
    SkinnedMeshRenderer* skin = nullptr;
};
}  // namespace

TEST_F(SkinningTest, VerticesGoWhereTheirBonesCarryThem) {
    ExpectNear(World(0), {6, 0, 0});
    ExpectNear(World(1), {6, 0, 2});
    // Bend the second bone a quarter towards +x: its vertex swings round it.
    bone1->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    ExpectNear(World(0), {6, 0, 0});
    ExpectNear(World(1), {5, 0, 1});
    ExpectNear(skin->skinnedMesh().normals()[1], Vector3(0, 0, -1));
    // Half and half: the average of where each bone alone would put it.
    ExpectNear(World(2), (Vector3(6, 0, 1) + Vector3(4, 0, 1)) * 0.5f);
    // Half a weight in all: pulled halfway to the world origin.
    ExpectNear(World(3), (bone1->transform().TransformPoint({0, 1, 0})) * 0.5f);
}

TEST_F(SkinningTest, BakeExpressesThePoseInTheGivenSpaceAndDoesNotFollowLaterChanges) {
    bone0->transform().SetLocalScale({2, 1, 1});  // a bone stretched across the body
    Mesh baked;
    skin->BakeMesh(baked, &root->transform());
    ASSERT_EQ(baked.vertexCount(), 4);
    EXPECT_EQ(baked.triangles(), skin->mesh->triangles());
    ExpectNear(baked.vertices()[0], {2, 0, 0});
    // The partial vertex keeps its pull towards the world origin, seen from the model root.
    ExpectNear(baked.vertices()[3], root->transform().InverseTransformPoint(bone1->transform().TransformPoint({0, 1, 0}) * 0.5f));
    bone0->transform().SetLocalScale({3, 1, 1});
    ExpectNear(baked.vertices()[0], {2, 0, 0});
    skin->BakeMesh(baked, &root->transform());
    ExpectNear(baked.vertices()[0], {3, 0, 0});
}

TEST_F(SkinningTest, SkinsOnlyWhenThePoseChanged) {
    skin->skinnedMesh();
    const auto first = skin->skinCount();
    skin->skinnedMesh();
    EXPECT_EQ(skin->skinCount(), first);
    // The whole model moving and turning leaves the pose as it was.
    root->transform().SetPositionAndRotation({-40, 3, 17}, Quaternion::Euler(10, 200, 30));
    skin->skinnedMesh();
    EXPECT_EQ(skin->skinCount(), first);
    ExpectNear(World(1), root->transform().TransformPoint({1, 0, 2}), 1e-3f);
    bone1->transform().SetLocalRotation(Quaternion::Euler(0, 30, 0));
    skin->skinnedMesh();
    EXPECT_EQ(skin->skinCount(), first + 1);
    skin->mesh = skin->mesh->Copy();
    skin->skinnedMesh();
    EXPECT_EQ(skin->skinCount(), first + 2) << "a new mesh is skinned";
}

TEST_F(SkinningTest, InstantiatedCopiesAreSkinnedByTheirOwnBones) {
    SceneObject& copy = Instantiate(*root);
    auto* copySkin = copy.GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_NE(copySkin, nullptr);
    EXPECT_TRUE(copySkin->bones[1]->IsChildOf(copy.transform()));
    copy.transform().Find("Bone0/Bone1")->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    ExpectNear(World(1), {6, 0, 2});  // the original keeps its pose
    ExpectNear(copySkin->transform().TransformPoint(copySkin->skinnedMesh().vertices()[1]), {5, 0, 1});
}

TEST(Skinning, TubeBoundAlongZFollowsABentChain) {
    Engine engine;
    auto mesh = Primitives::Capsule(4, 0.5f, 8, 12);
    const float boneZ[] = {-2, 0, 2};
    Primitives::BindAlongZ(*mesh, boneZ);
    for (const BoneWeight& w : mesh->boneWeights()) EXPECT_NEAR(w.weight[0] + w.weight[1], 1, 1e-5f);
    SceneObject& root = SceneObject::Create("Tube");
    SceneObject& b0 = SceneObject::Create("B0", &root.transform());
    b0.transform().SetLocalPosition({0, 0, -2});
    SceneObject& b1 = SceneObject::Create("B1", &b0.transform());
    b1.transform().SetLocalPosition({0, 0, 2});
    SceneObject& b2 = SceneObject::Create("B2", &b1.transform());
    b2.transform().SetLocalPosition({0, 0, 2});
    auto& skin = root.AddComponent<SkinnedMeshRenderer>();
    skin.mesh = mesh;
    skin.bones = {Ref<Transform>(&b0.transform()), Ref<Transform>(&b1.transform()), Ref<Transform>(&b2.transform())};
    EXPECT_NEAR(skin.bounds().size().z, 4, 1e-3f) << "in the bind pose the tube is as modelled";
    b1.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    // The head half now points along +x.
    EXPECT_GT(skin.bounds().max().x, 1.9f);
    EXPECT_LT(skin.bounds().max().z, 0.6f);
}
