// The parts of the renderer that work straight on the offscreen surface's pixels: the
// clear, see-through fills and 1:1 copies of pictures, tinted, see-through or plain.
//
// Each gives the bytes SDL's software renderer gives for the same drawing. How SDL rounds
// was found by trying every byte value against it (and the tests compare again):
// - a plain see-through picture: each byte s of a pixel with alpha a (1-254) lands on d as
//   s * a / 256 + d * (255 - a) / 256, both truncated, its alpha as if s were 255; a = 0
//   leaves d, a = 255 copies s;
// - a tinted (colour and/or opacity) see-through picture: s' = s * tint / 255,
//   a' = a * opacity / 255, then s' * a' / 255 + d * (255 - a') / 255, alpha a' + d * (255 - a') / 255;
// - a tinted opaque picture: s * tint / 255, each byte, copied.
// A picture is made ready once per tint as add + keep * under, so the frame only multiplies.
#include "host/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TANDREL_WIDE __attribute__((target("avx2")))
#endif

namespace host {
namespace {

const engine::Color4B kWhite{255, 255, 255, 255};

// Gaps narrower than this between changing pixels are blended through rather than split.
const int kSpanGap = 8;
// Runs of opaque pixels at least this long are copied rather than blended.
const int kCopyRun = 16;

inline uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }  // x / 255 for x <= 255 * 255

#if defined(TANDREL_WIDE)
// Eight pixels at a time where the processor can: the frame's blending is most of its time.
bool wide() {
    static const bool can = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return can;
}

// blendRow's pixels up to a multiple of eight; how many were done.
template <bool By255>
TANDREL_WIDE int blendRowWide(uint32_t* dst, const uint32_t* add, const uint16_t* keep, int n) {
    const __m256i zero = _mm256_setzero_si256(), one = _mm256_set1_epi16(1), m257 = _mm256_set1_epi16(257);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        // Unpacking works within each half: pixels 0-3 in the low one, 4-7 in the high one.
        const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep + i));
        const __m256i k2 =
            _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_unpacklo_epi16(k, k)), _mm_unpackhi_epi16(k, k), 1);
        __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi32(k2, k2));
        __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi32(k2, k2));
        if (By255) {
            lo = _mm256_mulhi_epu16(_mm256_add_epi16(lo, one), m257);
            hi = _mm256_mulhi_epu16(_mm256_add_epi16(hi, one), m257);
        } else {
            lo = _mm256_srli_epi16(lo, 8);
            hi = _mm256_srli_epi16(hi, 8);
        }
        const __m256i out =
            _mm256_add_epi8(_mm256_packus_epi16(lo, hi), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(add + i)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), out);
    }
    return i;
}

// shadeRow's pixels up to a multiple of eight; how many were done.
TANDREL_WIDE int shadeRowWide(uint32_t* dst, const uint32_t* src, uint32_t add, uint16_t keep, int n) {
    const __m256i zero = _mm256_setzero_si256(), k = _mm256_set1_epi16(static_cast<short>(keep << 8));
    const __m256i a = _mm256_set1_epi32(static_cast<int>(add));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i lo = _mm256_mulhi_epu16(_mm256_unpacklo_epi8(d, zero), k);
        const __m256i hi = _mm256_mulhi_epu16(_mm256_unpackhi_epi8(d, zero), k);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_add_epi8(_mm256_packus_epi16(lo, hi), a));
    }
    return i;
}
#endif

// dst = add + keep * dst / 256 (or / 255) in every byte; keep is one value a pixel.
template <bool By255>
void blendRow(uint32_t* dst, const uint32_t* add, const uint16_t* keep, int n) {
    int i = 0;
#if defined(TANDREL_WIDE)
    if (wide()) i = blendRowWide<By255>(dst, add, keep, n);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), m257 = _mm_set1_epi16(257);
    for (; i + 4 <= n; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i k = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(keep + i));
        const __m128i k2 = _mm_unpacklo_epi16(k, k);
        __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(k2, k2));
        __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(k2, k2));
        if (By255) {
            // x / 255 as (x + 1) * 257 / 65536, exact for every product here
            lo = _mm_mulhi_epu16(_mm_add_epi16(lo, one), m257);
            hi = _mm_mulhi_epu16(_mm_add_epi16(hi, one), m257);
        } else {
            lo = _mm_srli_epi16(lo, 8);
            hi = _mm_srli_epi16(hi, 8);
        }
        const __m128i out =
            _mm_add_epi8(_mm_packus_epi16(lo, hi), _mm_loadu_si128(reinterpret_cast<const __m128i*>(add + i)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
#endif
    for (; i < n; ++i) {
        const uint32_t d = dst[i], k = keep[i];
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const uint32_t part = ((d >> shift) & 255) * k;
            out |= (By255 ? div255(part) : part >> 8) << shift;
        }
        dst[i] = add[i] + out;  // no byte carries: add + the kept part stays within 255
    }
}

inline uint32_t pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

// dst = add + keep * src / 256 in every byte, one add and keep for the whole row; src may
// be dst.
void shadeRow(uint32_t* dst, const uint32_t* src, uint32_t add, uint16_t keep, int n) {
    int i = 0;
#if defined(TANDREL_WIDE)
    if (wide()) i = shadeRowWide(dst, src, add, keep, n);
#endif
#if defined(__SSE2__)
    // x * keep / 256 as the high half of x * (keep * 256)
    const __m128i zero = _mm_setzero_si128(), k = _mm_set1_epi16(static_cast<short>(keep << 8));
    const __m128i a = _mm_set1_epi32(static_cast<int>(add));
    for (; i + 4 <= n; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i lo = _mm_mulhi_epu16(_mm_unpacklo_epi8(d, zero), k);
        const __m128i hi = _mm_mulhi_epu16(_mm_unpackhi_epi8(d, zero), k);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_add_epi8(_mm_packus_epi16(lo, hi), a));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t d = src[i];
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) out |= (((d >> shift) & 255) * keep >> 8) << shift;
        dst[i] = add + out;
    }
}

}  // namespace

namespace {

// A row of w pixels made ready, add (and keep) per pixel, by each blend's rule (see the top).
void readyOpaqueRow(const uint32_t* s, uint32_t* add, int w, const engine::Color4B& c) {
    for (int x = 0; x < w; ++x) {
        const uint32_t px = s[x], a = px >> 24, r = (px >> 16) & 255, g = (px >> 8) & 255, b = px & 255;
        add[x] = pack(div255(a * c.a), div255(r * c.r), div255(g * c.g), div255(b * c.b));
    }
}

void readyPlainRow(const uint32_t* s, uint32_t* add, uint16_t* keep, int w) {
    for (int x = 0; x < w; ++x) {
        const uint32_t px = s[x], a = px >> 24, r = (px >> 16) & 255, g = (px >> 8) & 255, b = px & 255;
        if (a == 0 || a == 255) {
            add[x] = a ? px : 0;
            keep[x] = a ? 0 : 256;
        } else {
            add[x] = pack(255 * a >> 8, r * a >> 8, g * a >> 8, b * a >> 8);
            keep[x] = static_cast<uint16_t>(255 - a);
        }
    }
}

void readyTintedRow(const uint32_t* s, uint32_t* add, uint16_t* keep, int w, const engine::Color4B& c) {
    for (int x = 0; x < w; ++x) {
        const uint32_t px = s[x], a = px >> 24, r = (px >> 16) & 255, g = (px >> 8) & 255, b = px & 255;
        const uint32_t a1 = div255(a * c.a);
        add[x] = pack(a1, div255(div255(r * c.r) * a1), div255(div255(g * c.g) * a1), div255(div255(b * c.b) * a1));
        keep[x] = static_cast<uint16_t>(255 - a1);
    }
}

}  // namespace

// The runs of a row's pixels that change what is under them, short gaps taken in, onto
// spans; long runs of opaque pixels in them are spans of their own, copied.
void Renderer::addSpans(const uint32_t* add, const uint16_t* keep, int w, uint16_t unchanged,
                        std::vector<Prepared::Span>& spans) {
    auto leaves = [&](int x) { return add[x] == 0 && keep[x] == unchanged; };
    auto blended = [&](int from, int to) {
        if (to > from) spans.push_back({from, to, false});
    };
    for (int x = 0; x < w;) {
        while (x < w && leaves(x)) ++x;
        if (x == w) break;
        const int start = x;
        int end = x;
        while (x < w) {
            if (leaves(x)) {
                int gap = x;
                while (gap < w && gap - x < kSpanGap && leaves(gap)) ++gap;
                if (gap == w || gap - x >= kSpanGap) break;
                x = gap;
            }
            end = ++x;
        }
        int from = start;
        for (int o = start; o < end;) {
            if (keep[o] != 0) {
                ++o;
                continue;
            }
            int run = o;
            while (run < end && keep[run] == 0) ++run;
            if (run - o >= kCopyRun) {
                blended(from, o);
                spans.push_back({o, run, true});
                from = run;
            }
            o = run;
        }
        blended(from, end);
    }
}

void Renderer::prepare(Prepared& p, const uint32_t* texels, int pitch, int w, int h, const engine::Color4B& c,
                       bool blend) {
    const std::size_t n = static_cast<std::size_t>(w) * h;
    p.add.resize(n);
    p.keep.clear();
    p.spans.clear();
    p.rowSpans.assign(1, 0);
    p.by255 = blend && !(c == kWhite);
    if (blend) p.keep.resize(n);
    const uint16_t unchanged = p.by255 ? 255 : 256;  // keep of a pixel that leaves what is under it
    for (int y = 0; y < h; ++y) {
        const uint32_t* s = texels + static_cast<std::size_t>(y) * pitch;
        uint32_t* add = &p.add[static_cast<std::size_t>(y) * w];
        if (!blend) {
            readyOpaqueRow(s, add, w, c);
            continue;
        }
        uint16_t* keep = &p.keep[static_cast<std::size_t>(y) * w];
        if (p.by255) readyTintedRow(s, add, keep, w, c);
        else readyPlainRow(s, add, keep, w);
        addSpans(add, keep, w, unchanged, p.spans);
        p.rowSpans.push_back(static_cast<int>(p.spans.size()));
    }
}

void Renderer::blitPrepared(const Prepared& p, int sx, int sy, int w, int h, uint32_t* dst, std::size_t pitch) {
    const int pw = p.src[2];
    for (int r = 0; r < h; ++r, dst += pitch) {
        const std::size_t row = static_cast<std::size_t>(sy + r) * pw;
        if (p.keep.empty()) {
            std::memcpy(dst, &p.add[row + sx], static_cast<std::size_t>(w) * 4);
            continue;
        }
        for (int k = p.rowSpans[sy + r]; k < p.rowSpans[sy + r + 1]; ++k) {
            const Prepared::Span& span = p.spans[static_cast<std::size_t>(k)];
            const int lo = std::max(span.x0, sx), hi = std::min(span.x1, sx + w);
            if (lo >= hi) continue;
            if (span.copy) std::memcpy(dst + (lo - sx), &p.add[row + lo], static_cast<std::size_t>(hi - lo) * 4);
            else if (p.by255) blendRow<true>(dst + (lo - sx), &p.add[row + lo], &p.keep[row + lo], hi - lo);
            else blendRow<false>(dst + (lo - sx), &p.add[row + lo], &p.keep[row + lo], hi - lo);
        }
    }
}

const Renderer::Prepared* Renderer::prepared(Upload& e, const Variant& pic, const int (&src)[4],
                                             const engine::Color4B& color, bool blend) {
    for (Prepared& p : e.prepared)
        if (p.from == pic.id && p.color == color && p.blend == blend && std::equal(src, src + 4, p.src)) {
            p.usedFrame = m_frame;
            return &p;
        }
    // A picture fading through many opacities keeps only its last few ready copies.
    const std::size_t size = static_cast<std::size_t>(src[2]) * src[3];
    const std::size_t budget = kPreparedPictures * std::max(static_cast<std::size_t>(e.width) * e.height, size);
    std::size_t held = size;
    for (const Prepared& p : e.prepared) held += p.add.size();
    while (!e.prepared.empty() && (e.prepared.size() >= kPreparedPerTexture || held > budget)) {
        auto oldest = std::min_element(e.prepared.begin(), e.prepared.end(),
                                       [](const Prepared& a, const Prepared& b) { return a.usedFrame < b.usedFrame; });
        held -= oldest->add.size();
        e.prepared.erase(oldest);
    }
    e.prepared.emplace_back();
    Prepared& p = e.prepared.back();
    p.from = pic.id;
    std::copy(src, src + 4, p.src);
    p.color = color;
    p.blend = blend;
    p.usedFrame = m_frame;
    prepare(p, &pic.texels[static_cast<std::size_t>(src[1]) * pic.w + src[0]], pic.w, src[2], src[3], color, blend);
    return &p;
}

bool Renderer::copyPixels(Upload& e, const Variant& pic, const int (&src)[4], int x, int y,
                          const engine::Color4B& color, bool blend) {
    if (!m_pixels || !m_shortcuts || !m_software || pic.texels.empty()) return false;
    // SDL cuts a source rectangle to its picture and then stretches what is left.
    if (src[0] < 0 || src[1] < 0 || src[0] + src[2] > pic.w || src[1] + src[3] > pic.h) return false;
    const bool plainCopy = !blend && color == kWhite;
    if (!plainCopy) {
        const Blit kind = !blend ? Blit::Tint : color == kWhite ? Blit::Blend : Blit::TintBlend;
        if (!agreesWithSdl(kind)) return false;
    }
    int cx0 = 0, cy0 = 0, cx1 = m_pixels->w, cy1 = m_pixels->h;
    if (m_clipOn) {
        cx0 = std::max(cx0, m_clip[0]);
        cy0 = std::max(cy0, m_clip[1]);
        cx1 = std::min(cx1, m_clip[0] + m_clip[2]);
        cy1 = std::min(cy1, m_clip[1] + m_clip[3]);
    }
    const int x0 = std::max(x, cx0), y0 = std::max(y, cy0);
    const int x1 = std::min(x + src[2], cx1), y1 = std::min(y + src[3], cy1);
    if (x1 <= x0 || y1 <= y0) return true;  // nothing of it shows
    const Prepared* p = plainCopy ? nullptr : prepared(e, pic, src, color, blend);
    SDL_RenderFlush(m_target);
    const std::size_t pitch = static_cast<std::size_t>(m_pixels->pitch) / 4;
    uint32_t* dst = static_cast<uint32_t*>(m_pixels->pixels) + static_cast<std::size_t>(y0) * pitch + x0;
    const int sx = x0 - x, sy = y0 - y, w = x1 - x0, h = y1 - y0;
    const uint32_t* from = &pic.texels[static_cast<std::size_t>(src[1] + sy) * pic.w + src[0] + sx];
    if (!p && x0 == 0 && y0 == 0 && x1 == m_pixels->w && y1 == m_pixels->h) {
        // The whole surface: the copy waits, like the clear, for what needs its pixels.
        m_basePending = true;
        m_base = from;
        m_basePitch = static_cast<std::size_t>(pic.w);
        m_painted.assign(static_cast<std::size_t>(m_pixels->h), {0, 0});
        return true;
    }
    // A copy paints over every pixel it covers, so the first paint can leave those alone.
    if (p && blend) settleUnder(*p, sx, sy, w, h, x0, y0);
    else settle(x0, y0, x1, y1, !blend);
    if (p) {
        blitPrepared(*p, sx, sy, w, h, dst, pitch);
        return true;
    }
    for (int r = 0; r < h; ++r, dst += pitch, from += pic.w) std::memcpy(dst, from, static_cast<std::size_t>(w) * 4);
    return true;
}

bool Renderer::agreesWithSdl(Blit kind) {
    // SDL is the same for every renderer of the process.
    static int verdict[static_cast<int>(Blit::Count)] = {-1, -1, -1};
    int& v = verdict[static_cast<int>(kind)];
    if (v >= 0) return v == 1;
    v = 0;
    // Every alpha against a spread of colours and backgrounds, blitted by SDL and here.
    const int w = 256, h = 16;
    std::vector<uint32_t> picture(static_cast<std::size_t>(w) * h), under(picture.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t i = static_cast<uint32_t>(y * w + x);
            picture[i] = pack(static_cast<uint32_t>(x), (x * 7 + y * 31) & 255, (255 - x + y * 67) & 255,
                              (x * x + y * 13) & 255);
            under[i] = pack((x * 3 + y * 101) & 255, (x * 5 + y * 17) & 255, (y * 16 + (x >> 4)) & 255,
                            (x * 11 + y * 7 + 77) & 255);
        }
    std::vector<engine::Color4B> colors;
    switch (kind) {
        case Blit::Tint: colors = {{230, 128, 3, 255}, {0, 255, 17, 255}}; break;
        case Blit::Blend: colors = {kWhite}; break;
        default: colors = {{255, 255, 255, 150}, {230, 128, 3, 77}, {0, 255, 254, 255}, {255, 255, 255, 1}}; break;
    }
    const bool blend = kind != Blit::Tint;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    SDL_Texture* tex = sdl ? SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h) : nullptr;
    bool same = tex && SDL_UpdateTexture(tex, nullptr, picture.data(), w * 4) == 0 && surface->pitch == w * 4;
    for (std::size_t i = 0; same && i < colors.size(); ++i) {
        const engine::Color4B& c = colors[i];
        std::memcpy(surface->pixels, under.data(), under.size() * 4);
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        SDL_SetTextureBlendMode(tex, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        same = SDL_RenderCopy(sdl, tex, nullptr, nullptr) == 0 && SDL_RenderFlush(sdl) == 0;
        Prepared p;
        p.src[2] = w;
        p.src[3] = h;
        prepare(p, picture.data(), w, w, h, c, blend);
        std::vector<uint32_t> ours = under;
        blitPrepared(p, 0, 0, w, h, ours.data(), w);
        same = same && std::memcmp(ours.data(), surface->pixels, ours.size() * 4) == 0;
    }
    if (tex) SDL_DestroyTexture(tex);
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
    v = same ? 1 : 0;
    return same;
}

template <typename Fresh, typename Painted>
void Renderer::widenRow(int y, int x0, int x1, Fresh fresh, Painted painted) {
    std::pair<int, int>& run = m_painted[static_cast<std::size_t>(y)];
    const int lo = run.first, hi = run.second;
    if (lo >= hi) {
        fresh(x0, x1);
        run = {x0, x1};
        return;
    }
    // The run only grows, so what lies between it and [x0, x1) is paid too.
    if (x0 < lo) {
        fresh(x0, std::min(lo, x1));
        if (x1 < lo) paintBase(y, x1, lo);
    }
    if (std::max(lo, x0) < std::min(hi, x1)) painted(std::max(lo, x0), std::min(hi, x1));
    if (x1 > hi) {
        if (x0 > hi) paintBase(y, hi, x0);
        fresh(std::max(hi, x0), x1);
    }
    run = {std::min(lo, x0), std::max(hi, x1)};
}

void Renderer::paintBase(int y, int x0, int x1) {
    if (x1 <= x0) return;
    uint32_t* row = static_cast<uint32_t*>(m_pixels->pixels) + static_cast<std::size_t>(y) * (m_pixels->pitch / 4);
    if (m_base)
        std::memcpy(row + x0, m_base + static_cast<std::size_t>(y) * m_basePitch + x0,
                    static_cast<std::size_t>(x1 - x0) * 4);
    else std::fill(row + x0, row + x1, 0xff000000u);
}

void Renderer::settle(int x0, int y0, int x1, int y1, bool overwritten) {
    if (!m_basePending) return;
    SDL_RenderFlush(m_target);
    for (int y = y0; y < y1; ++y)
        widenRow(
            y, x0, x1,
            [&](int a, int b) {
                if (!overwritten) paintBase(y, a, b);
            },
            [](int, int) {});
}

void Renderer::settleUnder(const Prepared& p, int sx, int sy, int w, int h, int x, int y) {
    if (!m_basePending) return;
    SDL_RenderFlush(m_target);
    for (int r = 0; r < h; ++r) {
        const std::size_t row = static_cast<std::size_t>(sy) + static_cast<std::size_t>(r);
        const Prepared::Span* first = p.spans.data() + p.rowSpans[row];
        const Prepared::Span* last = p.spans.data() + p.rowSpans[row + 1];
        while (first != last && first->x1 <= sx) ++first;
        while (last != first && last[-1].x0 >= sx + w) --last;
        if (first == last) continue;
        // Surface x of a picture x
        auto at = [&](int px) { return x + std::min(std::max(px, sx), sx + w) - sx; };
        widenRow(
            y + r, at(first->x0), at(last[-1].x1),
            [&](int from, int to) {
                for (const Prepared::Span* s = first; s != last && from < to; ++s) {
                    if (!s->copy) continue;
                    const int c0 = std::max(from, at(s->x0)), c1 = std::min(to, at(s->x1));
                    if (c0 >= c1) continue;
                    paintBase(y + r, from, c0);
                    from = c1;
                }
                paintBase(y + r, from, to);
            },
            [](int, int) {});
    }
}

void Renderer::settleAll() {
    if (!m_basePending) return;
    settle(0, 0, m_pixels->w, m_pixels->h, false);
    m_basePending = false;
}

void Renderer::blendPixels(int x0, int y0, int x1, int y1, const engine::Color4B& color) {
    if (m_clipOn) {
        x0 = std::max(x0, m_clip[0]);
        y0 = std::max(y0, m_clip[1]);
        x1 = std::min(x1, m_clip[0] + m_clip[2]);
        y1 = std::min(y1, m_clip[1] + m_clip[3]);
    }
    x1 = std::min(x1, m_pixels->w);
    y1 = std::min(y1, m_pixels->h);
    if (x1 <= x0 || y1 <= y0) return;
    // The colour made ready as a plain see-through picture's pixel is: SDL blends a fill's
    // colour by the same rule.
    const uint32_t a = color.a;
    const uint32_t add = pack(255 * a >> 8, color.r * a >> 8, color.g * a >> 8, color.b * a >> 8);
    const auto keep = static_cast<uint16_t>(255 - a);
    SDL_RenderFlush(m_target);
    const std::size_t pitch = static_cast<std::size_t>(m_pixels->pitch) / 4;
    uint32_t* const pixels = static_cast<uint32_t*>(m_pixels->pixels);
    if (!m_basePending) {
        for (int y = y0; y < y1; ++y) shadeRow(pixels + y * pitch + x0, pixels + y * pitch + x0, add, keep, x1 - x0);
        return;
    }
    // Where the first paint is owed, it and the shade go on in one pass.
    uint32_t black = 0xff000000u;
    shadeRow(&black, &black, add, keep, 1);
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = pixels + y * pitch;
        widenRow(
            y, x0, x1,
            [&](int from, int to) {
                if (m_base) shadeRow(row + from, m_base + y * m_basePitch + from, add, keep, to - from);
                else std::fill(row + from, row + to, black);
            },
            [&](int from, int to) { shadeRow(row + from, row + from, add, keep, to - from); });
    }
}

}  // namespace host
