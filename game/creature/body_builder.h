#pragma once
// BodyBuilder: shapes the body model of one creature from the save's bone chain. The geometry is
// the stock's ready-made skinned model for the bone count; the builder finds its bones,
// stretches each along its local x axis (the body's thickness) by the bone's saved size, and
// scales the whole model by the creature's body scale. It also answers the editor's geometric
// questions about the chain and swaps the model when the bone count changes.

#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "game/creature/creature_save.h"

class CreatureBuilder;

class BodyBuilder {
public:
    // One bone, as the editor sees it.
    class Bone {
    public:
        Bone(int id_, engine::Transform& transform_, BodyBuilder& bodyBuilder_)
            : id(id_), transform(&transform_), bodyBuilder(&bodyBuilder_) {}

        engine::Vector3 Position() const { return transform->position(); }
        // The first and the last bone of the chain (a single bone is both).
        bool Edge() const;

        int id;
        engine::Transform* transform;
        BodyBuilder* bodyBuilder;
    };

    // Keeps the owner, then UpdateBody().
    explicit BodyBuilder(CreatureBuilder& creatureBuilder);

    // --- shaping ---
    // Finds the bones of the current model and applies every bone size and the body scale.
    void UpdateBody();
    // Stores the size level in the save and rescales that bone and the whole model.
    void SetBoneSize(int id, float value);
    // The model's local scale becomes the save's body scale.
    void UpdateBodyScale();
    // The body scale last applied to the model.
    float Scale() const { return scale; }
    // GetSize(mean bone size level x 0.1).
    float AverageBoneScale() const;
    // Runs the action on the save (two bones more or fewer at one end), swaps in the body model
    // of the new body id and shapes it; returns the new body id. The upgrades and the texture are
    // not rebuilt. The caller keeps the body id within 0 to 4.
    int ChangeBodySize(const std::function<void(Stage::CreatureSave&)>& action);

    // --- the chain ---
    engine::Transform& GetBone(int id) const { return *bones[static_cast<std::size_t>(id)]; }
    // The bone closest to the point; on equal distances the lower index.
    int GetNearestBoneId(engine::Vector3 point) const;
    Bone GetNearestBone(engine::Vector3 point);
    // True when the point lies beyond the head end (the first bone's z is at most the point's)
    // or beyond the tail end (the last bone's z is at least the point's); `bonePosition` is then
    // that end bone's position.
    bool GetEdgeBone(engine::Vector3 point, engine::Vector3& bonePosition) const;
    // A copy of the editor's bone handle model on every bone, in chain order, each begun with its
    // bone's index and transform (Handle: a component with Begin(int, engine::Transform&)).
    template <class Handle>
    std::vector<Handle*> ShowBones(const engine::SceneObject& boneModel) {
        std::vector<Handle*> handles;
        handles.reserve(bones.size());
        for (std::size_t i = 0; i < bones.size(); ++i) {
            engine::SceneObject& copy = engine::Instantiate(boneModel, bones[i].get(), false);
            Handle* handle = copy.GetComponent<Handle>();
            if (handle) handle->Begin(static_cast<int>(i), *bones[i]);
            handles.push_back(handle);
        }
        return handles;
    }

    // The skeleton's children 1 ... n, head end first: bones[i] carries bonesSizes[i].
    std::vector<engine::Ref<engine::Transform>> bones;
    // The skeleton's child 0: the parent of every placed upgrade.
    engine::Ref<engine::Transform> upgradesBone;
    CreatureBuilder& creatureBuilder;
    // A bone stretches along its local x axis only: f -> (f, 1, 1).
    std::function<engine::Vector3(float)> getBoneScale;

private:
    void AssignBones();
    void UpdateBonesSizes();
    void UpdateBoneSize(int id, float value);

    float scale = 1;
};
