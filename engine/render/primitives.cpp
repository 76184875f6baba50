/*
 * Builds quad, cube, sphere and capsule meshes, weights a mesh to bones along z, and corrects
 * triangle winding. The closed shapes collect positions, normals, uvs and indices in local
 * vectors, move them into the mesh and finish with OrientTrianglesToNormals, which needs vertices,
 * normals and triangles in place. Sphere and Capsule are both stacks of rings joined by
 * StitchRings, so their vertices must be laid out ring after ring, each with the same number of
 * vertices.
 */
#include "engine/render/primitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::Primitives {

std::shared_ptr<Mesh> Quad() {
    auto mesh = Mesh::Create("Quad");
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    mesh->SetNormals({Vector3::back, Vector3::back, Vector3::back, Vector3::back});
    mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Both triangles already agree with the normals: for 0, 1, 2 the edges give (0, 1, 0) × (1, 1,
    // 0) = (0, 0, −1), so no orientation pass is needed.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

std::shared_ptr<Mesh> Cube() {
    auto mesh = Mesh::Create("Cube");
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> triangles;
    // Each face: its normal, and the two axes along which u and v grow seen from outside.
    struct Face { Vector3 n, u, v; };
    const Face faces[] = {{Vector3::back, Vector3::right, Vector3::up},    {Vector3::forward, Vector3::left, Vector3::up},
                          {Vector3::right, Vector3::forward, Vector3::up}, {Vector3::left, Vector3::back, Vector3::up},
                          {Vector3::up, Vector3::right, Vector3::forward}, {Vector3::down, Vector3::right, Vector3::back}};
    for (const Face& f : faces) {
        // Faces share no vertices, because a corner needs a different normal and uv on each of its
        // three faces: 24 vertices in all, the third face starting at 8.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        const Vector2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (Vector2 c : corners) {
            // Shifting the uv corner by a half centres the face. Back face, corner (0, 1): (0, 0,
            // −0.5) + (−0.5, 0, 0) + (0, 0.5, 0) = (−0.5, 0.5, −0.5).
            vertices.push_back(f.n * 0.5f + f.u * (c.x - 0.5f) + f.v * (c.y - 0.5f));
            normals.push_back(f.n);
            uv.push_back(c);
        }
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    OrientTrianglesToNormals(*mesh);
    return mesh;
}

namespace {
// Quads between consecutive rings of `segments + 1` vertices (the seam is doubled for uvs).
void StitchRings(std::vector<std::uint32_t>& triangles, int ringCount, int segments) {
    const int stride = segments + 1;
    for (int r = 0; r + 1 < ringCount; ++r)
        for (int s = 0; s < segments; ++s) {
            // a and b are neighbours on ring r, c and d the same columns one ring on. With 3
            // segments the first quad has a = 0, b = 1, c = 4, d = 5, giving triangles 0, 4, 5 and
            // 0, 5, 1.
            const auto a = static_cast<std::uint32_t>(r * stride + s), b = a + 1;
            const auto c = static_cast<std::uint32_t>((r + 1) * stride + s), d = c + 1;
            triangles.insert(triangles.end(), {a, c, d, a, d, b});
        }
}
}  // namespace

std::shared_ptr<Mesh> Sphere(int rings, int segments) {
    // With one band both rings would collapse into the poles, and with fewer than three segments
    // the rings would enclose no volume.
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    auto mesh = Mesh::Create("Sphere");
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    for (int r = 0; r <= rings; ++r) {
        // Runs from 0 at the bottom pole to Pi at the top. Each pole is still a full ring of
        // coinciding vertices with their own u, so one triangle of each quad there has practically
        // no area.
        const float polar = Pi * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            const float azimuth = 2.0f * Pi * static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 n(std::sin(polar) * std::sin(azimuth), -std::cos(polar), std::sin(polar) * std::cos(azimuth));
            vertices.push_back(n * 0.5f);
            normals.push_back(n);
            uv.push_back({static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rings)});
        }
    }
    std::vector<std::uint32_t> triangles;
    StitchRings(triangles, rings + 1, segments);
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    OrientTrianglesToNormals(*mesh);
    return mesh;
}

std::shared_ptr<Mesh> Capsule(float length, float radius, int rings, int segments) {
    rings = std::max(rings, 1);
    segments = std::max(segments, 3);
    const int capRings = std::max(2, segments / 4);
    // Half the length of the straight body: length 2 and radius 0.5 give 0.5. A length under two
    // radii gives 0, and the shape becomes a sphere longer than was asked for.
    const float half = std::max(0.0f, length * 0.5f - radius);
    auto mesh = Mesh::Create("Capsule");
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    // Ring profile from the tail tip (−z) to the head tip (+z): (z of the centre, angle).
    struct Profile { float z; float angle; };
    std::vector<Profile> profile;
    for (int i = 0; i <= capRings; ++i) profile.push_back({-half, -Pi * 0.5f + Pi * 0.5f * static_cast<float>(i) / static_cast<float>(capRings)});
    // Both ends are left out because the caps already supply the rings at −half and +half. With 8
    // rings and 16 segments the profile has 5 + 7 + 5 = 17 rings.
    for (int i = 1; i < rings; ++i) profile.push_back({-half + 2.0f * half * static_cast<float>(i) / static_cast<float>(rings), 0.0f});
    for (int i = 0; i <= capRings; ++i) profile.push_back({half, Pi * 0.5f * static_cast<float>(i) / static_cast<float>(capRings)});
    const float total = 2.0f * (half + radius);
    for (const Profile& p : profile) {
        const float ringRadius = radius * std::cos(p.angle), dz = radius * std::sin(p.angle);
        for (int s = 0; s <= segments; ++s) {
            const float around = 2.0f * Pi * static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 radial(std::sin(around), std::cos(around), 0.0f);
            const Vector3 n = radial * std::cos(p.angle) + Vector3(0, 0, std::sin(p.angle));
            const Vector3 v = radial * ringRadius + Vector3(0, 0, p.z + dz);
            vertices.push_back(v);
            normals.push_back(n.normalized());
            // v follows z itself, so the texture is not stretched by uneven ring spacing: the tail
            // tip gets 0, the head tip 1. The test avoids dividing by zero for a capsule of no
            // size.
            uv.push_back({static_cast<float>(s) / static_cast<float>(segments), total > 0 ? (v.z + total * 0.5f) / total : 0.0f});
        }
    }
    std::vector<std::uint32_t> triangles;
    StitchRings(triangles, static_cast<int>(profile.size()), segments);
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    OrientTrianglesToNormals(*mesh);
    return mesh;
}

void BindAlongZ(Mesh& mesh, std::span<const float> boneZ) {
    std::vector<BoneWeight> weights(mesh.vertices().size());
    const int count = static_cast<int>(boneZ.size());
    for (std::size_t v = 0; v < weights.size() && count > 0; ++v) {
        const float z = mesh.vertices()[v].z;
        BoneWeight& w = weights[v];
        // Vertices before the first bone or past the last follow that bone alone; the blend is not
        // extrapolated. These two exits also guarantee that bone i + 1 exists below.
        if (count == 1 || z <= boneZ[0]) {
            w.boneIndex[0] = 0;
            w.weight[0] = 1;
            continue;
        }
        if (z >= boneZ[static_cast<std::size_t>(count - 1)]) {
            w.boneIndex[0] = count - 1;
            w.weight[0] = 1;
            continue;
        }
        // Finds the last bone below z. For bones at 0, 1 and 3 and z = 1.5, i becomes 1 and t is
        // 0.5 / 2 = 0.25, so bone 1 weighs 0.75 and bone 2 weighs 0.25.
        int i = 0;
        while (i + 1 < count && boneZ[static_cast<std::size_t>(i + 1)] < z) ++i;
        const float z0 = boneZ[static_cast<std::size_t>(i)], z1 = boneZ[static_cast<std::size_t>(i + 1)];
        const float t = z1 > z0 ? (z - z0) / (z1 - z0) : 0.0f;
        w.boneIndex = {i, i + 1, 0, 0};
        w.weight = {1.0f - t, t, 0, 0};
    }
    std::vector<Matrix4x4> poses;
    // The inverse of the bone's placement takes mesh space into bone space: for a bone at z = 2 it
    // subtracts 2 from z.
    for (float z : boneZ) poses.push_back(Matrix4x4::TRS({0, 0, z}, Quaternion::identity, Vector3::one).inverse());
    mesh.SetBoneWeights(std::move(weights));
    mesh.SetBindposes(std::move(poses));
}

void OrientTrianglesToNormals(Mesh& mesh) {
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    // Without one normal per vertex there is nothing to compare against, so the mesh is left as it
    // is.
    if (n.size() != v.size()) return;
    std::vector<std::uint32_t> triangles = mesh.triangles();
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const std::uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        const Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        // Summing the three normals judges smooth corners together. Swapping two corners reverses
        // the turn; a triangle without area gives 0 and is kept.
        if (Vector3::Dot(face, n[a] + n[b] + n[c]) < 0) std::swap(triangles[t + 1], triangles[t + 2]);
    }
    mesh.SetTriangles(std::move(triangles));
}

}  // namespace engine::Primitives
