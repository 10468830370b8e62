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

namespace host {
namespace {

const engine::Color4B kWhite{255, 255, 255, 255};

// Gaps narrower than this between changing pixels are blended through rather than split.
const int kSpanGap = 8;

inline uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }  // x / 255 for x <= 255 * 255

// dst = add + keep * dst / 256 (or / 255) in every byte; keep is one value a pixel.
template <bool By255>
void blendRow(uint32_t* dst, const uint32_t* add, const uint16_t* keep, int n) {
    int i = 0;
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

// dst = add + keep * dst / 256 in every byte, one add and keep for the whole row.
void shadeRow(uint32_t* dst, uint32_t add, uint16_t keep, int n) {
    int i = 0;
#if defined(__SSE2__)
    // x * keep / 256 as the high half of x * (keep * 256)
    const __m128i zero = _mm_setzero_si128(), k = _mm_set1_epi16(static_cast<short>(keep << 8));
    const __m128i a = _mm_set1_epi32(static_cast<int>(add));
    for (; i + 4 <= n; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = _mm_mulhi_epu16(_mm_unpacklo_epi8(d, zero), k);
        const __m128i hi = _mm_mulhi_epu16(_mm_unpackhi_epi8(d, zero), k);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_add_epi8(_mm_packus_epi16(lo, hi), a));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t d = dst[i];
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

// The runs of a row's pixels that change what is under them, short gaps taken in, as
// x0, x1 pairs onto spans.
void addSpans(const uint32_t* add, const uint16_t* keep, int w, uint16_t unchanged, std::vector<int>& spans) {
    auto leaves = [&](int x) { return add[x] == 0 && keep[x] == unchanged; };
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
        spans.push_back(start);
        spans.push_back(end);
    }
}

}  // namespace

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
        for (int k = p.rowSpans[sy + r]; k < p.rowSpans[sy + r + 1]; k += 2) {
            const int lo = std::max(p.spans[k], sx), hi = std::min(p.spans[k + 1], sx + w);
            if (lo >= hi) continue;
            if (p.by255) blendRow<true>(dst + (lo - sx), &p.add[row + lo], &p.keep[row + lo], hi - lo);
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
    // A copy paints over every pixel it covers, so the clear can leave those alone.
    const int covered[4] = {x0, y0, x1, y1};
    settleClear(blend ? nullptr : covered);
    SDL_RenderFlush(m_target);
    const std::size_t pitch = static_cast<std::size_t>(m_pixels->pitch) / 4;
    uint32_t* dst = static_cast<uint32_t*>(m_pixels->pixels) + static_cast<std::size_t>(y0) * pitch + x0;
    const int sx = x0 - x, sy = y0 - y, w = x1 - x0, h = y1 - y0;
    if (p) {
        blitPrepared(*p, sx, sy, w, h, dst, pitch);
        return true;
    }
    const uint32_t* from = &pic.texels[static_cast<std::size_t>(src[1] + sy) * pic.w + src[0] + sx];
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

void Renderer::settleClear(const int* kept) {
    if (!m_clearPending) return;
    m_clearPending = false;
    SDL_RenderFlush(m_target);
    // Ordinary stores: the surface stays in the cache for the pictures that follow.
    const int W = m_pixels->w, H = m_pixels->h;
    auto clear = [&](int x0, int y0, int x1, int y1) {
        auto* row = static_cast<uint8_t*>(m_pixels->pixels) + static_cast<std::size_t>(y0) * m_pixels->pitch;
        for (int y = y0; y < y1 && x1 > x0; ++y, row += m_pixels->pitch)
            std::fill_n(reinterpret_cast<uint32_t*>(row) + x0, x1 - x0, 0xff000000u);
    };
    if (!kept) {
        clear(0, 0, W, H);
        return;
    }
    clear(0, 0, W, kept[1]);
    clear(0, kept[1], kept[0], kept[3]);
    clear(kept[2], kept[1], W, kept[3]);
    clear(0, kept[3], W, H);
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
    auto* row = static_cast<uint8_t*>(m_pixels->pixels) + static_cast<std::size_t>(y0) * m_pixels->pitch;
    for (int y = y0; y < y1; ++y, row += m_pixels->pitch)
        shadeRow(reinterpret_cast<uint32_t*>(row) + x0, add, keep, x1 - x0);
}

}  // namespace host
