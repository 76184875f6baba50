#include "engine/render/gl/gl_program.h"

#include <GL/glew.h>

#include <vector>

namespace engine::gl {

namespace {
GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw GlError(std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data());
    }
    return shader;
}
}  // namespace

Program::Program(const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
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
    u.lit = Uniform("uLit");
    u.additive = Uniform("uAdditive");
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
}

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

int Program::Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

}  // namespace engine::gl
