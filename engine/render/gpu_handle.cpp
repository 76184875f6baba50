/*
 * Tracks whether a GL context is alive, which object names await deletion and how much texture
 * memory is resident. Each name is queued with the generation it was made in, and the queue
 * functions drop those from an earlier one.
 */
#include "engine/render/gpu_handle.h"

#include "engine/render/gpu_garbage.h"

namespace engine::gpu {

namespace {
std::uint32_t generation = 1;
bool contextAlive = false;
TextureMemory resident;
}

Garbage& PendingGarbage() {
    // Never destroyed: resources held in static storage may be freed after it otherwise.
    static Garbage* garbage = new Garbage;
    return *garbage;
}

std::uint32_t contextGeneration() { return generation; }

void ContextCreated() { contextAlive = true; }

bool hasContext() { return contextAlive; }

void ContextLost() {
    contextAlive = false;
    // The lost context took its objects with it, and a new one may hand out the same numbers, so
    // old names must not be deleted there.
    ++generation;
    resident = {};
    Garbage& g = PendingGarbage();
    g.buffers.clear();
    g.vertexArrays.clear();
    g.textures.clear();
}

void QueueBufferDeletion(std::uint32_t name, std::uint32_t gen) {
    if (name && gen == generation) PendingGarbage().buffers.push_back(name);
}
void QueueVertexArrayDeletion(std::uint32_t name, std::uint32_t gen) {
    if (name && gen == generation) PendingGarbage().vertexArrays.push_back(name);
}
void QueueTextureDeletion(std::uint32_t name, std::uint32_t gen, std::size_t bytes) {
    if (!name || gen != generation) return;
    PendingGarbage().textures.push_back(name);
    if (bytes) {
        --resident.count;
        resident.bytes -= bytes;
    }
}

TextureMemory ResidentTextures() { return resident; }

void TextureStored(std::size_t oldBytes, std::size_t newBytes) {
    // Replacing 100 bytes by 400 leaves the count alone and adds 300 bytes.
    if (!oldBytes && newBytes) ++resident.count;
    if (oldBytes && !newBytes) --resident.count;
    resident.bytes = resident.bytes - oldBytes + newBytes;
}

}  // namespace engine::gpu
