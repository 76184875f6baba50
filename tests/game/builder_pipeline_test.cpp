/*
 * Builds creatures from hand-made saves against the small fixture stock, both by constructing the
 * builder directly and through BuildedCreatures, which adds a creature object around the model.
 * The results are read from two journals: one inside the behaviour that lists the builder's hooks,
 * and one shared by the whole file that also takes the calls of the creature template, so that
 * their relative order can be compared. The shared journal outlives a single test, so the fixture
 * empties it before each one. Failing builds are judged by the exception, the number of scene
 * roots before and after, and the journals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/creature/body_builder.h"
#include "game/creature/build_creature_data.h"
#include "game/creature/catalogue_error.h"
#include "game/creature/creature_build_error.h"
#include "game/creature/global_creature_data.h"
#include "game/data/txt_utils.h"
#include "game/creature/texture_builder.h"
#include "tests/game/builder_fixture.h"

using namespace buildertest;

namespace {
// A creature component and a creature template that note what the pipeline does with them.
std::vector<std::string> creatureJournal;

// The component the pipeline is asked to put on a creature; its flag shows that the template's
// Begin was handed this very object.
class TestCreature : public engine::Behaviour {
    ENGINE_COMPONENT(TestCreature)
public:
    bool begun = false;
};

// Notes when the pipeline enters and leaves it, and removes itself at the end, so a finished
// creature no longer carries the component.
class TestCreatureTemplate : public Stage::CreatureTemplate {
    ENGINE_COMPONENT(TestCreatureTemplate)
public:
    void Begin(engine::Component& creature) override {
        creatureJournal.push_back("template begin");
        // The cast is unchecked: it holds because these tests always pair this template with
        // TestCreature as the creature type.
        static_cast<TestCreature&>(creature).begun = true;
    }
    void End(CreatureBuilder& builder) override {
        // The parent must be read before the component is destroyed on the next step, because
        // transform() belongs to this component's object.
        creatureJournal.push_back(std::string("template end ") + (builder.Model().parent() == &transform() ? "under creature" : "elsewhere"));
        engine::DestroyImmediate(*this);
    }
};

// Hooks that note into the shared journal, and can fail at one chosen call.
class JournalBehaviour : public RecordingBehaviour {
public:
    // Throws before anything is noted, so the copy that fails never appears in the journal. The
    // name compared is that of the copy's object, which for the fixture's stock is the upgrade id.
    void OnCreateUpgrade(BuildedUpgrade::Data& data) override {
        if (data.sceneObject->name == failOn) throw std::runtime_error("hook failed");
        RecordingBehaviour::OnCreateUpgrade(data);
    }
    // Written to both journals: the shared one orders it against the template's Begin and End, the
    // inherited one against the upgrade hooks.
    void OnCreateCreature(engine::Component& creature) override {
        creatureJournal.push_back("creature");
        RecordingBehaviour::OnCreateCreature(creature);
    }
    // The pipeline's builder is out of reach for a test that only gets the creature back, so
    // whatever is checked later is copied out of it here.
    void OnCreatureCreated(CreatureBuilder& builder) override {
        creatureJournal.push_back("created");
        skipped = builder.skippedUpgrades;
        builtUpgrades.clear();
        // The ids are read from the save the builder refers to, which is a checked copy rather
        // than the caller's save when something was left out.
        for (const auto& upgrade : builder.creatureSave.Upgrades()) builtUpgrades.push_back(upgrade->id);
        RecordingBehaviour::OnCreatureCreated(builder);
    }
    std::string failOn;
    std::vector<CreatureBuilder::SkippedUpgrade> skipped;
    // The upgrades of the save the creature was built from.
    std::vector<std::string> builtUpgrades;
};

class CreatureBuilderTest : public BuilderTest {
protected:
    // The creature template sits under the fixture's inactive holder, beside the other templates.
    // The BuildedCreatures object is made as a root, and the tests then reach it through
    // BuildedCreatures::main, so it has to exist before a test body runs. Both are in place before
    // any test counts roots.
    CreatureBuilderTest() {
        creatureJournal.clear();
        engine::SceneObject& creatureTemplate = engine::SceneObject::Create("Creature", &holder->transform());
        creatureTemplate.AddComponent<TestCreatureTemplate>();
        templateObject = &creatureTemplate;
        engine::SceneObject::Create("BuildedCreatures").AddComponent<BuildedCreatures>();
    }
    JournalBehaviour behaviour;
    engine::SceneObject* templateObject = nullptr;
};
}  // namespace

// The fixture sets the current level to 1 with no offset, so both first builds must use level 1.
TEST_F(CreatureBuilderTest, TheQualityOffsetIsConsumedByTheNextBuildOnly) {
    Stage::Cell::CreatureSave save = MakeSave(3);
    CreatureBuilder first(save, *stock, behaviour), second(save, *stock, behaviour);
    EXPECT_EQ(&first.qualityLevel, &stock->qualityLevels[1]);
    EXPECT_EQ(&second.qualityLevel, &stock->qualityLevels[1]);

    // An offset of -1 makes the next build use level 1 - 1 = 0. The build after it is back at 1,
    // which shows that the first one used the offset up.
    GraphicQualityLevel::SetDifference(-1);
    CreatureBuilder lower(save, *stock, behaviour), after(save, *stock, behaviour);
    EXPECT_EQ(&lower.qualityLevel, &stock->qualityLevels[0]);
    // Three bones give body entry 3 / 2 = 1, and the entry must come from the lowered level too,
    // not just the level reference.
    EXPECT_TRUE(lower.body.template_ == stock->qualityLevels[0].bodies[1].template_);
    EXPECT_EQ(&after.qualityLevel, &stock->qualityLevels[1]);
}

TEST_F(CreatureBuilderTest, TheBoneCountPicksTheBodyEntry) {
    for (int bones : {1, 3, 5, 7, 9}) {
        Stage::Cell::CreatureSave save = MakeSave(bones);
        CreatureBuilder builder(save, *stock, behaviour);
        // Integer division maps the odd counts 1, 3, 5, 7 and 9 to the entries 0 to 4, which are
        // all the bodies a fixture level has.
        const int id = bones / 2;
        EXPECT_TRUE(builder.body.template_ == stock->qualityLevels[1].bodies[static_cast<std::size_t>(id)].template_) << bones;
        EXPECT_EQ(builder.bodyBuilder->bones.size(), static_cast<std::size_t>(bones));
        // The model is a root instance at the template's placement, active although its template is not.
        EXPECT_EQ(builder.Model().parent(), nullptr);
        EXPECT_TRUE(builder.Model().sceneObject().activeInHierarchy());
        EXPECT_EQ(builder.Model().position(), engine::Vector3::zero);
        // In the fixture's body templates child 0 is the skeleton and child 1 the skinned mesh
        // object.
        EXPECT_EQ(&builder.Cube(), &builder.Model().GetChild(1));
        EXPECT_EQ(builder.Renderer(), builder.Cube().sceneObject().GetComponent<engine::SkinnedMeshRenderer>());
    }
}

TEST_F(CreatureBuilderTest, HooksRunInSlotOrderAndTheTextureComesLast) {
    Stage::Cell::CreatureSave save = MakeSave(3);
    // Placed at x = 0.5, off the midline, so it gets a mirrored twin. The fin below is at x = 0
    // and gets a single copy.
    Place(save, "Spike", {0.5f, 0, 0.2f});
    Place(save, "Fin", {0, 0, -0.3f});
    CreatureBuilder builder(save, *stock, behaviour);
    // "loose" means that the hook sees each copy before it has a parent. No creature entries
    // follow, because a builder constructed directly has no creature object around it.
    EXPECT_EQ(behaviour.journal, (std::vector<std::string>{"begin Spike", "copy Spike loose", "copy Spike twin loose", "built Spike",
                                                           "begin Fin", "copy Fin loose", "built Fin"}));
    EXPECT_TRUE(builder.skippedUpgrades.empty());
    // The creature's own material reaches the body and the copy drawn with the main body material.
    const auto& own = builder.Renderer()->sharedMaterial();
    EXPECT_NE(own, mainBodyMaterial);
    EXPECT_EQ(own->mainTexture(), builder.textureBuilder->texture);
    // Child 0 of a copy is its visible model. The fin is the fixture's one kind drawn with the
    // main body material, while the spike uses the part material and must keep it.
    const auto* fin = behaviour.upgrades[1]->FirstObject().first.transform->GetChild(0).sceneObject().GetComponent<engine::Renderer>();
    EXPECT_EQ(fin->sharedMaterial(), own);
    const auto* spike = behaviour.upgrades[0]->FirstObject().first.transform->GetChild(0).sceneObject().GetComponent<engine::Renderer>();
    EXPECT_EQ(spike->sharedMaterial(), partMaterial);
}

TEST_F(CreatureBuilderTest, ModelOperations) {
    Stage::Cell::CreatureSave save = MakeSave(1);
    CreatureBuilder builder(save, *stock, behaviour);
    builder.SetScale(0.8f);
    EXPECT_NEAR(builder.Model().localScale().x, 0.8f, 1e-6f);
    builder.Rotate();
    const engine::Vector3 up = builder.Model().rotation() * engine::Vector3::up;
    // -90 degrees about x turns the creature's up towards the viewer (-z) and its head (+z) up.
    EXPECT_NEAR(up.z, -1.0f, 1e-5f);
    EXPECT_NEAR((builder.Model().rotation() * engine::Vector3::forward).y, 1.0f, 1e-5f);

    engine::Transform* old = &builder.Model();
    // The raw pointer may not be used once the model is replaced; the reference turns false when
    // its object is gone, which makes the destruction visible.
    engine::Ref<engine::Transform> oldRef(old);
    builder.UpdateModel();
    EXPECT_FALSE(oldRef);
    // The replacement starts from the template's scale, so the 0.8 set above is not carried over.
    EXPECT_EQ(builder.Model().localScale(), engine::Vector3::one);
}

// Saves from files or the server that the editor could not have made, or that the stock cannot
// show, are refused before anything is made.
TEST_F(CreatureBuilderTest, RefusedSavesNameTheFieldAndLeaveNothingBehind) {
    // A second mouth kind for the two-mouths case.
    stock->upgrades.at("Eye")->bodyPart = BodyPart::Jaw;
    // Lays n spikes on a grid of 100 per row with steps of 0.01, so that no two share a position:
    // copy 250 lies at x = 0.5, z = 0.02.
    auto copies = [](int n) {
        return [n](Stage::Cell::CreatureSave& s) {
            for (int i = 0; i < n; ++i) Place(s, "Spike", {0.01f * static_cast<float>(i % 100), 0, 0.01f * static_cast<float>(i / 100)});
        };
    };
    auto spike = [](float x, float z, float rotY, int size) {
        return [=](Stage::Cell::CreatureSave& s) { Place(s, "Spike", {x, 0, z}, rotY, size); };
    };
    struct Case {
        const char* what;
        std::function<void(Stage::Cell::CreatureSave&)> spoil;
        std::string field;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A three-bone body of size 0 reaches as far as it is long.
    const float reach = BodyLength(3);
    // Each case spoils a valid three-bone save that already holds a jaw. The jaw is therefore
    // upgrades[0] and an added spike upgrades[1], and the jaw counts as a copy: maxPlacedCopies
    // spikes make one too many. The bone cases go by the entry too: 11 bones give 11 / 2 = 5, one
    // past the last body.
    const std::vector<Case> cases = {
        {"body id 5", [](auto& s) { s.bonesAmount = 11; s.bonesSizes.assign(11, 0.0f); }, "bonesAmount"},
        {"even bone count", [](auto& s) { s.bonesAmount = 2; s.bonesSizes.assign(2, 0.0f); }, "bonesAmount"},
        {"no bones", [](auto& s) { s.bonesAmount = 0; s.bonesSizes.clear(); }, "bonesAmount"},
        {"negative bone count", [](auto& s) { s.bonesAmount = -3; }, "bonesAmount"},
        {"too few sizes", [](auto& s) { s.bonesSizes = {0, 0}; }, "bonesSizes"},
        {"too many sizes", [](auto& s) { s.bonesSizes = {0, 0, 0, 0}; }, "bonesSizes"},
        {"size not a number", [nan](auto& s) { s.bonesSizes = {0, nan, 0}; }, "bonesSizes[1]"},
        {"huge bone", [](auto& s) { s.bonesSizes = {0, 3e38f, 0}; }, "bonesSizes[1]"},
        {"huge thin bone", [](auto& s) { s.bonesSizes = {-1e6f, 0, 0}; }, "bonesSizes[0]"},
        {"bone past the slider", [](auto& s) { s.bonesSizes = {0, 0, 5.5f}; }, "bonesSizes[2]"},
        {"texture past the stock", [](auto& s) { s.texture = 2; }, "texture"},
        {"negative texture", [](auto& s) { s.texture = -1; }, "texture"},
        {"one colour", [](auto& s) { s.colors.pop_back(); }, "colors"},
        {"position not a number", spike(nan, 0, 0, 0), "upgrades[Spike].objects[0].position"},
        {"position far away", spike(1e30f, 0, 0, 0), "upgrades[Spike].objects[0].position"},
        {"position past the head", spike(0, reach * 1.01f, 0, 0), "upgrades[Spike].objects[0].position"},
        {"copy size 1000000", spike(0.4f, 0, 0, 1000000), "upgrades[Spike].objects[0].size"},
        {"copy size past the slider", spike(0.4f, 0, 0, 4), "upgrades[Spike].objects[0].size"},
        {"small copy past the slider", spike(0.4f, 0, 0, -4), "upgrades[Spike].objects[0].size"},
        {"a full turn", [](auto& s) { s.AddUpgradeObject("Spike", UpgradeObjectData({0.4f, 0, 0}, 0, 0)); s.upgrades[1]->objects[0].rotY = 360; },
         "upgrades[Spike].objects[0].rotY"},
        {"negative turn", [](auto& s) { s.AddUpgradeObject("Spike", UpgradeObjectData({0.4f, 0, 0}, 0, 0)); s.upgrades[1]->objects[0].rotY = -0.1f; },
         "upgrades[Spike].objects[0].rotY"},
        {"level 99", [](auto& s) { s.upgrades[0]->level = 99; }, "upgrades[Jaw].level"},
        {"level 4", [](auto& s) { s.upgrades[0]->level = 4; }, "upgrades[Jaw].level"},
        {"negative level", [](auto& s) { s.upgrades[0]->level = -1; }, "upgrades[Jaw].level"},
        {"two kinds of mouth", [](auto& s) { Place(s, "Eye", {0.3f, 0, 0.2f}); }, "upgrades[Eye]"},
        {"one copy more than the editor places", copies(GlobalCreatureData::maxPlacedCopies), "upgrades"},
        {"ten thousand copies", copies(10000), "upgrades"},
        {"a thousand empty upgrades",
         [](auto& s) {
             // Pushed straight into the list with no placed copies, so the number of upgrades has
             // to be limited as well as the number of copies.
             for (int i = 0; i < 1000; ++i) s.upgrades.push_back(std::make_shared<Stage::Cell::UpgradeSave>("U" + std::to_string(i)));
         },
         "upgrades"},
    };
    for (const Case& c : cases) {
        Stage::Cell::CreatureSave save = MakeSave(3);
        Place(save, "Jaw", {0, 0, 0.5f});
        c.spoil(save);
        // Counted anew for each case after the save is made, so the difference is only what the
        // build itself left in the scene.
        const std::size_t roots = RootCount();
        try {
            CreatureBuilder builder(save, *stock, behaviour);
            ADD_FAILURE() << c.what << ": built";
        } catch (const CreatureBuildError& e) {
            EXPECT_EQ(e.field, c.field) << c.what;
            // The message has to quote the field as well, since the text may be all that a reader
            // of a log gets.
            EXPECT_NE(std::string(e.what()).find("'" + c.field + "'"), std::string::npos) << e.what();
        }
        EXPECT_EQ(RootCount(), roots) << c.what;
        // The behaviour is shared by all cases and its journal is never cleared, so one stray hook
        // also fails every later case.
        EXPECT_TRUE(behaviour.journal.empty()) << c.what;

        // Through the cell stage's path: no creature object, no hook.
        BuildCreatureData data(templateObject, nullptr, *stock, behaviour);
        EXPECT_THROW((BuildedCreatures::main->CreateEnemyCreature<TestCreature, TestCreatureTemplate>(data, save)), CreatureBuildError)
            << c.what;
        EXPECT_EQ(RootCount(), roots) << c.what;
        EXPECT_TRUE(creatureJournal.empty()) << c.what;
        // Enemies are parented under this object, where a leftover would not change the number of
        // roots, so its children are checked separately.
        EXPECT_EQ(BuildedCreatures::main->transform().childCount(), 0) << c.what;
    }
}

// The far ends of what the editor makes still build.
TEST_F(CreatureBuilderTest, TheEditorsOwnRangesBuild) {
    Stage::Cell::CreatureSave save = MakeSave(3);
    save.bonesSizes = {-5, 5, 0};
    // Its mean bone size is 0, so its body scale is 1: it reaches as far as it is long.
    const float reach = BodyLength(3) * 0.99f;
    Place(save, "Jaw", {0, 0, reach}, 359.9f, 3);
    // Both coordinates are near the limit at once, about 1.4 times the reach from the centre, and
    // this must still build: each axis may go that far by itself.
    Place(save, "Spike", {reach, 0, -reach}, 0, -3);
    save.upgrades[0]->level = 3;
    // The rest of the copies the editor can place, on the midline (no twins).
    for (int i = 2; i < GlobalCreatureData::maxPlacedCopies; ++i) Place(save, "Fin", {0, 0, 0.01f * static_cast<float>(i)});
    CreatureBuilder builder(save, *stock, behaviour);
    EXPECT_TRUE(builder.skippedUpgrades.empty());
    // With nothing to leave out, the builder refers to the caller's save itself and makes no copy.
    EXPECT_EQ(&builder.creatureSave, &save);
    // One more than the placed copies: only the spike is off the midline, and its twin is not
    // counted by the limit.
    EXPECT_EQ(builder.bodyBuilder->upgradesBone->childCount(), GlobalCreatureData::maxPlacedCopies + 1);
}

TEST_F(CreatureBuilderTest, UpgradesThatCannotBeBuiltAreLeftOutAndReported) {
    // Quality level 1 loses the model of "Eye".
    auto& templates = stock->qualityLevels[1].upgrades;
    // Only the model at the level in use goes; the catalogue still lists the eye. That is what
    // separates its reason from that of "Laser", which the catalogue does not know.
    std::erase_if(templates, [](const auto& t) { return t->name == "Eye"; });

    Stage::Cell::CreatureSave save = MakeSave(3);
    Place(save, "Laser", {0.3f, 0, 0});
    Place(save, "Spike", {0.4f, 0, 0});
    Place(save, "Eye", {0, 0, 0.6f});
    save.upgrades.push_back(std::make_shared<Stage::Cell::UpgradeSave>("Jaw"));  // no copies
    // Index 1 is the spike, after the laser. The first entry is built and only the repeated one is
    // reported.
    auto again = std::make_shared<Stage::Cell::UpgradeSave>(*save.upgrades[1]);
    save.upgrades.push_back(again);  // "Spike" a second time
    // Taken before the build, so that any change to the caller's save shows up as a difference in
    // text.
    const std::string stored = TxtUtils::Serialize(save);
    BuildCreatureData data(templateObject, nullptr, *stock, behaviour);
    TestCreature& creature = BuildedCreatures::main->CreateTestCreature<TestCreature, TestCreatureTemplate>(data, save);
    (void)creature;

    // The scene's last hook is told what was left out.
    ASSERT_EQ(behaviour.skipped.size(), 4u);
    // The expected order is that of the save, whatever the reason for leaving an entry out.
    const std::vector<std::pair<std::string, std::string>> expected = {{"Laser", "is not in the stage's catalogue"},
                                                                       {"Eye", "has no model in the stock"},
                                                                       {"Jaw", "has no placed copies"},
                                                                       {"Spike", "is listed twice"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(behaviour.skipped[i].id, expected[i].first);
        EXPECT_EQ(behaviour.skipped[i].reason, expected[i].second);
    }
    // The creature is built from a checked copy with what can be built; the stored creature keeps
    // every upgrade.
    EXPECT_EQ(behaviour.builtUpgrades, (std::vector<std::string>{"Spike"}));
    EXPECT_EQ(behaviour.journal, (std::vector<std::string>{"creature Creature", "begin Spike", "copy Spike loose",
                                                           "copy Spike twin loose", "built Spike", "created parented"}));
    EXPECT_EQ(TxtUtils::Serialize(save), stored);

    // A build that leaves something out and then fails does not strip the stored creature either.
    behaviour.failOn = "Spike";
    EXPECT_THROW(CreatureBuilder(save, *stock, behaviour), std::runtime_error);
    EXPECT_EQ(TxtUtils::Serialize(save), stored);
}

TEST_F(CreatureBuilderTest, ABuildThatFailsHalfWayRemovesWhatItMade) {
    // One count serves both blocks, so a root left by the first would also show in the second.
    const std::size_t roots = RootCount();
    {
        Stage::Cell::CreatureSave save = MakeSave(3);
        Place(save, "Spike", {0.4f, 0, 0});
        Place(save, "Jaw", {0.2f, 0, 0.5f});
        // The jaw follows the spike in the save, so the spike and its twin already exist when the
        // hook throws. The constructor never finishes, so the test gets no builder through which
        // it could remove them.
        behaviour.failOn = "Jaw";
        EXPECT_THROW(CreatureBuilder(save, *stock, behaviour), std::runtime_error);
        EXPECT_EQ(RootCount(), roots);
    }
    {
        // A pattern mask of another size than the base: a fault of the stock.
        behaviour.failOn.clear();
        // Replaces the full pattern with one of 16 by 16 pixels against base masks of 8 by 8. The
        // texture comes after the upgrades, so this failure strikes when the body and the spike
        // are already made.
        stock->qualityLevels[1].textures[1] = MakeMask(engine::Color32(255, 0, 0, 255), "Big", maskSize * 2);
        Stage::Cell::CreatureSave save = MakeSave(1);
        save.texture = 1;
        Place(save, "Spike", {0.4f, 0, 0});
        EXPECT_THROW(CreatureBuilder(save, *stock, behaviour), CatalogueError);
        EXPECT_EQ(RootCount(), roots);
        BuildCreatureData data(templateObject, nullptr, *stock, behaviour);
        // Here a creature object surrounds the failing build and must disappear with it.
        EXPECT_THROW((BuildedCreatures::main->CreateTestCreature<TestCreature, TestCreatureTemplate>(data, save)), CatalogueError);
        EXPECT_EQ(RootCount(), roots);
    }
}

TEST_F(CreatureBuilderTest, TheCellStageBuildsItsCreaturesInOrder) {
    Stage::Cell::CreatureSave save = MakeSave(3);
    Place(save, "Spike", {0.4f, 0, 0});
    BuildCreatureData data(templateObject, nullptr, *stock, behaviour);
    TestCreature& player = BuildedCreatures::main->CreateTestCreature<TestCreature, TestCreatureTemplate>(data, save);
    // The creature hook runs after Begin, so it sees a prepared creature. End runs when the model
    // is already under the creature, and the last hook comes after the template has finished.
    EXPECT_EQ(creatureJournal, (std::vector<std::string>{"template begin", "creature", "template end under creature", "created"}));
    EXPECT_EQ(behaviour.journal, (std::vector<std::string>{"creature Creature", "begin Spike", "copy Spike loose",
                                                           "copy Spike twin loose", "built Spike", "created parented"}));
    EXPECT_TRUE(player.begun);
    EXPECT_TRUE(player.sceneObject().activeInHierarchy());
    EXPECT_EQ(player.transform().parent(), nullptr);
    // The template destroyed itself in End.
    EXPECT_EQ(player.GetComponent<TestCreatureTemplate>(), nullptr);
    // The model sits under the creature: child 0 of the creature object.
    ASSERT_EQ(player.transform().childCount(), 1);
    // Child 0 of the creature is the model, and child 1 of the model is its skinned mesh object.
    EXPECT_NE(player.transform().GetChild(0).GetChild(1).sceneObject().GetComponent<engine::SkinnedMeshRenderer>(), nullptr);

    // Unlike the player, which is an active root, an enemy is stored under the BuildedCreatures
    // object. It is active itself but hidden by its inactive parent, so moving it out from under
    // that parent is enough to make it active in the scene.
    TestCreature& enemy = BuildedCreatures::main->CreateEnemyCreature<TestCreature, TestCreatureTemplate>(data, save);
    EXPECT_TRUE(enemy.sceneObject().activeSelf());
    EXPECT_FALSE(enemy.sceneObject().activeInHierarchy());
    EXPECT_EQ(enemy.transform().parent(), &BuildedCreatures::main->transform());
    EXPECT_FALSE(BuildedCreatures::main->sceneObject().activeSelf());
}
