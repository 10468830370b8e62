#include "engine/Image.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/Log.h"

namespace engine {
namespace {

// Refuse headers that would make us allocate absurd amounts for a tiny damaged file.
const png_uint_32 kMaxSide = 16384;
// Chunks the game has no use for, skipped unread: a damaged colour profile's own length
// field would otherwise have libpng allocate gigabytes for it before finding it short.
const png_byte kSkippedChunks[] = "iCCP\0zTXt\0iTXt\0tEXt\0sPLT\0eXIf\0";
const int kSkippedChunkCount = 6;
// Deflate packs at most about 1032 bytes into one; image data shorter than the picture
// needs by that measure cannot be a whole picture, whatever the header says.
const uint64_t kMaxDeflateRatio = 1032;

// Everything the decoder touches lives here, outside the frame that calls setjmp, so
// its values are well defined after libpng's error path longjmps back.
struct PngReader {
    const unsigned char* data = nullptr;
    size_t size = 0, pos = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    char error[256] = {0};
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    std::vector<png_bytep> rows;

    ~PngReader() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

void onPngError(png_structp png, png_const_charp message) {
    auto* reader = static_cast<PngReader*>(png_get_error_ptr(png));
    std::snprintf(reader->error, sizeof reader->error, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

void onPngRead(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
    if (length > reader->size - reader->pos) png_error(png, "file is cut short");
    std::memcpy(out, reader->data + reader->pos, length);
    reader->pos += length;
}

uint32_t bigEndian32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           p[3];
}

// Bytes of image data (IDAT chunks) the file holds, walking its chunks up to IEND or
// its end; a damaged chunk list ends the count (libpng reports the damage itself).
size_t imageDataBytes(const unsigned char* data, size_t size) {
    size_t total = 0;
    for (size_t at = 8; size - at >= 12;) {
        const size_t length = bigEndian32(data + at);
        if (length > size - at - 12) break;
        if (std::memcmp(data + at + 4, "IDAT", 4) == 0) total += length;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) break;
        at += 12 + length;
    }
    return total;
}

// Checks the signature and sets libpng up over the bytes; false with reader->error set.
bool openPng(const unsigned char* data, size_t size, PngReader* reader) {
    reader->data = data;
    reader->size = size;
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        std::snprintf(reader->error, sizeof reader->error, "not a PNG file");
        return false;
    }
    reader->pos = 8;
    reader->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, reader, onPngError, onPngWarning);
    if (!reader->png) {
        std::snprintf(reader->error, sizeof reader->error, "libpng could not be set up");
        return false;
    }
    reader->info = png_create_info_struct(reader->png);
    if (!reader->info) {
        std::snprintf(reader->error, sizeof reader->error, "libpng could not be set up");
        return false;
    }
    return true;
}

// The only frame that calls setjmp; it keeps no locals that are changed after it.
bool readHeader(PngReader* reader) {
    if (setjmp(png_jmpbuf(reader->png))) return false;
    png_set_user_limits(reader->png, kMaxSide, kMaxSide);
    png_set_keep_unknown_chunks(reader->png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, kSkippedChunkCount);
    png_set_read_fn(reader->png, reader, onPngRead);
    png_set_sig_bytes(reader->png, 8);
    png_read_info(reader->png, reader->info);
    reader->width = static_cast<int>(png_get_image_width(reader->png, reader->info));
    reader->height = static_cast<int>(png_get_image_height(reader->png, reader->info));
    if (static_cast<size_t>(reader->width) * static_cast<size_t>(reader->height) > kMaxPicturePixels)
        png_error(reader->png, "picture too large (more pixels than the decoder takes)");
    return true;
}

// Refuses a header whose picture the file's image data is far too short to hold, before
// anything of the picture's size is allocated.
bool dataFitsHeader(PngReader* reader) {
    const uint64_t bitsPerPixel = static_cast<uint64_t>(png_get_channels(reader->png, reader->info)) *
                                  png_get_bit_depth(reader->png, reader->info);
    const uint64_t rawBytes =
        static_cast<uint64_t>(reader->height) * (1 + (static_cast<uint64_t>(reader->width) * bitsPerPixel + 7) / 8);
    if (static_cast<uint64_t>(imageDataBytes(reader->data, reader->size)) * kMaxDeflateRatio >= rawBytes) return true;
    std::snprintf(reader->error, sizeof reader->error, "image data too short for a %d x %d picture", reader->width,
                  reader->height);
    return false;
}

bool readPixels(PngReader* reader) {
    if (setjmp(png_jmpbuf(reader->png))) return false;
    png_structp png = reader->png;
    png_infop info = reader->info;
    // Palette, low-bit grey and tRNS expand to 8-bit channels; 16-bit is cut down;
    // grey becomes RGB; an opaque alpha is added where the picture has none.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(reader->width) * 4)
        png_error(png, "unexpected row layout after conversion");
    reader->pixels.assign(static_cast<size_t>(reader->width) * reader->height * 4, 0);
    reader->rows.resize(static_cast<size_t>(reader->height));
    for (int y = 0; y < reader->height; ++y)
        reader->rows[static_cast<size_t>(y)] = reader->pixels.data() + static_cast<size_t>(y) * reader->width * 4;
    png_read_image(png, reader->rows.data());
    png_read_end(png, nullptr);
    return true;
}

// The whole file; false with the reason in `error`.
bool readWholeFile(const std::string& path, std::string& bytes, PngReader& reader) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        std::snprintf(reader.error, sizeof reader.error, "cannot open file");
        return false;
    }
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) std::snprintf(reader.error, sizeof reader.error, "cannot read file");
    return !failed;
}

const unsigned char* bytesOf(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

}  // namespace

bool decodePng(const std::string& bytes, const std::string& nameForLog, Image& out) {
    out = Image();
    PngReader reader;
    if (!openPng(bytesOf(bytes), bytes.size(), &reader) || !readHeader(&reader) || !dataFitsHeader(&reader) ||
        !readPixels(&reader)) {
        reportError("PNG '%s' cannot be decoded: %s", nameForLog.c_str(), reader.error);
        return false;
    }
    out.width = reader.width;
    out.height = reader.height;
    out.rgba.swap(reader.pixels);
    return true;
}

bool loadPng(const std::string& fullPath, Image& out) {
    out = Image();
    PngReader reader;
    std::string bytes;
    if (!readWholeFile(fullPath, bytes, reader)) {
        reportError("PNG '%s' cannot be decoded: %s", fullPath.c_str(), reader.error);
        return false;
    }
    return decodePng(bytes, fullPath, out);
}

bool readPngSize(const std::string& fullPath, int& w, int& h) {
    PngReader reader;
    std::string bytes;
    if (!readWholeFile(fullPath, bytes, reader) || !openPng(bytesOf(bytes), bytes.size(), &reader) ||
        !readHeader(&reader)) {
        reportError("PNG '%s' cannot be read: %s", fullPath.c_str(), reader.error);
        return false;
    }
    w = reader.width;
    h = reader.height;
    return true;
}

}  // namespace engine
