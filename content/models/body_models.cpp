#include "content/models/body_models.h"

#include <cmath>

#include "content/models/body_shape.h"
#include "content/models/mesh_builder.h"
#include "content/textures/procedural.h"
#include "engine/animation/animation_clip.h"
#include "engine/render/mesh.h"

namespace content::BodyModels {

using engine::Vector2;
using engine::Vector3;
using namespace procedural;

namespace {

// Vertices around the body and rings along it (a base plus some per bone) by quality level.
constexpr int kSegments[BodyShape::qualityCount] = {14, 22, 32};
constexpr int kBaseRings[BodyShape::qualityCount] = {10, 14, 20};
constexpr int kRingsPerBone[BodyShape::qualityCount] = {2, 3, 5};

// The swimming wave: degrees of turn at the tail end, the share of it at the head, the phase
// lag per bone (turns) and the sideways sway of the tail (units).
constexpr float kTailTurn = 10.0f;
constexpr float kHeadShare = 0.3f;
constexpr float kLagPerBone = 0.13f;
constexpr float kTailSway = 0.06f;
constexpr int kSwimKeys = 16;

int ClampQuality(int q) { return q < 0 ? 0 : (q > 2 ? 2 : q); }

// Each vertex follows the bone it lies at, blending smoothly into its neighbour between them.
void Bind(engine::Mesh& mesh, int bodyId) {
    const int n = BodyShape::BonesAmount(bodyId);
    std::vector<engine::BoneWeight> weights(mesh.vertices().size());
    for (std::size_t v = 0; v < weights.size(); ++v) {
        const float z = mesh.vertices()[v].z;
        engine::BoneWeight& w = weights[v];
        w.weight = {1, 0, 0, 0};
        if (n == 1 || z >= BodyShape::BoneZ(bodyId, 0)) continue;
        if (z <= BodyShape::BoneZ(bodyId, n - 1)) {
            w.boneIndex[0] = n - 1;
            continue;
        }
        int i = 0;
        while (i + 1 < n && BodyShape::BoneZ(bodyId, i + 1) >= z) ++i;
        const float z0 = BodyShape::BoneZ(bodyId, i), z1 = BodyShape::BoneZ(bodyId, i + 1);
        const float t = SmoothStep(0.0f, 1.0f, (z0 - z) / (z0 - z1));
        w.boneIndex = {i, i + 1, 0, 0};
        w.weight = {1.0f - t, t, 0, 0};
    }
    std::vector<engine::Matrix4x4> poses;
    for (int i = 0; i < n; ++i)
        poses.push_back(engine::Matrix4x4::TRS({0, 0, BodyShape::BoneZ(bodyId, i)}, engine::Quaternion::identity, Vector3::one).inverse());
    mesh.SetBoneWeights(std::move(weights));
    mesh.SetBindposes(std::move(poses));
}

}  // namespace

std::string BoneName(int bone) { return "Bone" + std::to_string(bone); }

std::shared_ptr<engine::Mesh> Mesh(int bodyId, int quality) {
    const int q = ClampQuality(quality);
    const int n = BodyShape::BonesAmount(bodyId);
    const float length = BodyShape::Length(bodyId);
    MeshBuilder builder;
    const int rings = kBaseRings[q] + kRingsPerBone[q] * n;
    builder.Surface(kSegments[q], rings, [&](float u, float s) {
        // Rings crowd towards the tips, where the body turns round.
        const float v = 0.5f - 0.5f * CosTurns(s * 0.5f);
        const float w = BodyShape::HalfWidth(bodyId, v), h = BodyShape::HalfHeight(bodyId, v);
        MeshBuilder::SurfacePoint p;
        p.position = Vector3(w * SinTurns(u), -h * CosTurns(u), (v - 0.5f) * length);
        p.inside = Vector3(0, 0, 0);
        p.uv = Vector2(u, v);
        return p;
    });
    auto mesh = builder.Build("Body" + std::to_string(bodyId) + "q" + std::to_string(q));
    Bind(*mesh, bodyId);
    return mesh;
}

std::shared_ptr<engine::AnimationClip> SwimClip(int bodyId) {
    auto clip = engine::AnimationClip::Create(swimClipName, engine::AnimationWrap::Loop);
    const int n = BodyShape::BonesAmount(bodyId);
    for (int i = 0; i < n; ++i) {
        const std::string path = skeletonName + "/" + BoneName(i);
        const float along = n == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(n - 1);
        const float turn = kTailTurn * (kHeadShare + (1.0f - kHeadShare) * along);
        const float sway = kTailSway * along * along;
        const float z = BodyShape::BoneZ(bodyId, i);
        for (int k = 0; k <= kSwimKeys; ++k) {
            const float phase = static_cast<float>(k) / kSwimKeys - kLagPerBone * static_cast<float>(i);
            const float time = swimPeriod * static_cast<float>(k) / kSwimKeys;
            if (n == 1) {
                // A single cell wobbles: a little yaw and a little roll, out of step.
                clip->AddEulerKey(path, time, {0.0f, 4.0f * SinTurns(phase), 3.0f * SinTurns(phase + 0.25f)});
                continue;
            }
            clip->AddEulerKey(path, time, {0.0f, turn * SinTurns(phase), 0.0f});
            clip->AddPositionKey(path, time, {sway * SinTurns(phase - 0.25f), 0.0f, z});
        }
    }
    clip->SetLength(swimPeriod);
    return clip;
}

}  // namespace content::BodyModels
