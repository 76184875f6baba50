#pragma once
// The GLSL sources of the user-interface program. Vertices are in a canvas's drawing space;
// `uToClip` takes them to clip space (a pixel projection for screen canvases, the camera's
// projection times the canvas placement for world canvases). Each quad says what it samples:
// nothing (its colour), its texture (colour × texel), or the glyph atlas (the colour with its
// alpha × the atlas's single channel). A quad clipped by a mask keeps only the fragments inside
// its clip rectangle (in canvas space), so clipped quads need no state change of their own.
// Colours are straight alpha; the pass blends with src × srcAlpha + dst × (1 − srcAlpha).

namespace engine::gl {

inline constexpr const char* kUiVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aClip;  // xMin, yMin, xMax, yMax
layout(location = 4) in uint aMode;  // 0 colour, 1 texture, 2 glyphs

uniform mat4 uToClip;

out vec2 vCanvas;
out vec2 vUV;
out vec4 vColor;
flat out vec4 vClip;
flat out uint vMode;

void main() {
    vCanvas = aPosition;
    vUV = aUV;
    vColor = aColor;
    vClip = aClip;
    vMode = aMode;
    gl_Position = uToClip * vec4(aPosition, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragmentShader = R"(#version 330 core
in vec2 vCanvas;
in vec2 vUV;
in vec4 vColor;
flat in vec4 vClip;
flat in uint vMode;

uniform sampler2D uTexture;
uniform sampler2D uGlyphs;

out vec4 fragColor;

void main() {
    if (vCanvas.x < vClip.x || vCanvas.y < vClip.y || vCanvas.x > vClip.z || vCanvas.y > vClip.w) discard;
    vec4 color = vColor;
    if (vMode == 1u) color *= texture(uTexture, vUV);
    else if (vMode == 2u) color.a *= texture(uGlyphs, vUV).r;
    fragColor = color;
}
)";

}  // namespace engine::gl
