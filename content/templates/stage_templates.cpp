/*
 * Builds the template objects of the cell stage and the editor in code. Each public function makes
 * one child under the given parent, hangs volumes, sprites, meshes or an emitter on it, and
 * returns it for the caller to keep. Meshes are made by builders handed to ModelCache under a
 * string key, and materials and sprites come from shared libraries, so a change to one of those
 * reaches everything that uses it. The emitters go through one common set-up step and wait to be
 * started.
 */
#include "content/templates/stage_templates.h"

#include <cmath>

#include "content/models/mesh_builder.h"
#include "content/models/model_cache.h"
#include "content/style/materials.h"
#include "content/style/palette.h"
#include "content/templates/template_kit.h"
#include "content/textures/procedural.h"
#include "content/textures/texture_library.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/primitives.h"

namespace content::StageTemplates {

using namespace engine;
using namespace procedural;

namespace {

// A particle emitter on its own object, with the settings every effect shares.
ParticleEmitter& Emitter(SceneObject& object, std::shared_ptr<Material> material, std::uint32_t seed) {
    auto& e = object.AddComponent<ParticleEmitter>();
    e.SetSharedMaterial(std::move(material));
    // Nothing is shed until other code starts the emitter, so a fresh copy stays quiet.
    e.playOnAwake = false;
    e.randomSeed = seed;
    return e;
}

// An ellipsoid skin roughened by noise. u runs round the z axis and v from the pole at -z (v = 0)
// to the one at +z (v = 1); s is the radius of the ring at v and is 0 at both poles, so the skin
// closes there. The cache key must stay unique among the meshes.
std::shared_ptr<Mesh> MeatMesh() {
    return ModelCache::Get<Mesh>("meat", [] {
        MeshBuilder b;
        b.Surface(16, 10, [](float u, float v) {
            const float s = SinTurns(v * 0.5f);
            const Vector3 d(s * SinTurns(u), -s * CosTurns(u), -CosTurns(v * 0.5f));
            // A noise value of 0.5 leaves the ellipsoid as it is, 0 shrinks it to 0.85 and 1
            // swells it to 1.15.
            const float lump = 1.0f + 0.3f * (ValueNoise(u * 5.0f, v * 4.0f, 5, 0x3EA7u) - 0.5f);
            MeshBuilder::SurfacePoint p;
            p.position = Vector3::Scale(d, Vector3(0.24f, 0.15f, 0.2f)) * lump;
            // Noise up to 0.55 gives no fat and from 0.7 full fat, with a soft edge between. The
            // colour takes at most 0.6 of it, so the flesh still shows through.
            const float fat = SmoothStep(0.55f, 0.7f, ValueNoise(u * 7.0f + 3.0f, v * 5.0f, 7, 0xFA7u));
            p.color = Color::Lerp(Color::Lerp(Palette::fleshDark, Palette::meat, 0.35f + 0.4f * d.y), Palette::meatFat, fat * 0.6f);
            return p;
        });
        return b.Build("Meat");
    });
}

// A flat arrow lying on the water, pointing along +z.
std::shared_ptr<Mesh> ArrowMesh() {
    return ModelCache::Get<Mesh>("editorArrow", [] {
        MeshBuilder b;
        // The head is a triangle: 0.72 wide at z = 0.05 (v = 0), narrowing to a point at z = 0.47
        // (v = 1).
        b.Membrane(2, 6, [](float u, float v) {
            MeshBuilder::SurfacePoint p;
            p.position = Vector3((2.0f * u - 1.0f) * 0.36f * (1.0f - v), 0, 0.05f + 0.42f * v);
            p.color = Color::Lerp(Palette::arrow, Color::white, 0.3f * v);
            return p;
        }, Vector3(0, 1, 0), 0.07f);
        MeshBuilder::TubeShape shaft;
        // Runs from z = -0.42 to 0.08, so the front end reaches 0.03 into the head and leaves no
        // gap at the joint.
        shaft.path = [](float t) { return Vector3(0, 0, -0.42f + 0.5f * t); };
        // The root grows from 0 to 1 by t = 1/12, so the tail end closes to a point while the
        // front keeps its full thickness.
        shaft.radius = [](float t) { return Vector2(0.1f, 0.04f) * std::sqrt(Clamp01(t * 12.0f)); };
        shaft.color = [](float, float) { return Palette::arrow; };
        shaft.rings = 4;
        shaft.segments = 12;
        b.Tube(shaft);
        return b.Build("EditorArrow");
    });
}

}  // namespace

// Contacts use a plain sphere of 0.22, close to the model's longest half-width of 0.24, so the
// lumps have no effect on them. The look sits on a child, apart from the body and volume on the
// root.
SceneObject& Meat(Transform& parent) {
    SceneObject& meat = Kit::Child("Meat", parent);
    meat.tag = "Meat";
    Kit::DriftingBody(meat, 0.2f, 1.5f);
    Kit::Sphere(meat, 0.22f, {}, false);
    Kit::MeshChild("Model", meat.transform(), MeatMesh(), Materials::Tissue());
    return meat;
}

// With a rate of 0 and no looping, the burst of 14 clouds at time 0 is the whole effect. The
// clouds live up to 4.2 s, far longer than the 0.2 s duration, so the object has to stay that long
// for them to fade out.
SceneObject& Blood(Transform& parent) {
    SceneObject& blood = Kit::Child("BloodStain", parent);
    ParticleEmitter& e = Emitter(blood, Materials::CloudParticles(), 0xB100Du);
    e.looping = false;
    e.duration = 0.2f;
    e.rateOverTime = 0;
    e.bursts = {{0.0f, 14}};
    e.startLifetime = {2.6f, 4.2f};
    e.startSpeed = {0.15f, 0.6f};
    e.startSize = {0.35f, 0.8f};
    e.startColor = {Color(0.42f, 0.02f, 0.06f, 0.85f), Color(0.62f, 0.06f, 0.1f, 0.75f)};
    e.sizeOverLifetime = {{{0, 0.6f}, {0.5f, 1.6f}, {1, 2.3f}}};
    // Alpha starts at 0 and peaks at 8 % of the life, about 0.2 s for a cloud living 2.6 s, so the
    // clouds don't pop into view.
    e.alphaOverLifetime = {{{0, 0}, {0.08f, 1}, {0.6f, 0.55f}, {1, 0}}};
    e.shape = ParticleEmitter::Shape::Sphere;
    e.shapeRadius = 0.3f;
    e.drag = 1.2f;
    e.maxParticles = 64;
    return blood;
}

SceneObject& HealthBar(Transform& parent) {
    // It floats over the enemy's back, facing the camera above.
    SceneObject& bar = Kit::Child("HealthBar", parent, {0, 1.2f, 0}, {90, 0, 0});
    auto& back = bar.AddComponent<SpriteRenderer>();
    back.sprite = TextureLibrary::Get().bar;
    // 0.2 longer and 0.16 higher than the fill, so a dark border remains even at full health.
    back.size = {healthBarWidth + 0.2f, 0.42f};
    back.color = Color(0.04f, 0.08f, 0.12f, 0.75f);
    back.SetSharedMaterial(Materials::Sprite());
    SceneObject& fill = Kit::Child("Bar", bar.transform());
    auto& front = fill.AddComponent<SpriteRenderer>();
    front.sprite = TextureLibrary::Get().bar;
    front.size = {healthBarWidth, 0.26f};
    front.color = Palette::health;
    // The fill gets no offset from the back, so the sorting order is what puts it on top.
    front.sortingOrder = 1;
    front.SetSharedMaterial(Materials::Sprite());
    return bar;
}

// Only a volume, with nothing to draw. The last argument makes the sphere a trigger, where Meat
// and BoneModel pass false for a solid one.
SceneObject& Sensor(Transform& parent) {
    SceneObject& sensor = Kit::Child("Sensor", parent);
    sensor.SetLayer(Kit::bodyLayer);
    Kit::Sphere(sensor, sensorRadius, {}, true);
    return sensor;
}

SceneObject& ElectricEffect(Transform& parent) {
    SceneObject& spark = Kit::Child("ElectricEffect", parent);
    ParticleEmitter& e = Emitter(spark, Materials::SparkParticles(), 0xE1EC7u);
    e.duration = 1.0f;
    // 110 sparks a second living at most 0.42 s make about 46 alive at once, well under
    // maxParticles. Keep rate times longest life below that limit when tuning.
    e.rateOverTime = 110;
    e.startLifetime = {0.18f, 0.42f};
    e.startSpeed = {3.0f, 8.0f};
    e.startSize = {0.3f, 0.75f};
    e.startColor = {Color(Palette::electric.r, Palette::electric.g, Palette::electric.b, 1.0f), Color(0.9f, 1.0f, 1.0f, 1.0f)};
    e.sizeOverLifetime = ParticleEmitter::Curve::Linear(1.0f, 0.35f);
    e.alphaOverLifetime = {{{0, 1}, {0.6f, 0.8f}, {1, 0}}};
    e.shape = ParticleEmitter::Shape::Sphere;
    e.shapeRadius = 0.25f;
    e.drag = 3.0f;
    e.maxParticles = 200;
    return spark;
}

SceneObject& InkEffect(Transform& parent) {
    SceneObject& ink = Kit::Child("InkEffect", parent);
    ParticleEmitter& e = Emitter(ink, Materials::CloudParticles(), 0x1A4Cu);
    e.duration = 1.0f;
    e.rateOverTime = 24;
    e.startLifetime = {1.8f, 2.6f};
    e.startSpeed = {1.2f, 2.8f};
    e.startSize = {0.5f, 0.9f};
    e.startColor = {Color(0.04f, 0.02f, 0.08f, 1.0f), Color(0.14f, 0.08f, 0.24f, 1.0f)};
    e.sizeOverLifetime = {{{0, 0.6f}, {0.4f, 1.8f}, {1, 2.8f}}};
    e.alphaOverLifetime = {{{0, 0.95f}, {0.5f, 0.7f}, {1, 0}}};
    e.shape = ParticleEmitter::Shape::Cone;
    e.coneAngle = 28.0f;
    e.shapeRadius = 0.1f;
    e.drag = 1.4f;
    // In world space a cloud keeps its place once shed; in the emitter's own space the trail would
    // swing along with whatever carries it.
    e.simulationSpace = ParticleEmitter::SimulationSpace::World;
    e.maxParticles = 120;
    return ink;
}

// Works like InkEffect with more, smaller and faster clouds that die sooner: 30 a second for at
// most 1.9 s gives 57 alive, within the 120 allowed.
SceneObject& PoisonEffect(Transform& parent) {
    SceneObject& poison = Kit::Child("PoisonEffect", parent);
    ParticleEmitter& e = Emitter(poison, Materials::CloudParticles(), 0x905Eu);
    e.duration = 1.0f;
    e.rateOverTime = 30;
    e.startLifetime = {1.2f, 1.9f};
    e.startSpeed = {1.4f, 3.0f};
    e.startSize = {0.4f, 0.7f};
    e.startColor = {Color(0.42f, 0.82f, 0.12f, 0.9f), Color(0.7f, 1.0f, 0.3f, 0.85f)};
    e.sizeOverLifetime = {{{0, 0.7f}, {1, 2.0f}}};
    e.alphaOverLifetime = {{{0, 0.9f}, {0.45f, 0.65f}, {1, 0}}};
    e.shape = ParticleEmitter::Shape::Cone;
    e.coneAngle = 32.0f;
    e.shapeRadius = 0.1f;
    e.drag = 1.6f;
    e.simulationSpace = ParticleEmitter::SimulationSpace::World;
    e.maxParticles = 120;
    return poison;
}

SceneObject& Background(Transform& parent) {
    const std::shared_ptr<Material>& material = Materials::Background();
    // 64 / 16 gives 4 repeats along each side. The scale is set on the shared material itself, so
    // everything drawn with it gets the same tiling.
    material->SetMainTextureScale(Vector2::one * (backgroundSize / backgroundRepeat));
    return Kit::MeshChild("Background", parent, Primitives::Quad(), material, {}, {90, 0, 0}, {backgroundSize, backgroundSize, 1});
}

SceneObject& Joystick(Transform& parent) {
    SceneObject& joystick = Kit::Child("Joystick", parent);
    auto& base = joystick.AddComponent<SpriteRenderer>();
    base.sprite = TextureLibrary::Get().joystickBase;
    base.size = {2.2f, 2.2f};
    base.SetSharedMaterial(Materials::Sprite());
    // As a child, the knob can be moved off centre without touching the base, and still follows
    // the joystick as a whole.
    SceneObject& knob = Kit::Child("Knob", joystick.transform(), {0, 0, -0.01f});
    auto& k = knob.AddComponent<SpriteRenderer>();
    k.sprite = TextureLibrary::Get().joystickKnob;
    k.size = {1.0f, 1.0f};
    k.sortingOrder = 1;
    k.SetSharedMaterial(Materials::Sprite());
    return joystick;
}

// The sphere of 0.32 just encloses the ring, whose outer edge is at 0.28 + 0.035 = 0.315, so the
// ray need not hit the small knob in the middle. Keep the two in step when resizing.
SceneObject& BoneModel(Transform& parent) {
    SceneObject& handle = Kit::Child("BoneHandle", parent, {0, 0.55f, 0});
    Kit::Sphere(handle, 0.32f, {}, false);
    Kit::MeshChild("Ring", handle.transform(), ModelCache::Get<Mesh>("boneRing", [] {
        MeshBuilder b;
        MeshBuilder::TubeShape ring;
        // t = 0 and t = 1 give the same point, so the tube's ends meet and the ring closes.
        ring.path = [](float t) { return Vector3(0.28f * SinTurns(t), 0, 0.28f * CosTurns(t)); };
        ring.radius = [](float) { return Vector2(0.035f, 0.035f); };
        ring.color = [](float, float) { return Color(Palette::handle.r * 0.7f, Palette::handle.g * 0.7f, Palette::handle.b * 0.7f); };
        ring.rings = 32;
        ring.segments = 8;
        b.Tube(ring);
        return b.Build("BoneRing");
    }), Materials::GlowMesh());
    Kit::MeshChild("Knob", handle.transform(), ModelCache::Get<Mesh>("boneKnob", [] {
        MeshBuilder b;
        // The share of white falls from 0.8 at the top to 0 at the bottom, which shades the knob
        // as if lit from above.
        b.Ellipsoid({}, Vector3::one * 0.11f, [](Vector3 n) { return Color::Lerp(Palette::handle, Color::white, 0.4f + 0.4f * n.y); }, 10, 16);
        return b.Build("BoneKnob");
    }), Materials::Tissue());
    return handle;
}

SceneObject& BodySizeArrowHolder(Transform& parent) {
    SceneObject& holder = Kit::Child("BodySizeArrows", parent);
    for (int i = 0; i < 2; ++i) {
        // ArrowMesh points along +z, so one mesh serves both ends: half a turn about y points the
        // tail arrow, with its box and glow, the other way. The head must be made first to be
        // child 0.
        SceneObject& arrow = Kit::Child(i == 0 ? "HeadArrow" : "TailArrow", holder.transform(), {}, {0, i == 0 ? 0.0f : 180.0f, 0});
        Kit::Box(arrow, {0.9f, 0.5f, 1.0f}, {0, 0.3f, 0}, false);
        Kit::MeshChild("Arrow", arrow.transform(), ArrowMesh(), Materials::Tissue(), {0, 0.3f, 0});
        // Lies 0.05 below the arrow, so the glow shows round it and not over it.
        Kit::FlatSprite("Glow", arrow.transform(), TextureLibrary::Get().glow, {1.6f, 1.6f}, Color(1.0f, 0.85f, 0.4f, 0.35f), Materials::SpriteGlow(),
                        {0, 0.25f, 0});
    }
    return holder;
}

}  // namespace content::StageTemplates
