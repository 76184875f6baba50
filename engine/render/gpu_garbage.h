#pragma once
// The GL object names waiting for deletion (read by the renderer only).

#include <cstdint>
#include <vector>

namespace engine::gpu {

struct Garbage {
    std::vector<std::uint32_t> buffers, vertexArrays, textures;
};
Garbage& PendingGarbage();

}  // namespace engine::gpu
