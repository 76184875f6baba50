/*
 * Builds the scene objects for shaping the body out of flat unlit meshes and sphere colliders. In
 * both builders the component and the collider sit on a parent object and the visible shapes are
 * children made by Visual, so a shape can be scaled, raised or turned without changing the
 * collider. The bone handle is a single object, while the arrow holder owns two arrows and keeps
 * their transforms in its array. Both results are returned inactive.
 */
#include "game/editor/templates/body_handles_template.h"

#include <memory>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/editor/body_size_arrow.h"
#include "game/editor/body_size_arrow_holder.h"
#include "game/editor/bone.h"
#include "game/ui/templates/ui_look.h"

namespace UiTemplates {

namespace {
// Above the thickest body's back, so that the top view shows the handles and arrows over it.
constexpr float floatHeight = 0.6f;
constexpr float knobDiameter = 0.26f;
constexpr float knobThickness = 0.05f;
// The pointer catches a handle a little beyond its knob.
constexpr float handleReach = 0.2f;
constexpr float arrowReach = 0.38f;

// Unlit keeps the colour the same under any light, and with culling off a shape shows from both
// sides.
std::shared_ptr<engine::Material> Flat(const char* name, engine::Color color) {
    auto material = engine::Material::Create(name, engine::RenderKind::Unlit);
    material->SetColor(color);
    material->cull = engine::CullMode::Off;
    return material;
}

// A flat arrow in the x-z plane pointing to +z: a head over a short shaft, centred on the origin.
std::shared_ptr<engine::Mesh> ArrowMesh() {
    constexpr float headHalfWidth = 0.3f, headLength = 0.3f, shaftHalfWidth = 0.1f, shaftLength = 0.26f;
    // Half the total length of 0.56 puts the tip at z = 0.28, the neck at -0.02 and the back at
    // -0.28.
    const float tip = (headLength + shaftLength) / 2, neck = tip - headLength, back = -tip;
    auto mesh = engine::Mesh::Create("Body Size Arrow");
    mesh->SetVertices({{0, 0, tip}, {headHalfWidth, 0, neck}, {-headHalfWidth, 0, neck},
                       {shaftHalfWidth, 0, neck}, {-shaftHalfWidth, 0, neck},
                       {shaftHalfWidth, 0, back}, {-shaftHalfWidth, 0, back}});
    mesh->SetNormals(std::vector<engine::Vector3>(7, engine::Vector3{0, 1, 0}));
    // The first triangle is the head; the other two make the shaft's rectangle from vertices 3 to
    // 6. The indices and the seven normals follow the vertex order, so a new vertex means changing
    // all three lists.
    mesh->SetTriangles({0, 1, 2, 3, 5, 4, 4, 5, 6});
    mesh->RecalculateBounds();
    return mesh;
}

// Makes a child with a renderer and no collider, so the pointer's reach is set by the parent's
// sphere alone.
engine::SceneObject& Visual(engine::Transform& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                            std::shared_ptr<engine::Material> material) {
    engine::SceneObject& model = engine::SceneObject::Create(name, &parent);
    auto& renderer = model.AddComponent<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.SetSharedMaterial(std::move(material));
    return model;
}
}  // namespace

engine::SceneObject& BuildBoneModelTemplate(engine::Transform* parent) {
    const Look& l = look();
    engine::SceneObject& handle = engine::SceneObject::Create("Bone Handle", parent);
    // The whole handle is raised, so its collider floats with the knob; the arrows further down
    // raise only their model.
    handle.transform().SetLocalPosition({0, floatHeight, 0});
    handle.AddComponent<CreatureEditor::Bone>();
    handle.AddComponent<engine::SphereCollider>().SetRadius(handleReach);

    engine::SceneObject& rim = Visual(handle.transform(), "Rim", engine::Primitives::Sphere(8, 20), Flat("Bone Handle Rim", l.abyss));
    // 1.3 times as wide as the knob, 0.338 against 0.26, so that an edge shows round it from
    // above.
    rim.transform().SetLocalScale({knobDiameter * 1.3f, knobThickness, knobDiameter * 1.3f});
    engine::SceneObject& knob = Visual(handle.transform(), "Knob", engine::Primitives::Sphere(8, 20), Flat("Bone Handle", l.text));
    // The knob sits one thickness higher. At the same height the wider rim, being just as thick,
    // would enclose the knob and hide it.
    knob.transform().SetLocalPosition({0, knobThickness, 0});
    knob.transform().SetLocalScale({knobDiameter, knobThickness, knobDiameter});

    handle.SetActive(false);
    return handle;
}

engine::SceneObject& BuildBodySizeArrowHolder(engine::Transform* parent) {
    const Look& l = look();
    engine::SceneObject& holderObject = engine::SceneObject::Create("Body Size Arrows", parent);
    auto& holder = holderObject.AddComponent<CreatureEditor::BodySizeArrowHolder>();
    const std::shared_ptr<engine::Mesh> mesh = ArrowMesh();
    const std::shared_ptr<engine::Material> material = Flat("Body Size Arrow", l.accent);
    for (bool front : {true, false}) {
        engine::SceneObject& arrowObject = engine::SceneObject::Create(front ? "Head Arrow" : "Tail Arrow",
                                                                       &holderObject.transform());
        auto& arrow = arrowObject.AddComponent<CreatureEditor::BodySizeArrow>();
        arrow.front = front;
        arrowObject.AddComponent<engine::SphereCollider>().SetRadius(arrowReach);
        engine::SceneObject& model = Visual(arrowObject.transform(), "Model", mesh, material);
        model.transform().SetLocalPosition({0, floatHeight, 0});
        // The mesh points to +z, so half a turn about y makes the tail's arrow point to -z. Only
        // the model turns; the arrow object keeps its axes.
        if (!front) model.transform().SetLocalEulerAngles({0, 180, 0});
        // Slot 0 is the head's arrow and slot 1 the tail's; both are filled before Resize runs.
        holder.arrows[front ? 0 : 1] = arrowObject.transform();
    }
    holder.Resize(0);
    holderObject.SetActive(false);
    return holderObject;
}

}  // namespace UiTemplates
