#include "host/PngWriter.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "engine/Log.h"

namespace host {
namespace {

// libpng's failures come back here through its longjmp; the file is closed by the caller.
bool writeRows(std::FILE* f, int width, int height, const std::vector<unsigned char>& rgba) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rgba.data() + static_cast<std::size_t>(y) * width * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        engine::reportError("screenshot: no picture to write to \"%s\"", path.c_str());
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        engine::reportError("screenshot: cannot open \"%s\" for writing", path.c_str());
        return false;
    }
    bool ok = writeRows(f, width, height, rgba);
    ok = std::fclose(f) == 0 && ok;
    if (!ok) engine::reportError("screenshot: cannot write \"%s\"", path.c_str());
    return ok;
}

}  // namespace host
