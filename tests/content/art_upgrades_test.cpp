// The upgrade templates and the interactive part templates: one template per id and quality,
// named by the id, its model as child 0 with the clips its part needs, mirrored cleanly by a
// negative z scale, more detail at higher quality; triggers where the parts bite and stab.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "art_stock_fixture.h"
#include "content/models/body_shape.h"
#include "content/models/upgrade_models.h"
#include "content/style/materials.h"
#include "content/templates/upgrade_templates.h"
#include "engine/animation/animation_player.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace content {
namespace {

using namespace engine;
using UpgradesTest = testing::StockTest;

// Adds up the vertices of every plain and skinned mesh renderer below the object; a renderer of
// another kind adds nothing. Each mesh pointer is followed unchecked, so a mesh renderer without a
// mesh would crash the test rather than fail it.
int Vertices(const SceneObject& o) {
    int n = 0;
    for (Renderer* r : o.GetComponentsInChildren<Renderer>(true)) {
        if (auto* m = dynamic_cast<MeshRenderer*>(r)) n += m->mesh->vertexCount();
        if (auto* s = dynamic_cast<SkinnedMeshRenderer*>(r)) n += s->mesh->vertexCount();
    }
    return n;
}

TEST_F(UpgradesTest, EveryIdHasATemplateAtEveryQualityWithItsModelAsChildZero) {
    const std::set<std::string> required{"Electro", "Pump", "Spinner", "Speedup", "Ink", "Poison", "Jaw",     "Fangs", "Proboscis",
                                         "Sucker",  "Spike", "Flagellum", "Fin",  "Eye", "Antenna", "Frill", "Crest"};
    // Both sides are sets, so the comparison ignores the order of the ids: adding or dropping an
    // id must be matched in the list above.
    std::set<std::string> ids(UpgradeModels::Ids().begin(), UpgradeModels::Ids().end());
    EXPECT_EQ(ids, required);
    for (std::string_view id : UpgradeModels::Ids()) {
        // Starts again at zero for each id, so the lowest quality must have at least one vertex
        // and each higher one strictly more than the one before. With 100 vertices at quality 0,
        // quality 1 needs 101 or more; an equal count fails.
        int lastVertices = 0;
        for (int q = 0; q < BodyShape::qualityCount; ++q) {
            SCOPED_TRACE(std::string(id) + " q" + std::to_string(q));
            const SceneObject& t = stock().upgrade(q, id);
            EXPECT_EQ(t.name, id);
            // Fatal, unlike the checks around it, because the next line takes child 0 without
            // asking whether it exists.
            ASSERT_GE(t.transform().childCount(), 1);
            const Transform& model = t.transform().GetChild(0);
            // The builder mirrors a twin by the model's z scale, which needs an untilted model.
            EXPECT_EQ(model.localScale(), Vector3::one);
            EXPECT_NEAR(model.localEulerAngles().x, 0.0f, 1e-3f);
            EXPECT_FALSE(model.sceneObject().GetComponentsInChildren<Renderer>(true).empty());
            // No volume of its own: the editor and the part templates bring theirs.
            EXPECT_TRUE(t.GetComponentsInChildren<Collider>(true).empty());
            EXPECT_GT(Vertices(t), lastVertices);
            lastVertices = Vertices(t);
        }
    }
    // The two halves of the key are tested apart: a valid quality with an unknown id here, then a
    // known id with a quality past the range. Both must throw rather than fall back to another
    // template.
    EXPECT_THROW(stock().upgrade(1, "Tentacle"), UnknownAssetError);
    EXPECT_THROW(stock().upgrade(3, "Jaw"), UnknownAssetError);
}

TEST_F(UpgradesTest, PartsCarryTheClipsTheirBehavioursPlay) {
    struct Expect {
        // An empty set means the model must carry no animation player at all, as for the spike.
        std::set<std::string> clips;
        std::string defaultClip;
    };
    // Three groups shared by the rows below. Which clips a part has depends on its group, while
    // the default clip is given row by row: the mouth parts start in "active", the other animated
    // ones in "idle".
    const std::set<std::string> mouth{"active", "idle", "move"}, worked{"active", "idle"}, living{"idle", "move"};
    const std::map<std::string, Expect> expected{
        {"Jaw", {mouth, "active"}},       {"Fangs", {mouth, "active"}},       {"Proboscis", {mouth, "active"}},
        {"Pump", {worked, "idle"}},       {"Speedup", {worked, "idle"}},      {"Ink", {worked, "idle"}},
        {"Poison", {worked, "idle"}},     {"Electro", {living, "idle"}},      {"Spinner", {living, "idle"}},
        {"Sucker", {living, "idle"}},     {"Flagellum", {living, "idle"}},    {"Fin", {living, "idle"}},
        {"Antenna", {living, "idle"}},    {"Frill", {living, "idle"}},        {"Crest", {living, "idle"}},
        {"Eye", {{"idle"}, "idle"}},      {"Spike", {{}, ""}},
    };
    for (std::string_view id : UpgradeModels::Ids()) {
        SCOPED_TRACE(std::string(id));
        // A new id without a row in the table makes at() throw, so it fails the test instead of
        // being passed over.
        const Expect& e = expected.at(std::string(id));
        const SceneObject& model = stock().upgrade(1, id).transform().GetChild(0).sceneObject();
        const auto* player = model.GetComponent<AnimationPlayer>();
        if (e.clips.empty()) {
            EXPECT_EQ(player, nullptr);
            continue;
        }
        ASSERT_NE(player, nullptr);
        std::set<std::string> clips;
        // Asks for each known name in turn, so a missing clip and a surplus one both show up as a
        // difference between the sets. A clip under a fourth name would need adding here to be
        // seen.
        for (const char* name : {"idle", "move", "active"})
            if (player->HasClip(name)) clips.insert(name);
        EXPECT_EQ(clips, e.clips);
        EXPECT_EQ(player->defaultClip, e.defaultClip);
        for (const std::string& name : clips) {
            const auto& clip = *player->GetState(name)->clip;
            for (const AnimationTrack& t : clip.tracks()) {
                // An empty path addresses the model itself, a filled one an object below it.
                if (t.path.empty()) {
                    // The model's own scale carries the twin's mirror sign.
                    EXPECT_TRUE(t.scale.empty()) << name;
                } else {
                    // Paths are looked up from the model, child 0 of the template, and not from
                    // the template's root. Renaming or moving a piece of the model without its
                    // tracks breaks this.
                    EXPECT_NE(model.transform().Find(t.path), nullptr) << name << " track " << t.path;
                }
            }
        }
    }
}

TEST_F(UpgradesTest, PartsReachOutFromTheBodyAndTheBodyColouredOnesUseTheBodyMaterial) {
    const std::set<std::string> bodyColoured{"Flagellum", "Fin", "Eye", "Frill", "Crest"};
    for (std::string_view id : UpgradeModels::Ids()) {
        // Measures a copy and destroys it at the end of each round. The checks in between are
        // non-fatal, so a failing one still reaches the clean-up.
        SceneObject& copy = Instantiate(stock().upgrade(2, id));
        const Bounds b = RendererBounds(copy);
        // Placed on the body's outline with +z pointing away from it (the crest floats above).
        if (id != "Crest") {
            EXPECT_GT(b.max().z, 0.25f) << id;
        }
        EXPECT_LT(b.size().x, 1.6f) << id;
        bool usesBody = false;
        for (Renderer* r : copy.GetComponentsInChildren<Renderer>(true)) usesBody |= r->sharedMaterial()->name == Materials::mainBodyName;
        // Tests both directions: a listed part needs at least one renderer with the body material,
        // and an unlisted one, such as the jaw, must have none. Materials are compared by name.
        EXPECT_EQ(usesBody, bodyColoured.count(std::string(id)) == 1) << id;
        DestroyImmediate(copy);
    }
}

TEST_F(UpgradesTest, InteractivePartsAreTriggersWhereTheirPartsWork) {
    std::set<std::string> interactive;
    for (std::string_view id : UpgradeModels::Ids()) {
        const SceneObject* part = stock().interactivePart(id);
        // Null is the normal answer for a part without a trigger; the set compared after the loop
        // proves that exactly the right ids gave one.
        if (!part) continue;
        interactive.insert(std::string(id));
        SCOPED_TRACE(std::string(id));
        auto colliders = part->GetComponentsInChildren<Collider>(true);
        // Fatal because the next line reads the first collider.
        ASSERT_EQ(colliders.size(), 1u);
        EXPECT_TRUE(colliders[0]->isTrigger());
        // Copied under a placed part, the trigger lies inside the model's reach, away from the body.
        SceneObject& model = Instantiate(stock().upgrade(2, id));
        // Parented to the model, so the trigger is measured in the place it takes on a part, and
        // destroying the model removes it too.
        SceneObject& trigger = Instantiate(*part, &model.transform());
        const Bounds reach = RendererBounds(model), volume = trigger.GetComponent<Collider>()->bounds();
        EXPECT_GT(volume.center.z, 0.2f);
        EXPECT_TRUE(reach.Intersects(volume));
        // Together with the lower limit of 0.2 this keeps the trigger's centre between the body
        // and the tip of the part.
        EXPECT_LT(volume.center.z, reach.max().z);
        DestroyImmediate(model);
    }
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(interactive, (std::set<std::string>{"Jaw", "Fangs", "Proboscis", "Sucker", "Spike"}));
}

TEST_F(UpgradesTest, TheEditorBoxCoversTheWholeModelNotJustItsFirstPiece) {
    for (std::string_view id : UpgradeModels::Ids()) {
        const SceneObject& t = stock().upgrade(1, id);
        const UpgradeTemplates::Box box = UpgradeTemplates::MeasureBox(t);
        const Bounds all = RendererBounds(t);
        const Bounds first = t.GetComponentInChildren<Renderer>(true)->bounds();
        // The radius is half the width in x, while the height is the full length in z: bounds 0.4
        // wide and 0.9 long give radius 0.2 and height 0.9.
        EXPECT_FLOAT_EQ(box.radius, all.extents.x) << id;
        EXPECT_FLOAT_EQ(box.height, all.size().z) << id;
        // The small allowance absorbs float rounding when the first piece alone spans the whole
        // length.
        EXPECT_GE(box.height + 1e-6f, first.size().z) << id;
        EXPECT_GT(box.radius, 0.03f) << id;
    }
}

TEST_F(UpgradesTest, AbilityIconsComeWithTheStock) {
    for (std::string_view id : UpgradeModels::Ids()) {
        if (UpgradeModels::IsAbility(id)) {
            EXPECT_NE(stock().abilityIcon(id), nullptr) << id;
        }
    }
    // Asking for the icon of a part that is no ability throws; it does not return null.
    EXPECT_THROW(stock().abilityIcon("Fin"), UnknownAssetError);
}

}  // namespace
}  // namespace content
