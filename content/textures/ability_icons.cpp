// The ability icons: a round dark glass badge with a ring in the ability's colour, and the
// ability's glyph in that colour with a white-hot core and a soft glow.

#include <array>
#include <cmath>
#include <string>

#include "content/style/palette.h"
#include "content/textures/procedural.h"
#include "content/textures/rgba_image.h"
#include "content/textures/sdf.h"
#include "content/textures/sprites.h"
#include "engine/render/texture.h"

namespace content::Sprites {

using engine::Color;
using namespace procedural;
using sdf::P;

namespace {

constexpr int kIconSize = 128;
constexpr float kTau = 6.28318530718f;

float Bolt(P p) {
    static constexpr std::array<P, 7> v{{{0.1f, 0.62f}, {-0.3f, -0.02f}, {-0.03f, -0.02f}, {-0.15f, -0.62f},
                                         {0.3f, 0.08f}, {0.03f, 0.08f}, {0.22f, 0.62f}}};
    return sdf::Polygon(p, v);
}

// A body swelling: a ring with four arrows pointing out of it.
float Pump(P p) {
    float d = sdf::Ring(p, {0, 0}, 0.26f, 0.07f);
    const std::array<P, 4> dirs{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
    for (const P& dir : dirs) {
        const P side{-dir.y, dir.x};
        const std::array<P, 3> head{{{dir.x * 0.66f, dir.y * 0.66f},
                                     {dir.x * 0.46f + side.x * 0.14f, dir.y * 0.46f + side.y * 0.14f},
                                     {dir.x * 0.46f - side.x * 0.14f, dir.y * 0.46f - side.y * 0.14f}}};
        d = sdf::Union(d, sdf::Polygon(p, head));
        d = sdf::Union(d, sdf::Segment(p, {dir.x * 0.36f, dir.y * 0.36f}, {dir.x * 0.5f, dir.y * 0.5f}, 0.045f));
    }
    return d;
}

// Three curved arms round a hub: a rotor.
float Spinner(P p) {
    float d = sdf::Circle(p, {0, 0}, 0.12f);
    for (int arm = 0; arm < 3; ++arm) {
        // Each arm is a chain of short segments along a spiral.
        P last{0, 0};
        for (int k = 0; k <= 8; ++k) {
            const float t = static_cast<float>(k) / 8.0f;
            const float angle = static_cast<float>(arm) / 3.0f + t * 0.32f;
            const float radius = 0.1f + t * 0.52f;
            const P q{radius * CosTurns(angle), radius * SinTurns(angle)};
            if (k > 0) d = sdf::Union(d, sdf::Segment(p, last, q, 0.075f * (1.0f - t * 0.6f)));
            last = q;
        }
    }
    return d;
}

// Two chevrons pointing up: a burst of speed.
float Speedup(P p) {
    float d = 1e9f;
    for (float y : {-0.18f, 0.16f}) {
        d = sdf::Union(d, sdf::Segment(p, {-0.36f, y - 0.2f}, {0.0f, y + 0.18f}, 0.085f));
        d = sdf::Union(d, sdf::Segment(p, {0.36f, y - 0.2f}, {0.0f, y + 0.18f}, 0.085f));
    }
    return d;
}

// A billowing cloud of ink.
float Ink(P p) {
    float d = sdf::Circle(p, {-0.22f, -0.12f}, 0.22f);
    d = sdf::Union(d, sdf::Circle(p, {0.08f, 0.06f}, 0.28f));
    d = sdf::Union(d, sdf::Circle(p, {0.3f, -0.16f}, 0.2f));
    d = sdf::Union(d, sdf::RoundBox(p, {0.03f, -0.22f}, 0.42f, 0.13f, 0.12f));
    d = sdf::Subtract(d, sdf::Circle(p, {0.1f, 0.08f}, 0.09f));
    return d;
}

// A drop of venom with two bubbles rising beside it.
float Poison(P p) {
    const std::array<P, 3> tip{{{0.0f, 0.62f}, {-0.26f, -0.02f}, {0.26f, -0.02f}}};
    float d = sdf::Union(sdf::Circle(p, {0, -0.16f}, 0.3f), sdf::Polygon(p, tip));
    d = sdf::Subtract(d, sdf::Ring(p, {0, -0.16f}, 0.14f, 0.045f));
    d = sdf::Union(d, sdf::Circle(p, {0.44f, 0.3f}, 0.08f));
    d = sdf::Union(d, sdf::Circle(p, {0.36f, 0.52f}, 0.05f));
    return d;
}

struct Icon {
    const char* id;
    float (*glyph)(P);
    Color color;
};

const std::array<Icon, 6>& Icons() {
    static const std::array<Icon, 6> icons{{
        {"Electro", Bolt, Palette::electric},
        {"Pump", Pump, Palette::coral},
        {"Spinner", Spinner, Palette::lime},
        {"Speedup", Speedup, Palette::amber},
        {"Ink", Ink, Palette::inkGlow},
        {"Poison", Poison, Palette::venom},
    }};
    return icons;
}

std::shared_ptr<engine::Texture> Draw(const Icon& icon) {
    RgbaImage image(kIconSize, kIconSize);
    const Color c = icon.color;
    // The badge: dark glass, lighter towards the top, with a ring of the ability's colour.
    image.Layer([&](float u, float v, float pixel) {
        const float disc = sdf::Coverage(sdf::Circle({u, v}, {0, 0}, 0.94f), pixel);
        const float light = 0.08f + 0.1f * SmoothStep(-0.9f, 0.9f, v);
        return Color(light * 0.6f + c.r * 0.08f, light + c.g * 0.08f, light * 1.3f + c.b * 0.08f, disc * 0.86f);
    });
    image.Layer([&](float u, float v, float pixel) {
        return Color(c.r, c.g, c.b, sdf::Coverage(sdf::Ring({u, v}, {0, 0}, 0.88f, 0.045f), pixel));
    });
    // The glyph's glow, then the glyph, then its hot core.
    image.Layer([&](float u, float v, float) {
        const float d = icon.glyph({u, v});
        return Color(c.r, c.g, c.b, d > 0 ? Exp(-d * d * 90.0f) * 0.55f : 0.0f);
    });
    image.Layer([&](float u, float v, float pixel) { return Color(c.r, c.g, c.b, sdf::Coverage(icon.glyph({u, v}), pixel)); });
    image.Layer([&](float u, float v, float pixel) {
        const Color hot(Mix(c.r, 1.0f, 0.75f), Mix(c.g, 1.0f, 0.75f), Mix(c.b, 1.0f, 0.75f));
        return Color(hot.r, hot.g, hot.b, sdf::Coverage(icon.glyph({u, v}) + 0.035f, pixel) * 0.8f);
    });
    // A soft highlight across the glass's upper edge.
    image.Layer([](float u, float v, float pixel) {
        const float d = sdf::Subtract(sdf::Circle({u, v}, {0, 0}, 0.84f), sdf::Circle({u, v}, {0, -0.22f}, 0.92f));
        return Color(1, 1, 1, sdf::Coverage(d, pixel * 3.0f) * 0.14f);
    });
    return image.ToTexture(std::string("Icon") + icon.id);
}

}  // namespace

std::shared_ptr<engine::Texture> AbilityIcon(std::string_view abilityId) {
    for (const Icon& icon : Icons())
        if (abilityId == icon.id) return Draw(icon);
    return nullptr;
}

}  // namespace content::Sprites
