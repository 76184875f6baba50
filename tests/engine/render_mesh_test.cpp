/*
 * Checks the geometry that drawing relies on, without a window or GPU. Built-in shapes and a
 * hand-made triangle are read straight from their meshes; then an Engine with no modules added
 * holds renderers that combine mesh or sprite size with their chain of transforms into world
 * bounds.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/sprite_renderer.h"

using namespace engine;

TEST(Mesh, PrimitivesFrontFacesRunClockwiseSeenFromOutside) {
    for (auto mesh : {Primitives::Quad(), Primitives::Cube(), Primitives::Sphere(), Primitives::Capsule(3, 0.5f)}) {
        const auto& v = mesh->vertices();
        const auto& t = mesh->triangles();
        ASSERT_EQ(mesh->normals().size(), v.size()) << mesh->name;
        ASSERT_EQ(mesh->uv().size(), v.size()) << mesh->name;
        int outward = 0, triangles = 0;
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
            Vector3 face = Vector3::Cross(b - a, c - a);
            // The cross product is twice the triangle's area long, so this skips areas below 5e-7,
            // whose direction is mostly rounding error.
            if (face.sqrMagnitude() < 1e-12f) continue;  // the poles' slivers
            ++triangles;
            Vector3 centre = (a + b + c) / 3.0f;
            // The quad faces −z; the closed shapes face away from their centre.
            Vector3 out = mesh->name == "Quad" ? Vector3::back : centre;
            if (Vector3::Dot(face, out) > 0) ++outward;
        }
        EXPECT_EQ(outward, triangles) << mesh->name;
    }
}

TEST(Mesh, BoundsAndNormalsAreRecalculated) {
    auto mesh = Mesh::Create();
    mesh->SetVertices({{0, 0, 0}, {0, 2, 0}, {3, 0, 1}});
    EXPECT_EQ(mesh->bounds().min(), Vector3(0, 0, 0));
    EXPECT_EQ(mesh->bounds().max(), Vector3(3, 2, 1));
    mesh->SetTriangles({0, 1, 2});
    mesh->RecalculateNormals();
    // Vertex 0 is the origin, so the other two vertices are the edges themselves: (0, 2, 0) × (3,
    // 0, 1) = (2, 0, −6) before normalising.
    Vector3 n = Vector3::Cross(Vector3(0, 2, 0), Vector3(3, 0, 1)).normalized();
    for (Vector3 vn : mesh->normals()) EXPECT_NEAR(Vector3::Distance(vn, n), 0, 1e-5f);
    const auto version = mesh->positionsVersion();
    // Writing back the same normals still raises the version: it marks the write, not a change of
    // values.
    mesh->SetNormals(mesh->normals());
    EXPECT_GT(mesh->positionsVersion(), version);
}

TEST(Mesh, RenderersTakeTheirBoundsFromMeshAndTransform) {
    Engine engine;
    SceneObject& parent = SceneObject::Create("Parent");
    parent.transform().SetLocalScale({2, 2, 2});
    SceneObject& o = SceneObject::Create("Box", &parent.transform());
    o.transform().SetLocalPosition({1, 0, 0});
    o.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    o.transform().SetLocalScale({1, 1, 3});
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = Primitives::Cube();
    Bounds b = r.bounds();
    // Turned a quarter about y, the box's long z side lies along x; the parent doubles it all.
    EXPECT_NEAR(b.center.x, 2, 1e-4f);
    EXPECT_NEAR(b.size().x, 6, 1e-4f);
    EXPECT_NEAR(b.size().y, 2, 1e-4f);
    EXPECT_NEAR(b.size().z, 2, 1e-4f);

    auto& sprite = SceneObject::Create("Bar").AddComponent<SpriteRenderer>();
    sprite.size = {3.2f, 0.4f};
    // Pivot x = 0 puts the left edge at the object, so x runs from 0 to 3.2; pivot y = 0.5 centres
    // the height, from −0.2 to 0.2.
    sprite.pivot = {0, 0.5f};
    EXPECT_NEAR(sprite.bounds().min().x, 0, 1e-5f);
    EXPECT_NEAR(sprite.bounds().max().x, 3.2f, 1e-5f);
    EXPECT_NEAR(sprite.bounds().size().y, 0.4f, 1e-5f);
}
