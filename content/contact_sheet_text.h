#pragma once
// Labels for the contact sheet: text drawn into an RgbaImage with the system's DejaVu Sans
// (found through fontconfig) and stb_truetype.

#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "content/textures/rgba_image.h"

namespace content {

class ContactSheetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LabelFont {
public:
    // Throws ContactSheetError when no font can be found or read.
    LabelFont(float pixelHeight, bool bold);
    ~LabelFont();
    LabelFont(const LabelFont&) = delete;
    LabelFont& operator=(const LabelFont&) = delete;

    float pixelHeight() const { return pixelHeight_; }
    // Width of a line of text in pixels.
    int Width(std::string_view text) const;
    // Draws one line with its top edge at `top` (measured from the image's top row).
    void Draw(RgbaImage& image, int left, int top, std::string_view text, engine::Color color) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    float pixelHeight_;
};

}  // namespace content
