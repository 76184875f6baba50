/*
 * Exercises textures on the CPU alone: pixel access in bytes and floats, the version number that
 * signals an upload, and PNG saving and loading. Pixels are stored bottom row first while PNG
 * files start with the top row, so encoding and decoding each have to flip the rows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <stb_image.h>

#include "engine/render/texture.h"

using namespace engine;

TEST(Texture, PixelsReadAndWriteAsBytesColoursAndFloatsBottomRowFirst) {
    Texture t(3, 2);
    t.SetPixel32(2, 1, Color32(10, 20, 30, 40));
    t.SetPixel(0, 0, Color(1, 0.5f, 0, 0.25f));
    auto bytes = t.GetRawData();
    ASSERT_EQ(bytes.size(), 3u * 2u * 4u);
    // Pixel (x, y) starts at byte 4 · (y · width + x).
    EXPECT_EQ(bytes[4 * (1 * 3 + 2) + 0], 10);
    // Pixel (2, 1) is number 1 · 3 + 2 = 5, so its alpha is byte 23.
    EXPECT_EQ(bytes[4 * (1 * 3 + 2) + 3], 40);
    EXPECT_EQ(bytes[0], 255);
    // Floats are rounded, not cut off: 0.5 · 255 = 127.5 gives 128, and 0.25 · 255 = 63.75 gives
    // 64.
    EXPECT_EQ(bytes[1], 128);
    EXPECT_EQ(bytes[3], 64);
    std::vector<Color> floats = t.GetPixels();
    EXPECT_FLOAT_EQ(floats[5].g, 20 / 255.0f);
    floats[1] = Color(0, 1, 0, 1);
    t.SetPixels(floats);
    EXPECT_EQ(t.GetPixel32(1, 0), Color32(0, 255, 0, 255));
    t.rawData()[4 * 4 + 2] = 99;  // pixel (1, 1), blue
    EXPECT_EQ(t.GetPixel32(1, 1).b, 99);
}

TEST(Texture, ApplyAndSamplingChangesAskForAnUpload) {
    Texture t(2, 2);
    const auto v0 = t.version();
    t.SetPixel32(0, 0, Color32(1, 2, 3, 4));
    EXPECT_EQ(t.version(), v0) << "pixels reach the GPU only after Apply";
    t.Apply();
    EXPECT_GT(t.version(), v0);
    const auto v1 = t.version();
    // Sampling settings raise the version without an Apply.
    t.SetFilterMode(FilterMode::Point);
    t.SetWrapMode(TextureWrapMode::Clamp);
    EXPECT_GT(t.version(), v1);
    EXPECT_EQ(t.filterMode(), FilterMode::Point);
    EXPECT_EQ(t.wrapMode(), TextureWrapMode::Clamp);
}

TEST(Texture, PngRoundTripKeepsPixelsAndPutsTheTopRowFirstInTheFile) {
    Texture t(4, 3, "sample");
    // The factors keep values within a byte (at most 180 and 200), and each pixel differs from the
    // others, so a flip or swap would show.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            t.SetPixel32(x, y, Color32(static_cast<unsigned char>(x * 60), static_cast<unsigned char>(y * 100), 7,
                                       static_cast<unsigned char>(255 - x)));
    const auto path = std::filesystem::temp_directory_path() / "plankton_texture_test.png";
    t.SavePNG(path);
    auto back = Texture::LoadPNG(path);
    // Deleted before the first ASSERT, which could end the test and leave the file behind.
    std::filesystem::remove(path);
    ASSERT_EQ(back->width(), 4);
    ASSERT_EQ(back->height(), 3);
    EXPECT_EQ(back->GetPixels32(), t.GetPixels32());
    EXPECT_EQ(back->name, "plankton_texture_test");

    // The file's first row is the texture's top row (y = 2), as image viewers expect.
    auto encoded = t.EncodeToPNG();
    int w = 0, h = 0, channels = 0;
    unsigned char* file = stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()), &w, &h, &channels, 4);
    ASSERT_NE(file, nullptr);
    // Byte 1 is the first pixel's green, 2 · 100 = 200 for y = 2. Rows take 16 bytes, so byte 33
    // is green in the third row, y = 0.
    EXPECT_EQ(file[1], 200);
    EXPECT_EQ(file[4 * 4 * 2 + 1], 0);
    stbi_image_free(file);
}

TEST(Texture, UnreadableFilesFailNamingTheFile) {
    try {
        Texture::LoadPNG("/nonexistent/dir/missing.png");
        // FAIL returns from the test instead of throwing, so the handler below sees only real
        // exceptions.
        FAIL() << "expected a TextureError";
    } catch (const TextureError& e) {
        EXPECT_NE(std::string(e.what()).find("missing.png"), std::string::npos);
    }
    const std::uint8_t garbage[] = {1, 2, 3, 4, 5};
    EXPECT_THROW(Texture::DecodePNG(garbage, "junk"), TextureError);
    EXPECT_THROW(Texture(2, 2).SavePNG("/nonexistent/dir/out.png"), TextureError);
}
