/*
 * Builds the objects that share the water with the creature, from bubbles and weeds to the kraken
 * and the power-ups. Each builder makes a root under `parent`, adds physics shapes where the
 * object needs them, hangs generated meshes below and, where something moves, fits a player with
 * sampled clips. Meshes and clips go through the model cache under string keys, so whatever a
 * generator depends on must be fixed by its key. Clip tracks find their targets by path from the
 * object that holds the player, so renaming or moving a child means changing its tracks too.
 * Angles given to SinTurns and CosTurns are in whole turns, those in rotations in degrees.
 */
#include "content/templates/environment_templates.h"

#include <cmath>
#include <string>

#include "content/models/clip_builder.h"
#include "content/models/mesh_builder.h"
#include "content/models/model_cache.h"
#include "content/models/skinned_chain.h"
#include "content/style/materials.h"
#include "content/style/palette.h"
#include "content/templates/template_kit.h"
#include "content/textures/procedural.h"
#include "content/textures/texture_library.h"

namespace content::EnvironmentTemplates {

using namespace engine;
using namespace procedural;

namespace {

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
// Scales the colour and keeps alpha. On the additive glow material a darker colour means a weaker
// glow.
Color Dim(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

template <class Make>
std::shared_ptr<Mesh> Cached(const std::string& key, Make&& make) {
    // The prefix keeps these keys apart from those of other templates, such as "body/" meshes. A
    // key must stand for every value its generator captures, or two different shapes would share
    // one entry.
    return ModelCache::Get<Mesh>("environment/" + key, make);
}
template <class Make>
std::shared_ptr<AnimationClip> CachedClip(const std::string& key, Make&& make) {
    // Clips follow the same rule: tracks collected by a builder have to come out the same on every
    // build under that key, which is why the random-looking variation is hashed from fixed
    // indices.
    return ModelCache::Get<AnimationClip>("environment/" + key, make);
}

// A glassy sphere, clear where it faces the camera above and misty round its rim.
void GlassBall(MeshBuilder& b, Vector3 center, float radius, Color tint, float face, float rim) {
    b.Ellipsoid(center, Vector3::one * radius, [=](Vector3 n) {
        // Zero where the normal points straight up or down, one at the equator. Squaring it below
        // keeps the clear window wide: for the bubble, with face 0.06 and rim 0.6, a normal with y
        // = 0.5 gives 0.06 + 0.54 * 0.25 = 0.195.
        const float edge = 1.0f - std::fabs(n.y);
        return WithAlpha(Color::Lerp(tint, Color::white, 0.3f * edge), face + (rim - face) * edge * edge);
    }, 14, 22);
}

// A crystal: a six-sided prism pointed at both ends, from `base` towards `tip`.
void Crystal(MeshBuilder& b, Vector3 base, Vector3 tip, float radius) {
    MeshBuilder::TubeShape s;
    s.path = [=](float t) { return Vector3::LerpUnclamped(base, tip, t); };
    s.radius = [=](float t) {
        // Opens from a point over the first 15 percent, holds full width up to 0.7 and closes to a
        // point at the end; at t = 0.85 it is half the radius.
        const float r = radius * (t < 0.15f ? t / 0.15f : (t > 0.7f ? (1.0f - t) / 0.3f : 1.0f));
        return Vector2(r, r);
    };
    s.color = [](float t, float) { return Color::Lerp(Palette::iceDeep, Palette::ice, 0.3f + 0.7f * t); };
    s.rings = 5;
    s.segments = 6;
    const Vector3 axis = tip - base;
    // The tube's up vector must not run along its axis, or the cross-section would have no defined
    // orientation. A shard rising by 0.62 with length about 0.622 passes the 0.9 test and takes x
    // instead of y.
    s.up = std::fabs(axis.y) > 0.9f * std::sqrt(Vector3::Dot(axis, axis)) ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    b.Tube(s);
}

// A small eye: white ball, dark pupil, looking out along `look`.
void LittleEye(MeshBuilder& b, Vector3 center, float radius, Vector3 look, Color irisColor) {
    b.Ellipsoid(center, Vector3::one * radius, Palette::eyeWhite, 8, 12);
    // Normalised here, so callers may pass a direction of any length except zero.
    const Vector3 dir = look / std::sqrt(Vector3::Dot(look, look));
    // The offsets nest the parts so that each shows through the one before: the iris reaches 0.72
    // + 0.5 = 1.22 radii from the centre, the pupil 0.98 + 0.26 = 1.24.
    b.Ellipsoid(center + dir * (radius * 0.72f), Vector3::one * (radius * 0.5f), irisColor, 6, 10);
    b.Ellipsoid(center + dir * (radius * 0.98f), Vector3::one * (radius * 0.26f), Palette::pupil, 5, 8);
}

}  // namespace

SceneObject& Bubble(Transform& parent) {
    SceneObject& bubble = Kit::Child("Bubble", parent);
    Kit::DriftingBody(bubble, 0.05f, 0.0f);
    Kit::Sphere(bubble, 0.45f, {}, false);
    SceneObject& model = Kit::MeshChild("Model", bubble.transform(), Cached("bubble", [] {
        MeshBuilder b;
        GlassBall(b, {}, 0.45f, Palette::bubble, 0.06f, 0.6f);
        return b.Build("Bubble");
    }), Materials::Glass());
    // Two additive highlights, centred about 0.40 from the middle and so just inside the 0.45
    // glass, on the upper side that faces the camera. As a child of the model, the shine follows
    // the wobble.
    Kit::MeshChild("Shine", model.transform(), Cached("bubbleShine", [] {
        MeshBuilder b;
        b.Ellipsoid({-0.16f, 0.34f, 0.14f}, {0.09f, 0.03f, 0.06f}, Color(0.7f, 0.75f, 0.75f), 6, 10, Quaternion::Euler(0, -40, 0));
        b.Ellipsoid({0.14f, 0.36f, -0.12f}, {0.035f, 0.015f, 0.03f}, Color(0.4f, 0.45f, 0.45f), 4, 8);
        return b.Build("BubbleShine");
    }), Materials::GlowMesh());
    Kit::Player(model, {CachedClip("bubbleIdle", [] {
        // The empty path keys the object holding the player, here the model, so the root and its
        // sphere keep their size. One axis widens as the other narrows: a quarter through the loop
        // the scale is (1.05, 1, 0.95).
        return SampledClip("idle", AnimationWrap::Loop, 1.8f, 16, {{"", {}, {}, [](float p) {
            const float s = 0.05f * SinTurns(p);
            return Vector3(1 + s, 1, 1 - s);
        }}});
    })}, "idle", true);
    return bubble;
}

SceneObject& Ice(Transform& parent) {
    SceneObject& ice = Kit::Child("Ice", parent);
    Kit::DriftingBody(ice, 1.0f, 0.0f);
    Kit::Sphere(ice, 0.5f, {}, false);
    SceneObject& model = Kit::MeshChild("Model", ice.transform(), Cached("iceShard", [] {
        MeshBuilder b;
        // Pairs of base and tip. The bases crowd round the centre so that the crystals grow into
        // one another, while the tips spread out to different sides and heights.
        const Vector3 shards[6][2] = {{{-0.1f, 0, 0.05f}, {0.25f, 0.2f, 0.7f}},  {{0.05f, 0, 0}, {0.7f, 0.15f, -0.15f}},
                                      {{0, 0, 0}, {-0.55f, 0.25f, -0.45f}},       {{0, -0.05f, 0}, {-0.45f, 0.1f, 0.4f}},
                                      {{0.1f, 0, 0}, {0.25f, 0.45f, -0.5f}},      {{0, 0, 0}, {0.02f, 0.62f, 0.05f}}};
        const float radii[6] = {0.16f, 0.12f, 0.13f, 0.1f, 0.11f, 0.12f};
        for (int k = 0; k < 6; ++k) Crystal(b, shards[k][0], shards[k][1], radii[k]);
        return b.Build("IceShard");
    }), Materials::Glass());
    Kit::MeshChild("Glow", model.transform(), Cached("iceGlow", [] {
        MeshBuilder b;
        b.Ellipsoid({}, {0.22f, 0.2f, 0.22f}, Dim(Palette::iceDeep, 0.35f), 8, 12);
        return b.Build("IceGlow");
    }), Materials::GlowMesh());
    Kit::Player(model, {CachedClip("iceIdle", [] {
        // One full turn per loop: 360 degrees is the same heading as 0, so the end joins the start
        // without a jump.
        return SampledClip("idle", AnimationWrap::Loop, 9.0f, 16, {{"", {}, [](float p) { return Vector3(0, 360.0f * p, 0); }, {}}});
    })}, "idle", true);
    return ice;
}

// Lays a glass shell and a ring of crystals round the origin, all of them small at first, and lets
// "freeze" grow them to full size. The clip clamps at its end, so the grown shell stays as it is
// until something else changes it.
SceneObject& IceShell(Transform& parent) {
    SceneObject& shell = Kit::Child("IceShell", parent);
    SceneObject& glass = Kit::MeshChild("Shell", shell.transform(), Cached("iceShell", [] {
        MeshBuilder b;
        b.Ellipsoid({}, {1.25f, 0.6f, 1.75f}, [](Vector3 n) {
            const float edge = 1.0f - std::fabs(n.y);
            return WithAlpha(Color::Lerp(Palette::ice, Color::white, 0.3f * edge), 0.16f + 0.34f * edge * edge);
        }, 16, 24);
        return b.Build("IceShellGlass");
    }), Materials::Glass());
    // The same scale the shell's track has at p = 0, so nothing jumps when the clip takes over.
    // The crystals' 0.01 matches their tracks in the same way.
    glass.transform().SetLocalScale(Vector3::one * 0.6f);
    constexpr int crystals = 14;
    std::vector<SampledTrack> tracks{{"Shell", {}, {}, [](float p) { return Vector3::one * (0.6f + 0.4f * Ease(p, 0, 0.6f)); }}};
    for (int k = 0; k < crystals; ++k) {
        // In turns. The wobble of at most 0.03 either way makes the spacing uneven, yet
        // neighbours, 1/14 or about 0.071 apart, cannot change places.
        const float a = static_cast<float>(k) / crystals + 0.03f * SinTurns(static_cast<float>(k) * 0.37f);
        // An ellipse inside the glass, whose half-axes are 1.25 and 1.75, so the crystals are
        // rooted within the shell and break out through it.
        const Vector3 at(1.05f * SinTurns(a), 0.1f, 1.5f * CosTurns(a));
        const float length = 0.45f + 0.3f * Hash01(k, 1, 0x1CEu);
        const std::string name = "Crystal" + std::to_string(k);
        // Crystals start as seeds; "freeze" grows them.
        Kit::MeshChild(name, shell.transform(), Cached("iceCrystal" + std::to_string(k % 3), [k] {
            // Depends on k only through k % 3, the number that ends the key, so crystals sharing
            // an entry really have the same shape.
            MeshBuilder b;
            Crystal(b, {0, 0, -0.1f}, {0, 0.15f + 0.1f * static_cast<float>(k % 3), 0.55f}, 0.1f + 0.02f * static_cast<float>(k % 3));
            return b.Build("IceShellCrystal");
        }), Materials::Glass(), at, {0, a * 360.0f, 0}, Vector3::one * 0.01f);
        // Staggers the growth around the ring. The last crystal starts at 13/28, about 0.46, and
        // is done by 0.96, so all of them are full grown before the clip ends.
        const float start = static_cast<float>(k) / (crystals * 2.0f);
        // The mesh's tip lies at z = 0.55, so this factor gives a crystal that reaches `length`
        // from its root: 0.45 gives about 0.82, 0.75 about 1.36.
        const float full = length / 0.55f;
        tracks.push_back({name, {}, {}, [=](float p) { return Vector3::one * (0.01f + (full - 0.01f) * Ease(p, start, start + 0.5f)); }});
    }
    auto freeze = CachedClip("iceShellFreeze", [&] { return SampledClip("freeze", AnimationWrap::ClampForever, 0.45f, 12, tracks); });
    Kit::Player(shell, {freeze}, "freeze");
    return shell;
}

// The body and its spines swell while the root and its sphere keep their size. The player sits on
// the root, hence the "Model/" in the track paths, and the spines hang under the body so that they
// inherit its scale and add their own on top.
SceneObject& Puffer(Transform& parent) {
    SceneObject& puffer = Kit::Child("Puffer", parent);
    Kit::DriftingBody(puffer, 2.0f, 0.0f);
    Kit::Sphere(puffer, 0.62f, {}, false);
    SceneObject& model = Kit::Child("Model", puffer.transform());
    // Used by both the skin and the spines, which keeps the spines planted on the surface when the
    // proportions change.
    const Vector3 radii(0.55f, 0.46f, 0.66f);
    SceneObject& body = Kit::MeshChild("Body", model.transform(), Cached("pufferBody", [radii] {
        MeshBuilder b;
        b.Ellipsoid({}, radii, [](Vector3 n) {
            // The offset of 7 keeps the cell coordinates positive: normals from -1 to 1 map to 4
            // to 10.
            const CellDistance spots = Worley(n.x * 3.0f + 7.0f, n.z * 3.0f + 7.0f, 0, 0x9FFu);
            // The first step has its edges reversed, so it is 1 close to a cell point and 0 beyond
            // 0.32. The second fades the spots out towards the belly.
            const float spot = SmoothStep(0.32f, 0.22f, spots.f1) * SmoothStep(-0.1f, 0.3f, n.y);
            const Color top = Color::Lerp(Palette::pufferSand, Palette::pufferBrown, spot * 0.85f);
            return Color::Lerp(Palette::pufferBelly, top, SmoothStep(-0.45f, 0.05f, n.y));
        }, 16, 24);
        // Eyes at the front, looking out to the sides.
        LittleEye(b, {0.3f, 0.2f, 0.44f}, 0.12f, {0.7f, 0.3f, 0.6f}, Color(0.15f, 0.5f, 0.35f));
        LittleEye(b, {-0.3f, 0.2f, 0.44f}, 0.12f, {-0.7f, 0.3f, 0.6f}, Color(0.15f, 0.5f, 0.35f));
        // A small beak of a mouth.
        b.Ellipsoid({0, 0.0f, 0.66f}, {0.09f, 0.05f, 0.05f}, Color(0.85f, 0.65f, 0.45f), 6, 10);
        return b.Build("PufferBody");
    }), Materials::Tissue());
    // Spines lie flat in the skin until the puffer swells and they stand out.
    Kit::MeshChild("Spines", body.transform(), Cached("pufferSpines", [radii] {
        MeshBuilder b;
        constexpr int count = 34;
        for (int k = 0; k < count; ++k) {
            // Spread evenly over the sphere (golden angle), skipping the face.
            const float y = 1.0f - 2.0f * (static_cast<float>(k) + 0.5f) / count;
            // y runs from about 0.97 down to -0.97 and never reaches a pole, so the root stays
            // real and no spine falls on the axis.
            const float r = std::sqrt(1.0f - y * y);
            const float a = static_cast<float>(k) * 0.381966f;
            const Vector3 n(r * SinTurns(a), y, r * CosTurns(a));
            if (n.z > 0.75f) continue;
            const Vector3 surface = Vector3::Scale(n, radii);
            // Rooted below the skin at 0.86 of its radius. With the resting scale of 0.9 the tips
            // stand at 1.08 radii; at the full swell of 1.18 they reach about 1.42, before the
            // body's own growth.
            b.Cone(surface * 0.86f, surface * 1.2f, 0.035f, Palette::pufferBrown, Palette::ivory, 5);
        }
        return b.Build("PufferSpines");
    }), Materials::Tissue(), {}, {}, Vector3::one * 0.9f);
    // Fans out from 30 percent of its width at the root to all of it at the far edge, with a
    // slight arch across. The key carries no dimensions, so both side fins, which share one, must
    // ask for the same length and width.
    auto finMesh = [](const std::string& key, float length, float width) {
        return Cached(key, [=] {
            MeshBuilder b;
            b.Membrane(6, 4, [=](float u, float v) {
                MeshBuilder::SurfacePoint p;
                const float across = 2.0f * u - 1.0f;
                p.position = Vector3(across * width * (0.3f + 0.7f * v), 0.02f * (1.0f - across * across), length * v);
                p.color = WithAlpha(Color::Lerp(Palette::pufferSand, Palette::pufferBrown, 0.25f + 0.5f * v), 0.8f);
                return p;
            }, Vector3(0, 1, 0), 0.02f);
            return b.Build("PufferFin");
        });
    };
    Kit::MeshChild("Tail", model.transform(), finMesh("pufferTail", 0.42f, 0.28f), Materials::Glass(), {0, 0.02f, -0.6f}, {0, 180, 0});
    Kit::MeshChild("FinL", model.transform(), finMesh("pufferFin", 0.26f, 0.12f), Materials::Glass(), {-0.5f, 0, 0.1f}, {0, -110, 0});
    Kit::MeshChild("FinR", model.transform(), finMesh("pufferFin", 0.26f, 0.12f), Materials::Glass(), {0.5f, 0, 0.1f}, {0, 110, 0});
    // Tracks give the whole local rotation, so they repeat the resting angles of 180 and 110
    // degrees set on the children. The right fin's half-turn shift makes it turn the same way as
    // the left, so one strokes forward while the other goes back.
    auto idle = CachedClip("pufferIdle", [] {
        return SampledClip("idle", AnimationWrap::Loop, 2.4f, 16,
                           {{"Model/Body", {}, {}, [](float p) { return Vector3::one * (1.0f + 0.03f * SinTurns(p)); }},
                            {"Model/Tail", {}, [](float p) { return Vector3(0, 180.0f + 14.0f * SinTurns(p), 0); }, {}},
                            {"Model/FinL", {}, [](float p) { return Vector3(0, -110.0f + 18.0f * SinTurns(p * 2.0f), 0); }, {}},
                            {"Model/FinR", {}, [](float p) { return Vector3(0, 110.0f - 18.0f * SinTurns(p * 2.0f + 0.5f), 0); }, {}}});
    });
    auto active = CachedClip("pufferActive", [] {
        // The difference of two eases is a plateau: the body swells to 1.55 in about 0.19 s, holds
        // until 0.88 s and is back at 1 when the clip ends. The spines must also return to 0.9
        // here, because the idle clip has no track for them.
        return SampledClip("active", AnimationWrap::Once, 1.6f, 24,
                           {{"Model/Body", {}, {}, [](float p) { return Vector3::one * (1.0f + 0.55f * (Ease(p, 0, 0.12f) - Ease(p, 0.55f, 1.0f))); }},
                            {"Model/Body/Spines", {}, {}, [](float p) { return Vector3::one * (0.9f + 0.28f * (Ease(p, 0.02f, 0.14f) - Ease(p, 0.5f, 0.95f))); }},
                            {"Model/Tail", {}, [](float p) { return Vector3(0, 180.0f + 30.0f * SinTurns(p * 6.0f) * (1.0f - p), 0); }, {}}});
    });
    Kit::Player(puffer, {idle, active}, "idle", true);
    return puffer;
}

namespace {

// Each frond is a skinned chain on a pivot of its own. The pivot holds position and heading, so
// the sway tracks need only turn the bones below it.
void Kelp(SceneObject& model) {
    constexpr int fronds = 5, bones = 5;
    Kit::MeshChild("Holdfast", model.transform(), Cached("kelpHoldfast", [] {
        MeshBuilder b;
        b.Ellipsoid({0, -0.05f, 0}, {0.28f, 0.16f, 0.28f}, [](Vector3 n) { return Color::Lerp(Palette::kelpDark, Palette::kelpGold, 0.3f + 0.3f * n.y); }, 8, 14);
        for (int k = 0; k < fronds; ++k) {
            const float a = static_cast<float>(k) / fronds + 0.05f;
            b.Ellipsoid({0.32f * SinTurns(a), 0.08f, 0.32f * CosTurns(a)}, {0.09f, 0.08f, 0.12f}, Palette::kelpGold, 6, 10,
                        Quaternion::Euler(0, a * 360.0f, 0));
        }
        return b.Build("KelpHoldfast");
    }), Materials::Tissue());
    std::vector<SampledTrack> tracks;
    for (int k = 0; k < fronds; ++k) {
        const float length = 1.5f + 0.5f * Hash01(k, 3, 0x4E1Fu);
        // The same spacing and 0.05 offset as the holdfast's knobs, with up to 0.02 of a turn
        // either way, so each frond springs from near its knob.
        const float a = static_cast<float>(k) / fronds + 0.05f + 0.04f * (Hash01(k, 5, 0x4E1Fu) - 0.5f);
        // Every frond sits 0.03 above the one before, which keeps crossing blades out of one
        // plane.
        SceneObject& pivot = Kit::Child("Frond" + std::to_string(k), model.transform(), {0.3f * SinTurns(a), 0.06f + 0.03f * k, 0.3f * CosTurns(a)},
                                        {-4, a * 360.0f, 0});
        auto mesh = Cached("kelpFrond" + std::to_string(k), [length] {
            MeshBuilder b;
            MeshBuilder::TubeShape s;
            s.path = [=](float t) { return Vector3(0.05f * SinTurns(t * 1.5f), 0, length * t); };
            s.radius = [](float t) {
                // Opens over the first fifth and then tapers, with a ripple along the edge.
                // Leaving the ripple out, the half-width is 0.01 at the root, about 0.152 at t =
                // 0.2 and 0.082 at the tip.
                const float w = (0.16f * std::sqrt(Clamp01(t * 5.0f)) * (1.0f - 0.55f * t) + 0.01f) * (1.0f + 0.15f * SinTurns(t * 9.0f));
                return Vector2(w, 0.018f);
            };
            s.color = [](float t, float around) {
                const float midrib = SmoothStep(0.2f, 0.0f, std::fabs(SinTurns(around)));
                return Color::Lerp(Color::Lerp(Palette::kelp, Palette::kelpGold, SmoothStep(0.4f, 1.0f, t)), Palette::kelpDark, 0.3f * midrib);
            };
            s.rings = 28;
            s.segments = 8;
            b.Tube(s);
            auto m = b.Build("KelpFrond");
            // The weights are laid out for this number of bones over this length, so the chain
            // built below must be given the same two values.
            BindChain(*m, bones, length);
            return m;
        });
        const SkinnedChain chain = BuildSkinnedChain(pivot.transform(), "Skin", "F", bones, length, mesh, Materials::Tissue(), pivot.name);
        const float phase = Hash01(k, 7, 0x4E1Fu);
        for (std::size_t b = 0; b < chain.paths.size(); ++b)
            tracks.push_back({chain.paths[b], {}, [=](float p) {
                                  // Bends add up along the chain: the tilts of 0, 2, 2, 2 and 2
                                  // degrees sum to 8 at the last bone, against the pivot's -4. The
                                  // lag of 0.12 turns per bone sends the sway as a wave from root
                                  // to tip.
                                  return Vector3(b == 0 ? 0.0f : 2.0f, 6.0f * SinTurns(p + phase - 0.12f * static_cast<float>(b)), 0);
                              }, {}});
    }
    Kit::Player(model, {CachedClip("kelpIdle", [&] { return SampledClip("idle", AnimationWrap::Loop, 4.0f, 16, tracks); })}, "idle", true);
}

void SeaLettuce(SceneObject& model) {
    constexpr int leaves = 7;
    std::vector<SampledTrack> tracks;
    for (int k = 0; k < leaves; ++k) {
        const float a = static_cast<float>(k) / leaves + 0.07f * Hash01(k, 1, 0x1E7u);
        const float length = 0.75f + 0.35f * Hash01(k, 2, 0x1E7u);
        const std::string name = "Leaf" + std::to_string(k);
        Kit::MeshChild(name, model.transform(), Cached("lettuceLeaf" + std::to_string(k), [=] {
            MeshBuilder b;
            b.Membrane(12, 8, [=](float u, float v) {
                const float across = 2.0f * u - 1.0f;
                // Zero at both ends and close to its widest near the middle. The clamp is needed
                // because the sine of half a turn can round to just below zero, and its square
                // root would not be a number.
                const float width = 0.42f * std::sqrt(Clamp01(SinTurns(v * 0.5f))) * (1.0f - 0.25f * v);
                // Grows with v, so the leaf is flat at its base and ruffled at its edge. It
                // depends on k, which is one reason each leaf has its own cache key.
                const float ruffle = 0.06f * v * SinTurns(across * 2.5f + v * 2.0f + static_cast<float>(k));
                MeshBuilder::SurfacePoint p;
                p.position = Vector3(across * width, 0.12f * v + ruffle, length * v);
                // A midrib along the centre plus slanting side veins at half strength. Where they
                // cross the sum can reach 1.5, hence the clamp in the colour.
                const float vein = SmoothStep(0.12f, 0.0f, std::fabs(across)) + 0.5f * SmoothStep(0.06f, 0.0f, std::fabs(Fract(across * 3.0f + v * 1.5f) - 0.5f));
                p.color = WithAlpha(Color::Lerp(Color::Lerp(Color(0.3f, 0.75f, 0.35f), Color(0.6f, 0.95f, 0.45f), v), Color(0.8f, 1.0f, 0.7f), 0.35f * Clamp01(vein)), 0.82f);
                return p;
            }, Vector3(0, 1, 0), 0.015f);
            return b.Build("LettuceLeaf");
        }), Materials::Glass(), {0, 0.02f * k, 0}, {-6, a * 360.0f, 0});
        const float phase = Hash01(k, 3, 0x1E7u);
        // Sways about the leaf's resting pitch and heading, which the track has to repeat since it
        // replaces the whole rotation. The different phases keep the leaves from moving as one.
        tracks.push_back({name, {}, [=](float p) { return Vector3(-6.0f + 4.0f * SinTurns(p + phase), a * 360.0f + 5.0f * SinTurns(p + phase + 0.3f), 0); }, {}});
    }
    Kit::MeshChild("Base", model.transform(), Cached("lettuceBase", [] {
        MeshBuilder b;
        b.Ellipsoid({0, 0, 0}, {0.18f, 0.1f, 0.18f}, Color(0.25f, 0.55f, 0.25f), 6, 10);
        return b.Build("LettuceBase");
    }), Materials::Tissue());
    Kit::Player(model, {CachedClip("lettuceIdle", [&] { return SampledClip("idle", AnimationWrap::Loop, 3.6f, 16, tracks); })}, "idle", true);
}

// Branches split in two, three times over, spreading over the water like a fan.
void FanBranch(MeshBuilder& b, Vector3 from, float heading, float length, float radius, int depth, int seed) {
    const Vector3 to = from + Vector3(length * SinTurns(heading), 0.04f * length, length * CosTurns(heading));
    MeshBuilder::TubeShape s;
    s.path = [=](float t) { return Vector3::LerpUnclamped(from, to, t); };
    s.radius = [=](float t) { return Vector2(radius, radius) * (1.0f - 0.3f * t); };
    // Runs once from trunk to tips for a fan started at depth 3: the trunk covers 0 to 0.25, its
    // children 0.25 to 0.5 and so on, so colours meet at the forks.
    s.color = [=](float t, float) { return Color::Lerp(Palette::redAlga, Color(1.0f, 0.55f, 0.6f), Clamp01((3 - depth + t) / 4.0f)); };
    s.rings = 3;
    s.segments = 6;
    b.Tube(s);
    // The last level still draws its own branch and only then stops with a bud. Starting from
    // depth 3 gives 1 + 2 + 4 + 8 = 15 branches and 8 buds.
    if (depth == 0) {
        b.Ellipsoid(to, Vector3::one * radius * 2.2f, Color(1.0f, 0.7f, 0.72f), 5, 8);
        return;
    }
    const float spread = 0.05f + 0.03f * Hash01(seed, depth, 0xFA4u);
    // Children are numbered 2s + 1 and 2s + 2, so no two branches of a fan share a seed and the
    // forks open by different angles. The start radius of 0.72 nearly matches the 0.7 to which the
    // parent has narrowed.
    FanBranch(b, to, heading - spread, length * 0.72f, radius * 0.72f, depth - 1, seed * 2 + 1);
    FanBranch(b, to, heading + spread, length * 0.72f, radius * 0.72f, depth - 1, seed * 2 + 2);
}

void RedFan(SceneObject& model) {
    constexpr int fans = 4;
    std::vector<SampledTrack> tracks;
    for (int k = 0; k < fans; ++k) {
        const float heading = static_cast<float>(k) / fans + 0.1f;
        const std::string name = "Fan" + std::to_string(k);
        Kit::MeshChild(name, model.transform(), Cached("redFan" + std::to_string(k), [=] {
            MeshBuilder b;
            // Grown along +z with heading 0. The child's rotation turns the fan to its place,
            // which lets the sway track swing it about the root.
            FanBranch(b, {0, 0, 0}, 0.0f, 0.42f + 0.06f * static_cast<float>(k % 2), 0.045f, 3, k + 1);
            return b.Build("RedFan");
        }), Materials::Tissue(), {0, 0.03f * k, 0}, {-3, heading * 360.0f, 0});
        tracks.push_back({name, {}, [=](float p) { return Vector3(-3.0f, heading * 360.0f + 4.0f * SinTurns(p + 0.27f * static_cast<float>(k)), 0); }, {}});
    }
    Kit::MeshChild("Base", model.transform(), Cached("redFanBase", [] {
        MeshBuilder b;
        b.Ellipsoid({0, 0, 0}, {0.14f, 0.09f, 0.14f}, Color(0.5f, 0.15f, 0.22f), 6, 10);
        return b.Build("RedFanBase");
    }), Materials::Tissue());
    Kit::Player(model, {CachedClip("redFanIdle", [&] { return SampledClip("idle", AnimationWrap::Loop, 4.4f, 16, tracks); })}, "idle", true);
}

}  // namespace

SceneObject& SeaWeed(int kind, Transform& parent) {
    static constexpr float radii[seaWeedCount] = {1.5f, 1.0f, 1.2f};
    // Negative kinds become 0 and large ones wrap round, so the radius lookup stays in range; with
    // three kinds, 5 becomes 2. The object's name uses the wrapped number.
    const int k = kind < 0 ? 0 : kind % seaWeedCount;
    SceneObject& weed = Kit::Child("SeaWeed" + std::to_string(k), parent);
    Kit::KinematicBody(weed);
    Kit::Sphere(weed, radii[k], {}, true);
    SceneObject& model = Kit::Child("Model", weed.transform());
    if (k == 0) Kelp(model);
    if (k == 1) SeaLettuce(model);
    if (k == 2) RedFan(model);
    return weed;
}

// Starts hidden, with only the lair and the glints at full size, and comes up when "birth" plays.
// The resting pose, the birth tracks and the idle tracks have to agree where they meet, or the
// kraken would jump between them. Arms are chains sharing one cached mesh and differ only in
// heading, curl direction and timing.
SceneObject& Kraken(Transform& parent) {
    constexpr int bones = 6;
    constexpr float armLength = 3.4f;
    SceneObject& kraken = Kit::Child("Kraken", parent);
    Kit::KinematicBody(kraken);
    // The lair: a dark stain on the floor that shows where it hides.
    Kit::FlatSprite("Lair", kraken.transform(), TextureLibrary::Get().glow, {5.5f, 5.5f}, Color(0.06f, 0.0f, 0.08f, 0.75f), Materials::Sprite(),
                    {0, -0.4f, 0});
    // Two eyes glint in the dark of the lair; once it rises its mantle covers them.
    Kit::MeshChild("Glints", kraken.transform(), Cached("krakenGlints", [] {
        MeshBuilder b;
        for (float side : {-1.0f, 1.0f}) b.Ellipsoid({side * 0.42f, -0.2f, 0.3f}, {0.09f, 0.03f, 0.05f}, Color(0.5f, 0.42f, 0.1f), 5, 8);
        return b.Build("KrakenGlints");
    }), Materials::GlowMesh());
    // Hidden: shrunk into the floor until "birth" raises it.
    SceneObject& model = Kit::Child("Model", kraken.transform(), {0, -1.5f, 0}, {}, Vector3::one * 0.02f);
    Kit::MeshChild("Mantle", model.transform(), Cached("krakenMantle", [] {
        MeshBuilder b;
        b.Ellipsoid({0, 0.25f, -0.35f}, {1.0f, 0.6f, 1.3f}, [](Vector3 n) {
            const CellDistance c = Worley(n.x * 4.0f + 9.0f, n.z * 4.0f + 9.0f, 0, 0x4A4Eu);
            const float spot = SmoothStep(0.3f, 0.18f, c.f1);
            return Color::Lerp(Color::Lerp(Palette::krakenDark, Palette::kraken, SmoothStep(-0.5f, 0.6f, n.y)), Color(0.7f, 0.35f, 0.6f), spot * 0.5f);
        }, 16, 26);
        // Big slit-eyed eyes on the mantle's front, looking up.
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 at(side * 0.5f, 0.62f, 0.42f);
            b.Ellipsoid(at, {0.2f, 0.14f, 0.2f}, Color(0.95f, 0.8f, 0.25f), 8, 12);
            b.Ellipsoid(at + Vector3(0, 0.1f, 0.03f), {0.05f, 0.06f, 0.15f}, Palette::pupil, 5, 8);
        }
        // The beak where the arms meet.
        b.Cone({-0.12f, 0.05f, 0.75f}, {0.0f, 0.0f, 1.05f}, 0.12f, Palette::chitinDark, Color(0.1f, 0.08f, 0.08f), 8);
        b.Cone({0.12f, 0.05f, 0.75f}, {0.0f, 0.0f, 1.05f}, 0.12f, Palette::chitinDark, Color(0.1f, 0.08f, 0.08f), 8);
        return b.Build("KrakenMantle");
    }), Materials::Tissue());
    SceneObject& jaw = Kit::Child("Jaw", model.transform());
    Kit::Sphere(jaw, 0.9f, {0, 0, 0.3f}, true);
    auto armMesh = Cached("krakenArm", [] {
        MeshBuilder b;
        MeshBuilder::TubeShape s;
        s.path = [](float t) { return Vector3(0, 0.05f * (1.0f - t), armLength * t); };
        s.radius = [](float t) {
            // Thins towards the tip, from about 0.32 to 0.007. The added 0.02 under the root keeps
            // the end from closing to exactly zero.
            const float r = 0.32f * (1.0f - 0.85f * t) * std::sqrt(Clamp01(1.0f - t) + 0.02f);
            return Vector2(r, r * 0.6f);
        };
        s.color = [](float t, float around) {
            // Pale suckers in rows along both flanks.
            const float side = std::fabs(SinTurns(around));
            // Fourteen rows along the arm, each centred in its cell, and only where the sine round
            // the tube is near 1 or -1, which is the two flanks.
            const float row = SmoothStep(0.25f, 0.1f, std::fabs(Fract(t * 14.0f) - 0.5f)) * SmoothStep(0.7f, 0.95f, side);
            return Color::Lerp(Color::Lerp(Palette::kraken, Palette::krakenDark, 0.3f + 0.3f * t), Palette::krakenSucker, row * 0.8f);
        };
        s.rings = 36;
        s.segments = 12;
        b.Tube(s);
        auto m = b.Build("KrakenArm");
        BindChain(*m, bones, armLength);
        return m;
    });
    // At p = 0 this repeats the hidden pose given to the model above. Growth ends at 0.55 and the
    // rise at 0.6, while the arms go on uncurling until the end.
    std::vector<SampledTrack> birth{{"Model", [](float p) { return Vector3(0, -1.5f + 1.5f * Ease(p, 0, 0.6f), 0); }, {},
                                     [](float p) { return Vector3::one * (0.02f + 0.98f * Ease(p, 0, 0.55f)); }}};
    std::vector<SampledTrack> idle{{"Model/Mantle", {}, {}, [](float p) { return Vector3::one * (1.0f + 0.03f * SinTurns(p)); }}};
    for (int k = 0; k < krakenArms; ++k) {
        const std::string name = "Tentacle" + std::to_string(k);
        // The half step puts the arms on both sides of the forward axis, so none points straight
        // ahead across the beak.
        const float heading = (static_cast<float>(k) + 0.5f) / krakenArms * 360.0f;
        SceneObject& arm = Kit::Child(name, model.transform(), {0.35f * SinTurns(heading / 360.0f), 0, 0.35f * CosTurns(heading / 360.0f)}, {0, heading, 0});
        const SkinnedChain chain = BuildSkinnedChain(arm.transform(), "Skin", "T", bones, armLength, armMesh, Materials::Tissue(), "Model/" + name);
        // Grab volumes ride on two bones and so follow the arm's motion. They are built disabled,
        // so a newly made kraken has none active; the indices must stay below `bones`.
        for (int b : {2, 4}) {
            auto& grab = Kit::CapsuleZ(chain.bones[static_cast<std::size_t>(b)]->sceneObject(), 0.38f, 1.2f, {0, 0, 0.3f}, true);
            grab.SetEnabled(false);
        }
        // Neighbouring arms curl in opposite directions, and the sign is used in the birth, idle
        // and resting rotations alike.
        const float curl = k % 2 == 0 ? 1.0f : -1.0f;
        for (std::size_t b = 0; b < chain.paths.size(); ++b) {
            const float lag = 0.1f * static_cast<float>(b) + 0.13f * static_cast<float>(k);
            // Each bone turns relative to the one before, so 40 degrees on six bones rolls the arm
            // through 240, and the closing 4 leaves a gentle bend of 24. Idle then swings about
            // that same 4, between -3 and 11.
            birth.push_back({chain.paths[b], {}, [=](float p) { return Vector3(0, curl * Mix(40.0f, 4.0f, Ease(p, 0.3f, 1.0f)), 0); }, {}});
            idle.push_back({chain.paths[b], {}, [=](float p) { return Vector3(0, curl * (4.0f + 7.0f * SinTurns(p - lag)), 0); }, {}});
        }
        // Matches the birth clip's first frame, so the arms are already rolled up before any clip
        // has posed them.
        for (Transform* bone : chain.bones) bone->SetLocalRotation(Quaternion::Euler(0, curl * 40.0f, 0));
    }
    auto birthClip = CachedClip("krakenBirth", [&] { return SampledClip("birth", AnimationWrap::Once, krakenBirthLength, 30, birth); });
    auto idleClip = CachedClip("krakenIdle", [&] { return SampledClip("idle", AnimationWrap::Loop, 3.2f, 16, idle); });
    // Idle is the default and has no track for "Model" itself, so it neither raises the hidden
    // kraken nor sinks a risen one. Only "birth" moves the model.
    Kit::Player(kraken, {birthClip, idleClip}, "idle");
    return kraken;
}

// The box covers the same length and width as the visible surface and starts disabled, so the
// arrows can be seen before the volume has any effect.
SceneObject& SeaCurrent(Transform& parent) {
    constexpr float length = 8.0f, width = 4.5f;
    SceneObject& current = Kit::Child("SeaCurrent", parent);
    Kit::Box(current, {length, 2.0f, width}, {}, true).SetEnabled(false);
    // Made anew for every current instead of shared, so changing the texture scale or colour of
    // one leaves the others alone.
    auto material = Material::Create("SeaCurrent", RenderKind::TransparentUnlit);
    material->cull = CullMode::Off;
    material->renderQueue = 1;
    material->SetMainTexture(TextureLibrary::Get().currentArrows);
    // Repeats for the arrow texture, whose coordinates run from 0 to 1 over the sheet: 8 / 1.6 = 5
    // along the current and 4.5 / 1.5 = 3 across.
    material->SetMainTextureScale({length / 1.6f, width / 1.5f});
    material->SetColor(Color(0.7f, 0.95f, 1.0f, 0.8f));
    Kit::MeshChild("Surface", current.transform(), Cached("seaCurrent", [] {
        MeshBuilder b;
        b.Surface(24, 6, [](float u, float v) {
            MeshBuilder::SurfacePoint p;
            p.position = Vector3((u - 0.5f) * length, 0.05f, (v - 0.5f) * width);
            // A point one unit below the sheet, which marks the underside as the inner side.
            p.inside = p.position - Vector3(0, 1, 0);
            p.uv = Vector2(u, v);
            // One ramp per edge, multiplied so the sheet fades out on all four sides. Halfway up
            // the first ramp, at u = 0.075 and v = 0.5, the fade is 0.5 and the alpha 0.375.
            const float fade = SmoothStep(0.0f, 0.15f, u) * SmoothStep(1.0f, 0.85f, u) * SmoothStep(0.0f, 0.2f, v) * SmoothStep(1.0f, 0.8f, v);
            p.color = WithAlpha(Color::white, 0.75f * fade);
            return p;
        }, false);
        return b.Build("SeaCurrent");
    }), material);
    return current;
}

namespace {
// Stacks a halo, a dim core, a glass orb and a glyph on a model that bobs and turns while the root
// and its sphere stay still. The name also begins the cache keys, so each power-up needs its own
// name and must keep to one colour under it.
SceneObject& PowerUp(const std::string& name, Color color, std::shared_ptr<Texture> glyph, Transform& parent) {
    SceneObject& power = Kit::Child(name, parent);
    Kit::Sphere(power, 0.55f, {}, true);
    SceneObject& model = Kit::Child("Model", power.transform());
    Kit::FlatSprite("Halo", model.transform(), TextureLibrary::Get().glow, {1.6f, 1.6f}, WithAlpha(color, 0.55f), Materials::SpriteGlow(), {0, -0.05f, 0});
    Kit::MeshChild("Core", model.transform(), Cached(name + "Core", [color] {
        MeshBuilder b;
        b.Ellipsoid({}, Vector3::one * 0.2f, Dim(color, 0.35f), 10, 14);
        return b.Build("PowerUpCore");
    }), Materials::GlowMesh());
    Kit::MeshChild("Orb", model.transform(), Cached(name + "Orb", [color] {
        MeshBuilder b;
        GlassBall(b, {}, 0.32f, Color::Lerp(color, Color::white, 0.2f), 0.2f, 0.75f);
        return b.Build("PowerUpOrb");
    }), Materials::Glass());
    // Green and blue are cut harder than red, giving a darker, warmer shade that reads against the
    // pale orb; the health colour becomes about (0.75, 0.14, 0.11).
    const Color deep(color.r * 0.75f, color.g * 0.45f, color.b * 0.3f, 1.0f);
    // At 0.36 the glyph lies just above the orb, whose radius is 0.32, so the glass does not cover
    // it from above.
    Kit::FlatSprite("Glyph", model.transform(), std::move(glyph), {0.4f, 0.4f}, deep, Materials::Sprite(), {0, 0.36f, 0});
    Kit::Player(model, {CachedClip(name + "Idle", [] {
        // Two bobs for each full turn. Both are whole cycles, so height and heading meet again at
        // the loop's seam.
        return SampledClip("idle", AnimationWrap::Loop, 4.0f, 16,
                           {{"", [](float p) { return Vector3(0, 0.06f * SinTurns(p * 2.0f), 0); }, [](float p) { return Vector3(0, 360.0f * p, 0); }, {}}});
    })}, "idle", true);
    return power;
}
}  // namespace

SceneObject& HealthPowerUp(Transform& parent) { return PowerUp("HealthPowerUp", Palette::health, TextureLibrary::Get().healthGlyph, parent); }

SceneObject& StaminaPowerUp(Transform& parent) { return PowerUp("StaminaPowerUp", Palette::stamina, TextureLibrary::Get().staminaGlyph, parent); }

}  // namespace content::EnvironmentTemplates
