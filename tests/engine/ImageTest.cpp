/*
 * Checks PNG decoding to 8-bit RGBA from files and from memory, and the reading of a picture's
 * size alone. Good inputs are written with libpng from a PngFile, while broken or hostile ones are
 * assembled byte by byte or made by damaging a valid file. A failed decode must leave the image
 * empty and log one error that names its source. The error counter is shared by the whole process,
 * so the fixture resets it before each test, and the loops over failure cases reset it again for
 * each case.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Log.h"
#include "tests/engine/TempDir.h"

using namespace engine;

namespace {

using Bytes = std::vector<unsigned char>;

// A picture to be written, by default a single 8-bit RGBA pixel, so that a case sets only what
// differs. The rows must hold a whole number of equally long rows, because writePng derives the
// row length from their total size.
struct PngFile {
    int width = 1, height = 1;
    int colorType = PNG_COLOR_TYPE_RGBA;
    int bitDepth = 8;
    bool interlaced = false;
    Bytes rows;  // packed rows as the file stores them, top row first
    std::vector<png_color> palette;
    Bytes transparency;  // tRNS alpha per palette entry
};

// Writes a PNG with libpng's writer, so the reader is checked against independent files.
std::string writePng(const TempDir& tmp, const std::string& name, const PngFile& file) {
    std::string path = tmp.file(name);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(file.width), static_cast<png_uint_32>(file.height), file.bitDepth,
                 file.colorType, file.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The palette and its transparency have to be set before png_write_info, which writes out the
    // chunks that precede the image data.
    if (!file.palette.empty()) png_set_PLTE(png, info, file.palette.data(), static_cast<int>(file.palette.size()));
    if (!file.transparency.empty())
        png_set_tRNS(png, info, file.transparency.data(), static_cast<int>(file.transparency.size()), nullptr);
    png_write_info(png, info);
    // Dividing the byte count avoids working out the packed row length for every depth and colour
    // type. Three 1-bit pixels, for example, take one byte. The height must not be zero.
    size_t stride = file.rows.size() / static_cast<size_t>(file.height);
    std::vector<png_bytep> rows;
    for (int y = 0; y < file.height; ++y)
        rows.push_back(const_cast<unsigned char*>(file.rows.data()) + static_cast<size_t>(y) * stride);
    // This call takes complete rows and makes the Adam7 passes itself, so interlaced files need no
    // other row layout here.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the buffered bytes, so the caller can open the returned path at once.
    std::fclose(f);
    return path;
}

struct ColourCase {
    const char* what;
    PngFile file;
    Bytes rgba;  // expected pixels
};

// Each case pairs the bytes stored in a file with the RGBA bytes the decoder must produce,
// covering colour types, low and high bit depths, palettes and interlacing.
std::vector<ColourCase> colourCases() {
    std::vector<ColourCase> cases;
    {
        ColourCase c{"rgba 8", {}, {}};
        c.file.width = 2;
        // The second pixel has alpha 0 but must keep its colour 250, 251, 252, so the decoder may
        // not premultiply.
        c.file.rows = Bytes{1, 2, 3, 4, 250, 251, 252, 0};
        c.rgba = c.file.rows;
        cases.push_back(c);
    }
    {
        ColourCase c{"rgb 8 gets opaque alpha", {}, {}};
        c.file.width = 2;
        c.file.colorType = PNG_COLOR_TYPE_RGB;
        c.file.rows = Bytes{10, 20, 30, 40, 50, 60};
        c.rgba = Bytes{10, 20, 30, 255, 40, 50, 60, 255};
        cases.push_back(c);
    }
    {
        ColourCase c{"grey 8", {}, {}};
        c.file.width = 1;
        c.file.height = 2;
        c.file.colorType = PNG_COLOR_TYPE_GRAY;
        c.file.rows = Bytes{0x40, 0xc0};
        c.rgba = Bytes{0x40, 0x40, 0x40, 255, 0xc0, 0xc0, 0xc0, 255};
        cases.push_back(c);
    }
    {
        ColourCase c{"grey with alpha", {}, {}};
        c.file.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
        c.file.rows = Bytes{0x80, 0x11};
        c.rgba = Bytes{0x80, 0x80, 0x80, 0x11};
        cases.push_back(c);
    }
    {
        ColourCase c{"grey 1 bit", {}, {}};
        c.file.width = 3;
        c.file.colorType = PNG_COLOR_TYPE_GRAY;
        c.file.bitDepth = 1;
        // Pixels fill a byte from its high bit down, and 0xa0 is 1010 0000 in binary. The 1 bits
        // must widen to 255, not stay at 1.
        c.file.rows = Bytes{0xa0};  // 1, 0, 1
        c.rgba = Bytes{255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255};
        cases.push_back(c);
    }
    {
        ColourCase c{"palette with transparency", {}, {}};
        c.file.width = 3;
        c.file.colorType = PNG_COLOR_TYPE_PALETTE;
        c.file.palette = {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}};
        c.file.transparency = Bytes{0, 128};  // entry 2 stays opaque
        // These are palette indices: blue with the default alpha 255, red with alpha 0, then green
        // with alpha 128.
        c.file.rows = Bytes{2, 0, 1};
        c.rgba = Bytes{0, 0, 200, 255, 200, 0, 0, 0, 0, 200, 0, 128};
        cases.push_back(c);
    }
    {
        ColourCase c{"palette 4 bit", {}, {}};
        c.file.width = 2;
        c.file.colorType = PNG_COLOR_TYPE_PALETTE;
        c.file.bitDepth = 4;
        c.file.palette = {{1, 2, 3}, {4, 5, 6}};
        // The high four bits are the left pixel, so 0x10 means entry 1 followed by entry 0.
        c.file.rows = Bytes{0x10};
        c.rgba = Bytes{4, 5, 6, 255, 1, 2, 3, 255};
        cases.push_back(c);
    }
    {
        ColourCase c{"rgb 16 bit keeps the high bytes", {}, {}};
        c.file.colorType = PNG_COLOR_TYPE_RGB;
        c.file.bitDepth = 16;
        // PNG stores 16-bit samples high byte first: 0x1234, 0xabcd and 0xff00 become 0x12, 0xab
        // and 0xff.
        c.file.rows = Bytes{0x12, 0x34, 0xab, 0xcd, 0xff, 0x00};
        c.rgba = Bytes{0x12, 0xab, 0xff, 255};
        cases.push_back(c);
    }
    {
        ColourCase c{"interlaced rgba", {}, {}};
        // Adam7 works in 8 x 8 blocks, so 9 x 7 runs one column into a second block and leaves the
        // first one a row short.
        c.file.width = 9;
        c.file.height = 7;
        c.file.interlaced = true;
        // The largest value is 62 * 4 + 3 = 251, so no byte repeats and a misplaced pixel cannot
        // go unnoticed.
        for (int i = 0; i < 9 * 7; ++i)
            for (int k = 0; k < 4; ++k) c.file.rows.push_back(static_cast<unsigned char>(i * 4 + k));
        c.rgba = c.file.rows;
        cases.push_back(c);
    }
    return cases;
}

class ImageTest : public testing::Test {
protected:
    void SetUp() override { resetErrorCount(); }
    TempDir tmp;
};

TEST_F(ImageTest, EveryColourTypeBecomesRgba8) {
    for (const ColourCase& c : colourCases()) {
        SCOPED_TRACE(c.what);
        std::string path = writePng(tmp, "case.png", c.file);
        Image image;
        ASSERT_TRUE(loadPng(path, image));
        EXPECT_EQ(image.width, c.file.width);
        EXPECT_EQ(image.height, c.file.height);
        EXPECT_EQ(image.rgba, c.rgba);
        int w = 0, h = 0;
        ASSERT_TRUE(readPngSize(path, w, h));
        EXPECT_EQ(w, c.file.width);
        EXPECT_EQ(h, c.file.height);
    }
    EXPECT_EQ(errorCount(), 0);
}

// A valid picture to damage in the failure cases.
std::string validPng(const TempDir& tmp) {
    PngFile file;
    file.width = 40;
    file.height = 30;
    // As 13 is odd, the pattern runs through all 256 byte values before it repeats, so the picture
    // is not flat.
    for (int i = 0; i < 40 * 30 * 4; ++i) file.rows.push_back(static_cast<unsigned char>(i * 13 % 256));
    // The file stays behind in the temporary directory, and MemoryAndFileDecodingAgree loads it
    // from there by name.
    writePng(tmp, "valid.png", file);
    return tmp.read("valid.png");
}

// Signature and an IHDR chunk (with a correct CRC) of the given size, nothing more.
std::string headerOnly(png_uint_32 w, png_uint_32 h) {
    // The chunk type comes first, then four bytes each for width and height. The last five bytes
    // are bit depth 8, colour type 6 (RGBA) and zero for compression, filter and interlacing.
    unsigned char ihdr[17] = {'I', 'H', 'D', 'R', 0, 0, 0, 0, 0, 0, 0, 0, 8, 6, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        // PNG integers are big-endian: 16384 is 0x4000 and is stored as 0, 0, 0x40, 0.
        ihdr[4 + i] = static_cast<unsigned char>(w >> (24 - 8 * i));
        ihdr[8 + i] = static_cast<unsigned char>(h >> (24 - 8 * i));
    }
    uLong crc = crc32(0, ihdr, sizeof ihdr);
    // The length is passed explicitly because the text holds zero bytes. It covers the 8-byte
    // signature and the chunk length 13, which leaves out the type and the CRC.
    std::string out("\x89PNG\r\n\x1a\n\0\0\0\x0d", 12);
    out.append(reinterpret_cast<char*>(ihdr), sizeof ihdr);
    for (int i = 0; i < 4; ++i) out += static_cast<char>(crc >> (24 - 8 * i));
    return out;
}

void appendChunk(std::string& out, const char* type, const std::string& data) {
    // The length counts the data alone, whereas the CRC below covers the type and the data.
    for (int i = 0; i < 4; ++i) out += static_cast<char>(data.size() >> (24 - 8 * i));
    std::string body = std::string(type, 4) + data;
    out += body;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    for (int i = 0; i < 4; ++i) out += static_cast<char>(crc >> (24 - 8 * i));
}

// A whole, well-formed file whose header claims w x h but whose image data is one short
// zlib stream of a few zero bytes, ended by IEND.
std::string claimsMoreThanItHolds(png_uint_32 w, png_uint_32 h) {
    std::string out = headerOnly(w, h);
    Bytes raw(16, 0), packed(64);
    // On entry this is the room in the buffer, and compress replaces it with the number of bytes
    // it wrote.
    uLongf packedSize = packed.size();
    compress(packed.data(), &packedSize, raw.data(), raw.size());
    appendChunk(out, "IDAT", std::string(reinterpret_cast<char*>(packed.data()), packedSize));
    appendChunk(out, "IEND", "");
    return out;
}

// Tiny files whose headers claim huge pictures are refused before anything of the
// picture's size is allocated: by the size limit, or because their data cannot fill it.
TEST_F(ImageTest, HugeClaimsAreRefusedBeforeTheyAreAllocated) {
    // The cases enclose the pixel limit: 4096 x 4096 = 16777216 pixels pass the size check, while
    // 4096 x 4097 = 16781312 do not. The strip of 16384 x 1025 shows that the product counts, not
    // just the longer side.
    struct Case {
        const char* what;
        std::string bytes;
        bool headerReadable;
        const char* reason;
    } cases[] = {
        {"16384 x 16384 in 69 bytes", claimsMoreThanItHolds(16384, 16384), false, "too large"},
        {"one row past the pixel limit", claimsMoreThanItHolds(4096, 4097), false, "too large"},
        {"a long strip past the pixel limit", claimsMoreThanItHolds(16384, 1025), false, "too large"},
        {"within the limit, data far too short", claimsMoreThanItHolds(4096, 4096), true, "too short"},
        {"2000 x 2000, data far too short", claimsMoreThanItHolds(2000, 2000), true, "too short"},
    };
    EXPECT_LE(cases[0].bytes.size(), 69u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = tmp.write("huge.png", c.bytes);
        resetErrorCount();
        Image image;
        EXPECT_FALSE(loadPng(path, image));
        EXPECT_TRUE(image.rgba.empty());
        EXPECT_EQ(image.width, 0);
        // This has to come before readPngSize, which logs an error of its own when it refuses the
        // header.
        EXPECT_EQ(errorCount(), 1);
        EXPECT_NE(lastError().find(c.reason), std::string::npos) << lastError();
        int w = -1, h = -1;
        // Reading the size does not judge the image data, so the files that are merely too short
        // still succeed here.
        EXPECT_EQ(readPngSize(path, w, h), c.headerReadable);
    }
}

// The smallest honest picture still decodes: a 600 x 600 one of a single colour packs
// its 1.4 MB into a few kilobytes, well inside the deflate bound.
TEST_F(ImageTest, HighlyCompressedPicturesStillDecode) {
    PngFile file;
    file.width = 600;
    file.height = 600;
    // That is 1440000 bytes. Deflate can shrink data by about 1032 to 1 at best, so a limit on the
    // claimed size must still let ratios near that through.
    file.rows.assign(600 * 600 * 4, 0x7f);
    const std::string path = writePng(tmp, "flat.png", file);
    Image image;
    ASSERT_TRUE(loadPng(path, image));
    EXPECT_EQ(image.rgba, file.rows);
    EXPECT_EQ(errorCount(), 0);
}

// Colour profiles and texts are skipped unread: a profile whose header claims 1.7 GB made
// libpng allocate that much before finding it short (the fuzz corpus keeps such a file).
TEST_F(ImageTest, ChunksThePictureDoesNotNeedAreSkipped) {
    const std::string good = validPng(tmp);
    std::string profile(128, '\0');
    profile[0] = profile[1] = profile[2] = profile[3] = 0x69;  // the profile's own length field
    Bytes packed(256);
    uLongf packedSize = packed.size();
    compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(profile.data()), profile.size());
    std::string chunks;
    // An iCCP chunk starts with a name, its terminating zero and a compression method of zero. The
    // explicit length 5 keeps both zeros.
    appendChunk(chunks, "iCCP",
                std::string("icc\0\0", 5) + std::string(reinterpret_cast<char*>(packed.data()), packedSize));
    appendChunk(chunks, "tEXt", std::string("Comment\0made here", 17));
    std::string withChunks = good;
    // 33 is the 8-byte signature plus the IHDR chunk: 4 bytes of length, 4 of type, 13 of data and
    // 4 of CRC. A colour profile must come before the image data.
    withChunks.insert(33, chunks);  // after the signature and IHDR
    Image plain, extra;
    ASSERT_TRUE(decodePng(good, "plain", plain));
    ASSERT_TRUE(decodePng(withChunks, "with chunks", extra));
    EXPECT_EQ(extra.rgba, plain.rgba);
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(ImageTest, MemoryAndFileDecodingAgree) {
    const std::string good = validPng(tmp);
    Image fromFile, fromMemory;
    ASSERT_TRUE(loadPng(tmp.file("valid.png"), fromFile));
    ASSERT_TRUE(decodePng(good, "in memory", fromMemory));
    EXPECT_EQ(fromMemory.rgba, fromFile.rgba);
    // The image still holds the pixels of the successful decode, so this also shows that a failure
    // clears old contents.
    EXPECT_FALSE(decodePng(good.substr(0, good.size() / 2), "half", fromMemory));
    EXPECT_TRUE(fromMemory.rgba.empty());
    EXPECT_NE(lastError().find("half"), std::string::npos);
}

TEST_F(ImageTest, BadFilesFailWithOneLineNamingTheFile) {
    std::string good = validPng(tmp);
    std::string damagedData = good;
    damagedData[good.size() / 2] ^= 0x55;  // inside the image data: the CRC no longer matches
    std::string damagedHeader = good;
    // Byte 16 is the highest byte of the width, so 40 becomes 16777256, and the CRC no longer
    // matches either.
    damagedHeader[16] ^= 0x01;  // IHDR width
    // A correct IHDR with nothing after it is not enough for readPngSize. An intact file without
    // its 12-byte IEND chunk still yields its size, yet loading it must fail although all its
    // pixels are there.
    struct Case {
        const char* what;
        std::string bytes;
        bool headerReadable;  // readPngSize still succeeds
    } cases[] = {
        {"empty file", "", false},
        {"text file", "this is not a picture at all", false},
        {"signature only", good.substr(0, 8), false},
        {"signature and garbage", good.substr(0, 8) + std::string(200, 'x'), false},
        {"cut inside the header", good.substr(0, 20), false},
        {"header but no data", headerOnly(40, 30), false},
        {"cut inside the image data", good.substr(0, good.size() / 2), true},
        {"no end chunk", good.substr(0, good.size() - 12), true},
        {"damaged image data", damagedData, true},
        {"damaged header", damagedHeader, false},
        {"absurd size", headerOnly(1000000, 1000000), false},
        {"zero size", headerOnly(0, 10), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = tmp.write("bad.png", c.bytes);
        resetErrorCount();
        Image image;
        // Stale values go in first, so the checks below prove that loadPng resets the image
        // instead of leaving it untouched.
        image.width = 5;
        image.rgba = {1, 2, 3};
        EXPECT_FALSE(loadPng(path, image));
        EXPECT_EQ(image.width, 0);
        EXPECT_TRUE(image.rgba.empty());
        EXPECT_EQ(errorCount(), 1);
        EXPECT_NE(lastError().find(path), std::string::npos) << lastError();

        resetErrorCount();
        int w = -1, h = -1;
        EXPECT_EQ(readPngSize(path, w, h), c.headerReadable);
        EXPECT_EQ(errorCount(), c.headerReadable ? 0 : 1);
    }
}

TEST_F(ImageTest, MissingFileFails) {
    std::string path = tmp.file("none.png");
    Image image;
    EXPECT_FALSE(loadPng(path, image));
    int w, h;
    EXPECT_FALSE(readPngSize(path, w, h));
    // The count is two because each of the two calls logs its own error.
    EXPECT_EQ(errorCount(), 2);
    EXPECT_NE(lastError().find(path), std::string::npos);
}

}  // namespace
