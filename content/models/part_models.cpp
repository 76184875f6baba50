// Parts that move the creature and parts for show: a whip-like flagellum (speed), a fin
// (agility), an eye, an antenna, a frill, and the crest that floats over the body.

#include <cmath>
#include <stdexcept>
#include <string>

#include "content/models/clip_builder.h"
#include "content/models/mesh_builder.h"
#include "content/models/skinned_chain.h"
#include "content/models/upgrade_model_parts.h"
#include "content/models/upgrade_models.h"
#include "content/style/materials.h"
#include "content/style/palette.h"
#include "content/templates/template_kit.h"
#include "content/textures/procedural.h"

namespace content::UpgradeModels::detail {

using namespace engine;
using namespace procedural;

namespace {

// BindChain and BuildSkinnedChain both take this count and kWhipLength, and must get the same
// pair. Six bones over 1.5 stand 0.25 apart, so the last one sits at 1.25 and carries the tip.
constexpr int kWhipBones = 6;
constexpr float kWhipLength = 1.5f;
constexpr int kAntennaBones = 4;
constexpr float kAntennaLength = 1.1f;

// Bends along a chain: each bone turns by angle(k, p) about y (and keeps a pitch of its own).
std::vector<SampledTrack> ChainTracks(const std::vector<std::string>& paths, std::function<Vector3(int bone, float p)> euler) {
    // Track k drives the bone at paths[k], so the list must run from root to tip, as
    // BuildSkinnedChain fills it; the index is what gives a wave its lag along the chain.
    std::vector<SampledTrack> tracks;
    for (std::size_t k = 0; k < paths.size(); ++k) {
        const int bone = static_cast<int>(k);
        // The function and the bone number are captured by copy because the track is called after
        // this loop, and this function, have ended.
        tracks.push_back({paths[k], {}, [euler, bone](float p) { return euler(bone, p); }, {}});
    }
    return tracks;
}

void Flagellum(SceneObject& model, const Detail& d) {
    auto mesh = MeshOf("Flagellum", "whip", d, [&] {
        MeshBuilder b;
        MeshBuilder::TubeShape s;
        // The tube starts 0.05 behind the root, which sinks its base into whatever the part sits
        // on, and ends at z = 1.5, the chain's full length.
        s.path = [](float t) { return Vector3(0, 0, -0.05f + (kWhipLength + 0.05f) * t); };
        s.radius = [](float t) {
            // Three factors shape the whip: a taper to 15% of the thickness, a quick opening from
            // zero over the first tenth, and a rounding off towards the tip. At t = 0.1 the radius
            // is about 0.052. The added 0.001 keeps the tip at roughly 0.0003 instead of closing
            // it to nothing.
            const float r = 0.06f * (1.0f - 0.85f * t) * std::sqrt(Clamp01(t * 10.0f)) * std::sqrt(Clamp01(1.0f - t) + 0.001f);
            return Vector2(r, r * 0.8f);
        };
        // A bending tube needs rings between its joints: at the lowest quality 6 × 3 = 18 rings
        // leave about three to a bone.
        s.rings = d.rings * 3;
        s.segments = d.segments / 2 + 4;
        // The tube wraps the whole back strip: it starts at that strip's corner (0.43, 0.35) and
        // spans 0.14 by 0.3. The size is taken as differences of BackUV, so it follows if the
        // strip is moved or resized there.
        s.uv0 = BackUV(-1, 0);
        s.uvSize = Vector2(BackUV(1, 0).x - BackUV(-1, 0).x, BackUV(0, 1).y - BackUV(0, 0).y);
        b.Tube(s);
        auto m = b.Build("Flagellum");
        // The weights are bound inside the maker, before the mesh goes to the cache, since the
        // cached mesh is shared by later models.
        BindChain(*m, kWhipBones, kWhipLength);
        return m;
    });
    const SkinnedChain chain = BuildSkinnedChain(model.transform(), "Whip", "W", kWhipBones, kWhipLength, mesh, Materials::MainBody());
    // A wave runs from root to tip: each bone lags the one before by 0.16 of a turn, and its swing
    // grows from half of `degrees` at bone 0 to the full value at bone 5. With 7 degrees that is
    // 3.5 at the root and 7 at the last bone. SinTurns repeats after a whole turn, so the loop
    // closes without a jump.
    auto wave = [&](const char* name, float period, float degrees) {
        return SampledClip(name, AnimationWrap::Loop, period, 16, ChainTracks(chain.paths, [=](int k, float p) {
            return Vector3(0, degrees * (0.5f + 0.1f * static_cast<float>(k)) * SinTurns(p - 0.16f * static_cast<float>(k)), 0);
        }));
    };
    // Clip keys hold no quality level, unlike mesh keys, because the motion depends on bone paths
    // and angles alone. Anything that made a clip differ between quality levels would have to
    // enter its key.
    Kit::Player(model, {ClipOf("Flagellum", "idle", [&] { return wave("idle", 2.2f, 7.0f); }),
                        ClipOf("Flagellum", "move", [&] { return wave("move", 0.55f, 20.0f); })},
                "idle");
}

// A leaf-shaped fin in the horizontal plane, symmetric about its own axis (+z), so it reads the
// same on the midline as on a flank; a flank's pair gets its sweep from the part's rotation.
Vector3 FinPoint(float u, float v) {
    // Maps u from 0 … 1 to −1 … 1, so that u = 0.5 is the fin's midline and both halves mirror
    // each other.
    const float across = 2.0f * u - 1.0f;
    // Half the fin's width at v: about 0.18 at the root, 0.24 halfway and 0.02 at the tip. The
    // closing 0.02 keeps the tip from shrinking to a point, where the columns would collapse into
    // one.
    const float width = 0.29f * std::sqrt(Clamp01(1.0f - v * v)) * (0.55f + 0.45f * std::sqrt(v)) + 0.02f;
    // The blade is cambered: the midline stands 0.035 over the edges at the root, and this arch
    // flattens out towards the tip, which itself is raised by 0.02.
    return {across * width, 0.035f * (1.0f - across * across) * (1.0f - v) + 0.02f * v, 0.78f * v};
}

void Fin(SceneObject& model, const Detail& d) {
    SceneObject& fin = Kit::MeshChild("Fin", model.transform(), MeshOf("Fin", "membrane", d, [&] {
        MeshBuilder b;
        b.Membrane(d.segments, d.rings, [](float u, float v) {
            MeshBuilder::SurfacePoint p;
            p.position = FinPoint(u, v);
            p.uv = BackUV(2.0f * u - 1.0f, v);
            return p;
        }, Vector3(0, 1, 0), 0.014f);
        return b.Build("Fin-membrane");
    }), Materials::MainBody());
    // The rays hang under the fin object, so the one track on "Fin" in the clips moves them along
    // with the membrane.
    Kit::MeshChild("Rays", fin.transform(), MeshOf("Fin", "rays", d, [&] {
        MeshBuilder b;
        for (int k = 0; k < 5; ++k) {
            // Five rays at u = 0.1, 0.3, 0.5, 0.7 and 0.9, which keeps them off the two side edges
            // and puts the third on the midline.
            const float u = 0.1f + 0.2f * static_cast<float>(k);
            MeshBuilder::TubeShape ray;
            // Tracing FinPoint keeps a ray on the membrane's own curve; a change of the fin's
            // shape carries over. The lift of 0.012 brings it out of the surface, and 0.96 ends it
            // short of the tip.
            ray.path = [u](float t) { return FinPoint(u, t * 0.96f) + Vector3(0, 0.012f, 0); };
            ray.radius = [](float t) { return Vector2(0.014f, 0.01f) * (1.0f - 0.7f * t); };
            ray.color = [](float t, float) { return Color::Lerp(Palette::ivoryShadow, Palette::ivory, t); };
            ray.rings = d.rings;
            ray.segments = 5;
            b.Tube(ray);
        }
        return b.Build("Fin-rays");
    }), Materials::Tissue());
    // Yaw and roll run a quarter of a cycle apart: at p = 0 the roll is at its peak and the yaw at
    // zero, at p = 0.25 the reverse. The fin therefore sculls round instead of rocking to and fro
    // along one line.
    auto flap = [](const char* name, float period, float yaw, float roll) {
        return SampledClip(name, AnimationWrap::Loop, period, 16,
                           {{"Fin", {}, [=](float p) { return Vector3(0, yaw * SinTurns(p), roll * SinTurns(p + 0.25f)); }, {}}});
    };
    Kit::Player(model, {ClipOf("Fin", "idle", [&] { return flap("idle", 2.6f, 4.0f, 6.0f); }),
                        ClipOf("Fin", "move", [&] { return flap("move", 0.7f, 12.0f, 16.0f); })},
                "idle");
}

// A sphere cap of `degrees` round its pole at +z.
void Cap(MeshBuilder& b, float radius, float degrees, const Detail& d, const std::function<MeshBuilder::SurfacePoint(MeshBuilder::SurfacePoint, float, float)>& paint) {
    // v runs from the pole to the cap's rim and u once round it, starting at +y. `paint` receives
    // the point with its position already set and must return it, adding colour or texture
    // coordinates.
    b.Surface(d.segments, d.rings / 2 + 2, [&](float u, float v) {
        // The polar angle in turns, as SinTurns expects: a cap of 42 degrees ends at 42 / 360 =
        // 0.117 turns from the pole.
        const float polar = v * degrees / 360.0f;
        MeshBuilder::SurfacePoint p;
        p.position = Vector3(radius * SinTurns(polar) * SinTurns(u), radius * SinTurns(polar) * CosTurns(u), radius * CosTurns(polar));
        p.inside = Vector3(0, 0, 0);
        return paint(p, u, v);
    });
}

// The eye is a small hierarchy: iris and lid are children of the ball and the glint is a child of
// the iris. The clip addresses "Ball/Lid" and "Ball/Iris", so renaming or moving those objects
// means changing its paths too.
void Eye(SceneObject& model, const Detail& d) {
    constexpr float radius = 0.15f;
    const Vector3 center(0, 0.1f, 0.17f);
    // The eye looks out and up, so that it meets the camera's gaze from above.
    constexpr float lookUp = -34.0f;
    Kit::MeshChild("Stalk", model.transform(), MeshOf("Eye", "stalk", d, [&] {
        MeshBuilder b;
        MeshBuilder::TubeShape s;
        // The stalk leads from just behind the root to the ball's centre, so its open end is
        // hidden inside the ball.
        s.path = [&](float t) { return Vector3(0, center.y * t, -0.04f + (center.z + 0.04f) * t); };
        s.radius = [](float t) { return Vector2(0.08f - 0.02f * t, 0.07f - 0.02f * t); };
        s.rings = 4;
        s.segments = d.segments;
        s.uv0 = BackUV(-1, 0.5f);
        s.uvSize = Vector2(0.14f, 0.1f);
        b.Tube(s);
        return b.Build("Eye-stalk");
    }), Materials::MainBody());
    SceneObject& ball = Kit::MeshChild("Ball", model.transform(), MeshOf("Eye", "ball", d, [&] {
        MeshBuilder b;
        // The colour goes by the normal's z: pinkish where n.z is under −0.6, at the back, and
        // white from 0.3 on, towards the front.
        b.Ellipsoid({0, 0, 0}, Vector3::one * radius, [](Vector3 n) { return Color::Lerp(Color(0.9f, 0.72f, 0.72f), Palette::eyeWhite, SmoothStep(-0.6f, 0.3f, n.z)); },
                    d.rings, d.segments);
        return b.Build("Eye-ball");
    }), Materials::Tissue(), center);
    SceneObject& iris = Kit::MeshChild("Iris", ball.transform(), MeshOf("Eye", "iris", d, [&] {
        MeshBuilder b;
        // The cap's radius is 1% over the ball's, 0.1515 against 0.15, so that the two surfaces
        // don't fight for the same depth.
        Cap(b, radius * 1.01f, 42.0f, d, [](MeshBuilder::SurfacePoint p, float u, float v) {
            const float ring = 0.5f + 0.5f * CosTurns(u * 14.0f);
            // The inner half of the cap, 21 of its 42 degrees, is pupil. Beyond it the iris is
            // mixed with a lighter tone by at most 0.55: up to 0.35 from the streaks round it and
            // up to 0.2 from the distance outwards.
            p.color = v < 0.5f ? Palette::pupil : Color::Lerp(Palette::iris, Color(0.55f, 0.9f, 0.85f), 0.35f * ring + 0.4f * (v - 0.5f));
            // Darkens the outermost edge, which sets the iris off against the white.
            if (v > 0.93f) p.color = Color::Lerp(p.color, Palette::pupil, 0.6f);
            return p;
        });
        return b.Build("Eye-iris");
    }), Materials::Tissue(), {}, {lookUp, 0, 0});
    // As a child of the iris the glint follows the gaze. At its offset the iris surface lies near
    // z = 0.142, and the glint's centre at 0.153 keeps it in front.
    Kit::MeshChild("Glint", iris.transform(), MeshOf("Eye", "glint", d, [&] {
        MeshBuilder b;
        b.Ellipsoid({-0.035f, 0.04f, radius * 1.02f}, {0.022f, 0.022f, 0.008f}, Color(0.8f, 0.8f, 0.8f), 3, 6);
        return b.Build("Eye-glint");
    }), Materials::GlowMesh());
    // The lid rests folded back over the top and closes over the iris when the eye blinks.
    constexpr float lidOpen = lookUp - 120.0f;
    // At 1.1 times the ball's radius the lid passes over the iris cap without touching it. It
    // spans 95 degrees from its pole, a little over half the ball, so once its pole meets the
    // iris's pole the whole 42-degree cap lies beneath it.
    Kit::MeshChild("Lid", ball.transform(), MeshOf("Eye", "lid", d, [&] {
        MeshBuilder b;
        Cap(b, radius * 1.1f, 95.0f, d, [](MeshBuilder::SurfacePoint p, float u, float v) {
            // Lays the cap on the texture as a disc about the strip's middle. Both coordinates
            // depend on u through sine and cosine, so they meet again where u wraps from 1 to 0
            // and no seam shows.
            p.uv = BackUV(SinTurns(u) * v, 0.5f + 0.3f * v * CosTurns(u));
            return p;
        });
        return b.Build("Eye-lid");
    }), Materials::MainBody(), {}, {lidOpen, 0, 0});
    auto idle = ClipOf("Eye", "idle", [&] {
        // The blink fills just 0.08 of the cycle, about a third of a second out of 4.2, so this
        // clip is sampled far more densely than the 16 steps of the others, which would all but
        // miss it.
        return SampledClip("idle", AnimationWrap::Loop, 4.2f, 84,
                           {{"Ball/Lid", {}, [=](float p) { return Vector3(Mix(lidOpen, lookUp, Bump(p, 0.88f, 0.92f, 0.96f)), 0, 0); }, {}},
                            {"Ball/Iris", {}, [=](float p) {
                                 // One glance of 18 degrees to one side and one of 15 to the
                                 // other, with a rest between 0.42 and 0.5. Both are over by 0.78,
                                 // before the lid starts to move at 0.88.
                                 const float look = 18.0f * Bump(p, 0.15f, 0.22f, 0.42f) - 15.0f * Bump(p, 0.5f, 0.58f, 0.78f);
                                 // The track gives the iris's whole rotation, so the upward tilt
                                 // has to be repeated here or the gaze would drop to level while
                                 // the clip plays.
                                 return Vector3(lookUp, look, 0);
                             }, {}}});
    });
    Kit::Player(model, {idle}, "idle");
}

void Antenna(SceneObject& model, const Detail& d) {
    Kit::MeshChild("Socket", model.transform(), MeshOf("Antenna", "socket", d, [&] {
        MeshBuilder b;
        b.Ellipsoid({0, 0, 0.0f}, {0.07f, 0.06f, 0.07f}, Palette::chitin, d.rings / 2 + 2, d.segments);
        return b.Build("Antenna-socket");
    }), Materials::Tissue());
    auto mesh = MeshOf("Antenna", "feeler", d, [&] {
        MeshBuilder b;
        MeshBuilder::TubeShape s;
        s.path = [](float t) { return Vector3(0, 0, kAntennaLength * t); };
        // The feeler starts at about a third of its thickness, reaches its full girth by t =
        // 0.045, inside the socket, and tapers to 45% at the tip, where the bulb covers its end.
        s.radius = [](float t) { return Vector2(0.03f, 0.03f) * (1.0f - 0.55f * t) * std::sqrt(Clamp01(t * 20.0f + 0.1f)); };
        s.color = [](float t, float) { return Color::Lerp(Palette::chitinDark, Palette::chitin, 0.5f + 0.5f * CosTurns(t * 9.0f)); };
        // The colour above makes nine bands, and a band needs a light and a dark ring to show. The
        // lowest quality's 6 × 3 = 18 rings just provide that, so a smaller factor would blur the
        // bands.
        s.rings = d.rings * 3;
        s.segments = d.segments / 2 + 3;
        b.Tube(s);
        auto m = b.Build("Antenna-feeler");
        BindChain(*m, kAntennaBones, kAntennaLength);
        return m;
    });
    const SkinnedChain chain = BuildSkinnedChain(model.transform(), "Feeler", "A", kAntennaBones, kAntennaLength, mesh, Materials::Tissue());
    // Hangs from the last bone, so it follows the bending. That bone stands at 0.825 and the
    // offset of one bone's length, 0.275, brings the bulb to the tip at 1.1.
    Kit::MeshChild("Bulb", *chain.bones.back(), MeshOf("Antenna", "bulb", d, [&] {
        MeshBuilder b;
        b.Ellipsoid({0, 0, 0}, Vector3::one * 0.055f, Color(0.55f, 0.85f, 0.6f), d.rings / 2 + 2, d.segments);
        return b.Build("Antenna-bulb");
    }), Materials::GlowMesh(), {0, 0, kAntennaLength / kAntennaBones});
    // It rises from its socket and arches forward; the clips sway it on top of that pose.
    auto pose = [](int k) { return Vector3(k == 0 ? -28.0f : 9.0f, k == 0 ? 0.0f : 7.0f, 0); };
    // Sets the rest pose on the new bones themselves, as the skin's mesh is bound straight along
    // +z. The pitches add up to −28 + 3 × 9 = −1 degree, so the last stretch runs nearly level.
    for (int k = 0; k < kAntennaBones; ++k) chain.bones[static_cast<std::size_t>(k)]->SetLocalRotation(Quaternion::Euler(pose(k)));
    auto sway = [&](const char* name, float period, float degrees, float back) {
        return SampledClip(name, AnimationWrap::Loop, period, 16, ChainTracks(chain.paths, [=](int k, float p) {
            // The pose is added in because a track's angles stand for the bone's whole rotation;
            // without it the feeler would straighten when a clip plays. `back` turns the root bone
            // alone, and the rest follow as its children.
            return pose(k) + Vector3(0, (k == 0 ? back : 0.0f) + degrees * SinTurns(p - 0.12f * static_cast<float>(k)), 0);
        }));
    };
    Kit::Player(model, {ClipOf("Antenna", "idle", [&] { return sway("idle", 3.0f, 5.0f, 0.0f); }),
                        ClipOf("Antenna", "move", [&] { return sway("move", 1.1f, 7.0f, 14.0f); })},
                "idle");
}

// A ruffled fan round the part's root, opening outward.
Vector3 FrillPoint(float u, float v) {
    const float across = 2.0f * u - 1.0f;
    // The fan runs from radius 0.1 to 0.5, leaving a gap round the root, and opens 72 degrees to
    // either side of +z.
    const float r = 0.1f + 0.4f * v;
    const float angle = across * 72.0f / 360.0f;
    // The waves grow with v squared, so the root stays flat and the rim ripples most. At across =
    // ±1 the sine has made 4.5 whole or half turns and is zero, which leaves both side edges
    // unruffled.
    const float ruffle = 0.055f * v * v * SinTurns(across * 4.5f);
    return {r * SinTurns(angle), 0.1f * v + ruffle, r * CosTurns(angle)};
}

void Frill(SceneObject& model, const Detail& d) {
    SceneObject& frill = Kit::MeshChild("Frill", model.transform(), MeshOf("Frill", "membrane", d, [&] {
        MeshBuilder b;
        // Takes twice the usual columns, because the ruffle bends the surface across its width far
        // more than the fin's camber does.
        b.Membrane(d.segments * 2, d.rings, [](float u, float v) {
            MeshBuilder::SurfacePoint p;
            p.position = FrillPoint(u, v);
            p.uv = BackUV(2.0f * u - 1.0f, v);
            return p;
        }, Vector3(0, 1, 0), 0.014f);
        return b.Build("Frill-membrane");
    }), Materials::MainBody());
    Kit::MeshChild("Ribs", frill.transform(), MeshOf("Frill", "ribs", d, [&] {
        MeshBuilder b;
        // Counts to 6 inclusive, giving seven ribs at u = 0, 1/6 … 1, so that both side edges of
        // the fan carry one.
        for (int k = 0; k <= 6; ++k) {
            const float u = static_cast<float>(k) / 6.0f;
            MeshBuilder::TubeShape rib;
            rib.path = [u](float t) { return FrillPoint(u, t) + Vector3(0, 0.01f, 0); };
            rib.radius = [](float t) { return Vector2(0.013f, 0.01f) * (1.0f - 0.5f * t); };
            rib.color = [](float t, float) { return Color::Lerp(Palette::ivoryShadow, Palette::ivory, t); };
            rib.rings = d.rings;
            rib.segments = 5;
            b.Tube(rib);
        }
        MeshBuilder::TubeShape edge;
        edge.path = [](float t) { return FrillPoint(t, 1.0f) + Vector3(0, 0.005f, 0); };
        edge.radius = [](float) { return Vector2(0.012f, 0.012f); };
        edge.color = [](float, float) { return Palette::ivory; };
        // Matches the membrane's column count, so that the edging bends at the same rate as the
        // rim it follows.
        edge.rings = d.segments * 2;
        edge.segments = 5;
        b.Tube(edge);
        return b.Build("Frill-ribs");
    }), Materials::Tissue());
    // The frill nods about x and breathes in scale. A `spread` of 0.04 takes the width between
    // 0.96 and 1.04 and the reach between 0.98 and 1.02, with the width a quarter cycle ahead; the
    // height keeps its scale.
    auto ripple = [](const char* name, float period, float lift, float spread) {
        return SampledClip(name, AnimationWrap::Loop, period, 16,
                           {{"Frill", {}, [=](float p) { return Vector3(lift * SinTurns(p), 0, 0); },
                             [=](float p) { const float k = 1.0f + spread * SinTurns(p + 0.25f); return Vector3(k, 1, 1.0f + spread * 0.5f * SinTurns(p)); }}});
    };
    Kit::Player(model, {ClipOf("Frill", "idle", [&] { return ripple("idle", 3.4f, -4.0f, 0.04f); }),
                        ClipOf("Frill", "move", [&] { return ripple("move", 1.1f, -8.0f, 0.08f); })},
                "idle");
}

// The crest's root is one unit over the body. It is a carapace arched over the back: a
// scalloped glassy plate in the flank's colours, framed and ribbed in ivory, whose ridge sits
// just over a body of middle height and whose edges droop towards the flanks, with spines along
// the ridge and a keel that reaches down to the body's midline, so that it joins thin and thick
// bodies alike.
void Crest(SceneObject& model, const Detail& d) {
    constexpr float halfLength = 0.62f;
    constexpr float ridge = -0.22f;  // the ridge's height under the root
    constexpr float droop = 0.2f;    // how far the edges fall below the ridge
    auto plateWidth = [](float v) {
        const float x = 2.0f * v - 1.0f;
        // Half the plate's width: an ellipse-like outline with six scallops of 12% along it, 0.35
        // at the middle and 0.01 at the ends. Clamp01 keeps a rounding error at the ends from
        // reaching the square root as a negative.
        return 0.34f * std::sqrt(Clamp01(1.0f - x * x)) * (1.0f + 0.12f * SinTurns(v * 6.0f)) + 0.01f;
    };
    auto platePoint = [=](float across, float v) {
        // `across` is −1 … 1. Squaring it arches the plate evenly to both sides, from −0.22 on the
        // ridge to −0.42 at the edges.
        return Vector3(across * plateWidth(v), ridge - droop * across * across, (v - 0.5f) * 2.0f * halfLength);
    };
    // An object without a mesh that holds the plate, keel, frame and spines, so that one track on
    // "Crest" sways them together.
    SceneObject& crest = Kit::Child("Crest", model.transform());
    Kit::MeshChild("Plate", crest.transform(), MeshOf("Crest", "plate", d, [&] {
        MeshBuilder b;
        b.Membrane(d.segments, d.rings + 4, [&](float u, float v) {
            MeshBuilder::SurfacePoint p;
            p.position = platePoint(2.0f * u - 1.0f, v);
            p.uv = FlankUV(2.0f * u - 1.0f, v);
            return p;
        }, Vector3(0, 1, 0), 0.02f);
        return b.Build("Crest-plate");
    }), Materials::MainBody());
    Kit::MeshChild(std::string(UpgradeModels::keelName), crest.transform(), MeshOf("Crest", "keel", d, [&] {
        MeshBuilder b;
        b.Membrane(3, d.rings + 4, [&](float u, float v) {
            const float x = 2.0f * v - 1.0f;
            // The keel is deepest halfway along, 1 − 0.22 = 0.78, which puts its lower edge at y =
            // −1, on the body's midline. Towards its ends the depth falls to zero.
            const float depth = (1.0f + ridge) * std::sqrt(Clamp01(1.0f - x * x));
            MeshBuilder::SurfacePoint p;
            p.position = Vector3(0, ridge - depth * u, x * halfLength * 0.8f);
            // u is left out on purpose of the mapping: a vertical line of the keel takes a single
            // texture point, and the pattern changes along its length.
            p.uv = FlankUV(0, 0.2f + 0.6f * v);
            return p;
        }, Vector3(1, 0, 0), 0.012f);
        return b.Build("Crest-keel");
    }), Materials::MainBody());
    Kit::MeshChild("Frame", crest.transform(), MeshOf("Crest", "frame", d, [&] {
        MeshBuilder b;
        for (float side : {-1.0f, 1.0f}) {
            MeshBuilder::TubeShape rim;
            rim.path = [=](float t) { return platePoint(side, t) + Vector3(0, 0.012f, 0); };
            // Half a turn of sine over t makes the rim thickest in the middle and 40% of that at
            // both ends, where the plate narrows.
            rim.radius = [](float t) { return Vector2(0.02f, 0.016f) * (0.4f + 0.6f * std::sqrt(Clamp01(SinTurns(t * 0.5f)))); };
            rim.color = [](float, float) { return Palette::ivory; };
            rim.rings = d.rings * 2;
            rim.segments = 5;
            b.Tube(rim);
        }
        // Runs from 1 to 5, as at v = 0 and 1 the plate is just 0.01 wide to a side and has no
        // room for ribs.
        for (int k = 1; k < 6; ++k) {
            const float v = static_cast<float>(k) / 6.0f;
            for (float side : {-1.0f, 1.0f}) {
                MeshBuilder::TubeShape rib;
                // A rib starts on the ridge, ends at 95% of the way to the rim and sweeps 0.05
                // along v, about 0.06 in z. That brings its end close to the widest point of a
                // scallop.
                rib.path = [=](float t) { return platePoint(side * t * 0.95f, v + 0.05f * t) + Vector3(0, 0.014f, 0); };
                rib.radius = [](float t) { return Vector2(0.014f, 0.011f) * (1.0f - 0.5f * t); };
                rib.color = [](float t, float) { return Color::Lerp(Palette::ivoryShadow, Palette::ivory, t); };
                rib.rings = 4;
                rib.segments = 5;
                b.Tube(rib);
            }
        }
        return b.Build("Crest-frame");
    }), Materials::Tissue());
    Kit::MeshChild("Spines", crest.transform(), MeshOf("Crest", "spines", d, [&] {
        MeshBuilder b;
        for (int k = 0; k < 5; ++k) {
            const float z = -0.4f + 0.2f * static_cast<float>(k);
            // Measured from 1.5, so the second and third spines are tallest: the heights are
            // 0.185, 0.235, 0.235, 0.185 and 0.135 from back to front. The tips lean back by 0.12.
            const float height = 0.26f - 0.05f * std::fabs(static_cast<float>(k) - 1.5f);
            b.Cone({0, ridge + 0.02f, z}, {0, ridge + 0.02f + height, z - 0.12f}, 0.05f, Palette::ivoryShadow, Palette::ivory, d.segments / 2 + 3);
        }
        return b.Build("Crest-spines");
    }), Materials::Tissue());
    // Roll and pitch run a quarter cycle apart, the pitch at 0.6 of the roll, so the crest circles
    // gently as if floating. For 3 degrees of roll the pitch reaches 1.8.
    auto sway = [](const char* name, float period, float degrees) {
        return SampledClip(name, AnimationWrap::Loop, period, 16,
                           {{"Crest", {}, [=](float p) { return Vector3(degrees * 0.6f * SinTurns(p + 0.25f), 0, degrees * SinTurns(p)); }, {}}});
    };
    Kit::Player(model, {ClipOf("Crest", "idle", [&] { return sway("idle", 3.0f, 3.0f); }), ClipOf("Crest", "move", [&] { return sway("move", 1.2f, 6.0f); })},
                "idle");
}

}  // namespace

// Picks the builder by exact, case-sensitive name. Build sends here whatever is neither an
// ability, a mouth nor "Spike", so a new id in its list needs a branch here too, or it ends in the
// throw.
void BuildBodyPart(std::string_view id, SceneObject& model, const Detail& d) {
    if (id == "Flagellum") return Flagellum(model, d);
    if (id == "Fin") return Fin(model, d);
    if (id == "Eye") return Eye(model, d);
    if (id == "Antenna") return Antenna(model, d);
    if (id == "Frill") return Frill(model, d);
    if (id == "Crest") return Crest(model, d);
    throw std::invalid_argument("not a body part: " + std::string(id));
}

}  // namespace content::UpgradeModels::detail
