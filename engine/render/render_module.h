#pragma once
// RenderModule: draws the world with OpenGL 3.3 core, once per frame, for every enabled camera
// in increasing depth. Each camera draws the opaque renderers (lit and unlit), then the
// transparent ones (blended, additive, sprites and particles) from back to front; renderers
// outside its view or on layers it does not show are skipped. A mesh seen small is drawn at
// the coarsest of its levels (MeshLod) that looks the same at that size; the levels of a mesh
// in view are built a bounded slice per frame once it has stopped changing (Mesh::UpdateLod).
// Needs a current GL context (the Window makes one); headless runs simply do not add it.
//
// The user interface comes after the 3D scene, from the draw list of the engine's UiModule
// (which must be added before this module, so that the list is this frame's): each world
// canvas right after the 3D scene of every camera that shows its layer, depth-tested against
// that scene, and then every screen canvas over the whole target, in the list's order.
//
// The target is the window's framebuffer, or an offscreen framebuffer of a fixed size whose
// last frame Capture() reads back (screenshots).

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/texture.h"

namespace engine {

class Camera;

class UiDrawList;
struct UiDrawSection;

namespace gl {
class Program;
}

class RenderModule : public Module {
public:
    struct Options {
        bool offscreen = false;
        int width = 0, height = 0;  // offscreen only
        int samples = 4;            // multisampling of the offscreen target (1: none)
    };
    // What the last frame cost.
    struct FrameStats {
        int drawCalls = 0;
        int renderersDrawn = 0;
        int renderersCulled = 0;
        int particlesDrawn = 0;
        int trianglesDrawn = 0;  // of the 3D scene, at the levels drawn
        int uiDrawCalls = 0;  // of drawCalls, the user interface's
        int uiQuadsDrawn = 0;
        double cpuMilliseconds = 0;     // time spent in Draw on the CPU, the GL calls included
        double driverMilliseconds = 0;  // of that, inside the GL driver's upload and draw calls
        // Our own share: gathering, culling, skinning, sorting and building vertex data.
        double ownMilliseconds() const { return cpuMilliseconds - driverMilliseconds; }
    };

    explicit RenderModule(Options options);
    RenderModule() : RenderModule(Options{}) {}
    ~RenderModule() override;

    void Draw() override;

    // The offscreen target's last frame, bottom row first, fully opaque.
    std::shared_ptr<Texture> Capture() const;
    const FrameStats& lastFrame() const { return stats_; }

private:
    struct Item;
    struct Impl;

    // What the camera sees, the user interface's world canvases among it.
    void DrawCamera(const Camera& camera, const UiDrawList* ui);
    // One world canvas; the caller restores the scene state after a run of them.
    void DrawWorldUiSection(const Matrix4x4& viewProjection, const UiDrawSection& section, std::size_t index);
    // The user interface's screen canvases.
    void DrawScreenUi(const UiDrawList& list);
    void RestoreSceneState();

    Options options_;
    std::unique_ptr<Impl> impl_;
    FrameStats stats_;
    std::size_t lodBudget_ = 0;  // what is left of this frame's work on meshes' levels
};

}  // namespace engine
