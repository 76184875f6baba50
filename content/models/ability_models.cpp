// The organs behind the abilities: an electric organ, a siphon pump, a rotor of cilia, a jet
// sac, an ink sac and a venom gland.

#include <cmath>
#include <stdexcept>
#include <string>

#include "content/models/clip_builder.h"
#include "content/models/mesh_builder.h"
#include "content/models/upgrade_model_parts.h"
#include "content/style/materials.h"
#include "content/style/palette.h"
#include "content/templates/template_kit.h"
#include "content/textures/procedural.h"

namespace content::UpgradeModels::detail {

using namespace engine;
using namespace procedural;

namespace {

// Used for the see-through shells, whose opacity is carried in the vertex colour.
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
// Scales the brightness only; alpha passes through unchanged, so a dimmed glow colour keeps its
// opacity.
Color Dim(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// A round lip at the end of a nozzle, in the plane z = `z`.
void Rim(MeshBuilder& b, float z, float radius, float thickness, Color color, const Detail& d) {
    MeshBuilder::TubeShape rim;
    // One full turn as t runs from 0 to 1, so the tube's two ends meet and the ring closes.
    rim.path = [=](float t) { return Vector3(radius * SinTurns(t), radius * CosTurns(t), z); };
    rim.radius = [=](float) { return Vector2(thickness, thickness); };
    rim.color = [=](float, float) { return color; };
    // Rings are counted along the path, so the lip gets as many steps round as the nozzle tube has
    // segments; the thin cross-section makes do with about half.
    rim.rings = d.segments;
    rim.segments = d.segments / 2 + 2;
    // The path stays in a plane of constant z, so the z axis is perpendicular to it everywhere and
    // can serve as the up direction all the way round.
    rim.up = Vector3(0, 0, 1);
    b.Tube(rim);
}

// A looping pulse of an object's scale: 1 + amount·(½ − ½cos 2πp) on each axis's share.
std::shared_ptr<AnimationClip> Pulse(const char* name, AnimationWrap wrap, float length, const std::vector<std::pair<std::string, Vector3>>& parts) {
    std::vector<SampledTrack> tracks;
    // Bindings are captured as copies of their own (clang before 16 cannot capture them).
    for (const auto& [path, amount] : parts)
        tracks.push_back({path, {}, {}, [amount = amount](float p) {
                              // k is 0 at p = 0 and p = 1 and reaches 1 at p = 0.5, so a loop
                              // joins without a jump. An amount of 0.25 therefore swings that axis
                              // between 1 and 1.25.
                              const float k = 0.5f - 0.5f * CosTurns(p);
                              return Vector3(1 + amount.x * k, 1 + amount.y * k, 1 + amount.z * k);
                          }});
    return SampledClip(name, wrap, length, 16, tracks);
}

// A squeeze that holds: the parts ease to their squeezed scale and stay there.
std::shared_ptr<AnimationClip> Squeeze(float length, const std::vector<std::pair<std::string, Vector3>>& parts) {
    // Each path must be the name of a child built under the model, with a slash for deeper ones;
    // renaming a mesh child means renaming its tracks too.
    std::vector<SampledTrack> tracks;
    for (const auto& [path, scale] : parts)
        tracks.push_back({path, {}, {}, [scale = scale](float p) { return Vector3::LerpUnclamped(Vector3::one, scale, Ease(p, 0, 1)); }});
    // The clip is named "active" for every caller. ClampForever keeps the last pose, so the parts
    // stay squeezed after the clip's length has passed.
    return SampledClip("active", AnimationWrap::ClampForever, length, 8, tracks);
}

// Three nested layers: pale plates, a glowing core and a translucent shell round both. Only the
// core is animated, so the plates and shell have their position built into their vertices.
void Electro(SceneObject& model, const Detail& d) {
    const Vector3 center(0, 0.02f, 0.2f);
    Kit::MeshChild("Plates", model.transform(), MeshOf("Electro", "plates", d, [&] {
        MeshBuilder b;
        for (int k = 0; k < 5; ++k) {
            const float z = center.z - 0.16f + 0.08f * static_cast<float>(k);
            // Plates follow the shell's ellipse, whose half length is 0.27, so they shrink towards
            // its ends. The middle plate at z = 0.2 gets r = 0.15; the outermost, 0.16 away, gets
            // about 0.15 × 0.81 = 0.12. The offset must stay below 0.27 or the root goes negative.
            const float r = 0.15f * std::sqrt(1.0f - ((z - center.z) / 0.27f) * ((z - center.z) / 0.27f));
            b.Ellipsoid({0, center.y, z}, {r, r * 0.72f, 0.016f}, Color(0.98f, 0.93f, 0.7f), 3, d.segments);
        }
        return b.Build("Electro-plates");
    }), Materials::Tissue());
    Kit::MeshChild("Organ", model.transform(), MeshOf("Electro", "organ", d, [&] {
        MeshBuilder b;
        // Opacity is lowest on the top and bottom, 0.32, and rises to 0.57 round the sides where
        // n.y is 0, which lets the core show through from above.
        b.Ellipsoid(center, {0.2f, 0.15f, 0.27f}, [](Vector3 n) { return WithAlpha(Color::Lerp(Palette::electric, Color::white, 0.3f + 0.3f * n.y), 0.32f + 0.25f * (1 - std::fabs(n.y))); },
                    d.rings, d.segments);
        return b.Build("Electro-organ");
    }), Materials::Glass());
    Kit::MeshChild("Core", model.transform(), MeshOf("Electro", "core", d, [&] {
        MeshBuilder b;
        // Built round its own origin and moved to the centre by the child's position, so that the
        // pulse scales it in place instead of pushing it along z.
        b.Ellipsoid({0, 0, 0}, {0.09f, 0.07f, 0.2f}, Dim(Palette::electric, 0.55f), d.rings, d.segments);
        return b.Build("Electro-core");
    }), Materials::GlowMesh(), center);
    // The core has to stay inside the shell at its largest. In the move clip it reaches 0.09 × 1.4
    // = 0.126 across and 0.2 × 1.2 = 0.24 along, against the shell's 0.2 and 0.27.
    Kit::Player(model, {ClipOf("Electro", "idle", [] { return Pulse("idle", AnimationWrap::Loop, 1.6f, {{"Core", {0.25f, 0.25f, 0.12f}}}); }),
                        ClipOf("Electro", "move", [] { return Pulse("move", AnimationWrap::Loop, 0.5f, {{"Core", {0.4f, 0.4f, 0.2f}}}); })},
                "idle");
}

void Pump(SceneObject& model, const Detail& d) {
    Kit::MeshChild("Bulb", model.transform(), MeshOf("Pump", "bulb", d, [&] {
        MeshBuilder b;
        b.Ellipsoid({0, 0, 0}, {0.2f, 0.16f, 0.2f}, [](Vector3 n) {
            const float stripe = 0.5f + 0.5f * CosTurns(n.x * 1.5f);
            return Color::Lerp(Palette::coral, Palette::flesh, 0.3f * stripe + 0.3f * (0.5f + 0.5f * n.y));
        }, d.rings, d.segments);
        return b.Build("Pump-bulb");
    }), Materials::Tissue(), {0, 0, 0.1f});
    // The reference is kept because the mouth hangs under the siphon, not under the model.
    SceneObject& siphon = Kit::MeshChild("Siphon", model.transform(), MeshOf("Pump", "siphon", d, [&] {
        MeshBuilder b;
        MeshBuilder::TubeShape s;
        // Starts at z = 0.16, inside the bulb, which reaches 0.3, so the joint is hidden. It ends
        // at (0, 0.03, 0.56), the very offset given to the mouth below; change both together.
        s.path = [](float t) { return Vector3(0, 0.03f * t, 0.16f + 0.4f * t); };
        s.radius = [](float t) {
            // Three factors: a taper from 0.075 to 0.055, five ripples along the length, and a
            // rounding of the root that starts at √0.1 ≈ 0.32 and is complete from t ≈ 0.11.
            const float r = (0.075f - 0.02f * t) * (1.0f + 0.1f * SinTurns(t * 5.0f)) * std::sqrt(Clamp01(t * 8.0f + 0.1f));
            return Vector2(r, r * 0.92f);
        };
        s.color = [](float t, float) { return Color::Lerp(Palette::coral, Palette::fleshDark, 0.3f + 0.3f * SinTurns(t * 5.0f)); };
        // Twice the usual rings, since five ripples have to be resolved along the tube.
        s.rings = d.rings * 2;
        s.segments = d.segments;
        b.Tube(s);
        return b.Build("Pump-siphon");
    }), Materials::Tissue());
    Kit::MeshChild("Mouth", siphon.transform(), MeshOf("Pump", "mouth", d, [&] {
        MeshBuilder b;
        Rim(b, 0, 0.068f, 0.026f, Color::Lerp(Palette::coral, Palette::ivory, 0.35f), d);
        // A dark disc for the opening. At 0.055 by 0.05 it is wider than the lip's inner radius of
        // 0.068 − 0.026 = 0.042, so no gap shows between them.
        b.Ellipsoid({0, 0, -0.01f}, {0.055f, 0.05f, 0.015f}, Palette::chitinDark, 3, d.segments);
        return b.Build("Pump-mouth");
    }), Materials::Tissue(), {0, 0.03f, 0.56f});
    // The mouth's bump starts and peaks later than the bulb's, 0.6 against 0.4 of the clip, so the
    // swelling seems to travel outwards along the siphon. The mouth is addressed through its
    // parent.
    auto active = ClipOf("Pump", "active", [] {
        return SampledClip("active", AnimationWrap::Once, 0.5f, 12,
                           {{"Bulb", {}, {}, [](float p) { return Vector3::one * (1.0f + 0.32f * Bump(p, 0, 0.4f, 1.0f)); }},
                            {"Siphon/Mouth", {}, {}, [](float p) { return Vector3::one * (1.0f + 0.4f * Bump(p, 0.2f, 0.6f, 1.0f)); }}});
    });
    Kit::Player(model, {ClipOf("Pump", "idle", [] { return Pulse("idle", AnimationWrap::Loop, 2.2f, {{"Bulb", {0.05f, 0.05f, 0.05f}}}); }), active},
                "idle");
}

void Spinner(SceneObject& model, const Detail& d) {
    Kit::MeshChild("Stem", model.transform(), MeshOf("Spinner", "stem", d, [&] {
        MeshBuilder b;
        MeshBuilder::TubeShape s;
        // Ends at z = 0.2, within the rotor's hub, which is centred at 0.27 with radius 0.1, so
        // the turning hub covers the stem's end.
        s.path = [](float t) { return Vector3(0, 0.04f * t, 0.2f * t); };
        s.radius = [](float t) { return Vector2(0.055f, 0.05f) * std::sqrt(Clamp01(t * 6.0f + 0.05f)); };
        s.color = [](float, float) { return Palette::flesh; };
        s.rings = d.rings / 2 + 2;
        s.segments = d.segments;
        b.Tube(s);
        return b.Build("Spinner-stem");
    }), Materials::Tissue());
    // The rotor turns about the vertical, its cilia sweeping the water round it.
    Kit::MeshChild("Rotor", model.transform(), MeshOf("Spinner", "rotor", d, [&] {
        MeshBuilder b;
        b.Ellipsoid({0, 0, 0}, {0.1f, 0.07f, 0.1f}, [](Vector3 n) { return Color::Lerp(Palette::kelp, Palette::lime, 0.5f + 0.5f * n.y); }, d.rings,
                    d.segments);
        // Higher quality adds cilia as well as finer meshes; they are spread evenly, each angle
        // being a fraction of a turn.
        const int cilia = 8 + 2 * d.quality;
        for (int k = 0; k < cilia; ++k) {
            const float angle = static_cast<float>(k) / static_cast<float>(cilia);
            MeshBuilder::TubeShape c;
            c.path = [=](float t) {
                // The bend grows with the square of t: a cilium leaves the hub straight, is turned
                // by about 8 degrees halfway and by 0.09 of a turn, about 32 degrees, at the tip.
                const float a = angle + 0.09f * t * t;  // swept back like a pinwheel
                // Begins at 0.06, inside the hub's radius of 0.1, so the roots are buried; the
                // tips reach 0.34.
                const float r = 0.06f + 0.28f * t;
                return Vector3(r * SinTurns(a), 0.02f * SinTurns(t * 0.5f), r * CosTurns(a));
            };
            // The added 0.02 under the root keeps the tip from shrinking to exactly zero
            // thickness.
            c.radius = [](float t) { return Vector2(0.02f, 0.014f) * (1.0f - 0.7f * t) * std::sqrt(Clamp01(1.0f - t) + 0.02f); };
            c.color = [](float t, float) { return Color::Lerp(Palette::lime, Palette::ivory, t); };
            c.rings = d.rings / 2 + 2;
            c.segments = d.segments / 2 + 2;
            b.Tube(c);
        }
        return b.Build("Spinner-rotor");
    }), Materials::Tissue(), {0, 0.05f, 0.27f});
    auto spin = [](const char* name, float period) {
        // A whole turn per period ends in the orientation it began with, so the loop is seamless.
        // Idle takes 3 seconds a turn, move makes two turns a second.
        return SampledClip(name, AnimationWrap::Loop, period, 16, {{"Rotor", {}, [](float p) { return Vector3(0, 360.0f * p, 0); }, {}}});
    };
    Kit::Player(model, {ClipOf("Spinner", "idle", [&] { return spin("idle", 3.0f); }), ClipOf("Spinner", "move", [&] { return spin("move", 0.5f); })},
                "idle");
}

void Speedup(SceneObject& model, const Detail& d) {
    Kit::MeshChild("Sac", model.transform(), MeshOf("Speedup", "sac", d, [&] {
        MeshBuilder b;
        b.Ellipsoid({0, 0, 0}, {0.18f, 0.15f, 0.24f}, [](Vector3 n) {
            const float band = 0.5f + 0.5f * CosTurns(n.z * 2.5f);
            return Color::Lerp(Palette::amber, Color(0.85f, 0.42f, 0.18f), 0.25f + 0.45f * band);
        }, d.rings, d.segments);
        return b.Build("Speedup-sac");
    }), Materials::Tissue(), {0, 0, 0.18f});
    Kit::MeshChild("Nozzle", model.transform(), MeshOf("Speedup", "nozzle", d, [&] {
        MeshBuilder b;
        MeshBuilder::TubeShape s;
        // The nozzle starts inside the sac, which ends at z = 0.42. Even when the active clip
        // squeezes the sac to 0.82 of its length it still reaches about 0.377, past the nozzle's
        // root at 0.34.
        s.path = [](float t) { return Vector3(0, 0, 0.34f + 0.2f * t); };
        s.radius = [](float t) { return Vector2(0.085f - 0.03f * t, 0.075f - 0.025f * t); };
        s.color = [](float, float) { return Color(0.7f, 0.32f, 0.16f); };
        s.rings = 3;
        s.segments = d.segments;
        b.Tube(s);
        Rim(b, 0.54f, 0.055f, 0.022f, Color(0.85f, 0.45f, 0.2f), d);
        return b.Build("Speedup-nozzle");
    }), Materials::Tissue());
    SceneObject& flame = Kit::MeshChild("Flame", model.transform(), MeshOf("Speedup", "flame", d, [&] {
        MeshBuilder b;
        // The ellipsoid lies almost wholly in front of the child's origin, from −0.04 to 0.32, so
        // scaling stretches the flame outwards from the nozzle. It is white at the base and amber
        // at the tip.
        b.Ellipsoid({0, 0, 0.14f}, {0.06f, 0.045f, 0.18f}, [](Vector3 n) { return Dim(Color::Lerp(Palette::amber, Color::white, 0.5f + 0.5f * -n.z), 0.8f); },
                    d.rings, d.segments);
        return b.Build("Speedup-flame");
    }), Materials::GlowMesh(), {0, 0, 0.56f});
    // Hides the flame until a clip sets its scale; tiny rather than zero, because a zero scale has
    // no inverse.
    flame.transform().SetLocalScale(Vector3::one * 0.001f);
    // Sac and flame run in opposite phase: at p = 0 the sac is full and the flame longest, 1.3
    // along z; at p = 0.5 the sac is smallest and the flame down to 0.7.
    auto active = ClipOf("Speedup", "active", [] {
        return SampledClip("active", AnimationWrap::Loop, 0.3f, 12,
                           {{"Sac", {}, {}, [](float p) { const float k = 0.5f - 0.5f * CosTurns(p); return Vector3(1 - 0.16f * k, 1 - 0.12f * k, 1 - 0.18f * k); }},
                            {"Flame", {}, {}, [](float p) { const float k = 0.5f + 0.5f * CosTurns(p); return Vector3(0.8f + 0.3f * k, 0.8f + 0.3f * k, 0.7f + 0.6f * k); }}});
    });
    // The constant flame track is needed: it shrinks the flame again when idle takes over from the
    // active clip.
    auto idle = ClipOf("Speedup", "idle", [] {
        return SampledClip("idle", AnimationWrap::Loop, 2.0f, 16,
                           {{"Sac", {}, {}, [](float p) { return Vector3::one * (1.0f + 0.04f * (0.5f - 0.5f * CosTurns(p))); }},
                            {"Flame", {}, {}, [](float) { return Vector3::one * 0.001f; }}});
    });
    Kit::Player(model, {idle, active}, "idle");
}

void Ink(SceneObject& model, const Detail& d) {
    Kit::MeshChild("Sac", model.transform(), MeshOf("Ink", "sac", d, [&] {
        MeshBuilder b;
        b.Ellipsoid({0, 0, 0}, {0.2f, 0.16f, 0.23f}, [](Vector3 n) {
            // Dark ink under a thin skin with a violet sheen on top.
            return Color::Lerp(Color(0.1f, 0.06f, 0.16f), Color(0.42f, 0.3f, 0.62f), SmoothStep(0.2f, 1.0f, n.y) * 0.8f);
        }, d.rings, d.segments);
        return b.Build("Ink-sac");
    }), Materials::Tissue(), {0, 0, 0.16f});
    Kit::MeshChild("Duct", model.transform(), MeshOf("Ink", "duct", d, [&] {
        MeshBuilder b;
        MeshBuilder::TubeShape s;
        // Rooted at z = 0.3, inside the sac. Squeezed to 0.74 of its length, the sac still reaches
        // 0.16 + 0.23 × 0.74 ≈ 0.33 and covers the root.
        s.path = [](float t) { return Vector3(0, 0.02f * t, 0.3f + 0.2f * t); };
        s.radius = [](float t) { return Vector2(0.05f - 0.015f * t, 0.045f - 0.012f * t); };
        s.color = [](float, float) { return Color(0.18f, 0.1f, 0.24f); };
        s.rings = 4;
        s.segments = d.segments;
        b.Tube(s);
        Rim(b, 0.5f, 0.034f, 0.016f, Color(0.35f, 0.22f, 0.45f), d);
        return b.Build("Ink-duct");
    }), Materials::Tissue());
    // The active clip holds the sac squeezed, unlike the pump's, which swells and returns.
    Kit::Player(model, {ClipOf("Ink", "idle", [] { return Pulse("idle", AnimationWrap::Loop, 2.6f, {{"Sac", {0.04f, 0.05f, 0.03f}}}); }),
                        ClipOf("Ink", "active", [] { return Squeeze(0.35f, {{"Sac", {0.78f, 0.84f, 0.74f}}}); })},
                "idle");
}

void Poison(SceneObject& model, const Detail& d) {
    // Shared by venom and gland, so both scale about the same point and stay concentric while one
    // shrinks and the other grows.
    const Vector3 center(0, 0, 0.15f);
    Kit::MeshChild("Venom", model.transform(), MeshOf("Poison", "venom", d, [&] {
        MeshBuilder b;
        b.Ellipsoid({0, 0, 0}, {0.11f, 0.085f, 0.14f}, Dim(Palette::venom, 0.5f), d.rings, d.segments);
        return b.Build("Poison-venom");
    }), Materials::GlowMesh(), center);
    Kit::MeshChild("Gland", model.transform(), MeshOf("Poison", "gland", d, [&] {
        MeshBuilder b;
        b.Ellipsoid({0, 0, 0}, {0.19f, 0.15f, 0.22f}, [](Vector3 n) { return WithAlpha(Color::Lerp(Palette::venom, Palette::kelpDark, 0.35f - 0.25f * n.y), 0.5f); },
                    d.rings, d.segments);
        return b.Build("Poison-gland");
    }), Materials::Glass(), center);
    Kit::MeshChild("Stinger", model.transform(), MeshOf("Poison", "stinger", d, [&] {
        MeshBuilder b;
        MeshBuilder::TubeShape s;
        s.path = [](float t) { return Vector3(0, 0.06f * t * t, 0.3f + 0.32f * t); };
        // Narrows in a straight line to nothing at t = 1, which makes a sharp point without a cap.
        s.radius = [](float t) { return Vector2(0.05f, 0.05f) * (1.0f - t); };
        s.color = [](float t, float) { return Color::Lerp(Palette::ivory, Palette::chitinDark, SmoothStep(0.4f, 1.0f, t)); };
        s.rings = d.rings;
        s.segments = d.segments;
        b.Tube(s);
        return b.Build("Poison-stinger");
    }), Materials::Tissue());
    // In the active clip the gland tightens while the venom swells, and the amounts are close to
    // the limit: along z the gland shrinks to 0.22 × 0.76 ≈ 0.167 and the venom grows to 0.14 ×
    // 1.15 = 0.161. Larger changes would push the venom through the gland.
    Kit::Player(model, {ClipOf("Poison", "idle", [] { return Pulse("idle", AnimationWrap::Loop, 1.8f, {{"Venom", {0.18f, 0.18f, 0.12f}}}); }),
                        ClipOf("Poison", "active", [] { return Squeeze(0.35f, {{"Gland", {0.8f, 0.86f, 0.76f}}, {"Venom", {1.25f, 1.25f, 1.15f}}}); })},
                "idle");
}

}  // namespace

// Ids are matched exactly, case included. A new ability needs its builder above and a line here.
void BuildAbility(std::string_view id, SceneObject& model, const Detail& d) {
    if (id == "Electro") return Electro(model, d);
    if (id == "Pump") return Pump(model, d);
    if (id == "Spinner") return Spinner(model, d);
    if (id == "Speedup") return Speedup(model, d);
    if (id == "Ink") return Ink(model, d);
    if (id == "Poison") return Poison(model, d);
    // Reached before anything has been added to the model, so an unknown id leaves it as it was.
    throw std::invalid_argument("not an ability: " + std::string(id));
}

}  // namespace content::UpgradeModels::detail
