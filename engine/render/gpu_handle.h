#pragma once
// The GPU side of a mesh or texture: names of OpenGL objects made by the renderer and the
// data version they hold. Resources carry one of these without touching OpenGL themselves, so
// they work headless; the renderer uploads lazily when the version it holds is out of date.
// Copying a resource never copies its GPU side.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::gpu {

// Grows whenever a GL context goes away, so handles made in an earlier context read as empty.
std::uint32_t contextGeneration();
// The window reports its context's life; GL calls are made only while one exists.
void ContextCreated();
void ContextLost();
bool hasContext();

// Queues GL object names for deletion by the renderer on its next frame (resources are freed
// anywhere, at any time; GL calls happen only on the render thread with the context current).
void QueueBufferDeletion(std::uint32_t name, std::uint32_t generation);
void QueueVertexArrayDeletion(std::uint32_t name, std::uint32_t generation);
// `bytes`: what the texture's storage took (0 for a name made without storage).
void QueueTextureDeletion(std::uint32_t name, std::uint32_t generation, std::size_t bytes);

// The textures whose pixels the GPU holds now for live resources, and their estimated size
// (mipmaps included): for diagnostics and tests of what stays resident.
struct TextureMemory {
    std::size_t count = 0, bytes = 0;
};
TextureMemory ResidentTextures();
// The renderer gave a handle storage of `bytes` (replacing what it held).
void TextureStored(std::size_t oldBytes, std::size_t newBytes);

struct TextureHandle {
    std::uint32_t texture = 0;
    std::uint64_t version = 0;  // the pixel and sampler version uploaded
    std::uint32_t generation = 0;
    std::size_t bytes = 0;  // the storage the GPU holds for it

    TextureHandle() = default;
    TextureHandle(const TextureHandle&) {}
    TextureHandle& operator=(const TextureHandle&) { return *this; }
    ~TextureHandle() { Release(); }
    bool valid() const { return texture != 0 && generation == contextGeneration(); }
    // Gives the GPU copy back (deleted on the renderer's next frame); the next draw uploads again.
    void Release() {
        if (texture) QueueTextureDeletion(texture, generation, bytes);
        texture = 0;
        version = 0;
        bytes = 0;
    }
    // Forgets the names (of a lost context) and takes the current generation.
    void Reset() {
        texture = 0;
        version = 0;
        bytes = 0;
        generation = contextGeneration();
    }
};

struct MeshHandle {
    std::uint32_t vertexArray = 0;
    std::uint32_t positions = 0;   // positions and normals
    std::uint32_t attributes = 0;  // texture coordinates and colours
    std::uint32_t indices = 0;
    std::uint64_t positionsVersion = 0, attributesVersion = 0, indicesVersion = 0;
    std::uint32_t vertexCapacity = 0, indexCapacity = 0;
    bool shortIndices = false;  // 16-bit indices (meshes of up to 65,536 vertices)
    // The index buffer holds the full triangle list, then each coarser level's after it:
    // where each starts and how many indices it has (the full list first).
    std::uint64_t lodSerial = 0;
    std::vector<std::uint32_t> levelStart, levelCount;
    std::uint32_t generation = 0;

    MeshHandle() = default;
    MeshHandle(const MeshHandle&) {}
    MeshHandle& operator=(const MeshHandle&) { return *this; }
    ~MeshHandle() {
        if (!vertexArray) return;
        QueueVertexArrayDeletion(vertexArray, generation);
        QueueBufferDeletion(positions, generation);
        QueueBufferDeletion(attributes, generation);
        QueueBufferDeletion(indices, generation);
    }
    bool valid() const { return vertexArray != 0 && generation == contextGeneration(); }
    // Forgets the names (of a lost context) and takes the current generation.
    void Reset() {
        vertexArray = positions = attributes = indices = 0;
        positionsVersion = attributesVersion = indicesVersion = 0;
        vertexCapacity = indexCapacity = 0;
        shortIndices = false;
        lodSerial = 0;
        levelStart.clear();
        levelCount.clear();
        generation = contextGeneration();
    }
};

}  // namespace engine::gpu
