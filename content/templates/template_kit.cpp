/*
 * Builds scene objects piece by piece: Child makes and places a named object, and the other
 * helpers put a component on an object and set it up in the same call. MeshChild and FlatSprite go
 * through Child, so placement happens in one spot and is local to the parent. The helpers keep no
 * state of their own and hand back references, so a caller can go on tuning what was made.
 */
#include "content/templates/template_kit.h"

namespace content::Kit {

using namespace engine;

SceneObject& Child(const std::string& name, Transform& parent, Vector3 position, Vector3 euler, Vector3 scale) {
    // The parent is given at creation, before the pose, because the three setters below work in
    // the parent's space.
    SceneObject& o = SceneObject::Create(name, &parent);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalRotation(Quaternion::Euler(euler));
    o.transform().SetLocalScale(scale);
    return o;
}

MeshRenderer& AddMesh(SceneObject& object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    auto& r = object.AddComponent<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.SetSharedMaterial(std::move(material));
    return r;
}

SceneObject& MeshChild(const std::string& name, Transform& parent, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                       Vector3 position, Vector3 euler, Vector3 scale) {
    SceneObject& o = Child(name, parent, position, euler, scale);
    AddMesh(o, std::move(mesh), std::move(material));
    return o;
}

SpriteRenderer& FlatSprite(const std::string& name, Transform& parent, std::shared_ptr<Texture> texture, Vector2 size, Color color,
                           std::shared_ptr<Material> material, Vector3 position) {
    // A quarter turn about x lays the sprite flat. The scale keeps its default of one, so `size`
    // alone sets the sprite's extent here.
    SceneObject& o = Child(name, parent, position, {90, 0, 0});
    auto& s = o.AddComponent<SpriteRenderer>();
    s.sprite = std::move(texture);
    s.size = size;
    s.color = color;
    s.SetSharedMaterial(std::move(material));
    return s;
}

SphereCollider& Sphere(SceneObject& object, float radius, Vector3 center, bool trigger) {
    auto& c = object.AddComponent<SphereCollider>();
    c.SetRadius(radius);
    c.SetCenter(center);
    c.SetIsTrigger(trigger);
    return c;
}

CapsuleCollider& CapsuleZ(SceneObject& object, float radius, float height, Vector3 center, bool trigger) {
    auto& c = object.AddComponent<CapsuleCollider>();
    c.SetDirection(CapsuleCollider::ZAxis);
    c.SetRadius(radius);
    c.SetHeight(height);
    c.SetCenter(center);
    c.SetIsTrigger(trigger);
    return c;
}

BoxCollider& Box(SceneObject& object, Vector3 size, Vector3 center, bool trigger) {
    auto& c = object.AddComponent<BoxCollider>();
    c.SetSize(size);
    c.SetCenter(center);
    c.SetIsTrigger(trigger);
    return c;
}

Rigidbody& DriftingBody(SceneObject& object, float mass, float drag) {
    auto& body = object.AddComponent<Rigidbody>();
    body.SetMass(mass);
    body.SetDrag(drag);
    body.SetUseGravity(false);
    // Movement along x and z and turning about y stay free, so a push can shift or spin the body
    // but not lift or tip it.
    body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    return body;
}

Rigidbody& KinematicBody(SceneObject& object) {
    auto& body = object.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    return body;
}

AnimationPlayer& Player(SceneObject& object, std::initializer_list<std::shared_ptr<AnimationClip>> clips, const std::string& defaultClip,
                        bool playAutomatically) {
    auto& player = object.AddComponent<AnimationPlayer>();
    for (const auto& clip : clips) player.AddClip(clip);
    // An empty name leaves the default as it stands after the clips are added; assigning it
    // regardless would wipe that default.
    if (!defaultClip.empty()) player.defaultClip = defaultClip;
    player.playAutomatically = playAutomatically;
    return player;
}

}  // namespace content::Kit
