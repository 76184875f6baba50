/*
 * Turns an upgrade's id and a quality level into a new model object under a parent. Build checks
 * the id, derives the mesh detail, creates the object and hands it to the builder of the id's
 * group to fill. The texture strips that body-coloured parts share are defined here as well.
 */
#include "content/models/upgrade_models.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "content/models/upgrade_model_parts.h"
#include "content/templates/template_kit.h"

namespace content::UpgradeModels {

namespace {
// The six abilities must stay in front, since IsAbility searches just those.
constexpr std::array<std::string_view, 17> kIds{"Electro", "Pump", "Spinner", "Speedup", "Ink", "Poison",   // abilities
                                                "Jaw",     "Fangs", "Proboscis", "Sucker",                  // mouths
                                                "Spike",   "Flagellum", "Fin",                               // spike, speed, agility
                                                "Eye",     "Antenna", "Frill", "Crest"};                     // visual parts
constexpr std::array<std::string_view, 4> kMouths{"Jaw", "Fangs", "Proboscis", "Sucker"};
}  // namespace

std::span<const std::string_view> Ids() { return kIds; }

bool IsAbility(std::string_view id) { return std::find(kIds.begin(), kIds.begin() + 6, id) != kIds.begin() + 6; }

engine::SceneObject& Build(std::string_view id, int quality, engine::Transform& parent) {
    // Checked before the child is created, so an unknown id leaves the parent untouched.
    if (std::find(kIds.begin(), kIds.end(), id) == kIds.end()) throw std::invalid_argument("no model for upgrade '" + std::string(id) + "'");
    const detail::Detail d = detail::ForQuality(quality);
    engine::SceneObject& model = Kit::Child(modelName, parent);
    if (IsAbility(id))
        detail::BuildAbility(id, model, d);
    else if (std::find(kMouths.begin(), kMouths.end(), id) != kMouths.end() || id == "Spike")
        detail::BuildMouth(id, model, d);
    else
        detail::BuildBodyPart(id, model, d);
    return model;
}

namespace detail {

Detail ForQuality(int quality) {
    // Out-of-range levels are clamped, 7 to 2 and −1 to 0, and the clamped number is what enters
    // the mesh cache keys.
    switch (quality <= 0 ? 0 : (quality >= 2 ? 2 : 1)) {
        case 0: return {0, 8, 6};
        case 1: return {1, 12, 9};
        default: return {2, 18, 14};
    }
}

// Covers 0.43 … 0.57 by 0.35 … 0.65.
engine::Vector2 BackUV(float across, float along) { return {0.5f + across * 0.07f, 0.35f + along * 0.3f}; }

engine::Vector2 FlankUV(float across, float along) { return {0.2f + across * 0.04f, 0.3f + along * 0.4f}; }

}  // namespace detail

}  // namespace content::UpgradeModels
