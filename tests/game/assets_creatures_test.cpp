// The built-in creatures that ship in assets/: each text is the save its design makes and reads
// back as written, and each is a creature the editor could have made from the catalogue, priced
// for the level it is meant for, with parts that the enemies' evolution can drop and raise.
//
// PLANKTON_REWRITE_CREATURES=1 writes the designs' texts into assets/ before checking them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numbers>
#include <set>
#include <sstream>

#include "content/creatures/builtin_creatures.h"
#include "engine/core/random.h"
#include "engine/storage/files.h"
#include "engine/storage/folders.h"
#include "game/app/global_data.h"
#include "game/app/global_info.h"
#include "game/app/math_utils.h"
#include "game/app/other_utils.h"
#include "game/creature/catalogue.h"
#include "game/creature/creature_helper.h"
#include "game/creature/creature_save_check.h"
#include "game/creature/creature_save_editor.h"
#include "game/creature/creatures_id_factory.h"
#include "game/data/txt_utils.h"
#include "tests/game/temp_folders.h"

using engine::Vector3;
using Stage::Cell::CreatureSave;

namespace {

const std::filesystem::path assetDir = std::filesystem::path(PLANKTON_SOURCE_DIR) / "assets";
constexpr int patternTextures = 8;
// Kinds that graze and defend themselves rather than hunt: they carry no mouth.
const std::set<std::string, std::less<>> grazers = {"3", "11", "19", "bacteria_0"};
// Every kind's paid parts cost at least this share of its level's budget (what is left buys
// upgrade levels).
constexpr float leastShareOfBudget = 0.5f;

// The catalogue's editor boxes by upgrade id.
using Infos = std::map<std::string, const CreatureEditor::UpgradeInfo*>;

// The space a placed copy takes, as the editor tests it: the box's axis through the copy's
// transform (its size level scales it), with the box's radius.
struct Capsule {
    Vector3 a, b;
    float radius;
    std::string label;
};

Vector3 TurnedAboutY(Vector3 v, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    return {v.x * std::cos(r) + v.z * std::sin(r), v.y, -v.x * std::sin(r) + v.z * std::cos(r)};
}

// The closest distance between the segments p1-q1 and p2-q2.
float SegmentDistance(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r), c = Vector3::Dot(d1, r),
                b = Vector3::Dot(d1, d2);
    float s = 0, t = 0;
    if (a <= 1e-12f && e <= 1e-12f) return r.magnitude();
    if (a <= 1e-12f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else if (e <= 1e-12f) {
        s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
        const float denominator = a * e - b * b;
        s = denominator > 1e-12f ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
        t = (b * s + f) / e;
        if (t < 0) {
            t = 0;
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else if (t > 1) {
            t = 1;
            s = std::clamp((b - c) / a, 0.0f, 1.0f);
        }
    }
    const Vector3 gap = (p1 + d1 * s) - (p2 + d2 * t);
    return std::sqrt(Vector3::Dot(gap, gap));
}

std::vector<Capsule> Capsules(const CreatureSave& save, const Infos& infos) {
    std::vector<Capsule> capsules;
    for (const auto& upgrade : save.upgrades) {
        const CreatureEditor::UpgradeInfo& info = *infos.at(upgrade->id);
        // The editor holds parts over the body one unit up.
        const float height = info.schema->placement == Placement::OverBody ? 1.0f : 0.0f;
        for (std::size_t i = 0; i < upgrade->objects.size(); ++i) {
            const auto& copy = upgrade->objects[i];
            const float f = MathUtils::GetSize(static_cast<float>(copy.size) * GlobalCreatureData::sizeChangePerSizeLevel);
            const Vector3 at(copy.position.x, height, copy.position.y);
            const Vector3 half(0, 0, info.box.height * 0.5f);
            Capsule c{at + TurnedAboutY((info.box.center - half) * f, copy.rotY),
                      at + TurnedAboutY((info.box.center + half) * f, copy.rotY), info.box.radius,
                      upgrade->id + " #" + std::to_string(i + 1)};
            capsules.push_back(c);
            // The twin is the copy's mirror image across x = 0.
            if (std::fabs(copy.position.x) >= 0.001f)
                capsules.push_back({{-c.a.x, c.a.y, c.a.z}, {-c.b.x, c.b.y, c.b.z}, c.radius, c.label + " (twin)"});
        }
    }
    return capsules;
}

// What the editor charges for the creature: every copy (once for a one-time purchase) and ten
// for each level of an upgrade whose level can be changed.
int PaidCost(const CreatureSave& save, const Infos& infos) {
    int cost = 0;
    for (const auto& upgrade : save.upgrades) {
        const UpgradeSchema& schema = *infos.at(upgrade->id)->schema;
        cost += schema.oneTimePurchase ? schema.dna : schema.dna * static_cast<int>(upgrade->objects.size());
        if (schema.changeableLevel) cost += upgrade->level * GlobalCreatureData::levelCost;
    }
    return cost;
}

int PaidCopies(const CreatureSave& save, const Infos& infos) {
    int copies = 0;
    for (const auto& upgrade : save.upgrades)
        if (infos.at(upgrade->id)->schema->dna > 0) copies += static_cast<int>(upgrade->objects.size());
    return copies;
}

// The faults of a creature against the catalogue and the editor's rules, one line each.
std::vector<std::string> Faults(const CreatureSave& save, const Infos& infos) {
    std::vector<std::string> faults;
    auto fault = [&](std::string text) { faults.push_back(std::move(text)); };
    if (save.bonesAmount < 1 || save.bonesAmount > 9 || save.bonesAmount % 2 == 0)
        fault("bonesAmount " + std::to_string(save.bonesAmount) + " is not 1, 3, 5, 7 or 9");
    if (save.BodyId() < GlobalCreatureData::minBodyId || save.BodyId() >= GlobalCreatureData::maxBodyId)
        fault("body id " + std::to_string(save.BodyId()) + " is out of range");
    if (static_cast<int>(save.bonesSizes.size()) != save.bonesAmount) fault("bonesSizes does not have one size per bone");
    for (float size : save.bonesSizes)
        if (size != std::round(size) || size < -5 || size > 5)
            fault("bone size " + std::to_string(size) + " is not a whole number from -5 to 5");
    if (save.texture < 0 || save.texture >= patternTextures)
        fault("texture " + std::to_string(save.texture) + " is not a pattern");
    if (save.colors.size() != 2) fault("expected two colours");
    int mouthKinds = 0;
    for (const auto& upgrade : save.upgrades) {
        auto found = infos.find(upgrade->id);
        if (found == infos.end()) {
            fault("upgrade '" + upgrade->id + "' is not in the catalogue");
            continue;
        }
        const UpgradeSchema& schema = *found->second->schema;
        if (schema.bodyPart == BodyPart::Jaw) ++mouthKinds;
        if (upgrade->objects.empty()) fault(upgrade->id + " has no copies");
        if (upgrade->level < 0 || upgrade->level > GlobalCreatureData::levelsAmount)
            fault(upgrade->id + " has level " + std::to_string(upgrade->level));
        if (upgrade->level != 0 && !schema.changeableLevel) fault(upgrade->id + " has a level but its level cannot change");
        for (const auto& copy : upgrade->objects) {
            if (copy.size < -3 || copy.size > 3) fault(upgrade->id + " has a copy of size " + std::to_string(copy.size));
            if (copy.size != 0 && !schema.changeableSize) fault(upgrade->id + " has a resized copy but its size cannot change");
            // The editor puts the copy on the +x flank and its twin on the -x flank.
            if (copy.position.x < 0) fault(upgrade->id + " has a copy on the -x flank");
            if (copy.rotY < 0 || copy.rotY >= 360) fault(upgrade->id + " has a heading outside [0, 360)");
        }
    }
    if (mouthKinds > 1) fault("more than one kind of mouth");
    if (!faults.empty()) return faults;
    const std::vector<Capsule> capsules = Capsules(save, infos);
    for (std::size_t i = 0; i < capsules.size(); ++i)
        for (std::size_t j = i + 1; j < capsules.size(); ++j) {
            const Capsule &p = capsules[i], &q = capsules[j];
            const float gap = SegmentDistance(p.a, p.b, q.a, q.b) - p.radius - q.radius;
            if (gap < 0) {
                std::ostringstream text;
                text << p.label << " overlaps " << q.label << " by " << -gap;
                fault(text.str());
            }
        }
    return faults;
}

bool HasMouth(const CreatureSave& save, const Infos& infos) {
    return std::any_of(save.upgrades.begin(), save.upgrades.end(),
                       [&](const auto& u) { return infos.at(u->id)->schema->bodyPart == BodyPart::Jaw; });
}

// The variant that the evolution makes of a creature for a level relative to the player's.
CreatureSave Variant(const Stage::Cell::StageStock& stock, const CreatureSave& original, int playerLevel, int levelDiff) {
    GlobalData::StageProgress()->level = playerLevel;
    CreatureSave variant = original;
    Stage::Cell::CreatureSaveEditor editor(stock, variant, levelDiff);
    editor.Choose();
    return variant;
}

}  // namespace

TEST(BuiltInCreatures, EveryOneIsItsDesignAndFitsTheCatalogueAndItsLevel) {
    TempFolders folders;
    engine::Folders::SetAssets(assetDir);
    const Catalogue catalogue = Catalogue::Load();
    Infos infos;
    for (const auto& info : catalogue.infos) infos[info.Id()] = &info;
    const UpgradeCatalogue byId = catalogue.ById();
    Stage::Cell::StageStock stock;
    stock.upgradesSchemas = catalogue.schemas;
    stock.Begin();
    GlobalData::playerCreature = std::make_shared<PlayerCreatureData>(OtherUtils::UUID());
    engine::Random::InitState(5);

    std::map<std::string, const content::creatures::CreatureDesign*> designs;
    for (const auto& design : content::creatures::Designs()) designs[std::string(design.id)] = &design;
    const bool rewrite = std::getenv("PLANKTON_REWRITE_CREATURES") != nullptr;

    const Stage::Cell::CreaturesIdFactory factory;
    std::vector<std::string> ids;
    for (int id = 0; id < factory.BuildedInCreatures(); ++id) ids.push_back(std::to_string(id));
    ids.push_back("bacteria_0");
    EXPECT_EQ(designs.size(), ids.size()) << "one design per built-in creature";
    const int maxLevel = GlobalInfo::stage().levelsAmount() - 1;

    for (const std::string& id : ids) {
        if (!designs.contains(id)) {
            ADD_FAILURE() << "no design for creature " << id;
            continue;
        }
        SCOPED_TRACE("creature " + id + " (" + std::string(designs[id]->name) + ")");
        const std::filesystem::path file = assetDir / "Stage/Cell/Enemies" / content::creatures::FileName(*designs[id]);
        const std::string designed = TxtUtils::Serialize(content::creatures::BuildCreature(*designs[id]));
        if (rewrite) engine::Files::ReplaceAtomically(file, designed);

        const std::string text = engine::Files::ReadAll(file);
        EXPECT_EQ(text, designed) << "the text is not its design's save (PLANKTON_REWRITE_CREATURES=1 rewrites it)";
        EXPECT_EQ(TxtUtils::Serialize(TxtUtils::Deserialize<SaveSlot>(text)), text) << "the text does not read back as written";
        const CreatureSave save = CreatureHelper::LoadBuildInCreature<CreatureSave>(id);
        const std::vector<std::string> faults = Faults(save, infos);
        for (const std::string& f : faults) ADD_FAILURE() << f;
        if (!faults.empty()) continue;
        // What the game checks before it builds a creature, and the server on an upload (with
        // the catalogue file alone).
        auto passes = [&](const CreatureSave& c, const char* which) {
            try {
                EXPECT_TRUE(CreatureSaveCheck::Check(c, byId).empty()) << which << " leaves upgrades out";
            } catch (const std::exception& e) {
                ADD_FAILURE() << which << ": " << e.what();
            }
        };
        passes(save, "the creature");
        EXPECT_EQ(HasMouth(save, infos), !grazers.contains(id)) << "hunters carry a mouth, grazers none";
        if (id == "bacteria_0") continue;

        const int enemyId = std::stoi(id);
        const int budget = GlobalInfo::stage().DNA().GetAmount(content::creatures::IntendedLevel(enemyId));
        const int cost = PaidCost(save, infos);
        EXPECT_LE(cost, budget) << "paid parts cost more than the budget of the level the kind is meant for";
        EXPECT_GE(cost, leastShareOfBudget * static_cast<float>(budget))
            << "too few paid parts for its level (" << cost << " of " << budget << ")";

        // The weakest variant (a level below the player's first) drops parts; the strongest (three
        // levels above the last) keeps every part and raises levels.
        const CreatureSave weak = Variant(stock, save, 0, -1);
        EXPECT_LT(PaidCopies(weak, infos), PaidCopies(save, infos)) << "the weakest variant keeps every part";
        passes(weak, "the weakest variant");
        const CreatureSave strong = Variant(stock, save, maxLevel, 3);
        passes(strong, "the strongest variant");
        EXPECT_EQ(PaidCopies(strong, infos), PaidCopies(save, infos));
        EXPECT_TRUE(std::any_of(strong.upgrades.begin(), strong.upgrades.end(), [](const auto& u) { return u->level > 0; }))
            << "the strongest variant raises no level";
    }
    GlobalData::playerCreature.reset();
}
