#pragma once
// Texture: an RGBA image with 8 bits per channel. Pixels are stored row by row from the
// bottom row up (pixel (0, 0) is the lower-left corner, as on screen), and can be read and
// written as bytes, as 32-bit colours or as float colours. Changes reach the GPU lazily: the
// renderer uploads the pixels at the next draw after Apply(). Works without a window.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/gpu_handle.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };

// A texture file that cannot be read or written; the message names the file.
class TextureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Texture {
public:
    Texture(int width, int height, std::string name = "Texture");
    static std::shared_ptr<Texture> Create(int width, int height, std::string name = "Texture") {
        return std::make_shared<Texture>(width, height, std::move(name));
    }

    std::string name;
    int width() const { return width_; }
    int height() const { return height_; }

    // --- sampling (take effect at once; no Apply needed) ---
    FilterMode filterMode() const { return filter_; }
    void SetFilterMode(FilterMode mode);
    TextureWrapMode wrapMode() const { return wrap_; }
    void SetWrapMode(TextureWrapMode mode);

    // --- pixels ---
    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const { return static_cast<Color>(GetPixel32(x, y)); }
    void SetPixel(int x, int y, Color c) { SetPixel32(x, y, Color32(c)); }
    void SetPixel32(int x, int y, Color32 c);
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    void SetPixels32(std::span<const Color32> pixels);
    std::vector<Color> GetPixels() const;
    void SetPixels(std::span<const Color> pixels);
    // Every pixel set to one colour.
    void Fill(Color32 c);
    // The pixels as bytes, r g b a per pixel, bottom row first.
    std::span<const std::uint8_t> GetRawData() const;
    std::span<std::uint8_t> rawData();

    // Marks the pixels for upload at the next draw.
    void Apply() { ++version_; }
    // Grows with every Apply and sampling change; the renderer compares it with what it holds.
    std::uint64_t version() const { return version_; }

    // --- files ---
    static std::shared_ptr<Texture> LoadPNG(const std::filesystem::path& path);
    static std::shared_ptr<Texture> DecodePNG(std::span<const std::uint8_t> bytes, std::string name = "Texture");
    std::vector<std::uint8_t> EncodeToPNG() const;
    void SavePNG(const std::filesystem::path& path) const;

    // Frees the GPU's copy of the pixels; a later draw uploads them again. For a texture that
    // is kept but will not be drawn for a long while.
    void ReleaseGpuCopy() const { gpu.Release(); }

    // The GPU side, owned by the renderer.
    mutable gpu::TextureHandle gpu;

private:
    std::size_t Index(int x, int y) const;

    int width_, height_;
    std::vector<Color32> pixels_;
    FilterMode filter_ = FilterMode::Bilinear;
    TextureWrapMode wrap_ = TextureWrapMode::Repeat;
    std::uint64_t version_ = 1;
};

}  // namespace engine
