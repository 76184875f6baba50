/*
 * Turns a vertex and a fragment source into a linked GL program and looks up its uniform locations
 * once, so drawing code can read them from u. The constructor compiles both stages, links, then
 * fills u. On failure it deletes the GL objects made so far before GlError leaves, since the
 * destructor does not run for a constructor that throws. A GL context must be current.
 */
#include "engine/render/gl/gl_program.h"

#include <GL/glew.h>

#include <vector>

#include "engine/render/gpu_handle.h"

namespace engine::gl {

namespace {
GLuint Compile(GLenum type, const char* header, const char* source) {
    GLuint shader = glCreateShader(type);
    const char* parts[2] = {header, source};
    // GL joins the strings in order, so the header's text comes first; null lengths mean that each
    // string ends at its zero.
    if (header) glShaderSource(shader, 2, parts, nullptr);
    else glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // GL's length includes the terminating zero and is 0 when there is no log; at least one
        // zeroed char keeps log.data() a valid, empty string.
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw GlError(std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data());
    }
    return shader;
}
}  // namespace

Program::Program(const char* vertexSource, const char* fragmentSource, const char* header) {
    GLuint vs = Compile(GL_VERTEX_SHADER, header, vertexSource);
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, header, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Still attached, the shaders are only marked for deletion here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(id_, length, nullptr, log.data());
        glDeleteProgram(id_);
        id_ = 0;
        throw GlError(std::string("program link: ") + log.data());
    }
    u.model = Uniform("uModel");
    u.normalMatrix = Uniform("uNormalMatrix");
    u.viewProjection = Uniform("uViewProjection");
    u.uvTransform = Uniform("uUVTransform");
    u.baseMap = Uniform("uBaseMap");
    u.baseColor = Uniform("uBaseColor");
    u.lightDirection = Uniform("uLightDirection");
    u.lightColor = Uniform("uLightColor");
    u.ambientSky = Uniform("uAmbientSky");
    u.ambientGround = Uniform("uAmbientGround");
    u.rim = Uniform("uRim");
    u.cameraPosition = Uniform("uCameraPosition");
    u.cameraForward = Uniform("uCameraForward");
    u.orthographic = Uniform("uOrthographic");
    u.fogColor = Uniform("uFogColor");
    u.fogDensity = Uniform("uFogDensity");
    u.caustics = Uniform("uCaustics");
}

Program::~Program() {
    // Without a live context the program went with it.
    if (id_ && gpu::hasContext()) glDeleteProgram(id_);
}

// Gives -1 for a name the linked program does not use; glUniform calls ignore that location, so
// callers need no check.
int Program::Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

}  // namespace engine::gl
