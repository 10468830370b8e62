#include "host/PngWriter.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/Log.h"

namespace host {
namespace {

// libpng tries its five row filters on every row and keeps the one whose bytes, taken as
// signed values, have the smallest sum of magnitudes (the first of equals). The same sums
// are made here four pixels at a time and libpng is told the winner, which gives the same
// file in a fraction of the time. Rows are `n` bytes, kept behind kPad zero bytes so the
// pixel left of the first one reads as zero.
const std::size_t kPad = 16, kPixel = 4;
const int kFilterBits[5] = {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG, PNG_FILTER_PAETH};

inline unsigned magnitude(unsigned char v) { return v < 128 ? v : 256u - v; }

inline int paeth(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

int bestFilter(const unsigned char* row, const unsigned char* prev, std::size_t n) {
    unsigned sums[5] = {0, 0, 0, 0, 0};
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi8(1);
    __m128i acc[5] = {zero, zero, zero, zero, zero};
    // Sum of magnitudes of 16 filtered bytes into the accumulator's two halves.
    auto add = [&](int k, __m128i v) {
        acc[k] = _mm_add_epi64(acc[k], _mm_sad_epu8(_mm_min_epu8(v, _mm_sub_epi8(zero, v)), zero));
    };
    for (; i + 16 <= n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i - kPixel));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prev + i));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prev + i - kPixel));
        add(0, x);
        add(1, _mm_sub_epi8(x, a));
        add(2, _mm_sub_epi8(x, b));
        add(3, _mm_sub_epi8(x, _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), one))));
        __m128i predicted[2];
        for (int half = 0; half < 2; ++half) {
            const __m128i a16 = half ? _mm_unpackhi_epi8(a, zero) : _mm_unpacklo_epi8(a, zero);
            const __m128i b16 = half ? _mm_unpackhi_epi8(b, zero) : _mm_unpacklo_epi8(b, zero);
            const __m128i c16 = half ? _mm_unpackhi_epi8(c, zero) : _mm_unpacklo_epi8(c, zero);
            const __m128i bc = _mm_sub_epi16(b16, c16), ac = _mm_sub_epi16(a16, c16), abc = _mm_add_epi16(bc, ac);
            const __m128i pa = _mm_max_epi16(bc, _mm_sub_epi16(zero, bc));
            const __m128i pb = _mm_max_epi16(ac, _mm_sub_epi16(zero, ac));
            const __m128i pc = _mm_max_epi16(abc, _mm_sub_epi16(zero, abc));
            const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
            const __m128i notB = _mm_cmpgt_epi16(pb, pc);
            const __m128i bOrC = _mm_or_si128(_mm_andnot_si128(notB, b16), _mm_and_si128(notB, c16));
            predicted[half] = _mm_or_si128(_mm_andnot_si128(notA, a16), _mm_and_si128(notA, bOrC));
        }
        add(4, _mm_sub_epi8(x, _mm_packus_epi16(predicted[0], predicted[1])));
    }
    for (int k = 0; k < 5; ++k)
        sums[k] = static_cast<unsigned>(_mm_cvtsi128_si32(acc[k]) + _mm_cvtsi128_si32(_mm_srli_si128(acc[k], 8)));
#endif
    for (; i < n; ++i) {
        const int x = row[i], a = row[i - kPixel], b = prev[i], c = prev[i - kPixel];
        sums[0] += magnitude(static_cast<unsigned char>(x));
        sums[1] += magnitude(static_cast<unsigned char>(x - a));
        sums[2] += magnitude(static_cast<unsigned char>(x - b));
        sums[3] += magnitude(static_cast<unsigned char>(x - ((a + b) >> 1)));
        sums[4] += magnitude(static_cast<unsigned char>(x - paeth(a, b, c)));
    }
    int best = 0;
    for (int k = 1; k < 5; ++k)
        if (sums[k] < sums[best]) best = k;
    return kFilterBits[best];
}

// libpng's failures come back here through its longjmp; the file is closed by the caller.
bool writeRows(std::FILE* f, int width, int height, const PngRows& rows) {
    // Two padded rows, this one and the one above by turns; made before libpng can jump
    // back here, and not changed themselves after, so they are freed on every way out.
    const std::size_t n = static_cast<std::size_t>(width) * kPixel;
    std::vector<unsigned char> lines(2 * (kPad + n), 0);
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
    for (int y = 0; y < height; ++y) {
        unsigned char* line = &lines[(y & 1) * (kPad + n) + kPad];
        unsigned char* above = &lines[((y + 1) & 1) * (kPad + n) + kPad];
        rows(y, line);
        // The first row is libpng's own choice: it sets up every filter for the rows after.
        if (y > 0) png_set_filter(png, PNG_FILTER_TYPE_BASE, bestFilter(line, above, n));
        png_write_row(png, line);
    }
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
    const std::size_t n = static_cast<std::size_t>(width) * 4;
    return writePng(path, width, height, [&](int y, unsigned char* row) {
        const unsigned char* from = rgba.data() + static_cast<std::size_t>(y) * n;
        std::copy(from, from + n, row);
    });
}

bool writePng(const std::string& path, int width, int height, const PngRows& rows) {
    if (width <= 0 || height <= 0 || !rows) {
        engine::reportError("screenshot: no picture to write to \"%s\"", path.c_str());
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        engine::reportError("screenshot: cannot open \"%s\" for writing", path.c_str());
        return false;
    }
    bool ok = writeRows(f, width, height, rows);
    ok = std::fclose(f) == 0 && ok;
    if (!ok) engine::reportError("screenshot: cannot write \"%s\"", path.c_str());
    return ok;
}

}  // namespace host
