#pragma once
// UpgradeSchema: the catalogue entry of one kind of body part ("upgrade"): what kind of part it
// is, where it may sit, what it improves, what it costs in DNA points and whether its size and
// level can be changed. The id of an upgrade everywhere in the game (saves, templates, ability
// names) is the name of its entry.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class Texture;
}

// A mouth part (Jaw): a creature carries at most one kind of it, and enemies bite with it.
enum class BodyPart : int { Default = 0, Jaw = 1 };
// The body part's name as the player reads it ("Jaw").
constexpr std::string_view BodyPartName(BodyPart part) { return part == BodyPart::Jaw ? "Jaw" : "Default"; }
// OverBody copies are lifted off the body's surface.
enum class Placement : int { Body = 0, OverBody = 1 };
// Ability: an action button (the ability class is "Stage.Cell." + the id); Agility: turning
// speed; Speed: moving speed.
enum class Improvement : int { None = 0, Ability = 1, Agility = 2, Speed = 3 };

class UpgradeSchema {
public:
    const std::string& Id() const { return name; }

    // The asset's name: the upgrade id.
    std::string name;
    BodyPart bodyPart = BodyPart::Default;
    Placement placement = Placement::Body;
    Improvement improvement = Improvement::None;
    bool changeableSize = false;
    bool changeableLevel = false;
    // The cost of one copy, or of the whole upgrade for a one-time purchase.
    int dna = 0;
    // The cost is paid once, for the first copy, and refunded with the last.
    bool oneTimePurchase = false;
    // The ability button's icon (abilities only), by asset name and once loaded.
    std::string abilityIconName;
    std::shared_ptr<engine::Texture> abilityIcon;
    // The interactive part copied onto each placed copy in the cell stage, by template name and
    // once resolved; none for visual and ability upgrades.
    std::string templateName;
    engine::Ref<engine::SceneObject> template_;
};

// A stage's upgrade catalogue by upgrade id.
using UpgradeCatalogue = std::map<std::string, std::shared_ptr<UpgradeSchema>, std::less<>>;
