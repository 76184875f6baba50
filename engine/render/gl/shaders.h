#pragma once
// The GLSL sources of the renderer's one program. Lit surfaces get a soft underwater look:
// wrapped diffuse light from one directional light, ambient light blended between the water
// above and the deep below, a rim of scattered light along silhouettes, a faint highlight, and
// fog by distance. Unlit, transparent and additive surfaces share the program.

namespace engine::gl {

inline constexpr const char* kVertexShader = R"(#version 330 core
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

inline constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;

uniform sampler2D uBaseMap;
uniform vec4 uBaseColor;
uniform int uLit;
uniform int uAdditive;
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

out vec4 fragColor;

void main() {
    vec4 albedo = texture(uBaseMap, vUV) * uBaseColor * vColor;
    vec3 color = albedo.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 toLight = -normalize(uLightDirection);
        vec3 toEye = uOrthographic == 1 ? -uCameraForward : normalize(uCameraPosition - vWorldPosition);
        float wrapped = clamp(dot(n, toLight) * 0.5 + 0.5, 0.0, 1.0);
        float diffuse = wrapped * wrapped;
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        float facing = clamp(dot(n, toEye), 0.0, 1.0);
        float rim = pow(1.0 - facing, 3.0) * uRim.a;
        float highlight = pow(clamp(dot(n, normalize(toLight + toEye)), 0.0, 1.0), 24.0) * 0.18;
        color = albedo.rgb * (ambient + uLightColor * diffuse) + uRim.rgb * rim + uLightColor * highlight;
    }
    if (uFogDensity > 0.0) {
        float distance = max(dot(vWorldPosition - uCameraPosition, uCameraForward), 0.0);
        float fog = 1.0 - exp(-uFogDensity * distance);
        color = uAdditive == 1 ? color * (1.0 - fog) : mix(color, uFogColor, fog);
    }
    fragColor = vec4(color, albedo.a);
}
)";

}  // namespace engine::gl
