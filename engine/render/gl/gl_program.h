#pragma once
// The renderer's GL program and its uniform locations.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine::gl {

// A failure to build the GL pipeline (shader compile or link, framebuffer set-up).
class GlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Program {
public:
    // Compiles and links; throws GlError with the driver's log on failure. A header, when
    // given, goes before both sources (the version line and the variant's defines).
    Program(const char* vertexSource, const char* fragmentSource, const char* header = nullptr);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    std::uint32_t id() const { return id_; }
    int Uniform(const char* name) const;

    // Locations of every uniform of the shaders in shaders.h.
    struct Locations {
        int model, normalMatrix, viewProjection, uvTransform, baseMap, baseColor;
        int lightDirection, lightColor, ambientSky, ambientGround, rim;
        int cameraPosition, cameraForward, orthographic, fogColor, fogDensity, caustics;
    } u{};

private:
    std::uint32_t id_ = 0;
};

}  // namespace engine::gl
