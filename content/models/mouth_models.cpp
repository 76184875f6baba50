// The mouths and the spike: small mandibles, heavy fangs, a proboscis, a sucker, a spike.

#include <cmath>
#include <stdexcept>
#include <string>

#include "content/models/clip_builder.h"
#include "content/models/mesh_builder.h"
#include "content/models/upgrade_model_parts.h"
#include "content/models/upgrade_shapes.h"
#include "content/style/materials.h"
#include "content/style/palette.h"
#include "content/templates/template_kit.h"
#include "content/textures/procedural.h"

namespace content::UpgradeModels::detail {

using namespace engine;
using namespace procedural;
namespace Shapes = UpgradeShapes;

namespace {

// A tapering horn: closed and round at its root, coming to a point at its tip.
Vector2 HornRadius(float t, float rx, float ry) {
    // The first root reaches 1 at t = 1/6 and the second falls to 0 at the tip, so both ends of
    // the tube close. At t = 0.25 the factor is 1 × √0.75, about 0.87. Square roots rise steeply
    // from 0, which is what rounds the root.
    const float k = std::sqrt(Clamp01(t * 6.0f)) * std::sqrt(Clamp01(1.0f - t));
    return {rx * k, ry * k};
}

// One mandible of a pair: a curved horn from its hinge at the origin that bows outward and
// bends back in to meet its twin at the mouth's middle. `side` is −1 for the left one.
std::shared_ptr<Mesh> Mandible(std::string_view id, float side, float length, float hingeX, float thickness, bool teeth, const Detail& d) {
    const std::string piece = side < 0 ? "left" : "right";
    return MeshOf(id, piece, d, [=] {
        MeshBuilder b;
        auto path = [=](float t) {
            // The sine bows the horn outward, in proportion to its length, and is back at 0 at the
            // tip. The t² term then carries the tip inward by 95% of the hinge's distance: with a
            // hinge at 0.12 the unturned tip ends 0.006 short of the middle.
            const float x = side * (0.09f * SinTurns(t * 0.5f) * length / 0.46f) - side * hingeX * 0.95f * t * t;
            return Vector3(x, 0.015f * SinTurns(t * 0.5f), length * t);
        };
        MeshBuilder::TubeShape horn;
        horn.path = path;
        // Flatter than it is wide: the height is 0.7 of the width.
        horn.radius = [=](float t) { return HornRadius(t, thickness, thickness * 0.7f); };
        horn.color = [](float t, float) { return Color::Lerp(Palette::chitinDark, Palette::ivory, SmoothStep(0.2f, 0.95f, t)); };
        horn.rings = d.rings + 2;
        horn.segments = d.segments;
        b.Tube(horn);
        if (teeth) {
            // Teeth along the inner edge, pointing at the twin and a little forward.
            for (int k = 0; k < 4; ++k) {
                // Four teeth at t = 0.32, 0.49, 0.66 and 0.83, shrinking towards the tip with
                // lengths factors of 0.1, 0.082, 0.064 and 0.046.
                const float t = 0.32f + 0.17f * static_cast<float>(k);
                const Vector3 base = path(t) + Vector3(-side * thickness * 0.55f, 0, 0);
                const float size = 0.1f * (1.0f - 0.18f * static_cast<float>(k));
                b.Cone(base, base + Vector3(-side * size, 0, size * 0.35f), 0.035f * (1.0f - 0.12f * static_cast<float>(k)), Palette::ivoryShadow,
                       Palette::ivory, d.segments / 2 + 2);
            }
        }
        return b.Build(std::string(id) + "-" + piece);
    });
}

// A pair of mandibles that bite: clips turn each about its hinge.
void Jaws(std::string_view id, SceneObject& model, const Detail& d, float length, float hingeX, float thickness, bool teeth,
          Vector3 gumsRadii, float rest, float open, float shut, float bite) {
    // The gums are wider than the hinge distance in both uses (0.17 against 0.12, 0.28 against
    // 0.2), so the horns' roots start inside them.
    Kit::MeshChild("Gums", model.transform(), MeshOf(id, "gums", d, [&] {
        MeshBuilder b;
        b.Ellipsoid({0, 0, 0.02f}, gumsRadii, [](Vector3 n) { return Color::Lerp(Palette::fleshDark, Palette::gum, 0.5f + 0.5f * n.y); },
                    d.rings, d.segments);
        return b.Build(std::string(id) + "-gums");
    }), Materials::Tissue());
    // The two halves mirror each other in mesh, position and yaw. A positive yaw turns +z towards
    // +x, so `rest` opens the right one outward and its negative opens the left one. The names
    // "Left" and "Right" are also the track paths of the clips below and must change together with
    // them.
    Kit::MeshChild("Left", model.transform(), Mandible(id, -1, length, hingeX, thickness, teeth, d), Materials::Tissue(), {-hingeX, 0, 0.02f},
                   {0, -rest, 0});
    Kit::MeshChild("Right", model.transform(), Mandible(id, 1, length, hingeX, thickness, teeth, d), Materials::Tissue(), {hingeX, 0, 0.02f},
                   {0, rest, 0});
    auto yaw = [](float degrees) { return Vector3(0, degrees, 0); };
    // Turns one opening angle into mirrored tracks for both halves. The lambdas hold copies of
    // `angle` and `yaw`, because the tracks outlive this call.
    auto pair = [&](std::function<float(float)> angle) {
        return std::vector<SampledTrack>{{"Left", {}, [=](float p) { return yaw(-angle(p)); }, {}},
                                         {"Right", {}, [=](float p) { return yaw(angle(p)); }, {}}};
    };
    auto active = ClipOf(id, "active", [&] {
        // The first bump opens and the second pulls past rest to `shut`; they overlap from 0.4 to
        // 0.55, so the snap has no pause. With rest 8, open 26 and shut −6 the angle runs 8 at p =
        // 0, 26 at 0.3, −6 at 0.6 and 8 again at 1. The idle and move clips start at `rest` as
        // well.
        return SampledClip("active", AnimationWrap::Once, bite, 12, pair([=](float p) {
            return rest + (open - rest) * Bump(p, 0.0f, 0.3f, 0.55f) - (rest - shut) * Bump(p, 0.4f, 0.6f, 1.0f);
        }));
    });
    auto idle = ClipOf(id, "idle", [&] {
        // One whole sine wave, 3 degrees either way, so the last pose equals the first.
        return SampledClip("idle", AnimationWrap::Loop, 2.6f, 16, pair([=](float p) { return rest + 3.0f * SinTurns(p); }));
    });
    auto move = ClipOf(id, "move", [&] {
        // Opens 35% of the way and back once per loop: from 8 to 14.3 degrees at half time when
        // `open` is 26.
        return SampledClip("move", AnimationWrap::Loop, 0.9f, 16, pair([=](float p) { return rest + (open - rest) * 0.35f * (0.5f - 0.5f * CosTurns(p)); }));
    });
    Kit::Player(model, {active, idle, move}, "active");
}

void Proboscis(SceneObject& model, const Detail& d) {
    const float length = Shapes::proboscisLength;
    SceneObject& tube = Kit::MeshChild("Tube", model.transform(), MeshOf("Proboscis", "tube", d, [&] {
        MeshBuilder b;
        MeshBuilder::TubeShape s;
        // The arch is back at y = 0 at the far end, which is why the mouth can sit at (0, 0,
        // length).
        s.path = [=](float t) { return Vector3(0, 0.06f * SinTurns(t * 0.5f), length * t); };
        s.radius = [](float t) {
            // The root closes at t = 0 and eleven ridges run along the length. The far end stays
            // open with a radius of 0.045; the mouth's dark ellipsoid, 0.05 across each way from
            // its centre, covers it.
            const float r = (0.085f - 0.04f * t) * std::sqrt(Clamp01(t * 10.0f)) * (1.0f + 0.08f * SinTurns(t * 11.0f));
            return Vector2(r, r);
        };
        // Follows the same wave as the radius, so the ridges are dark and the grooves pale.
        s.color = [](float t, float) { return Color::Lerp(Palette::flesh, Palette::fleshDark, 0.5f + 0.5f * SinTurns(t * 11.0f)); };
        // Three times the usual rows, since the ridges need several samples each to show.
        s.rings = d.rings * 3;
        s.segments = d.segments;
        b.Tube(s);
        return b.Build("Proboscis-tube");
    }), Materials::Tissue());
    // A child of the tube, not of the model, so the tube's sway and stretch carry it along. The
    // clips therefore reach it as "Tube/Mouth".
    Kit::MeshChild("Mouth", tube.transform(), MeshOf("Proboscis", "mouth", d, [&] {
        MeshBuilder b;
        MeshBuilder::TubeShape rim;
        // A closed ring: the path ends where it began, so the constant radius leaves no open end.
        rim.path = [](float t) { return Vector3(0.06f * SinTurns(t), 0.06f * CosTurns(t), 0); };
        rim.radius = [](float) { return Vector2(0.022f, 0.022f); };
        rim.color = [](float, float) { return Palette::gum; };
        rim.rings = d.segments;
        rim.segments = d.segments / 2 + 2;
        // The ring lies in the xy plane, so z is never parallel to its tangent. The default `up`
        // of +y would be, at t = 0.25 and 0.75.
        rim.up = Vector3(0, 0, 1);
        b.Tube(rim);
        b.Ellipsoid({0, 0, -0.01f}, {0.05f, 0.05f, 0.02f}, Palette::chitinDark, d.rings / 2 + 2, d.segments);
        return b.Build("Proboscis-mouth");
    }), Materials::Tissue(), {0, 0, length});
    auto active = ClipOf("Proboscis", "active", [] {
        // The tube stretches from its root to 1.14 of its length at p = 0.35, and the mouth swells
        // to 1.5 times its size later, at p = 0.5. Both are back at 1 at the end.
        return SampledClip("active", AnimationWrap::Once, 0.67f, 12,
                           {{"Tube", {}, {}, [](float p) { return Vector3(1, 1, 1.0f + 0.14f * Bump(p, 0, 0.35f, 1.0f)); }},
                            {"Tube/Mouth", {}, {}, [](float p) { return Vector3::one * (1.0f + 0.5f * Bump(p, 0.1f, 0.5f, 1.0f)); }}});
    });
    auto idle = ClipOf("Proboscis", "idle", [] {
        // The pitch runs a quarter turn ahead of the yaw, so the tip circles in a flat oval rather
        // than swinging along a line.
        return SampledClip("idle", AnimationWrap::Loop, 3.2f, 16,
                           {{"Tube", {}, [](float p) { return Vector3(2.0f * SinTurns(p + 0.25f), 5.0f * SinTurns(p), 0); }, {}}});
    });
    auto move = ClipOf("Proboscis", "move", [] {
        return SampledClip("move", AnimationWrap::Loop, 1.2f, 16, {{"Tube", {}, [](float p) { return Vector3(0, 8.0f * SinTurns(p), 0); }, {}}});
    });
    Kit::Player(model, {active, idle, move}, "active");
}

void Sucker(SceneObject& model, const Detail& d) {
    Kit::MeshChild("Stalk", model.transform(), MeshOf("Sucker", "stalk", d, [&] {
        MeshBuilder b;
        MeshBuilder::TubeShape s;
        s.path = [](float t) { return Vector3(0, 0.03f * t, Shapes::suckerStalk * t); };
        // The root starts at √0.05, about 0.22 of its width, and is full from t = 0.19.
        s.radius = [](float t) { return Vector2(0.09f - 0.02f * t, 0.08f - 0.02f * t) * std::sqrt(Clamp01(t * 5.0f + 0.05f)); };
        s.color = [](float, float) { return Palette::flesh; };
        s.rings = d.rings;
        s.segments = d.segments;
        b.Tube(s);
        return b.Build("Sucker-stalk");
    }), Materials::Tissue());
    // The cup faces up and out, so that it reads as a round sucker from above.
    Kit::MeshChild("Cup", model.transform(), MeshOf("Sucker", "cup", d, [&] {
        MeshBuilder b;
        const float radius = Shapes::suckerCupRadius;
        // A disc in polar form: v is the distance from the centre and u the angle. At the centre
        // the slope round u vanishes, so the normal hint gives the sheet its direction there.
        b.Membrane(d.segments + 4, d.rings, [=](float u, float v) {
            MeshBuilder::SurfacePoint p;
            // The dish rises from z = −0.02 at its centre to 0.05 at its edge, the height at which
            // the rim's ring runs.
            p.position = Vector3(radius * v * SinTurns(u), radius * v * CosTurns(u), 0.07f * v * v - 0.02f);
            // The twelve spokes are paint only; the shape stays smooth.
            const float ridge = 0.5f + 0.5f * CosTurns(u * 12.0f);
            p.color = Color::Lerp(Palette::gum, Palette::flesh, 0.35f * ridge + 0.5f * v);
            return p;
        }, Vector3(0, 0, 1), 0.02f);
        MeshBuilder::TubeShape rim;
        rim.path = [=](float t) { return Vector3(radius * SinTurns(t), radius * CosTurns(t), 0.05f); };
        rim.radius = [](float) { return Vector2(0.032f, 0.032f); };
        rim.color = [](float, float) { return Color::Lerp(Palette::flesh, Palette::ivory, 0.4f); };
        // As many steps as the cup has columns, so that the rim's rows stand at the same angles as
        // the cup's edge vertices. The ring's radius of 0.032 is larger than the sheet's thickness
        // of 0.02 and covers the gap between its faces.
        rim.rings = d.segments + 4;
        rim.segments = d.segments / 2 + 2;
        rim.up = Vector3(0, 0, 1);
        b.Tube(rim);
        return b.Build("Sucker-cup");
    }), Materials::Tissue(), {0, 0.03f, Shapes::suckerStalk + 0.02f}, {-58, 0, 0});
    // Widens the cup while flattening it by half as much, once per loop. An amount of 0.07 gives
    // 1.07 across and 0.965 deep at half time, and 1 at both ends.
    auto pulse = [](const char* name, float length, float amount) {
        return SampledClip(name, AnimationWrap::Loop, length, 16, {{"Cup", {}, {}, [=](float p) {
            const float k = 1.0f + amount * (0.5f - 0.5f * CosTurns(p));
            return Vector3(k, k, 1.0f - amount * 0.5f * (0.5f - 0.5f * CosTurns(p)));
        }}});
    };
    // There is no active clip here, so the last argument names the idle one.
    Kit::Player(model, {ClipOf("Sucker", "idle", [&] { return pulse("idle", 2.2f, 0.07f); }),
                        ClipOf("Sucker", "move", [&] { return pulse("move", 0.8f, 0.12f); })}, "idle");
}

void Spike(SceneObject& model, const Detail& d) {
    Kit::MeshChild("Spike", model.transform(), MeshOf("Spike", "spike", d, [&] {
        MeshBuilder b;
        MeshBuilder::TubeShape s;
        const float length = Shapes::spikeLength;
        // Starts 0.06 behind the origin, inside the collar, whose half depth is 0.07. The added
        // 0.06 makes up for this, so the tip still lies at z = `length`.
        s.path = [=](float t) { return Vector3(0, 0.05f * t * t, -0.06f + (length + 0.06f) * t); };
        s.radius = [](float t) {
            // The root is not quite closed, at √0.02 or about 0.14 of the radius, but the collar
            // hides it. The linear factor brings the tip to a point.
            const float r = Shapes::spikeRadius * (1.0f - t) * std::sqrt(Clamp01(t * 12.0f + 0.02f));
            return Vector2(r, r);
        };
        s.color = [](float t, float) { return Color::Lerp(Palette::ivoryShadow, Palette::ivory, SmoothStep(0.0f, 0.7f, t)); };
        s.rings = d.rings + 2;
        s.segments = d.segments;
        b.Tube(s);
        b.Ellipsoid({0, 0, 0.0f}, {0.14f, 0.1f, 0.07f}, [](Vector3 n) { return Color::Lerp(Palette::chitinDark, Palette::chitin, 0.5f + 0.5f * n.y); },
                    d.rings / 2 + 2, d.segments);
        return b.Build("Spike");
    }), Materials::Tissue());
}

}  // namespace

// Ids must match exactly, and any other id throws before a child is added to the model. The four
// numbers that end each call of the jaws are the rest, open and shut angles in degrees and the
// length of the bite in the clip's time; a negative shut angle turns the horns inward past
// straight ahead.
void BuildMouth(std::string_view id, SceneObject& model, const Detail& d) {
    if (id == "Jaw")
        Jaws(id, model, d, Shapes::jawLength, 0.12f, 0.07f, false, {0.17f, 0.09f, 0.1f}, 8.0f, 26.0f, -6.0f, 0.3f);
    else if (id == "Fangs")
        Jaws(id, model, d, Shapes::fangsLength, 0.2f, 0.09f, true, {0.28f, 0.13f, 0.15f}, 10.0f, 32.0f, -8.0f, 0.4f);
    else if (id == "Proboscis")
        Proboscis(model, d);
    else if (id == "Sucker")
        Sucker(model, d);
    else if (id == "Spike")
        Spike(model, d);
    else
        throw std::invalid_argument("not a mouth: " + std::string(id));
}

}  // namespace content::UpgradeModels::detail
