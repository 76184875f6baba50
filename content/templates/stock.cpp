/*
 * Fills one inactive holder with every template and answers lookups from the lists recorded while
 * building. The constructor does all the making; afterwards the getters only search by name or
 * index. The lists keep references to scene objects that the scene owns, so most getters check
 * that the object still exists before handing it out. Bad ids, names and quality levels, and
 * templates that are gone, end in UnknownAssetError, except that interactivePart answers null for
 * an id it has no part for.
 */
#include "content/templates/stock.h"

#include <functional>

#include "content/models/upgrade_models.h"
#include "content/style/materials.h"
#include "content/templates/body_templates.h"
#include "content/templates/environment_templates.h"
#include "content/templates/stage_templates.h"
#include "content/templates/template_kit.h"
#include "content/templates/upgrade_templates.h"
#include "content/textures/texture_library.h"

namespace content {

using namespace engine;

namespace {

struct TemplateMaker {
    std::string_view name;
    // A std::function and not a plain pointer to a builder, so that a row can also hold a lambda
    // that fixes an extra argument, as the seaweed rows do.
    std::function<SceneObject&(Transform&)> make;
};

// The one table behind both the constructor and TemplateNames(), so the built templates and the
// listed names agree in content and order. Names must be unique, since Template() returns the
// first match.
const std::vector<TemplateMaker>& Makers() {
    namespace S = StageTemplates;
    namespace E = EnvironmentTemplates;
    static const std::vector<TemplateMaker> makers{
        {"meat", S::Meat},
        {"blood", S::Blood},
        {"healthBar", S::HealthBar},
        {"sensor", S::Sensor},
        {"electricEffect", S::ElectricEffect},
        {"inkEffect", S::InkEffect},
        {"poisonEffect", S::PoisonEffect},
        {"background", S::Background},
        {"joystick", S::Joystick},
        {"bubble", E::Bubble},
        {"ice", E::Ice},
        {"iceShell", E::IceShell},
        {"puffer", E::Puffer},
        {"seaWeed0", [](Transform& p) -> SceneObject& { return E::SeaWeed(0, p); }},
        {"seaWeed1", [](Transform& p) -> SceneObject& { return E::SeaWeed(1, p); }},
        {"seaWeed2", [](Transform& p) -> SceneObject& { return E::SeaWeed(2, p); }},
        {"kraken", E::Kraken},
        {"seaCurrent", E::SeaCurrent},
        {"healthPowerUp", E::HealthPowerUp},
        {"staminaPowerUp", E::StaminaPowerUp},
        {"boneModel", S::BoneModel},
        {"bodySizeArrowHolder", S::BodySizeArrowHolder},
    };
    return makers;
}

}  // namespace

Stock::Stock() {
    const TextureLibrary& textures = TextureLibrary::Get();
    SceneObject& holder = SceneObject::Create("ContentStock");
    // Switched off before any child is made, so the templates are built under an inactive parent
    // and their components don't start running.
    holder.SetActive(false);
    holder_ = &holder;
    for (int q = 0; q < BodyShape::qualityCount; ++q) {
        SceneObject& level = Kit::Child("Quality" + std::to_string(q), holder.transform());
        SceneObject& bodies = Kit::Child("Bodies", level.transform());
        // Ids are added in order from 0, so an entry's position is its body id; body() indexes by
        // that.
        for (int id = 0; id < BodyShape::bodyCount; ++id)
            bodies_[q].push_back({textures.BodyBase(id, q), &BodyTemplates::Build(id, q, bodies.transform())});
        patterns_[q] = textures.Patterns(q);
        SceneObject& upgrades = Kit::Child("Upgrades", level.transform());
        for (std::string_view id : UpgradeModels::Ids())
            upgrades_[q].push_back({std::string(id), &UpgradeTemplates::Build(id, q, upgrades.transform())});
    }
    // Parts are made once, outside the quality loop, so all quality levels share them.
    SceneObject& parts = Kit::Child("Parts", holder.transform());
    for (std::string_view id : UpgradeModels::Ids())
        if (UpgradeTemplates::IsInteractive(id)) parts_.push_back({std::string(id), &UpgradeTemplates::BuildInteractive(id, parts.transform())});
    SceneObject& templates = Kit::Child("Templates", holder.transform());
    for (const TemplateMaker& maker : Makers()) templates_.push_back({std::string(maker.name), &maker.make(templates.transform())});
}

// Turns a reference to a destroyed object into an error that says what is missing, instead of
// letting the caller use it.
SceneObject& Stock::Alive(const Ref<SceneObject>& ref, std::string_view what) {
    if (!ref) throw UnknownAssetError("the stock's " + std::string(what) + " is gone (its scene was unloaded)");
    return *ref;
}

SceneObject& Stock::holder() const { return Alive(holder_, "holder"); }

// Destroying the holder takes its children along. The lists are not cleared, so later lookups of
// templates throw from Alive, while textures stay held by their shared pointers. A second call
// finds the holder gone and does nothing.
void Stock::DestroyAll() {
    if (holder_) DestroyImmediate(*holder_);
}

// Returns the level it was given, so callers can check and index in one expression; the arrays are
// never indexed with an unchecked level.
int Stock::CheckedQuality(int quality) {
    if (quality < 0 || quality >= BodyShape::qualityCount) throw UnknownAssetError("no quality level " + std::to_string(quality));
    return quality;
}

// Throws for a bad level or id, but hands out the model reference without passing it through
// Alive, so the caller has to test it after a scene change.
const Stock::Body& Stock::body(int quality, int bodyId) const {
    const auto& level = bodies_[CheckedQuality(quality)];
    if (bodyId < 0 || bodyId >= static_cast<int>(level.size())) throw UnknownAssetError("no body id " + std::to_string(bodyId));
    return level[static_cast<std::size_t>(bodyId)];
}

const std::vector<Stock::TexturePtr>& Stock::patterns(int quality) const { return patterns_[CheckedQuality(quality)]; }

// The same shared material for every quality level; a change made through it shows on everything
// drawn with it.
const std::shared_ptr<Material>& Stock::mainBodyMaterial() const { return Materials::MainBody(); }

SceneObject& Stock::upgrade(int quality, std::string_view id) const {
    for (const Named& n : upgrades_[CheckedQuality(quality)])
        if (n.name == id) return Alive(n.object, "upgrade '" + n.name + "'");
    throw UnknownAssetError("no upgrade template named '" + std::string(id) + "'");
}

// One template that is gone makes the whole call throw, so the result is never partial and holds
// no null.
std::vector<SceneObject*> Stock::upgrades(int quality) const {
    std::vector<SceneObject*> out;
    for (const Named& n : upgrades_[CheckedQuality(quality)]) out.push_back(&Alive(n.object, "upgrade '" + n.name + "'"));
    return out;
}

// Null covers both an upgrade without an interactive part and an unknown id. A part that was built
// but has since been destroyed still throws.
SceneObject* Stock::interactivePart(std::string_view id) const {
    for (const Named& n : parts_)
        if (n.name == id) return &Alive(n.object, "part '" + n.name + "'");
    return nullptr;
}

Stock::TexturePtr Stock::abilityIcon(std::string_view abilityId) const {
    TexturePtr icon = TextureLibrary::Get().AbilityIcon(abilityId);
    if (!icon) throw UnknownAssetError("no ability icon for '" + std::string(abilityId) + "'");
    return icon;
}

// Needs no Stock, as it reads the table alone. The views point at the string literals in Makers(),
// so they stay valid for the whole run.
const std::vector<std::string_view>& Stock::TemplateNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> n;
        for (const TemplateMaker& m : Makers()) n.push_back(m.name);
        return n;
    }();
    return names;
}

SceneObject& Stock::Template(std::string_view name) const {
    for (const Named& n : templates_)
        if (n.name == name) return Alive(n.object, "template '" + n.name + "'");
    throw UnknownAssetError("no template named '" + std::string(name) + "'");
}

// Puts the names together from the number, so each k below seaWeedCount needs its row in Makers():
// raising the count to 4 without a "seaWeed3" row makes this throw.
std::vector<SceneObject*> Stock::seaWeeds() const {
    std::vector<SceneObject*> out;
    for (int k = 0; k < EnvironmentTemplates::seaWeedCount; ++k) out.push_back(&Template("seaWeed" + std::to_string(k)));
    return out;
}

Stock::TexturePtr Stock::background(int episode) const {
    // Checked before the library is asked, so it only gets episodes from 0 to backgroundCount() -
    // 1.
    if (episode < 0 || episode >= backgroundCount()) throw UnknownAssetError("no ocean picture for episode " + std::to_string(episode));
    return TextureLibrary::Get().Background(episode);
}

int Stock::backgroundCount() { return Backgrounds::episodeCount; }

}  // namespace content
