#pragma once
// Small stage stocks for the builder tests and benchmarks, laid out as the builders read the
// real ones:
// body templates of 1 ... 9 bones (a skeleton whose child 0 is the upgrades bone and whose
// children 1 ... n are the chain bones from the head, +z, to the tail, and a skinned capsule
// bound to them, drawn with the main body material), mask textures of one fixed size, and a few
// upgrade templates (child 0 the visible model, some with a capsule on the root).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/texture.h"
#include "game/app/global_stock.h"
#include "game/creature/creature_builder.h"
#include "game/creature/global_creature_data.h"
#include "game/creature/stage_stock.h"
#include "game/creature/stage_stock_filling.h"

namespace buildertest {

// A quiet headless engine whose shared generator starts from `seed`.
inline engine::EngineConfig QuietEngine(std::uint32_t seed) {
    engine::Log::SetQuiet(true);
    engine::EngineConfig config;
    config.seed = seed;
    return config;
}

// Builds with no scene of its own: every hook does nothing.
class NoHooks : public CreatureBuilder::Behaviour {
public:
    void OnCreateUpgrade(BuildedUpgrade::Data&) override {}
    void OnCreateUpgrades(const std::string&) override {}
    void OnCreateUpgrades(const std::shared_ptr<BuildedUpgrade>&) override {}
};

inline constexpr int maskSize = 8;
inline constexpr float bodyRadius = 0.4f;
inline const std::string mainBodyMaterialName = "MainBody";

// A body is as long as the game's body length for its id, its bones evenly spread between the
// centres of its rounded ends.
inline float BodyLength(int bones) { return GlobalCreatureData::size[static_cast<std::size_t>(bones / 2)]; }
inline float BoneSpacing(int bones) { return bones > 1 ? (BodyLength(bones) - 2 * bodyRadius) / static_cast<float>(bones - 1) : 0.0f; }
// The z of chain bone i of an n-bone body: the head (i = 0) furthest along +z, centred on 0.
inline float BoneZ(int bones, int i) {
    return (static_cast<float>(bones - 1) * 0.5f - static_cast<float>(i)) * BoneSpacing(bones);
}

// `rings` and `segments` set the capsule's resolution.
inline engine::SceneObject& MakeBodyTemplate(int bones, engine::Transform& holder, const std::shared_ptr<engine::Material>& material,
                                             const std::string& name, int rings = 6, int segments = 10) {
    engine::SceneObject& root = engine::SceneObject::Create(name, &holder);
    engine::SceneObject& skeleton = engine::SceneObject::Create("Skeleton", &root.transform());
    engine::SceneObject::Create("UpgradesBone", &skeleton.transform());
    std::vector<engine::Transform*> chain;
    for (int i = 0; i < bones; ++i) {
        engine::SceneObject& bone = engine::SceneObject::Create("Bone" + std::to_string(i), &skeleton.transform());
        bone.transform().SetLocalPosition({0, 0, BoneZ(bones, i)});
        chain.push_back(&bone.transform());
    }
    engine::SceneObject& cube = engine::SceneObject::Create("Cube", &root.transform());
    auto mesh = engine::Primitives::Capsule(BodyLength(bones), bodyRadius, rings, segments);
    // The mesh's bones in ascending z: the chain from the tail.
    std::vector<float> boneZ;
    auto& renderer = cube.AddComponent<engine::SkinnedMeshRenderer>();
    for (int i = bones - 1; i >= 0; --i) {
        boneZ.push_back(BoneZ(bones, i));
        renderer.bones.emplace_back(chain[static_cast<std::size_t>(i)]);
    }
    engine::Primitives::BindAlongZ(*mesh, boneZ);
    renderer.mesh = mesh;
    renderer.SetSharedMaterial(material);
    return root;
}

// Every pixel one mask colour.
inline std::shared_ptr<engine::Texture> MakeMask(engine::Color32 color, const std::string& name, int size = maskSize) {
    auto texture = engine::Texture::Create(size, size, name);
    texture->Fill(color);
    return texture;
}

struct UpgradeKind {
    std::string id;
    Placement placement = Placement::Body;
    BodyPart bodyPart = BodyPart::Default;
    bool capsule = false;
    // The visible model is drawn with the main body material.
    bool bodyMaterial = false;
};

inline const std::vector<UpgradeKind>& UpgradeKinds() {
    static const std::vector<UpgradeKind> kinds = {
        {"Jaw", Placement::Body, BodyPart::Jaw, true, false},
        {"Spike", Placement::Body, BodyPart::Default, true, false},
        {"Crest", Placement::OverBody, BodyPart::Default, false, false},
        {"Fin", Placement::Body, BodyPart::Default, false, true},
        {"Eye", Placement::Body, BodyPart::Default, false, false},
    };
    return kinds;
}

// A small horn: a capsule that starts at the origin and runs forward along +z, its front half
// bending up. Seen from above it points one way, so a twin that is not mirrored points back
// into the body instead of away from it.
inline std::shared_ptr<engine::Mesh> HookMesh() {
    constexpr float length = 1.2f;
    auto mesh = engine::Primitives::Capsule(length, 0.25f, 4, 8);
    std::vector<engine::Vector3> vertices = mesh->vertices();
    for (engine::Vector3& v : vertices) {
        v.z += length / 2;
        if (v.z > length / 2) v.y += 0.5f * (v.z - length / 2);
    }
    mesh->SetVertices(std::move(vertices));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// The capsule centre an upgrade template carries (off its axis' middle so that mirroring shows).
inline const engine::Vector3 capsuleCenter{0, 0.1f, 0.3f};

inline engine::SceneObject& MakeUpgradeTemplate(const UpgradeKind& kind, engine::Transform& holder,
                                                const std::shared_ptr<engine::Material>& bodyMaterial,
                                                const std::shared_ptr<engine::Material>& partMaterial) {
    engine::SceneObject& root = engine::SceneObject::Create(kind.id, &holder);
    engine::SceneObject& model = engine::SceneObject::Create("Model", &root.transform());
    auto& renderer = model.AddComponent<engine::MeshRenderer>();
    renderer.mesh = HookMesh();
    renderer.SetSharedMaterial(kind.bodyMaterial ? bodyMaterial : partMaterial);
    model.transform().SetLocalScale({0.3f, 0.3f, 0.3f});
    if (kind.capsule) {
        auto& capsule = root.AddComponent<engine::CapsuleCollider>();
        capsule.SetDirection(engine::CapsuleCollider::ZAxis);
        capsule.SetRadius(0.1f);
        capsule.SetHeight(0.5f);
        capsule.SetCenter(capsuleCenter);
    }
    return root;
}

// A filled cell-stage stock under one holder: three quality levels of the five bodies with
// blue base masks (the primary colour), a clear and a full pattern mask, and the given upgrades;
// and a global stock holding the main body material. Needs a running engine.
struct FixtureStock {
    struct Options {
        int maskSize = buildertest::maskSize;
        int rings = 6, segments = 10;
        std::vector<UpgradeKind> upgrades = UpgradeKinds();
    };

    FixtureStock() : FixtureStock(Options{}) {}
    explicit FixtureStock(const Options& options) {
        mainBodyMaterial = engine::Material::Create(mainBodyMaterialName);
        partMaterial = engine::Material::Create("Part");
        engine::SceneObject& global = engine::SceneObject::Create("GlobalStock");
        global.AddComponent<GlobalStock>().mainBodyMaterial = mainBodyMaterial;

        // Templates live under an inactive holder, so that they are never drawn or run.
        holder = &engine::SceneObject::Create("Templates");
        holder->SetActive(false);
        engine::SceneObject& stockObject = engine::SceneObject::Create("StageStock");
        stock = &stockObject.AddComponent<Stage::Cell::StageStock>();

        std::vector<Stage::StageStock::QualityLevel> levels(3);
        for (int q = 0; q < 3; ++q) {
            auto& level = levels[static_cast<std::size_t>(q)];
            for (int id = 0; id < 5; ++id) {
                const std::string name = "Body" + std::to_string(id) + "_q" + std::to_string(q);
                engine::SceneObject& body =
                    MakeBodyTemplate(2 * id + 1, holder->transform(), mainBodyMaterial, name, options.rings, options.segments);
                level.bodies.push_back({MakeMask(engine::Color32(0, 0, 255, 255), name + "_base", options.maskSize), &body});
            }
            // Pattern 0 is transparent everywhere; pattern 1 the secondary colour, opaque.
            level.textures.push_back(MakeMask(engine::Color32(0, 255, 0, 255), "Clear", options.maskSize));
            level.textures.push_back(MakeMask(engine::Color32(255, 0, 0, 255), "Full", options.maskSize));
            for (const UpgradeKind& kind : options.upgrades)
                level.upgrades.emplace_back(&MakeUpgradeTemplate(kind, holder->transform(), mainBodyMaterial, partMaterial));
        }
        std::vector<std::shared_ptr<UpgradeSchema>> schemas;
        for (const UpgradeKind& kind : options.upgrades) {
            auto schema = std::make_shared<UpgradeSchema>();
            schema->name = kind.id;
            schema->placement = kind.placement;
            schema->bodyPart = kind.bodyPart;
            schema->dna = 3;
            schemas.push_back(schema);
        }
        Stage::FillStageStock(*stock, std::move(levels), std::move(schemas), mainBodyMaterialName);
    }

    std::shared_ptr<engine::Material> mainBodyMaterial, partMaterial;
    engine::SceneObject* holder = nullptr;
    Stage::Cell::StageStock* stock = nullptr;
};

}  // namespace buildertest
