/*
 * Writes an image through PngFile, reads it back with SDL_image and compares every pixel, so the
 * encoder is judged by an independent decoder. A second test passes a path in a missing folder,
 * then a null pixel pointer, and expects both to be refused, the first with the path quoted in the
 * message.
 */
#include "platform/render/PngFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace
{
using platform::PngFile;

TEST(PngFile, WritesOpaquePixelsAnyReaderGetsBackExactly)
{
    // Wider than a deflate window's worth of rows, in a buffer wider than the image: every byte value in every
    // channel, and rows that differ from the ones above them.
    const int width = 300, height = 70, stride = 307;
    std::vector<uint32_t> pixels(static_cast<size_t>(stride * height), 0x12345678u);
    // Multiplication binds tighter than ^, so pixel (1, 1) gets red 8, green 1 ^ 13 = 12 and blue
    // 1: stored as 0x80080C01, expected back as 0xFF080C01. The seven spare columns keep the fill
    // value, which would show up if the stride were ignored.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y * stride + x)] =
                0x80000000u | (static_cast<uint32_t>((x * 7 + y) & 0xFF) << 16) |
                (static_cast<uint32_t>((x ^ y * 13) & 0xFF) << 8) | static_cast<uint32_t>((x * y) & 0xFF);
    const std::string path = (std::filesystem::temp_directory_path() / "pinflow-png-file-test.png").string();
    std::string error;
    ASSERT_TRUE(PngFile::Write(path, pixels.data(), width, height, stride, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(path + ".partial"));

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loader picks its own pixel format, so the image is converted before whole pixels are
    // compared as words.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(image->w, width);
    ASSERT_EQ(image->h, height);
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const uint32_t got = static_cast<uint32_t*>(image->pixels)[y * (image->pitch / 4) + x];
            // Alpha is dropped: the picture is opaque.
            wrong += got != (pixels[static_cast<size_t>(y * stride + x)] | 0xFF000000u) ? 1 : 0;
        }
    EXPECT_EQ(wrong, 0);
    SDL_FreeSurface(image);
    std::filesystem::remove(path);
}

TEST(PngFile, NamesTheFileItCannotWrite)
{
    const uint32_t pixel = 0xFF00FF00u;
    std::string error;
    EXPECT_FALSE(PngFile::Write("/nonexistent-folder/shot.png", &pixel, 1, 1, 1, error));
    EXPECT_NE(error.find("\"/nonexistent-folder/shot.png\""), std::string::npos) << error;
    EXPECT_FALSE(PngFile::Write("unused.png", nullptr, 1, 1, 1, error));
}
} // namespace
