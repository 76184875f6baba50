// Ray casts, sphere casts and overlap queries: where they hit, what they skip, and meshes.

#include <cmath>
#include <optional>

#include "physics_fixture.h"

namespace physics_test {
namespace {

class PhysicsQueries : public ::testing::Test, public PhysicsScene {};

// A square pyramid: base corners at y = 0, apex at (0, 1, 0); base triangles included.
std::shared_ptr<PhysicsMeshData> Pyramid() {
    auto mesh = std::make_shared<PhysicsMeshData>();
    mesh->vertices = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0}};
    mesh->triangles = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4, 0, 2, 1, 0, 3, 2};
    return mesh;
}

// A unit square in the local xz plane at height y.
std::shared_ptr<PhysicsMeshData> Square(float y) {
    auto mesh = std::make_shared<PhysicsMeshData>();
    mesh->vertices = {{-0.5f, y, -0.5f}, {0.5f, y, -0.5f}, {0.5f, y, 0.5f}, {-0.5f, y, 0.5f}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    return mesh;
}

struct ReferenceHit {
    float distance;
    Vector3 normal;  // facing the ray
};

// The nearest crossing of a ray with the mesh's triangles placed by `t`, worked out directly.
std::optional<ReferenceHit> Reference(const PhysicsMeshData& mesh, const Transform& t, Vector3 origin, Vector3 dir) {
    std::optional<ReferenceHit> best;
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        Vector3 a = t.TransformPoint(mesh.vertices[static_cast<std::size_t>(mesh.triangles[i])]);
        Vector3 b = t.TransformPoint(mesh.vertices[static_cast<std::size_t>(mesh.triangles[i + 1])]);
        Vector3 c = t.TransformPoint(mesh.vertices[static_cast<std::size_t>(mesh.triangles[i + 2])]);
        Vector3 e1 = b - a, e2 = c - a, p = Vector3::Cross(dir, e2);
        float det = Vector3::Dot(e1, p);
        if (std::fabs(det) < 1e-9f) continue;
        Vector3 s = origin - a;
        float u = Vector3::Dot(s, p) / det;
        Vector3 q = Vector3::Cross(s, e1);
        float v = Vector3::Dot(dir, q) / det;
        float d = Vector3::Dot(e2, q) / det;
        if (u < 0 || v < 0 || u + v > 1 || d <= 0) continue;
        if (best && best->distance <= d) continue;
        Vector3 n = Vector3::Cross(e1, e2).normalized();
        best = ReferenceHit{d, Vector3::Dot(n, dir) > 0 ? -n : n};
    }
    return best;
}

TEST_F(PhysicsQueries, RayCastMeetsATriangleMeshOnItsSurface) {
    SceneObject& tent = Object("Tent", {1, 0.5f, 4});
    tent.transform().SetEulerAngles({20, 35, 0});
    tent.transform().SetLocalScale({3, 2, 1.5f});
    auto mesh = Pyramid();
    tent.AddComponent<MeshCollider>().SetSharedMesh(mesh);

    struct Case { Vector3 origin, direction; };
    const Case cases[] = {
        {{1, 10, 4}, {0, -1, 0}},       {{1.6f, 10, 4.3f}, {0, -1, 0}}, {{0.2f, 10, 3.7f}, {0.05f, -1, 0}},
        {{-6, 1, 4}, {1, 0, 0}},        {{8, 0.8f, 4.2f}, {-1, 0, 0}}, {{1, -5, 4}, {0, 1, 0.1f}},
        {{1, 0.6f, -400}, {0, 0, 1}},   {{30, 30, 30}, {-29, -29.5f, -26}},
    };
    for (const Case& c : cases) {
        const Vector3 dir = c.direction.normalized();
        auto expected = Reference(*mesh, tent.transform(), c.origin, dir);
        RaycastHit hit;
        bool found = Physics::Raycast(c.origin, c.direction, hit);
        ASSERT_EQ(found, expected.has_value()) << c.origin.x << "," << c.origin.y << "," << c.origin.z;
        if (!found) continue;
        EXPECT_NEAR(hit.distance, expected->distance, 1e-3f);
        ExpectNear(hit.point, c.origin + dir * expected->distance, 1e-3f, "point");
        ExpectNear(hit.normal, expected->normal, 1e-3f, "normal");
        EXPECT_EQ(hit.collider, tent.GetComponent<MeshCollider>());
    }
    // Beside the tent there is nothing.
    EXPECT_FALSE(Physics::Raycast({20, 10, 4}, {0, -1, 0}));
}

TEST_F(PhysicsQueries, AssigningAMeshAgainRebuildsTheSurface) {
    SceneObject& floor = Object("Floor", {0, 0, 0});
    auto& collider = floor.AddComponent<MeshCollider>();
    auto data = Square(0);
    collider.SetSharedMesh(data);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);

    collider.SetSharedMesh(Square(1));
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1, 1e-4f);

    // The same data changed in place counts once it is assigned again.
    for (Vector3& v : data->vertices) v.y = 2;
    collider.SetSharedMesh(data);
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 2, 1e-4f);

    collider.SetSharedMesh(nullptr);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
}

TEST_F(PhysicsQueries, RayCastsSkipTriggersMaskedLayersAndWhatHoldsTheirStart) {
    // Along +x from the origin: a sphere around the start, a trigger at 3, a box on layer 8 at 6,
    // a box on the ignore-raycast layer at 9 and a wall at 12.
    Sphere(Object("Around", {0, 0, 0}), 1);
    Sphere(Object("Trigger", {3, 0, 0}), 0.5f, true);
    SceneObject& layered = Object("Layered", {6, 0, 0});
    layered.SetLayer(8);
    Box(layered, {1, 1, 1});
    SceneObject& hidden = Object("Hidden", {9, 0, 0});
    hidden.SetLayer(Physics::IgnoreRaycastLayer);
    Box(hidden, {1, 1, 1});
    Box(Object("Wall", {12, 0, 0}), {1, 1, 1});

    struct Case { const char* what; int mask; QueryTriggerInteraction triggers; float maxDistance; const char* expected; float distance; };
    const Case cases[] = {
        {"default", Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, Infinity, "Layered", 5.5f},
        {"triggers asked for", Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide, Infinity, "Trigger", 2.5f},
        {"layer 8 masked out", Physics::DefaultRaycastLayers & ~(1 << 8), QueryTriggerInteraction::Ignore, Infinity, "Wall", 11.5f},
        {"every layer", Physics::AllLayers & ~(1 << 8), QueryTriggerInteraction::Ignore, Infinity, "Hidden", 8.5f},
        {"too short", Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, 5.0f, nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool found = Physics::Raycast({0, 0, 0}, {2, 0, 0}, hit, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr) << c.what;
        if (!found) continue;
        EXPECT_EQ(hit.collider->name(), c.expected) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        ExpectNear(hit.normal, {-1, 0, 0}, 1e-3f, c.what);
    }
}

TEST_F(PhysicsQueries, SphereCastFindsTheFirstColliderInItsPath) {
    // A ball just off the line (a ray misses it, a sphere of radius 0.5 does not), a wall on it.
    SceneObject& lobe = Object("Lobe", {5, 0.8f, 0});
    lobe.SetLayer(8);
    Sphere(lobe, 0.5f);
    Box(Object("Wall", {8, 0, 0}), {2, 2, 2});
    // What holds or overlaps the start is skipped: a ball beside it, and the caster's own body.
    Sphere(Object("Start", {0, 0.9f, 0}), 0.5f);
    SceneObject& self = Object("Self", {0, 0, 0});
    Body(self);
    auto& capsule = self.AddComponent<CapsuleCollider>();
    capsule.SetDirection(CapsuleCollider::ZAxis);
    capsule.SetHeight(3);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "Wall");

    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "Lobe");
    // The centres are 1 apart when the cast's centre is at x = 5 - 0.6.
    EXPECT_NEAR(hit.distance, 4.4f, 1e-3f);
    ExpectNear(hit.point, {4.7f, 0.4f, 0}, 1e-3f, "point");
    ExpectNear(hit.normal, {-0.6f, -0.8f, 0}, 1e-3f, "normal");

    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, hit, Infinity, ~(1 << 8)));
    EXPECT_EQ(hit.collider->name(), "Wall");
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    ExpectNear(hit.point, {7, 0, 0}, 1e-3f, "point");
    ExpectNear(hit.normal, {-1, 0, 0}, 1e-3f, "normal");

    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, hit, 3.0f));
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {-1, 0, 0}, hit));
}

TEST_F(PhysicsQueries, IgnoredBodiesAreLeftOutWithAllTheirColliders) {
    // A caster like an enemy: a capsule around the start, a jaw ahead on a child and a sensor
    // around it all; beyond them a wall, and a pebble on a second body beside the jaw.
    SceneObject& self = Object("Self", {0, 0, 0});
    Rigidbody& body = Body(self);
    auto& capsule = self.AddComponent<CapsuleCollider>();
    capsule.SetDirection(CapsuleCollider::XAxis);
    capsule.SetHeight(2);
    Box(Object("Jaw", {1.5f, 0, 0}, &self.transform()), {0.5f, 0.5f, 0.5f});
    Sphere(Object("Sensor", {0, 0, 0}, &self.transform()), 3, true);
    Box(Object("Wall", {5, 0, 0}), {1, 2, 2});
    SceneObject& other = Object("Pebble", {1.5f, 0, 1});
    Rigidbody& otherBody = Body(other);
    Sphere(other, 0.3f);

    const Rigidbody* none[] = {nullptr};
    const Rigidbody* caster[] = {&body};
    const Rigidbody* both[] = {&otherBody, &body};
    struct Case { const char* what; IgnoredBodies ignored; QueryTriggerInteraction triggers; const char* ray; const char* sphere; };
    const Case cases[] = {
        {"nothing ignored", none, QueryTriggerInteraction::Ignore, "Jaw", "Jaw"},
        {"nothing ignored, triggers asked for", {}, QueryTriggerInteraction::Collide, "Jaw", "Jaw"},
        {"the caster", caster, QueryTriggerInteraction::Ignore, "Wall", "Wall"},
        {"the caster, triggers asked for", caster, QueryTriggerInteraction::Collide, "Wall", "Wall"},
        {"another body", both, QueryTriggerInteraction::Ignore, "Wall", "Wall"},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Infinity, Physics::AllLayers, c.triggers, c.ignored)) << c.what;
        EXPECT_EQ(hit.collider->name(), c.ray) << c.what;
        ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, hit, Infinity, Physics::AllLayers, c.triggers,
                                        c.ignored)) << c.what;
        EXPECT_EQ(hit.collider->name(), c.sphere) << c.what;
    }
    // Without the pebble ignored, the wider sphere meets it before the wall.
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.8f, {1, 0, 0}, hit, Infinity, Physics::AllLayers,
                                    QueryTriggerInteraction::Ignore, caster));
    EXPECT_EQ(hit.collider->name(), "Pebble");

    // Overlaps leave them out too, and fill the given list in place.
    std::vector<Collider*> found;
    EXPECT_EQ(Physics::OverlapSphere({1.5f, 0, 0}, 0.8f, found, Physics::AllLayers, QueryTriggerInteraction::Collide), 4);
    const Collider* const* storage = found.data();
    EXPECT_EQ(Physics::OverlapSphere({1.5f, 0, 0}, 0.8f, found, Physics::AllLayers, QueryTriggerInteraction::Collide,
                                     caster), 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->name(), "Pebble");
    EXPECT_EQ(found.data(), storage);
    EXPECT_EQ(Physics::OverlapCapsule({1.5f, 0, -1}, {1.5f, 0, 1}, 0.4f, found, Physics::AllLayers,
                                      QueryTriggerInteraction::Ignore, both), 0);
    EXPECT_TRUE(found.empty());
}

TEST_F(PhysicsQueries, OverlapsHonourMasksAndTriggers) {
    Sphere(Object("Near", {1.2f, 0, 0}), 0.5f);
    SceneObject& body = Object("Body", {0, 0, -1.3f});
    body.SetLayer(10);
    Box(body, {1, 1, 1});
    Sphere(Object("Sense", {0, 1.3f, 0}), 0.5f, true);
    Sphere(Object("Far", {4, 0, 0}), 0.5f);
    SceneObject& inside = Object("Inside", {0, 0, 0});
    Box(inside, {10, 10, 10}).SetEnabled(false);  // a disabled volume is never found
    Sphere(Object("Tip", {0, 0, 3.4f}), 0.5f);

    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->name());
        std::sort(out.begin(), out.end());
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1)), (Names{"Body", "Near"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1, Physics::AllLayers, QueryTriggerInteraction::Collide)),
              (Names{"Body", "Near", "Sense"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1, 1 << 10)), (Names{"Body"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 0.6f)), Names{});
    // A capsule along z reaches the box behind its start and the sphere beyond its end.
    EXPECT_EQ(names(Physics::OverlapCapsule({0, 0, -0.4f}, {0, 0, 2.5f}, 0.45f)), (Names{"Body", "Tip"}));
    EXPECT_EQ(names(Physics::OverlapCapsule({0, 0, -0.4f}, {0, 0, 2.5f}, 0.45f, ~(1 << 10))), (Names{"Tip"}));
    EXPECT_EQ(names(Physics::OverlapCapsule({0, 0, 0}, {0, 0, 0}, 0.75f)), (Names{"Near"}));
}

TEST_F(PhysicsQueries, HitsOnABodysChildNameTheChildAndTheBody) {
    SceneObject& root = Object("Root", {0, 0, 0});
    Rigidbody& body = Body(root);
    Sphere(root, 0.5f);
    SceneObject& arm = Object("Arm", {3, 0, 0}, &root.transform());
    auto& armCollider = Box(arm, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, &armCollider);
    EXPECT_EQ(hit.rigidbody, &body);
    EXPECT_EQ(hit.transform(), &root.transform());
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    EXPECT_EQ(Physics::OverlapSphere({3, 0, 0}, 0.1f), std::vector<Collider*>{&armCollider});
}

}  // namespace
}  // namespace physics_test
