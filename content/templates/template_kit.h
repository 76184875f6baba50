#pragma once
// Small helpers for putting templates together: named child objects, mesh renderers, trigger
// and solid volumes, drifting bodies, clips on players. Models built by them carry only engine
// components; the game adds its own behaviours when it binds a template to its scene.

#include <memory>
#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace content::Kit {

// The game's physics layers.
inline constexpr int defaultLayer = 0;
inline constexpr int bodyLayer = 10;

engine::SceneObject& Child(const std::string& name, engine::Transform& parent, engine::Vector3 position = {},
                           engine::Vector3 euler = {}, engine::Vector3 scale = engine::Vector3::one);

engine::MeshRenderer& AddMesh(engine::SceneObject& object, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material);
engine::SceneObject& MeshChild(const std::string& name, engine::Transform& parent, std::shared_ptr<engine::Mesh> mesh,
                               std::shared_ptr<engine::Material> material, engine::Vector3 position = {}, engine::Vector3 euler = {},
                               engine::Vector3 scale = engine::Vector3::one);

// A sprite lying flat and facing up (seen by the top-down camera).
engine::SpriteRenderer& FlatSprite(const std::string& name, engine::Transform& parent, std::shared_ptr<engine::Texture> texture,
                                   engine::Vector2 size, engine::Color color, std::shared_ptr<engine::Material> material,
                                   engine::Vector3 position = {});

engine::SphereCollider& Sphere(engine::SceneObject& object, float radius, engine::Vector3 center, bool trigger);
// A capsule along the object's local z axis.
engine::CapsuleCollider& CapsuleZ(engine::SceneObject& object, float radius, float height, engine::Vector3 center, bool trigger);
engine::BoxCollider& Box(engine::SceneObject& object, engine::Vector3 size, engine::Vector3 center, bool trigger);

// A body that drifts in the stage's horizontal plane: no gravity, no climbing or sinking, no
// tumbling.
engine::Rigidbody& DriftingBody(engine::SceneObject& object, float mass, float drag);
// A body moved only by its transform (for triggers that move with their objects).
engine::Rigidbody& KinematicBody(engine::SceneObject& object);

// Adds clips to a new player on the object; the first is the default unless named.
engine::AnimationPlayer& Player(engine::SceneObject& object, std::initializer_list<std::shared_ptr<engine::AnimationClip>> clips,
                                const std::string& defaultClip = {}, bool playAutomatically = false);

}  // namespace content::Kit
