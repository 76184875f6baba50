/*
 * Recognises a CPU rasterizer by looking for known names in the current context's renderer string;
 * a null string counts as not software.
 */
#include "engine/render/gl/gl_info.h"

#include <GL/glew.h>

#include <string>

namespace engine::gl {

bool IsSoftwareRasterizer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    const std::string renderer(name);
    return renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
           renderer.find("Software Rasterizer") != std::string::npos;
}

}  // namespace engine::gl
