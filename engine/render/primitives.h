#pragma once
// Ready-made meshes for scenes, tools and tests, all centred on the origin with outward normals
// and front faces that turn clockwise (see Mesh).

#include <memory>
#include <span>

#include "engine/render/mesh.h"

namespace engine::Primitives {

// A 1 × 1 square in the x–y plane facing −z; texture coordinates 0 … 1 with u along +x.
std::shared_ptr<Mesh> Quad();
// A 1 × 1 × 1 box; every face maps the whole texture.
std::shared_ptr<Mesh> Cube();
// A sphere of diameter 1 from `rings` bands of `segments` quads each.
std::shared_ptr<Mesh> Sphere(int rings = 16, int segments = 24);
// A capsule along z: total `length`, `radius`, `rings` bands along its body (plus the caps'
// bands) of `segments` vertices around. Texture u runs around, v along the length.
std::shared_ptr<Mesh> Capsule(float length, float radius, int rings = 8, int segments = 16);

// Binds a mesh to bones standing on the z axis at the given heights, ordered by z: each vertex
// is shared by the two bones around its z, weighted linearly. Bind poses place bone i at
// (0, 0, boneZ[i]) with no rotation.
void BindAlongZ(Mesh& mesh, std::span<const float> boneZ);

// Turns every triangle whose corners run the wrong way for its vertices' normals.
void OrientTrianglesToNormals(Mesh& mesh);

}  // namespace engine::Primitives
