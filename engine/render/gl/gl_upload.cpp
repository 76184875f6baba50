/*
 * Keeps the GPU copies of meshes and textures in step with their CPU data by comparing versions
 * stored in each resource's gpu handle. BindMesh and PrepareTexture create the GL objects when the
 * handle is not valid, upload what has a new version and leave the object bound. They write the
 * handle even though the resource is const. CollectGarbage separately deletes the names queued in
 * gpu::PendingGarbage. All of this needs a current GL context.
 */
#include "engine/render/gl/gl_upload.h"

#include <GL/glew.h>

#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/render/gpu_garbage.h"

namespace engine::gl {

namespace {
// Positions and normals have a buffer of their own, apart from uv and colour, so a skinned mesh
// that moves every frame re-sends only these 24 bytes per vertex.
struct PositionVertex {
    float position[3];
    float normal[3];
};
struct AttributeVertex {
    float uv[2];
    std::uint8_t color[4];
};

// Replaces a buffer's contents, growing it when the data no longer fits.
void Fill(GLenum target, GLuint buffer, const void* data, std::size_t bytes, std::uint32_t& capacity, GLenum usage) {
    glBindBuffer(target, buffer);
    // Static uploads get new storage of the exact size each time; others overwrite in place while
    // they fit. With a capacity of 2400, a dynamic upload of 1200 bytes goes to glBufferSubData
    // and the capacity stays 2400.
    if (bytes > capacity || usage == GL_STATIC_DRAW) {
        glBufferData(target, static_cast<GLsizeiptr>(bytes), data, usage);
        capacity = static_cast<std::uint32_t>(bytes);
    } else {
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }
}
// What an RGBA8 texture of that size takes, with its chain of halved levels when mipmapped.
std::size_t StorageBytes(int width, int height, bool mipmaps) {
    std::size_t bytes = 0;
    // Each side halves, rounding down but not below 1, until both are 1: 4 × 2 has levels of 8, 2
    // and 1 texels, 11 in all, so 44 bytes.
    for (int w = width, h = height;; w = std::max(1, w / 2), h = std::max(1, h / 2)) {
        bytes += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
        if (!mipmaps || (w == 1 && h == 1)) break;
    }
    return bytes;
}
}  // namespace

MeshDraw BindMesh(const Mesh& mesh, bool dynamic, const MeshLod* lod, int level) {
    gpu::MeshHandle& h = mesh.gpu;
    if (!h.valid()) {
        h.Reset();
        glGenVertexArrays(1, &h.vertexArray);
        GLuint buffers[3];
        glGenBuffers(3, buffers);
        h.positions = buffers[0];
        h.attributes = buffers[1];
        h.indices = buffers[2];
        glBindVertexArray(h.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, h.positions);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PositionVertex), reinterpret_cast<void*>(offsetof(PositionVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(PositionVertex), reinterpret_cast<void*>(offsetof(PositionVertex, normal)));
        glBindBuffer(GL_ARRAY_BUFFER, h.attributes);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(AttributeVertex), reinterpret_cast<void*>(offsetof(AttributeVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(AttributeVertex), reinterpret_cast<void*>(offsetof(AttributeVertex, color)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, h.indices);
    } else {
        // Bound before the uploads below: binding an element buffer changes the vertex array that
        // is current, so another mesh's array left bound would take over these indices.
        glBindVertexArray(h.vertexArray);
    }

    const auto& vertices = mesh.vertices();
    const std::size_t n = vertices.size();
    if (h.positionsVersion != mesh.positionsVersion()) {
        const auto& normals = mesh.normals();
        static thread_local std::vector<PositionVertex> data;
        data.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            // A normals list shorter than the vertices is filled up with zero normals instead of
            // being read past its end.
            const Vector3 p = vertices[i], nm = i < normals.size() ? normals[i] : Vector3::zero;
            data[i] = {{p.x, p.y, p.z}, {nm.x, nm.y, nm.z}};
        }
        Fill(GL_ARRAY_BUFFER, h.positions, data.data(), n * sizeof(PositionVertex), h.vertexCapacity,
             dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
        h.positionsVersion = mesh.positionsVersion();
    }
    if (h.attributesVersion != mesh.attributesVersion()) {
        const auto& uv = mesh.uv();
        const auto& colors = mesh.colors();
        std::vector<AttributeVertex> data(n);
        for (std::size_t i = 0; i < n; ++i) {
            const Vector2 t = i < uv.size() ? uv[i] : Vector2(0, 0);
            const Color32 c = i < colors.size() ? Color32(colors[i]) : Color32(255, 255, 255, 255);
            data[i] = {{t.x, t.y}, {c.r, c.g, c.b, c.a}};
        }
        // A throwaway value: static uploads allocate new storage whatever the capacity, so none is
        // kept for the attributes.
        std::uint32_t capacity = 0;
        Fill(GL_ARRAY_BUFFER, h.attributes, data.data(), n * sizeof(AttributeVertex), capacity, GL_STATIC_DRAW);
        h.attributesVersion = mesh.attributesVersion();
    }
    // Levels index the same vertices; a chain built for another vertex list is not used.
    if (lod && !lod->levels().empty() && lod->vertexCount() != n) lod = nullptr;
    // With 0 for no chain, the test below also rebuilds the index buffer when the chain's serial
    // differs from the uploaded one, though the mesh's own indices are unchanged.
    const std::uint64_t lodSerial = lod ? lod->serial() : 0;
    if (h.indicesVersion != mesh.indicesVersion() || h.lodSerial != lodSerial) {
        // The full mesh goes first, so it has slot 0 and level L has slot L + 1. A mesh of 300
        // indices with one level of 90 gives levelStart {0, 300} and levelCount {300, 90}.
        std::vector<const std::vector<std::uint32_t>*> lists{&mesh.triangles()};
        if (lod)
            for (const MeshLod::Level& l : lod->levels()) lists.push_back(&l.triangles);
        h.levelStart.clear();
        h.levelCount.clear();
        std::size_t total = 0;
        for (const auto* list : lists) {
            h.levelStart.push_back(static_cast<std::uint32_t>(total));
            h.levelCount.push_back(static_cast<std::uint32_t>(list->size()));
            total += list->size();
        }
        // Half the index memory (and less for the driver to read) for all but huge meshes.
        h.shortIndices = n <= 65536;
        // One loop fills either index width. An index of n or more is written as 0, so in a mesh
        // that has vertices it cannot point past them.
        const auto gather = [&](auto& out) {
            out.resize(total);
            std::size_t at = 0;
            for (const auto* list : lists)
                for (std::uint32_t i : *list) out[at++] = static_cast<std::remove_reference_t<decltype(out[0])>>(i < n ? i : 0);
        };
        // At the limit of 65536 vertices the highest index is 65535, which still fits 16 bits.
        if (h.shortIndices) {
            std::vector<std::uint16_t> shorts;
            gather(shorts);
            Fill(GL_ELEMENT_ARRAY_BUFFER, h.indices, shorts.data(), shorts.size() * sizeof(std::uint16_t), h.indexCapacity,
                 GL_STATIC_DRAW);
        } else {
            std::vector<std::uint32_t> longs;
            gather(longs);
            Fill(GL_ELEMENT_ARRAY_BUFFER, h.indices, longs.data(), longs.size() * sizeof(std::uint32_t), h.indexCapacity,
                 GL_STATIC_DRAW);
        }
        h.indicesVersion = mesh.indicesVersion();
        h.lodSerial = lodSerial;
    }
    // Level -1, or one the chain lacks, falls back to slot 0, the full mesh. With two coarser
    // levels levelStart has 3 entries: level 1 takes slot 2, level 2 takes slot 0.
    const std::size_t slot = level >= 0 && static_cast<std::size_t>(level) + 1 < h.levelStart.size() ? static_cast<std::size_t>(level) + 1 : 0;
    MeshDraw draw;
    draw.indexType = h.shortIndices ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    draw.count = static_cast<int>(h.levelCount[slot]);
    // The start is counted in indices but GL wants bytes: 300 becomes 600 with 16-bit indices,
    // 1200 with 32-bit ones.
    draw.offset = static_cast<std::uintptr_t>(h.levelStart[slot]) * (h.shortIndices ? sizeof(std::uint16_t) : sizeof(std::uint32_t));
    return draw;
}

std::uint32_t PrepareTexture(const Texture& texture) {
    gpu::TextureHandle& h = texture.gpu;
    if (!h.valid()) {
        h.Reset();
        glGenTextures(1, &h.texture);
    }
    glBindTexture(GL_TEXTURE_2D, h.texture);
    if (h.version != texture.version()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Rows go up from the bottom, as GL expects: texture coordinate (0, 0) is pixel (0, 0).
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture.GetRawData().data());
        const bool mipmaps = texture.filterMode() == FilterMode::Trilinear;
        if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        const std::size_t bytes = StorageBytes(texture.width(), texture.height(), mipmaps);
        gpu::TextureStored(h.bytes, bytes);
        h.bytes = bytes;
        const GLint magnify = texture.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        // A mipmap filter is chosen only when the levels were generated; without them GL would
        // treat the texture as incomplete.
        const GLint minify = mipmaps ? GL_LINEAR_MIPMAP_LINEAR : magnify;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
        GLint wrap = GL_REPEAT;
        if (texture.wrapMode() == TextureWrapMode::Clamp) wrap = GL_CLAMP_TO_EDGE;
        if (texture.wrapMode() == TextureWrapMode::Mirror) wrap = GL_MIRRORED_REPEAT;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        h.version = texture.version();
    }
    return h.texture;
}

void CollectGarbage() {
    gpu::Garbage& g = gpu::PendingGarbage();
    if (!g.buffers.empty()) glDeleteBuffers(static_cast<GLsizei>(g.buffers.size()), g.buffers.data());
    if (!g.vertexArrays.empty()) glDeleteVertexArrays(static_cast<GLsizei>(g.vertexArrays.size()), g.vertexArrays.data());
    if (!g.textures.empty()) glDeleteTextures(static_cast<GLsizei>(g.textures.size()), g.textures.data());
    // Emptied so that the next call does not delete these names again, when GL may have given them
    // to new objects.
    g.buffers.clear();
    g.vertexArrays.clear();
    g.textures.clear();
}

}  // namespace engine::gl
