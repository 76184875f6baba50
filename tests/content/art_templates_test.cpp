// The scene templates of the stage, the environment and the editor: each carries what the code
// that copies it reads (tags, bodies, volumes of the right kind and size, clips of the right
// names and lengths, one emitter per effect), and the stock hands them out by name and keeps
// them out of play.
#include <gtest/gtest.h>

#include "art_stock_fixture.h"
#include "content/templates/environment_templates.h"
#include "content/templates/stage_templates.h"
#include "engine/animation/animation_player.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace content {
namespace {

using namespace engine;
// The templates are shared by the whole suite and handed out const, so a test that plays,
// simulates or moves something does it on a copy from Instantiate and destroys that copy at the
// end.
class TemplatesTest : public testing::StockTest {
protected:
    static const SceneObject& T(std::string_view name) { return stock().Template(name); }
};

TEST_F(TemplatesTest, TheStockHoldsEveryTemplateOutOfPlay) {
    // The holder is switched off while the templates in it stay switched on. They are therefore
    // out of play where they are, yet a copy made outside the holder is active at once, as the
    // bubble shows.
    EXPECT_FALSE(stock().holder().activeSelf());
    for (std::string_view name : Stock::TemplateNames()) {
        const SceneObject& t = T(name);
        EXPECT_TRUE(t.activeSelf()) << name;
        EXPECT_FALSE(t.activeInHierarchy()) << name;
    }
    SceneObject& copy = Instantiate(T("bubble"));
    EXPECT_TRUE(copy.activeInHierarchy());
    DestroyImmediate(copy);
    EXPECT_THROW(T("whale"), UnknownAssetError);
    EXPECT_EQ(stock().seaWeeds().size(), 3u);
    // Fixes the valid range at 0 to 15, so that the checks below hit both sides of its ends: 15 is
    // the last picture, 16 and -1 are refused.
    ASSERT_EQ(Stock::backgroundCount(), 16);
    EXPECT_NE(stock().background(15), nullptr);
    EXPECT_EQ(stock().background(15), stock().background(15));  // made once, then shared
    EXPECT_THROW(stock().background(16), UnknownAssetError);
    EXPECT_THROW(stock().background(-1), UnknownAssetError);
    // An upgrade without an interactive part gets a null pointer, whereas an unknown template name
    // or an index out of range throws.
    EXPECT_EQ(stock().interactivePart("Eye"), nullptr);
    for (int q = 0; q < 3; ++q) {
        for (int id = 0; id < 5; ++id) {
            // The body painter combines a base mask with a pattern pixel by pixel and throws when
            // their sizes differ, so within a quality level both must be equally wide.
            EXPECT_EQ(stock().body(q, id).texture->width(), stock().patterns(q).front()->width()) << q << " " << id;
        }
    }
    // Body ids run from 0 to 4, so 5 is the first one refused.
    EXPECT_THROW(stock().body(1, 5), UnknownAssetError);
}

TEST_F(TemplatesTest, FoodAndSensingTemplates) {
    const SceneObject& meat = T("meat");
    EXPECT_EQ(meat.tag, "Meat");
    ASSERT_NE(meat.GetComponent<Rigidbody>(), nullptr);
    EXPECT_FALSE(meat.GetComponent<Rigidbody>()->useGravity());
    ASSERT_NE(meat.GetComponent<SphereCollider>(), nullptr);
    // Meat is a solid volume that other bodies bump into. The sensor below is a trigger, which
    // reports what enters it without pushing it away.
    EXPECT_FALSE(meat.GetComponent<SphereCollider>()->isTrigger());

    const SceneObject& sensor = T("sensor");
    ASSERT_NE(sensor.GetComponent<SphereCollider>(), nullptr);
    EXPECT_TRUE(sensor.GetComponent<SphereCollider>()->isTrigger());
    EXPECT_FLOAT_EQ(sensor.GetComponent<SphereCollider>()->radius(), 8.0f);
    EXPECT_EQ(sensor.layer(), 10);

    // The enemy's bar: one child, the bar sprite, 3.2 units wide at full health.
    const SceneObject& bar = T("healthBar");
    ASSERT_EQ(bar.transform().childCount(), 1);
    const auto* sprite = bar.transform().GetChild(0).sceneObject().GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->size.x, 3.2f);
    EXPECT_EQ(bar.transform().GetChild(0).localPosition(), Vector3(0, 0, 0));
}

TEST_F(TemplatesTest, EffectsCarryOneEmitterWhoseParticlesFade) {
    for (const char* name : {"blood", "electricEffect", "inkEffect", "poisonEffect"}) {
        SCOPED_TRACE(name);
        // Simulate changes the emitter's state, so it runs on a copy.
        SceneObject& copy = Instantiate(T(name));
        auto emitters = copy.GetComponentsInChildren<ParticleEmitter>(true);
        ASSERT_EQ(emitters.size(), 1u);
        ParticleEmitter& e = *emitters[0];
        // The effect stays quiet until some code starts it, so the particles counted below come
        // from the Simulate call.
        EXPECT_FALSE(e.playOnAwake);
        ASSERT_FALSE(e.alphaOverLifetime.keys.empty());
        // Lifetime is measured from 0 to 1, so this is the moment a particle dies. Any alpha left
        // there would make it vanish with a visible pop.
        EXPECT_EQ(e.alphaOverLifetime.Evaluate(1.0f), 0.0f);
        e.Simulate(1.0f);
        ASSERT_GT(e.particleCount(), 0);
        for (const auto& p : e.GetParticles()) EXPECT_GT(p.size, 0.0f);
        DestroyImmediate(copy);
    }
    // Ink starts dark enough to blind (alpha above 0.4) and is left behind where it was shed.
    SceneObject& ink = Instantiate(T("inkEffect"));
    ParticleEmitter& e = *ink.GetComponent<ParticleEmitter>();
    // In world space, particles already emitted stay put when the emitter moves on with its owner.
    EXPECT_EQ(e.simulationSpace, ParticleEmitter::SimulationSpace::World);
    e.Simulate(0.2f);
    // Starting from 0, the check below also fails when no particle was emitted. It asks for twice
    // the 0.4 needed to blind, shortly after the ink is shed.
    float strongest = 0;
    for (const auto& p : e.GetParticles()) strongest = std::max(strongest, p.color.a);
    EXPECT_GT(strongest, 0.8f);
    DestroyImmediate(ink);
}

TEST_F(TemplatesTest, DriftingObjectsHaveBodiesAndTheVolumesTheirContactsNeed) {
    struct Case {
        const char* name;
        bool trigger;
        bool body;
    };
    // Three kinds: solid bodies that collide (bubble, ice, puffer), weeds that have a body but let
    // others pass through, and power-ups that are a bare trigger without a body.
    for (Case c : {Case{"bubble", false, true}, Case{"ice", false, true}, Case{"puffer", false, true}, Case{"seaWeed0", true, true},
                   Case{"seaWeed1", true, true}, Case{"seaWeed2", true, true}, Case{"healthPowerUp", true, false},
                   Case{"staminaPowerUp", true, false}}) {
        SCOPED_TRACE(c.name);
        const SceneObject& t = T(c.name);
        // Asking for the base class accepts a collider of whatever shape the template uses.
        const auto* volume = t.GetComponent<Collider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_EQ(volume->isTrigger(), c.trigger);
        EXPECT_EQ(t.GetComponent<Rigidbody>() != nullptr, c.body);
        // Gravity and constraints matter for bodies the physics moves; a kinematic body is placed
        // by code, so it is exempt.
        if (const auto* body = t.GetComponent<Rigidbody>(); body && !body->isKinematic()) {
            EXPECT_FALSE(body->useGravity());
            // Tests one bit, so further constraints may be set beside it. Freezing Y keeps a
            // drifting object at its height when something knocks against it.
            EXPECT_NE(body->constraints() & RigidbodyConstraints::FreezePositionY, 0);
        }
    }
}

TEST_F(TemplatesTest, ThePufferPuffsAndTheIceShellGrows) {
    const auto* puffer = T("puffer").GetComponent<AnimationPlayer>();
    ASSERT_NE(puffer, nullptr);
    ASSERT_TRUE(puffer->HasClip("active") && puffer->HasClip("idle"));
    // Puffing up happens once per trigger; looping it would make the fish pump in and out.
    EXPECT_EQ(puffer->GetState("active")->wrapMode, AnimationWrap::Once);
    EXPECT_GT(puffer->GetState("active")->length(), 0.5f);

    SceneObject& shell = Instantiate(T("iceShell"));
    auto* player = shell.GetComponent<AnimationPlayer>();
    ASSERT_NE(player, nullptr);
    // Measured before the clip plays, as the size to compare the grown shell with.
    const Bounds before = RendererBounds(shell);
    ASSERT_TRUE(player->Play());
    // Jumps straight to the last moment of the clip, and Sample writes that pose into the
    // transforms. No frames have to run, so the result does not depend on timing.
    player->GetState(player->defaultClip)->time = player->GetState(player->defaultClip)->length();
    player->Sample();
    const Bounds after = RendererBounds(shell);
    EXPECT_GT(after.size().x, before.size().x * 1.3f);
    EXPECT_GT(after.size().z, 3.2f);  // round the longest body
    DestroyImmediate(shell);
}

TEST_F(TemplatesTest, TheKrakenRisesFromHidingAndItsArmsGrabOnlyWhenSwitchedOn) {
    SceneObject& kraken = Instantiate(T("kraken"));
    auto* player = kraken.GetComponent<AnimationPlayer>();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->HasClip("birth") && player->HasClip("idle"));
    EXPECT_FLOAT_EQ(player->GetState("birth")->length(), 2.5f);
    EXPECT_EQ(player->GetState("idle")->wrapMode, AnimationWrap::Loop);
    Transform* model = kraken.transform().Find("Model");
    ASSERT_NE(model, nullptr);
    // Before any clip has played, the model is shrunk to less than a twentieth of its size: this
    // is the hidden state.
    EXPECT_LT(model->localScale().x, 0.05f);

    Transform* jaw = kraken.transform().Find("Model/Jaw");
    ASSERT_NE(jaw, nullptr);
    ASSERT_NE(jaw->sceneObject().GetComponent<SphereCollider>(), nullptr);
    EXPECT_TRUE(jaw->sceneObject().GetComponent<SphereCollider>()->isTrigger());
    int grabbers = 0;
    for (int k = 0; k < EnvironmentTemplates::krakenArms; ++k) {
        // Arms are looked up by path, Tentacle0 upwards, so renaming or regrouping these objects
        // breaks the lookup.
        Transform* arm = kraken.transform().Find("Model/Tentacle" + std::to_string(k));
        ASSERT_NE(arm, nullptr) << k;
        for (CapsuleCollider* c : arm->sceneObject().GetComponentsInChildren<CapsuleCollider>(true)) {
            EXPECT_TRUE(c->isTrigger());
            // The capsules start disabled, so touching an arm does nothing until game code enables
            // them.
            EXPECT_FALSE(c->enabled());
            ++grabbers;
        }
    }
    // An arm may carry several capsules along its length, so the arm count is a lower bound for
    // the total.
    EXPECT_GE(grabbers, EnvironmentTemplates::krakenArms);

    // Risen, it spreads its arms wide; played backward to its start it hides again.
    player->Play("birth");
    // 2.5 is the length of the birth clip checked above, so this samples its final pose, at full
    // scale.
    player->GetState("birth")->time = 2.5f;
    player->Sample();
    EXPECT_NEAR(model->localScale().x, 1.0f, 1e-4f);
    EXPECT_GT(RendererBounds(kraken).size().x, 5.0f);
    // Going back to time 0 has to restore the hidden scale, which lets the same clip serve for
    // retreating.
    player->GetState("birth")->time = 0.0f;
    player->Sample();
    EXPECT_LT(model->localScale().x, 0.05f);
    DestroyImmediate(kraken);
}

TEST_F(TemplatesTest, TheSeaCurrentScrollsItsArrowsAndPushesOnlyWhenSwitchedOn) {
    const SceneObject& current = T("seaCurrent");
    const auto* box = current.GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    // A disabled box exerts no push, so the current is harmless until it is switched on.
    EXPECT_FALSE(box->enabled());
    const auto* surface = current.GetComponentInChildren<MeshRenderer>(true);
    ASSERT_NE(surface, nullptr);
    const Material& m = *surface->sharedMaterial();
    ASSERT_NE(m.mainTexture(), nullptr);
    // Scrolling moves the texture offset past the picture's edge. Repeat wraps it round, where
    // clamping would smear the border pixels.
    EXPECT_EQ(m.mainTexture()->wrapMode(), TextureWrapMode::Repeat);
    EXPECT_TRUE(m.isTransparent());
    EXPECT_TRUE(m.HasColor(Material::baseColor));
}

TEST_F(TemplatesTest, TheBackgroundShowsAPictureEverySixteenUnits) {
    const auto* quad = T("background").GetComponent<MeshRenderer>();
    ASSERT_NE(quad, nullptr);
    // Width in units divided by the number of repeats gives the units per picture: a quad 160
    // units wide, for instance, would have to repeat its picture 10 times.
    const float divider = quad->transform().localScale().x / quad->sharedMaterial()->mainTextureScale().x;
    EXPECT_FLOAT_EQ(divider, 16.0f);
    // It faces the camera above.
    EXPECT_GT((quad->transform().rotation() * Vector3(0, 0, -1)).y, 0.99f);
}

TEST_F(TemplatesTest, EditorHandlesAndArrowsAreHitByThePointerRay) {
    const SceneObject& handle = T("boneModel");
    EXPECT_EQ(handle.layer(), 0);
    ASSERT_NE(handle.GetComponent<Collider>(), nullptr);
    // The handle is a solid collider on layer 0, and the arrows below are held to the same, so
    // that the pointer's ray can hit them.
    EXPECT_FALSE(handle.GetComponent<Collider>()->isTrigger());
    const SceneObject& holder = T("bodySizeArrowHolder");
    ASSERT_EQ(holder.transform().childCount(), 2);
    const Transform &head = holder.transform().GetChild(0), &tail = holder.transform().GetChild(1);
    // The arrows point away from each other along the body's axis: the head's towards +z, where
    // the body models have their head, and the tail's towards -z.
    EXPECT_GT((head.rotation() * Vector3::forward).z, 0.99f);
    EXPECT_LT((tail.rotation() * Vector3::forward).z, -0.99f);
    for (const Transform* arrow : {&head, &tail}) {
        ASSERT_NE(arrow->sceneObject().GetComponent<Collider>(), nullptr);
        EXPECT_FALSE(arrow->sceneObject().GetComponent<Collider>()->isTrigger());
        EXPECT_EQ(arrow->sceneObject().layer(), 0);
    }
    // The knob is found by name, so it must keep this name and stay a direct child of the
    // joystick.
    ASSERT_NE(T("joystick").transform().Find("Knob"), nullptr);
}

}  // namespace
}  // namespace content
