#pragma once
// The render-test scene: one of each thing the renderer draws, laid out under a top-down
// orthographic camera, for looking at the renderer and for the screenshot check.
//
// Top row (z = +2.2): a lit sphere, a skinned tube bent by its bones, an asymmetric model and
// its mirrored copy. Bottom row (z = −2.2): a transparent textured quad whose texture is
// scrolled by half its width over a dark bar, a particle emitter, an animated box that slides
// right, and a floating health bar. Markers: red on +x at the right, green on +z at the top.

namespace engine {
class SceneManager;
}

namespace Scenes::RenderTest {

inline constexpr int sceneIndex = 100;
inline constexpr const char* sceneName = "render-test";

// Registers the scene with the engine's scene manager.
void Register(engine::SceneManager& scenes);
// Builds the scene's objects in the current world.
void Build();

}  // namespace Scenes::RenderTest
