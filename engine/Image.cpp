#include "engine/Image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "engine/Log.h"

namespace engine {
namespace {

// Refuse headers that would make us allocate absurd amounts for a tiny damaged file.
const png_uint_32 kMaxSide = 16384;

// Everything the decoder touches lives here, outside the frame that calls setjmp, so
// its values are well defined after libpng's error path longjmps back.
struct PngReader {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    char error[256] = {0};
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    std::vector<png_bytep> rows;

    ~PngReader() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file) std::fclose(file);
    }
};

void onPngError(png_structp png, png_const_charp message) {
    auto* reader = static_cast<PngReader*>(png_get_error_ptr(png));
    std::snprintf(reader->error, sizeof reader->error, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// Opens the file, checks the signature and sets libpng up; false with reader->error set.
bool openPng(const std::string& path, PngReader* reader) {
    reader->file = std::fopen(path.c_str(), "rb");
    if (!reader->file) {
        std::snprintf(reader->error, sizeof reader->error, "cannot open file");
        return false;
    }
    unsigned char sig[8];
    if (std::fread(sig, 1, sizeof sig, reader->file) != sizeof sig || png_sig_cmp(sig, 0, sizeof sig) != 0) {
        std::snprintf(reader->error, sizeof reader->error, "not a PNG file");
        return false;
    }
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
    png_init_io(reader->png, reader->file);
    png_set_sig_bytes(reader->png, 8);
    png_read_info(reader->png, reader->info);
    reader->width = static_cast<int>(png_get_image_width(reader->png, reader->info));
    reader->height = static_cast<int>(png_get_image_height(reader->png, reader->info));
    return true;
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

}  // namespace

bool loadPng(const std::string& fullPath, Image& out) {
    out = Image();
    PngReader reader;
    if (!openPng(fullPath, &reader) || !readHeader(&reader) || !readPixels(&reader)) {
        reportError("PNG '%s' cannot be decoded: %s", fullPath.c_str(), reader.error);
        return false;
    }
    out.width = reader.width;
    out.height = reader.height;
    out.rgba.swap(reader.pixels);
    return true;
}

bool readPngSize(const std::string& fullPath, int& w, int& h) {
    PngReader reader;
    if (!openPng(fullPath, &reader) || !readHeader(&reader)) {
        reportError("PNG '%s' cannot be read: %s", fullPath.c_str(), reader.error);
        return false;
    }
    w = reader.width;
    h = reader.height;
    return true;
}

}  // namespace engine
