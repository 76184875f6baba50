/*
 * Draws the stage's small pictures from formulas. Each function fills a transparent RgbaImage,
 * through Layer or, for the bar, pixel by pixel, and turns it into a named texture. Soft shapes
 * come from falloffs around the centre, crisp ones from sdf distances that Coverage turns into
 * alpha. The functions share no state, so they can run in any order.
 */
#include "content/textures/sprites.h"

#include <array>
#include <cmath>

#include "content/textures/procedural.h"
#include "content/textures/rgba_image.h"
#include "content/textures/sdf.h"
#include "engine/render/texture.h"

namespace content::Sprites {

using engine::Color;
using namespace procedural;
using sdf::P;

std::shared_ptr<engine::Texture> Glow() {
    RgbaImage image(64, 64);
    image.Layer([](float u, float v, float) {
        const float r2 = u * u + v * v;
        // Taking 0.05 off lets the falloff reach 0 at a radius of about 0.87, before the border,
        // and the factor 1.05 keeps the centre at 1.
        const float a = Clamp01(Exp(-r2 * 4.0f) * 1.05f - 0.05f);
        return Color(1, 1, 1, a * SmoothStep(1.0f, 0.85f, std::sqrt(r2)));
    });
    return image.ToTexture("Glow");
}

std::shared_ptr<engine::Texture> Spark() {
    RgbaImage image(32, 32);
    image.Layer([](float u, float v, float) {
        const float r = std::sqrt(u * u + v * v);
        const float arms = Exp(-std::fabs(u) * 18.0f) + Exp(-std::fabs(v) * 18.0f);
        const float a = Clamp01(Exp(-r * r * 9.0f) * 0.8f + arms * (1.0f - r) * 0.9f);
        return Color(1, 1, 1, a * SmoothStep(1.0f, 0.8f, r));
    });
    return image.ToTexture("Spark");
}

std::shared_ptr<engine::Texture> Cloud() {
    RgbaImage image(64, 64);
    image.Layer([](float u, float v, float) {
        const float r = std::sqrt(u * u + v * v);
        const float lumps = Fbm(u * 2.5f + 3.0f, v * 2.5f + 3.0f, 0, 3, 0xC10Du);
        // The same noise moves the rim and the density: lumps of 0.5 put the rim at 0.795 and the
        // inner alpha at 0.875.
        const float edge = 0.62f + 0.35f * lumps;
        const float a = SmoothStep(edge, edge * 0.35f, r) * (0.75f + 0.25f * lumps);
        return Color(1, 1, 1, a);
    });
    return image.ToTexture("Cloud");
}

std::shared_ptr<engine::Texture> CurrentArrows() {
    // One soft chevron per tile, with a faint streak trailing behind it; it tiles both ways.
    RgbaImage image(128, 128);
    image.Layer([](float u, float v, float pixel) {
        const P p{u, v};
        const float d = sdf::Union(sdf::Segment(p, {-0.3f, 0.42f}, {0.22f, 0.0f}, 0.09f), sdf::Segment(p, {-0.3f, -0.42f}, {0.22f, 0.0f}, 0.09f));
        const float glow = Exp(-std::max(d, 0.0f) * std::max(d, 0.0f) * 60.0f) * 0.35f;
        // One step is 0 at the left border, the other from u = 0.3 on, and the falloff in v leaves
        // almost nothing at the top and bottom, so tiles meet without a seam.
        const float streak = Exp(-v * v * 60.0f) * SmoothStep(-1.0f, 0.1f, u) * SmoothStep(0.3f, 0.05f, u) * 0.3f;
        return Color(1, 1, 1, Clamp01(sdf::Coverage(d, pixel * 1.5f) * 0.9f + glow + streak));
    });
    auto texture = image.ToTexture("CurrentArrows");
    texture->SetWrapMode(engine::TextureWrapMode::Repeat);
    return texture;
}

std::shared_ptr<engine::Texture> Bar() {
    RgbaImage image(128, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 128; ++x) {
            // A unit is 16 pixels both ways (128 / 8 and 32 / 2), so the ends stay round; Layer's
            // −1 … 1 on both axes would stretch them. A pixel measures 0.0625 here, just under the
            // 0.07 given to Coverage.
            const P p{(x + 0.5f) / 128.0f * 8.0f - 4.0f, (y + 0.5f) / 32.0f * 2.0f - 1.0f};
            const float d = sdf::RoundBox(p, {0, 0}, 3.9f, 0.85f, 0.8f);
            const float shine = 0.85f + 0.15f * SmoothStep(-0.8f, 0.6f, p.y);
            image.Over(x, y, Color(shine, shine, shine, 1), sdf::Coverage(d, 0.07f));
        }
    return image.ToTexture("Bar");
}

std::shared_ptr<engine::Texture> JoystickBase() {
    RgbaImage image(256, 256);
    image.Layer([](float u, float v, float pixel) {
        const P p{u, v};
        const float r = std::sqrt(u * u + v * v);
        const float disc = sdf::Coverage(sdf::Circle(p, {0, 0}, 0.94f), pixel) * (0.18f + 0.12f * r);
        const float ring = sdf::Coverage(sdf::Ring(p, {0, 0}, 0.9f, 0.035f), pixel);
        // Four soft notches show the directions.
        float notches = 0;
        const std::array<P, 4> dirs{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
        for (const P& d : dirs) {
            // (−d.y, d.x) is the direction turned by a quarter, so the base corners lie 0.09 to
            // either side of it. For {0, 1} the triangle is (−0.09, 0.78), (0.09, 0.78), (0,
            // 0.88).
            const std::array<P, 3> tri{{{d.x * 0.78f - d.y * 0.09f, d.y * 0.78f + d.x * 0.09f},
                                        {d.x * 0.78f + d.y * 0.09f, d.y * 0.78f - d.x * 0.09f},
                                        {d.x * 0.88f, d.y * 0.88f}}};
            notches = std::max(notches, sdf::Coverage(sdf::Polygon(p, tri), pixel));
        }
        return Color(0.85f, 0.97f, 1.0f, Clamp01(disc + ring * 0.8f + notches * 0.6f));
    });
    return image.ToTexture("JoystickBase");
}

std::shared_ptr<engine::Texture> JoystickKnob() {
    RgbaImage image(128, 128);
    image.Layer([](float u, float v, float pixel) {
        const float r = std::sqrt(u * u + v * v);
        const float body = sdf::Coverage(r - 0.9f, pixel);
        // Brightness falls with the distance from a spot at (−0.3, 0.35), up and to the left: 1 at
        // the spot, 0.72 from a distance of 1 on.
        const float light = 0.72f + 0.28f * Clamp01(1.0f - std::sqrt((u + 0.3f) * (u + 0.3f) + (v - 0.35f) * (v - 0.35f)));
        return Color(light * 0.9f, light, light, body * (0.55f + 0.35f * SmoothStep(0.9f, 0.6f, r)));
    });
    // The rim is a second layer so that it lies over the shaded body; its band from 0.83 to 0.91
    // covers the body's edge at 0.9.
    image.Layer([](float u, float v, float pixel) {
        return Color(1, 1, 1, sdf::Coverage(sdf::Ring({u, v}, {0, 0}, 0.87f, 0.04f), pixel) * 0.9f);
    });
    return image.ToTexture("JoystickKnob");
}

std::shared_ptr<engine::Texture> HealthGlyph() {
    RgbaImage image(64, 64);
    image.Layer([](float u, float v, float pixel) {
        const P p{u, v};
        const float plus = sdf::Union(sdf::RoundBox(p, {0, 0}, 0.62f, 0.2f, 0.12f), sdf::RoundBox(p, {0, 0}, 0.2f, 0.62f, 0.12f));
        return Color(1, 1, 1, sdf::Coverage(plus, pixel));
    });
    return image.ToTexture("HealthGlyph");
}

std::shared_ptr<engine::Texture> StaminaGlyph() {
    RgbaImage image(64, 64);
    // Being static constexpr, the points need no capture in the lambda. Polygon joins the last one
    // to the first, so they must follow the outline in order.
    static constexpr std::array<P, 7> bolt{{{0.12f, 0.85f}, {-0.42f, -0.05f}, {-0.04f, -0.05f}, {-0.2f, -0.85f},
                                            {0.42f, 0.1f}, {0.04f, 0.1f}, {0.28f, 0.85f}}};
    image.Layer([](float u, float v, float pixel) { return Color(1, 1, 1, sdf::Coverage(sdf::Polygon({u, v}, bolt), pixel)); });
    return image.ToTexture("StaminaGlyph");
}

}  // namespace content::Sprites
