#pragma once
// The GLSL sources of the renderer's one program. Lit surfaces get a soft underwater look:
// wrapped diffuse light from one directional light, ambient light blended between the water
// above and the deep below, slowly drifting caustics on surfaces that face up, a rim of
// scattered light along silhouettes, a faint highlight, and fog by distance. Unlit,
// transparent and additive surfaces share the sources.
//
// Each combination of lighting, caustics, fog and added light is its own compiled variant
// (the defines LIT, CAUSTICS, FOG and ADDITIVE, set to 0 or 1 in the header that goes before
// these sources, after the version line). A software rasterizer runs both sides of a branch
// for every block of pixels, so what a surface does not use must be left out of its program,
// not skipped at run time.

namespace engine::gl {

inline constexpr const char* kVersion = "#version 330 core\n";

inline constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uUVTransform;  // xy scale, zw offset

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUV = aUV * uUVTransform.xy + uUVTransform.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kFragmentShader = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;

uniform sampler2D uBaseMap;
uniform vec4 uBaseColor;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec4 uRim;             // rgb colour, a strength
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform int uOrthographic;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uCaustics;  // x strength, y waves per world unit, z time in seconds

out vec4 fragColor;

// Whole powers as products: the same values as pow() for a fraction of its cost.
float Cube(float x) { return x * x * x; }

// Bright ridges where two pairs of crossing waves meet, 0 … 1.
float Caustics(vec2 p, float t) {
    float a = sin(p.x * 1.7 + t * 0.8) + sin(p.y * 1.3 - t * 0.6);
    float b = sin((p.x + p.y) * 1.1 + t * 0.5) + sin((p.x - p.y) * 1.9 - t * 0.9);
    float ridge = Cube(clamp(1.0 - abs(a + b) * 0.25, 0.0, 1.0));
    return ridge * ridge;  // the sixth power
}

void main() {
    vec4 albedo = texture(uBaseMap, vUV) * uBaseColor * vColor;
    vec3 color = albedo.rgb;
#if LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toLight = -normalize(uLightDirection);
    vec3 toEye = uOrthographic == 1 ? -uCameraForward : normalize(uCameraPosition - vWorldPosition);
    float wrapped = clamp(dot(n, toLight) * 0.5 + 0.5, 0.0, 1.0);
    float diffuse = wrapped * wrapped;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float facing = clamp(dot(n, toEye), 0.0, 1.0);
    float rim = Cube(1.0 - facing) * uRim.a;
    float shine = Cube(clamp(dot(n, normalize(toLight + toEye)), 0.0, 1.0));
    shine *= shine;   // 6th
    shine *= shine;   // 12th
    float highlight = shine * shine * 0.18;  // the 24th power
#if CAUSTICS
    float caustic = Caustics(vWorldPosition.xz * uCaustics.y, uCaustics.z) * uCaustics.x * max(n.y, 0.0);
#else
    float caustic = 0.0;
#endif
    color = albedo.rgb * (ambient + uLightColor * (diffuse + caustic)) + uRim.rgb * rim + uLightColor * highlight;
#endif
#if FOG
    float distance = max(dot(vWorldPosition - uCameraPosition, uCameraForward), 0.0);
    float fog = 1.0 - exp(-uFogDensity * distance);
#if ADDITIVE
    color = color * (1.0 - fog);
#else
    color = mix(color, uFogColor, fog);
#endif
#endif
    fragColor = vec4(color, albedo.a);
}
)";

}  // namespace engine::gl
