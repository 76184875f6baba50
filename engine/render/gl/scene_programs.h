#pragma once
// The scene's shader variants (shaders.h): one program for each combination of lighting,
// caustics, fog and added light that a surface needs, compiled the first time it is asked
// for. A camera pass sets the uniforms its variants share once; each variant takes them when
// it is first bound in that pass.

#include <array>
#include <memory>

#include "engine/math/math.h"
#include "engine/render/gl/gl_program.h"

namespace engine::gl {

class ScenePrograms {
public:
    struct Variant {
        bool lit = true;
        bool caustics = false;  // lit only
        bool fog = false;
        bool additive = false;  // changes only how fog applies
    };
    // What every surface of one camera pass shares.
    struct CameraUniforms {
        Matrix4x4 viewProjection;
        Vector3 lightDirection, lightColor;
        Vector3 ambientSky, ambientGround;
        Color rim;
        Vector3 cameraPosition, cameraForward;
        bool orthographic = false;
        Vector3 fogColor;
        float fogDensity = 0;
        Vector3 caustics;  // strength, waves per world unit, time in seconds
    };

    // Compiles the plain lit variant now, so that a broken driver fails at start-up.
    ScenePrograms();
    ~ScenePrograms();
    ScenePrograms(const ScenePrograms&) = delete;
    ScenePrograms& operator=(const ScenePrograms&) = delete;

    // --- drawing ---
    void BeginCamera(const CameraUniforms& values);
    // Binds the variant, compiling it when new; returns its uniform locations.
    const Program::Locations& Use(Variant variant);
    // Another pass bound its own program: the next Use binds again.
    void Unbind() { bound_ = -1; }

private:
    static constexpr int kVariants = 16;
    static int Key(Variant v);

    std::array<std::unique_ptr<Program>, kVariants> programs_;
    std::array<unsigned, kVariants> uploadedPass_{};
    CameraUniforms camera_;
    unsigned pass_ = 0;
    int bound_ = -1;
};

}  // namespace engine::gl
