#pragma once
// What the upgrade model builders share: detail by quality level, caches keyed by upgrade and
// piece, and the strip of the body texture that body-coloured parts map.

#include <memory>
#include <string>
#include <string_view>

#include "content/models/model_cache.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/scene_object.h"
#include "engine/math/math.h"
#include "engine/render/mesh.h"

namespace content::UpgradeModels::detail {

struct Detail {
    int quality;
    int segments;  // round a tube or a ball
    int rings;     // along a tube, or from pole to pole
};
Detail ForQuality(int quality);

template <class Make>
std::shared_ptr<engine::Mesh> MeshOf(std::string_view id, std::string_view piece, const Detail& d, Make&& make) {
    return ModelCache::Get<engine::Mesh>(std::string(id) + "/" + std::string(piece) + "/" + std::to_string(d.quality), make);
}
template <class Make>
std::shared_ptr<engine::AnimationClip> ClipOf(std::string_view id, std::string_view clip, Make&& make) {
    return ModelCache::Get<engine::AnimationClip>(std::string(id) + "/" + std::string(clip), make);
}

// Texture coordinates on the back of the body texture, across −1 … 1 and along 0 … 1: a
// strip of the dorsal pattern round the body's middle.
engine::Vector2 BackUV(float across, float along);
// The same on the flank, where the body wears its secondary colour and turns glassy.
engine::Vector2 FlankUV(float across, float along);

// Builders of each group's models, filling the given Model object.
void BuildMouth(std::string_view id, engine::SceneObject& model, const Detail& d);
void BuildAbility(std::string_view id, engine::SceneObject& model, const Detail& d);
void BuildBodyPart(std::string_view id, engine::SceneObject& model, const Detail& d);

}  // namespace content::UpgradeModels::detail
