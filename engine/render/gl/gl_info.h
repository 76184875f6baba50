#pragma once
// What the current GL context runs on.

namespace engine::gl {

// True for a rasterizer that runs on the CPU (Mesa's llvmpipe or softpipe): it pays for every
// sample and triangle on the processor, so multisampling is left off and frames are flushed in
// parts.
bool IsSoftwareRasterizer();

}  // namespace engine::gl
