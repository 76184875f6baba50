/*
 * Keeps an image in CPU memory and converts it to and from PNG. Sampling changes raise the version
 * at once, whereas pixel writes leave it alone until Apply(), so many edits can share one upload.
 * Memory holds the bottom row first and image files the top row first, so decoding and encoding
 * each flip the rows. Saving encodes in memory, writes a neighbouring file and renames it over the
 * target.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <fstream>

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

static_assert(sizeof(Color32) == 4, "pixels are packed r g b a bytes");

// Negative sizes become 0, which gives an empty pixel list. pixels_ can be sized from width_ and
// height_ because the class declares those two first. New pixels start opaque white.
Texture::Texture(int width, int height, std::string name_)
    : name(std::move(name_)), width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32(255, 255, 255, 255)) {}

std::size_t Texture::Index(int x, int y) const {
    // The check exists only in builds with assertions; without them the caller alone keeps x and y
    // in range.
    assert(x >= 0 && y >= 0 && x < width_ && y < height_ && "pixel outside the texture");
    // In a texture 4 wide, pixel (1, 2) is at 2 * 4 + 1 = 9.
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
}

void Texture::SetFilterMode(FilterMode mode) {
    // Setting the same mode again leaves the version as it was, so the renderer sees no change.
    if (filter_ == mode) return;
    filter_ = mode;
    ++version_;
}

void Texture::SetWrapMode(TextureWrapMode mode) {
    if (wrap_ == mode) return;
    wrap_ = mode;
    ++version_;
}

Color32 Texture::GetPixel32(int x, int y) const { return pixels_[Index(x, y)]; }

void Texture::SetPixel32(int x, int y, Color32 c) { pixels_[Index(x, y)] = c; }

void Texture::SetPixels32(std::span<const Color32> pixels) {
    assert(pixels.size() == pixels_.size() && "SetPixels32 needs width × height pixels");
    // Where assertions are compiled out, the shorter length wins: surplus input is ignored and
    // pixels without input keep their colour.
    std::copy_n(pixels.begin(), std::min(pixels.size(), pixels_.size()), pixels_.begin());
}

std::vector<Color> Texture::GetPixels() const {
    std::vector<Color> out;
    out.reserve(pixels_.size());
    for (Color32 p : pixels_) out.push_back(static_cast<Color>(p));
    return out;
}

void Texture::SetPixels(std::span<const Color> pixels) {
    assert(pixels.size() == pixels_.size() && "SetPixels needs width × height pixels");
    const std::size_t n = std::min(pixels.size(), pixels_.size());
    for (std::size_t i = 0; i < n; ++i) pixels_[i] = Color32(pixels[i]);
}

void Texture::Fill(Color32 c) { std::fill(pixels_.begin(), pixels_.end(), c); }

std::span<const std::uint8_t> Texture::GetRawData() const {
    return {reinterpret_cast<const std::uint8_t*>(pixels_.data()), pixels_.size() * 4};
}

std::span<std::uint8_t> Texture::rawData() { return {reinterpret_cast<std::uint8_t*>(pixels_.data()), pixels_.size() * 4}; }

std::shared_ptr<Texture> Texture::DecodePNG(std::span<const std::uint8_t> bytes, std::string name) {
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, which is what makes a row
    // w * 4 bytes; channels receives the file's own count.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) throw TextureError("cannot decode image '" + name + "': " + stbi_failure_reason());
    auto texture = Create(w, h, std::move(name));
    // Image files list the top row first; textures keep the bottom row first.
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    auto out = texture->rawData();
    // With h = 3, row 0 of the texture comes from row 2 of the decoded data.
    for (int y = 0; y < h; ++y)
        std::memcpy(out.data() + static_cast<std::size_t>(y) * rowBytes,
                    data + static_cast<std::size_t>(h - 1 - y) * rowBytes, rowBytes);
    stbi_image_free(data);
    return texture;
}

std::shared_ptr<Texture> Texture::LoadPNG(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw TextureError("cannot open image file '" + path.string() + "'");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The texture is named after the file without folder or extension: "art/hero.png" becomes
    // "hero".
    return DecodePNG(bytes, path.stem().string());
}

std::vector<std::uint8_t> Texture::EncodeToPNG() const {
    std::vector<std::uint8_t> out;
    if (width_ == 0 || height_ == 0) return out;
    const int stride = width_ * 4;
    // Starting at the top row and stepping back one row at a time writes the image top down.
    const auto* top = reinterpret_cast<const unsigned char*>(pixels_.data()) + static_cast<std::size_t>(height_ - 1) * stride;
    // The encoder delivers its output through this callback, so each piece is added at the end of
    // the vector passed as context.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        auto* p = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), p, p + size);
    };
    // The negative stride walks upwards through memory: at 2 × 3 pixels the rows start at bytes
    // 16, 8 and 0.
    stbi_write_png_to_func(append, &out, width_, height_, 4, top, -stride);
    return out;
}

void Texture::SavePNG(const std::filesystem::path& path) const {
    std::vector<std::uint8_t> bytes = EncodeToPNG();
    // Empty bytes mean either a texture without pixels or an encoder that produced nothing.
    if (bytes.empty()) throw TextureError("cannot encode image '" + name + "' for '" + path.string() + "'");
    std::filesystem::path temporary = path;
    // "hero.png" is written as "hero.png.tmp" in the same folder, which lets the rename replace
    // the target in one step.
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings buffered write errors out here, before the target is touched.
        if (!out.flush()) throw TextureError("cannot write image file '" + path.string() + "'");
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) throw TextureError("cannot write image file '" + path.string() + "': " + error.message());
}

}  // namespace engine
