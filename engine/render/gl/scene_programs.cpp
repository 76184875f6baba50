/*
 * Hands out the shader program for a variant, built on first use and kept, with the camera's
 * uniforms set. BeginCamera stores the values and starts a new pass; Use then finds the program by
 * its key, binds it if needed and uploads the camera values once per program and pass. BeginCamera
 * has to come before a camera's draws, or Use keeps the previous values.
 */
#include "engine/render/gl/scene_programs.h"

#include <GL/glew.h>

#include <string>

#include "engine/render/gl/shaders.h"

namespace engine::gl {

namespace {
void SetVec3(int location, Vector3 v) { glUniform3f(location, v.x, v.y, v.z); }
}  // namespace

ScenePrograms::ScenePrograms() { Use(Variant{}); }

ScenePrograms::~ScenePrograms() = default;

// Bits of the variant, with the ones that cannot matter cleared so that equal programs share one.
int ScenePrograms::Key(Variant v) {
    // Caustics count only when lit, additive only with fog: lit, caustics and fog give 1 + 2 + 4 =
    // 7, while unlit with caustics gives 0, the same as plain unlit.
    const bool caustics = v.lit && v.caustics, additive = v.fog && v.additive;
    return (v.lit ? 1 : 0) | (caustics ? 2 : 0) | (v.fog ? 4 : 0) | (additive ? 8 : 0);
}

void ScenePrograms::BeginCamera(const CameraUniforms& values) {
    camera_ = values;
    ++pass_;
    // No key is -1, so the next Use binds its program even if other code changed the current one
    // in between.
    bound_ = -1;
}

const Program::Locations& ScenePrograms::Use(Variant variant) {
    const int key = Key(variant);
    std::unique_ptr<Program>& program = programs_[static_cast<std::size_t>(key)];
    if (!program) {
        const std::string header = std::string(kVersion) + "#define LIT " + ((key & 1) ? "1" : "0") + "\n#define CAUSTICS " +
                                   ((key & 2) ? "1" : "0") + "\n#define FOG " + ((key & 4) ? "1" : "0") + "\n#define ADDITIVE " +
                                   ((key & 8) ? "1" : "0") + "\n";
        program = std::make_unique<Program>(kVertexShader, kFragmentShader, header.c_str());
        glUseProgram(program->id());
        glUniform1i(program->u.baseMap, 0);
        bound_ = key;
        // Differs from the current pass, so the check below uploads the camera to the new program
        // straight away.
        uploadedPass_[static_cast<std::size_t>(key)] = pass_ - 1;
    } else if (bound_ != key) {
        glUseProgram(program->id());
        bound_ = key;
    }
    const Program::Locations& u = program->u;
    unsigned& uploaded = uploadedPass_[static_cast<std::size_t>(key)];
    // Uniform values stay with their program, so switching back to it within a pass needs no
    // second upload.
    if (uploaded != pass_) {
        uploaded = pass_;
        const CameraUniforms& c = camera_;
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, &glm::mat4(c.viewProjection)[0][0]);
        SetVec3(u.lightDirection, c.lightDirection);
        SetVec3(u.lightColor, c.lightColor);
        SetVec3(u.ambientSky, c.ambientSky);
        SetVec3(u.ambientGround, c.ambientGround);
        glUniform4f(u.rim, c.rim.r, c.rim.g, c.rim.b, c.rim.a);
        SetVec3(u.cameraPosition, c.cameraPosition);
        SetVec3(u.cameraForward, c.cameraForward);
        glUniform1i(u.orthographic, c.orthographic ? 1 : 0);
        SetVec3(u.fogColor, c.fogColor);
        glUniform1f(u.fogDensity, c.fogDensity);
        SetVec3(u.caustics, c.caustics);
    }
    return u;
}

}  // namespace engine::gl
