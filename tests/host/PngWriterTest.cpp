#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "host/PngWriter.h"
#include "tests/engine/TempDir.h"

namespace {

// The file libpng writes with every choice left to it: what the screenshots always were.
std::string libpngDefault(const TempDir& dir, int w, int h, const std::vector<unsigned char>& rgba) {
    const std::string path = dir.file("reference.png");
    std::FILE* f = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) png_write_row(png, &rgba[static_cast<std::size_t>(y) * w * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return dir.read("reference.png");
}

using Pattern = std::function<unsigned char(int x, int y, int channel, unsigned noise)>;

std::vector<unsigned char> picture(int w, int h, const Pattern& pattern) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4);
    unsigned seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 4; ++k) {
                seed = seed * 1664525u + 1013904223u;
                rgba[(static_cast<std::size_t>(y) * w + x) * 4 + k] = pattern(x, y, k, seed >> 24);
            }
    return rgba;
}

}  // namespace

// Pictures on which each row filter wins somewhere (noise, gradients down and across,
// flat runs, bands that change from row to row, ties), at sizes whose rows do and do not
// fill whole blocks of four pixels: the file is libpng's own, byte for byte.
TEST(PngWriter, WritesTheFileLibpngWouldWrite) {
    struct Case {
        const char* what;
        int w, h;
        Pattern pattern;
    };
    const Case cases[] = {
        {"noise", 97, 61, [](int, int, int, unsigned n) { return static_cast<unsigned char>(n); }},
        {"faint noise", 64, 40, [](int, int, int, unsigned n) { return static_cast<unsigned char>(n & 7); }},
        {"across", 640, 30, [](int x, int, int k, unsigned) { return static_cast<unsigned char>(x * (k + 1)); }},
        {"down", 33, 90, [](int, int y, int k, unsigned) { return static_cast<unsigned char>(y * 3 + k); }},
        {"diagonal and noise", 131, 77,
         [](int x, int y, int k, unsigned n) { return static_cast<unsigned char>(x + 2 * y + k * 50 + (n & 3)); }},
        {"bands", 256, 96,
         [](int x, int y, int k, unsigned n) {
             switch ((y / 8) % 5) {
                 case 0: return static_cast<unsigned char>(0);
                 case 1: return static_cast<unsigned char>(x * 5 + k);
                 case 2: return static_cast<unsigned char>(y * 7);
                 case 3: return static_cast<unsigned char>((x + y) * 3 + (n & 1));
                 default: return static_cast<unsigned char>(k == 3 ? 255 : n & 0x30);
             }
         }},
        {"flat", 50, 50, [](int, int, int k, unsigned) { return static_cast<unsigned char>(k == 3 ? 255 : 0); }},
        {"narrow, averages", 3, 300,
         [](int x, int y, int k, unsigned n) {
             return static_cast<unsigned char>((x * 37 + y * 11) * (k + 1) + (n & 1));
         }},
        // The last pixel alternates 3 and 1 under a black one: the average of 3 above and 0 to
        // the left is 1, rounded down, so only the average filter gives 0 for the rows of 1.
        {"rounded averages", 5, 20,
         [](int x, int y, int, unsigned) {
             return static_cast<unsigned char>(x < 4 ? 0 : y % 2 ? 1 : 3);
         }},
        {"one pixel wide", 1, 40,
         [](int, int y, int, unsigned n) { return static_cast<unsigned char>(y * 9 + (n & 1)); }},
        {"one row", 77, 1, [](int x, int, int, unsigned) { return static_cast<unsigned char>(x); }},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::vector<unsigned char> rgba = picture(c.w, c.h, c.pattern);
        ASSERT_TRUE(host::writePng(dir.file("ours.png"), c.w, c.h, rgba)) << c.what;
        EXPECT_EQ(dir.read("ours.png"), libpngDefault(dir, c.w, c.h, rgba)) << c.what;
    }
}
