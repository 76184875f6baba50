/*
 * Paints the icon from signed distance shapes, one translucent layer over another, and turns the
 * result into a texture. Each layer is a function of u and v, which run from -1 to 1 with v
 * growing upwards, so the drawing is the same at any size. The order of the layers is the depth
 * order: tile, tail, body, then the details on the body.
 */
#include "content/textures/app_icon.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "content/textures/procedural.h"
#include "content/textures/rgba_image.h"
#include "content/textures/sdf.h"
#include "engine/render/texture.h"

namespace content {

using engine::Color;
using namespace procedural;
using sdf::P;

std::shared_ptr<engine::Texture> AppIcon(int size) {
    // The assert vanishes in builds with NDEBUG, so callers have to keep to the range themselves.
    assert(size >= 16 && size <= 1024 && "icon size out of range");
    RgbaImage image(size, size);
    const Color deep(0.02f, 0.12f, 0.24f, 1), shallow(0.05f, 0.42f, 0.55f, 1);
    const Color membrane(0.55f, 0.95f, 0.80f, 1), body(0.20f, 0.75f, 0.62f, 1), nucleus(0.98f, 0.72f, 0.35f, 1);

    // The tile: water lighter towards the top, with soft light caustics.
    image.Layer([&](float u, float v, float pixel) {
        const float tile = sdf::RoundBox({u, v}, {0, 0}, 0.94f, 0.94f, 0.32f);
        // The offset of 4 keeps both noise coordinates between 1.5 and 6.5, positive and within
        // the period of 8.
        const float caustic = Fbm(u * 2.5f + 4, v * 2.5f + 4, 8, 3, 7u);
        Color c = Color::Lerp(deep, shallow, Clamp01(0.5f + 0.5f * v) * 0.8f + caustic * 0.25f);
        return Color(c.r, c.g, c.b, sdf::Coverage(tile, pixel));
    });
    // The tail: a tapering wave behind the body.
    image.Layer([&](float u, float v, float pixel) {
        float d = 1e30f;
        constexpr int segments = 12;
        for (int i = 0; i < segments; ++i) {
            const float t0 = static_cast<float>(i) / segments, t1 = static_cast<float>(i + 1) / segments;
            // Each piece starts where the last one ended, so the chain has no gaps. It makes 1.2
            // waves while v falls from -0.18 to -0.8; the body's lower edge is at -0.28, so the
            // tail's root is hidden behind it.
            const P a{0.12f * SinTurns(t0 * 1.2f), -0.18f - 0.62f * t0}, b{0.12f * SinTurns(t1 * 1.2f), -0.18f - 0.62f * t1};
            // The thickness shrinks from 0.085 at the root, and the constant 0.015 keeps the last
            // pieces from thinning to nothing.
            d = std::min(d, sdf::Segment({u, v}, a, b, 0.07f * (1 - t0) + 0.015f));
        }
        return Color(membrane.r, membrane.g, membrane.b, 0.9f * sdf::Coverage(d, pixel));
    });
    // The body: a glowing membrane around a translucent cell, a nucleus and two eyes.
    image.Layer([&](float u, float v, float pixel) {
        // Squaring the distance makes the glow fade both inwards and outwards from radius 0.42; at
        // 0.1 away it is exp(-0.36), about 0.7.
        const float glow = Exp(-std::pow(sdf::Circle({u, v}, {0, 0.12f}, 0.42f) * 6.0f, 2.0f));
        const float cell = sdf::Circle({u, v}, {0, 0.12f}, 0.40f);
        const float inside = sdf::Coverage(cell, pixel);
        // The absolute distance turns the disc into a band round its edge, here from radius 0.365
        // to 0.435.
        const float rim = sdf::Coverage(std::fabs(cell) - 0.035f, pixel);
        Color c = Color::Lerp(body, membrane, Clamp01(0.35f + 0.9f * (v - 0.12f)));
        const float a = std::max(inside * 0.92f, glow * 0.35f);
        c = Color::Lerp(c, membrane, rim);
        // Taking the largest opacity instead of a sum keeps it within 1 where cell, glow and rim
        // overlap.
        return Color(c.r, c.g, c.b, std::max(a, rim));
    });
    // The nucleus off to one side, a few small organelles and a glint of light on the membrane.
    image.Layer([&](float u, float v, float pixel) {
        const float d = sdf::Circle({u, v}, {0.13f, -0.04f}, 0.095f);
        return Color(nucleus.r, nucleus.g, nucleus.b, 0.9f * sdf::Coverage(d, pixel));
    });
    image.Layer([&](float u, float v, float pixel) {
        const std::array<P, 3> organelles{P{-0.16f, 0.02f}, P{-0.05f, -0.14f}, P{-0.2f, 0.16f}};
        float d = 1e30f;
        for (P o : organelles) d = std::min(d, sdf::Circle({u, v}, o, 0.035f));
        return Color(membrane.r, membrane.g, membrane.b, 0.7f * sdf::Coverage(d, pixel));
    });
    image.Layer([&](float u, float v, float pixel) {
        const float glint = sdf::Ring({u, v}, {0, 0.12f}, 0.31f, 0.02f);
        // At the ring's upper left point (-0.22, 0.34) this gives about 0.83, at its top about
        // 0.32, and at the upper right it is clamped to 0.
        const float arc = Clamp01((-u + v - 0.35f) * 4.0f);  // the upper left only
        return Color(1, 1, 1, 0.55f * arc * sdf::Coverage(glint, pixel));
    });
    image.Layer([&](float u, float v, float pixel) {
        // The eyes come last because the glint's ring passes over their outer edges and would
        // otherwise show on them.
        const float eyes = sdf::Union(sdf::Circle({u, v}, {-0.14f, 0.34f}, 0.055f), sdf::Circle({u, v}, {0.14f, 0.34f}, 0.055f));
        return Color(0.03f, 0.08f, 0.12f, sdf::Coverage(eyes, pixel));
    });
    return image.ToTexture("AppIcon");
}

}  // namespace content
