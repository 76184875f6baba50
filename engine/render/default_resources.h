#pragma once
// Resources the renderer falls back on when a renderer leaves something unset. They are plain
// CPU resources (usable headless) made on first use and shared.

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine::DefaultResources {

// 1 × 1 white: what a material without a "_BaseMap" samples.
const std::shared_ptr<Texture>& WhiteTexture();
// A soft round spot fading to transparent at its rim.
const std::shared_ptr<Texture>& ParticleTexture();
// Lit white: meshes without a material.
const std::shared_ptr<Material>& MeshMaterial();
// Transparent, unlit, both faces: sprites without a material.
const std::shared_ptr<Material>& SpriteMaterial();
// Additive with the soft spot: particle emitters without a material.
const std::shared_ptr<Material>& ParticleMaterial();
// The unit quad sprites are drawn with.
const std::shared_ptr<Mesh>& QuadMesh();

}  // namespace engine::DefaultResources
