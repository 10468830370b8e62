#include "host/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Texture.h"

namespace host {
namespace {

const int kQuadIndices[6] = {0, 1, 2, 2, 1, 3};  // bl, br, tl, tr
const float kMaxLineWidth = 64;

// Corners this far out draw nothing (a damaged stored layout, a runaway scale): in whole
// pixels they would overflow int, and a copy scaled to them would be an absurd texture.
constexpr float kFarthest = 1 << 20;

bool withinReach(const engine::Quad& q) {
    for (const engine::QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr})
        if (!(std::fabs(v->pos.x) <= kFarthest && std::fabs(v->pos.y) <= kFarthest)) return false;  // NaN too
    return true;
}

bool axisAligned(const engine::Quad& q) {
    return q.bl.pos.y == q.br.pos.y && q.tl.pos.y == q.tr.pos.y && q.bl.pos.x == q.tl.pos.x && q.br.pos.x == q.tr.pos.x;
}

// Texture coordinates that run along the quad's edges (no quarter turn).
bool straightUV(const engine::Quad& q) {
    return q.bl.u == q.tl.u && q.br.u == q.tr.u && q.bl.v == q.br.v && q.tl.v == q.tr.v;
}

SDL_Color sdlColor(const engine::Color4B& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

Renderer::Renderer(SDL_Renderer* target, int width, int height, SDL_Surface* pixels)
    : m_target(target), m_pixels(pixels), m_width(width), m_height(height) {
    SDL_RendererInfo info;
    m_software = SDL_GetRendererInfo(target, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

Renderer::~Renderer() {
    for (auto& kv : m_uploads) destroy(kv.second);
    if (m_tile) SDL_DestroyTexture(m_tile);
}

void Renderer::destroy(Upload& e) {
    for (Scaled& sc : e.scaled)
        if (sc.pic.sdl) SDL_DestroyTexture(sc.pic.sdl);
    if (e.base.sdl) SDL_DestroyTexture(e.base.sdl);
    for (Variant& m : e.mirrored)
        if (m.sdl) SDL_DestroyTexture(m.sdl);
    e = Upload();
}

void Renderer::begin() {
    ++m_frame;
    SDL_RenderSetClipRect(m_target, nullptr);
    m_clipOn = false;
    SDL_SetRenderDrawBlendMode(m_target, SDL_BLENDMODE_BLEND);
    // Straight on the pixels the clear waits for the first picture, which may cover it all
    // or part of it.
    m_basePending = m_pixels && m_shortcuts;
    if (m_basePending) {
        m_base = nullptr;
        m_painted.assign(static_cast<std::size_t>(m_pixels->h), {0, 0});
        return;
    }
    SDL_SetRenderDrawColor(m_target, 0, 0, 0, 255);
    SDL_RenderClear(m_target);
}

void Renderer::draw(const std::vector<engine::DrawCommand>& commands) {
    for (const engine::DrawCommand& cmd : commands) {
        if (m_basePending && coversSurface(cmd)) m_basePending = false;
        if (!applyClip(cmd)) continue;
        if (cmd.kind == engine::DrawKind::Line) drawLine(cmd);
        else drawQuad(cmd);
    }
}

void Renderer::end() {
    settleAll();
    SDL_RenderSetClipRect(m_target, nullptr);
    m_clipOn = false;
    const engine::TextureCache& cache = engine::TextureCache::shared();
    for (auto it = m_uploads.begin(); it != m_uploads.end();) {
        // Only the pointer is compared: a texture not drawn this frame may be freed already.
        const bool alive = it->second.seenFrame == m_frame || cache.textureForKey(it->second.key) == it->first;
        if (alive) {
            ++it;
            continue;
        }
        destroy(it->second);
        it = m_uploads.erase(it);
    }
}

Renderer::Upload* Renderer::textureFor(const engine::Texture* texture) {
    auto it = m_uploads.find(texture);
    if (it != m_uploads.end()) {
        Upload& e = it->second;
        // A texture freed and another made at the same address differs in one of these,
        // unless it is the same picture again.
        if (e.generation != texture->generation() || e.key != texture->key() || e.width != texture->pixelsWide() ||
            e.height != texture->pixelsHigh()) {
            settleAll();  // the first paint may be this picture
            destroy(e);
            upload(texture, e);
        }
        e.seenFrame = m_frame;
        return &e;
    }
    Upload& e = m_uploads[texture];
    upload(texture, e);
    e.seenFrame = m_frame;
    return &e;
}

void Renderer::upload(const engine::Texture* texture, Upload& e) {
    e.key = texture->key();
    e.width = texture->pixelsWide();
    e.height = texture->pixelsHigh();
    e.generation = texture->generation();
    e.aliased = texture->isAliased();
    // Decoding fills the texture's own pixel cache, and dropping empties it; nothing
    // else of it changes.
    auto* source = const_cast<engine::Texture*>(texture);
    const engine::Image* img = source->pixels();
    if (!img) return;  // the decoder has said why
    e.base = makeTexture(*img, SDL_FLIP_NONE, e.aliased, e.key);
    if (!e.base.usable()) return;
    bool opaque = true;
    for (std::size_t i = 3; i < img->rgba.size() && opaque; i += 4) opaque = img->rgba[i] == 255;
    e.opaque = opaque;
    ++m_uploadCount;
    // The picture is held here from now on, mirrored copies made from it.
    if (!e.base.texels.empty()) source->dropPixels();
}

namespace {

// Mirrors rows of w x h pixels by SDL_RendererFlip bits.
void flipTexels(std::vector<uint32_t>& argb, int w, int h, int flip) {
    if (flip & SDL_FLIP_HORIZONTAL)
        for (int y = 0; y < h; ++y) std::reverse(argb.begin() + y * w, argb.begin() + (y + 1) * w);
    if (flip & SDL_FLIP_VERTICAL)
        for (int y = 0; y < h / 2; ++y)
            std::swap_ranges(argb.begin() + y * w, argb.begin() + (y + 1) * w, argb.begin() + (h - 1 - y) * w);
}

}  // namespace

Renderer::Variant Renderer::makeTexture(const engine::Image& img, int flip, bool aliased, const std::string& key) {
    const int w = img.width, h = img.height;
    if (w <= 0 || h <= 0 || img.rgba.size() < static_cast<std::size_t>(w) * h * 4) return {};
    std::vector<uint32_t> argb(static_cast<std::size_t>(w) * h);
    const unsigned char* p = img.rgba.data();
    for (uint32_t& px : argb) {
        px = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 |
             p[2];
        p += 4;
    }
    flipTexels(argb, w, h, flip);
    return makeVariant(std::move(argb), w, h, aliased, key);
}

Renderer::Variant Renderer::makeVariant(std::vector<uint32_t> texels, int w, int h, bool aliased,
                                        const std::string& key) {
    Variant v;
    v.id = ++m_variants;
    v.w = w;
    v.h = h;
    v.aliased = aliased;
    v.texels = std::move(texels);
    // Straight on the pixels the texture may never be needed; elsewhere it is all there is.
    if (!keepsTexels()) {
        sdlTexture(v, key);
        v.texels.clear();
        v.texels.shrink_to_fit();
    }
    return v;
}

SDL_Texture* Renderer::sdlTexture(Variant& v, const std::string& key) {
    if (v.sdl || v.texels.empty()) return v.sdl;
    settleAll();  // the texels go if SDL refuses them, and the first paint may be them
    v.sdl = SDL_CreateTexture(m_target, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, v.w, v.h);
    if (!v.sdl) {
        engine::reportError("host: cannot upload picture \"%s\": %s", key.c_str(), SDL_GetError());
        v.texels.clear();  // reported once: the picture draws nothing from now on
        return nullptr;
    }
    SDL_UpdateTexture(v.sdl, nullptr, v.texels.data(), v.w * 4);
    SDL_SetTextureScaleMode(v.sdl, v.aliased ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return v.sdl;
}

Renderer::Variant* Renderer::mirroredTexture(const engine::Texture* texture, Upload& e, int flip) {
    Variant& slot = e.mirrored[flip - 1];
    if (!slot.usable() && !e.base.texels.empty()) {
        std::vector<uint32_t> argb = e.base.texels;
        flipTexels(argb, e.base.w, e.base.h, flip);
        slot = makeVariant(std::move(argb), e.base.w, e.base.h, e.aliased, e.key);
    } else if (!slot.usable()) {
        const engine::Image* img = const_cast<engine::Texture*>(texture)->pixels();
        if (img) slot = makeTexture(*img, flip, e.aliased, e.key);
    }
    return slot.usable() ? &slot : nullptr;
}

bool Renderer::applyClip(const engine::DrawCommand& cmd) {
    if (!cmd.clipped) {
        if (m_clipOn) {
            SDL_RenderSetClipRect(m_target, nullptr);
            m_clipOn = false;
        }
        return true;
    }
    // Scissor boxes are whole pixels; window points are pixels here.
    const long x0 = std::lround(cmd.clip.minX()), x1 = std::lround(cmd.clip.maxX());
    const long top = m_height - std::lround(cmd.clip.maxY()), bottom = m_height - std::lround(cmd.clip.minY());
    if (x1 <= x0 || bottom <= top) return false;  // nothing passes an empty scissor box
    const int want[4] = {static_cast<int>(x0), static_cast<int>(top), static_cast<int>(x1 - x0),
                         static_cast<int>(bottom - top)};
    if (!m_clipOn || !std::equal(want, want + 4, m_clip)) {
        SDL_Rect r{want[0], want[1], want[2], want[3]};
        SDL_RenderSetClipRect(m_target, &r);
        std::copy(want, want + 4, m_clip);
        m_clipOn = true;
    }
    return true;
}

// Which variant, which part of it, where on the surface, and mirrored how
// (SDL_RendererFlip bits).
struct Renderer::Copy {
    Variant* pic = nullptr;
    SDL_Rect src{0, 0, 0, 0};
    SDL_FRect dst{0, 0, 0, 0};
    int flip = SDL_FLIP_NONE;
};

void Renderer::drawQuad(const engine::DrawCommand& cmd) {
    if (cmd.color.a == 0) return;
    const engine::Quad& q = cmd.quad;
    if (!withinReach(q)) return;
    const bool aligned = axisAligned(q);
    if (aligned && (q.bl.pos.x == q.br.pos.x || q.bl.pos.y == q.tl.pos.y)) return;  // no area
    if (cmd.kind == engine::DrawKind::ColorQuad) {
        fillQuad(cmd, aligned);
        return;
    }
    if (!cmd.texture) return;
    Upload* up = textureFor(cmd.texture);
    if (!up || !up->base.usable()) return;  // a picture that cannot be shown draws nothing
    if (aligned && straightUV(q)) copyRectangle(cmd, *up);
    else drawTurned(cmd, *up);
}

void Renderer::fillQuad(const engine::DrawCommand& cmd, bool aligned) {
    const engine::Quad& q = cmd.quad;
    if (!aligned) {
        const engine::Vec2 corners[4] = {q.bl.pos, q.br.pos, q.tl.pos, q.tr.pos};
        fillGeometry(corners, cmd.color);
        return;
    }
    const float H = static_cast<float>(m_height);
    const float x0 = std::min(q.bl.pos.x, q.br.pos.x), x1 = std::max(q.bl.pos.x, q.br.pos.x);
    const float y0 = std::min(q.bl.pos.y, q.tl.pos.y), y1 = std::max(q.bl.pos.y, q.tl.pos.y);
    fillRect(x0, H - y1, x1, H - y0, cmd.color);
}

bool Renderer::blends(const Upload& up, const engine::Color4B& color) { return !(up.opaque && color.a == 255); }

void Renderer::tint(SDL_Texture* t, const engine::Color4B& color, bool blend) {
    SDL_SetTextureColorMod(t, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(t, color.a);
    SDL_SetTextureBlendMode(t, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

bool Renderer::planCopy(const engine::Quad& q, const Variant& pic, Copy& c) const {
    const float twf = static_cast<float>(pic.w), thf = static_cast<float>(pic.h);
    const long sx0 = std::lround(std::min(q.bl.u, q.br.u) * twf), sx1 = std::lround(std::max(q.bl.u, q.br.u) * twf);
    const long sy0 = std::lround(std::min(q.bl.v, q.tl.v) * thf), sy1 = std::lround(std::max(q.bl.v, q.tl.v) * thf);
    if (sx1 <= sx0 || sy1 <= sy0) return false;
    c.src = {static_cast<int>(sx0), static_cast<int>(sy0), static_cast<int>(sx1 - sx0), static_cast<int>(sy1 - sy0)};
    const float H = static_cast<float>(m_height);
    const float x0 = std::min(q.bl.pos.x, q.br.pos.x), x1 = std::max(q.bl.pos.x, q.br.pos.x);
    const float y0 = std::min(q.bl.pos.y, q.tl.pos.y), y1 = std::max(q.bl.pos.y, q.tl.pos.y);
    c.dst = {x0, H - y1, x1 - x0, y1 - y0};
    c.flip = SDL_FLIP_NONE;
    if ((q.br.pos.x - q.bl.pos.x) * (q.br.u - q.bl.u) < 0) c.flip |= SDL_FLIP_HORIZONTAL;
    // Upright: the top edge (higher y) takes the picture's top rows (lower v).
    if ((q.tl.pos.y - q.bl.pos.y) * (q.tl.v - q.bl.v) > 0) c.flip |= SDL_FLIP_VERTICAL;
    return true;
}

void Renderer::useMirrored(const engine::Texture* texture, Upload& up, Copy& c) {
    if (c.flip == SDL_FLIP_NONE || !m_software) return;
    Variant* m = mirroredTexture(texture, up, c.flip);
    if (!m) return;
    if (c.flip & SDL_FLIP_HORIZONTAL) c.src.x = c.pic->w - c.src.x - c.src.w;
    if (c.flip & SDL_FLIP_VERTICAL) c.src.y = c.pic->h - c.src.y - c.src.h;
    c.pic = m;
    c.flip = SDL_FLIP_NONE;
}

bool Renderer::useScaled(Upload& up, Copy& c) {
    // The software renderer truncates the destination to whole pixels. A stretch that
    // crosses the surface's edge it makes whole and then cuts, so a copy of the picture
    // scaled once gives the same pixels; one inside the surface that the scissor box cuts
    // it stretches from the part of the source it works out first (sdlCut).
    const int dw = static_cast<int>(c.dst.w), dh = static_cast<int>(c.dst.h);
    if (c.flip != SDL_FLIP_NONE || !m_software || !m_shortcuts || up.aliased || (dw == c.src.w && dh == c.src.h) ||
        dw <= 0 || dh <= 0)
        return true;
    int from[4] = {c.src.x, c.src.y, c.src.w, c.src.h};
    int to[4] = {static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), dw, dh};
    const bool inside = to[0] >= 0 && to[1] >= 0 && to[0] + dw <= m_width && to[1] + dh <= m_height;
    if (inside && !insideClip(to[0], to[1], dw, dh)) {
        // A cut that moves makes a new copy each frame: only large pictures (a stage's
        // backdrop in its box) are worth it.
        if (static_cast<long>(dw) * dh < static_cast<long>(m_width) * m_height / 4) return true;
        if (!sdlCut(*c.pic, from, to)) return false;
    }
    Variant* scaled = scaledTexture(up, *c.pic, from, to[2], to[3]);
    if (!scaled) return true;
    c.pic = scaled;
    c.src = {0, 0, to[2], to[3]};
    c.dst = {static_cast<float>(to[0]), static_cast<float>(to[1]), static_cast<float>(to[2]),
             static_cast<float>(to[3])};
    return true;
}

bool Renderer::sdlCut(const Variant& pic, int (&src)[4], int (&dst)[4]) const {
    // SDL's own steps and rounding, in doubles as it works them out.
    auto cut = [](int(&r)[4], int x, int y, int w, int h) {
        const int x0 = std::max(r[0], x), y0 = std::max(r[1], y);
        const int x1 = std::min(r[0] + r[2], x + w), y1 = std::min(r[1] + r[3], y + h);
        r[0] = x0;
        r[1] = y0;
        r[2] = std::max(0, x1 - x0);
        r[3] = std::max(0, y1 - y0);
    };
    int clip[4] = {0, 0, m_width, m_height};
    if (m_clipOn) {
        std::copy(m_clip, m_clip + 4, clip);
        cut(clip, 0, 0, m_width, m_height);
    }
    const double scaleW = static_cast<double>(dst[2]) / src[2], scaleH = static_cast<double>(dst[3]) / src[3];
    double sx0 = src[0], sy0 = src[1], sx1 = sx0 + src[2], sy1 = sy0 + src[3];
    double dx0 = dst[0] - clip[0], dy0 = dst[1] - clip[1];
    double dx1 = dx0 + dst[2], dy1 = dy0 + dst[3];
    // One axis: the destination from d0 to d1 in the box's 0 to size, the source from s0 to s1.
    auto cutAxis = [](double& s0, double& s1, double& d0, double& d1, double scale, int size) {
        if (d0 < 0) {
            s0 -= d0 / scale;
            d0 = 0;
        }
        if (d1 > size) {
            s1 -= (d1 - size) / scale;
            d1 = size;
        }
    };
    cutAxis(sx0, sx1, dx0, dx1, scaleW, clip[2]);
    cutAxis(sy0, sy1, dy0, dy1, scaleH, clip[3]);
    dx0 += clip[0];
    dx1 += clip[0];
    dy0 += clip[1];
    dy1 += clip[1];
    // Each rounded, then cut to the picture and to the box again.
    src[0] = static_cast<int>(std::round(sx0));
    src[1] = static_cast<int>(std::round(sy0));
    src[2] = static_cast<int>(std::round(sx1 - sx0));
    src[3] = static_cast<int>(std::round(sy1 - sy0));
    cut(src, 0, 0, pic.w, pic.h);
    dst[0] = static_cast<int>(std::round(dx0));
    dst[1] = static_cast<int>(std::round(dy0));
    dst[2] = static_cast<int>(std::round(dx1 - dx0));
    dst[3] = static_cast<int>(std::round(dy1 - dy0));
    cut(dst, clip[0], clip[1], clip[2], clip[3]);
    return dst[2] > 0 && dst[3] > 0 && src[2] > 0 && src[3] > 0;
}

void Renderer::copyRectangle(const engine::DrawCommand& cmd, Upload& up) {
    // A plain rectangle: a copy, mirrored where the texture runs against the quad.
    Copy c;
    c.pic = &up.base;
    if (!planCopy(cmd.quad, up.base, c)) return;
    useMirrored(cmd.texture, up, c);
    if (!useScaled(up, c)) return;  // nothing of it shows
    const bool blend = blends(up, cmd.color);
    if (c.flip == SDL_FLIP_NONE && static_cast<int>(c.dst.w) == c.src.w && static_cast<int>(c.dst.h) == c.src.h) {
        const int from[4] = {c.src.x, c.src.y, c.src.w, c.src.h};
        if (copyPixels(up, *c.pic, from, static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), cmd.color, blend))
            return;
    }
    SDL_Texture* t = sdlTexture(*c.pic, up.key);
    if (!t) return;
    settleAll();
    tint(t, cmd.color, blend);
    if (c.flip == SDL_FLIP_NONE) SDL_RenderCopyF(m_target, t, &c.src, &c.dst);
    else SDL_RenderCopyExF(m_target, t, &c.src, &c.dst, 0, nullptr, static_cast<SDL_RendererFlip>(c.flip));
}

void Renderer::drawTurned(const engine::DrawCommand& cmd, Upload& up) {
    SDL_Texture* t = sdlTexture(up.base, up.key);
    if (!t) return;
    settleAll();
    tint(t, cmd.color, blends(up, cmd.color));
    const float H = static_cast<float>(m_height);
    SDL_Vertex v[4];
    const engine::QuadVertex* corners[4] = {&cmd.quad.bl, &cmd.quad.br, &cmd.quad.tl, &cmd.quad.tr};
    for (int i = 0; i < 4; ++i) {
        v[i].position = {corners[i]->pos.x, H - corners[i]->pos.y};
        v[i].color = sdlColor(cmd.color);
        v[i].tex_coord = {corners[i]->u, corners[i]->v};
    }
    SDL_RenderGeometry(m_target, t, v, 4, kQuadIndices, 6);
}

void Renderer::drawLine(const engine::DrawCommand& cmd) {
    if (cmd.color.a == 0 || cmd.from == cmd.to) return;
    settleAll();
    const float H = static_cast<float>(m_height);
    SDL_SetRenderDrawColor(m_target, cmd.color.r, cmd.color.g, cmd.color.b, cmd.color.a);
    // Opaque lines need no blending, which the software renderer does slowly.
    if (cmd.color.a == 255) SDL_SetRenderDrawBlendMode(m_target, SDL_BLENDMODE_NONE);
    // A wide line is its one-pixel line repeated across the minor axis, as GL widens lines.
    // GPUs cap the width too; here at kMaxLineWidth.
    const int n = cmd.lineWidth > 1 ? static_cast<int>(std::lround(std::min(cmd.lineWidth, kMaxLineWidth))) : 1;
    const bool xMajor = std::fabs(cmd.to.x - cmd.from.x) >= std::fabs(cmd.to.y - cmd.from.y);
    const int first = -(n / 2);  // centred on the line; an even width one more below
    for (int k = 0; k < n; ++k) {
        const float o = static_cast<float>(first + k);
        const float dx = xMajor ? 0 : o, dy = xMajor ? o : 0;
        SDL_RenderDrawLineF(m_target, cmd.from.x + dx, H - cmd.from.y + dy, cmd.to.x + dx, H - cmd.to.y + dy);
    }
    if (cmd.color.a == 255) SDL_SetRenderDrawBlendMode(m_target, SDL_BLENDMODE_BLEND);
}

void Renderer::fillRect(float x0, float y0, float x1, float y1, const engine::Color4B& color) {
    // Whole pixels, kept on the surface (output coordinates, y down).
    const int ix0 = std::max(0, static_cast<int>(std::lround(x0)));
    const int iy0 = std::max(0, static_cast<int>(std::lround(y0)));
    const int ix1 = std::min(m_width, static_cast<int>(std::lround(x1)));
    const int iy1 = std::min(m_height, static_cast<int>(std::lround(y1)));
    if (ix1 <= ix0 || iy1 <= iy0) return;
    if (color.a < 255 && m_pixels && m_shortcuts && m_software && agreesWithSdl(Blit::Blend)) {
        blendPixels(ix0, iy0, ix1, iy1, color);
        return;
    }
    settleAll();
    SDL_SetRenderDrawColor(m_target, color.r, color.g, color.b, color.a);
    if (color.a == 255) {
        SDL_Rect r{ix0, iy0, ix1 - ix0, iy1 - iy0};
        SDL_SetRenderDrawBlendMode(m_target, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(m_target, &r);
        SDL_SetRenderDrawBlendMode(m_target, SDL_BLENDMODE_BLEND);
        return;
    }
    if (!m_software || !fillTile(color)) {
        SDL_Rect r{ix0, iy0, ix1 - ix0, iy1 - iy0};
        SDL_RenderFillRect(m_target, &r);
        return;
    }
    // The software renderer blends pictures much faster than it blends fills.
    for (int y = iy0; y < iy1; y += kTile)
        for (int x = ix0; x < ix1; x += kTile) {
            const SDL_Rect src{0, 0, std::min(kTile, ix1 - x), std::min(kTile, iy1 - y)};
            const SDL_Rect dst{x, y, src.w, src.h};
            SDL_RenderCopy(m_target, m_tile, &src, &dst);
        }
}

bool Renderer::fillTile(const engine::Color4B& color) {
    if (m_tile && m_tileColor == color) return true;
    if (!m_tile) {
        m_tile = SDL_CreateTexture(m_target, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kTile, kTile);
        if (!m_tile) return false;
        SDL_SetTextureBlendMode(m_tile, SDL_BLENDMODE_BLEND);
    }
    const uint32_t px = static_cast<uint32_t>(color.a) << 24 | static_cast<uint32_t>(color.r) << 16 |
                        static_cast<uint32_t>(color.g) << 8 | color.b;
    std::vector<uint32_t> pixels(static_cast<std::size_t>(kTile) * kTile, px);
    SDL_UpdateTexture(m_tile, nullptr, pixels.data(), kTile * 4);
    m_tileColor = color;
    return true;
}

std::size_t Renderer::scaledCount() const {
    std::size_t n = 0;
    for (const auto& kv : m_uploads) n += kv.second.scaled.size();
    return n;
}

std::size_t Renderer::textureBytes() const {
    auto bytes = [](const Variant& v) {
        return v.texels.size() * 4 + (v.sdl ? static_cast<std::size_t>(v.w) * v.h * 4 : 0);
    };
    std::size_t n = m_tile ? static_cast<std::size_t>(kTile) * kTile * 4 : 0;
    for (const auto& kv : m_uploads) {
        const Upload& e = kv.second;
        n += bytes(e.base);
        for (const Variant& m : e.mirrored) n += bytes(m);
        for (const Scaled& sc : e.scaled) n += bytes(sc.pic);
        for (const Prepared& p : e.prepared)
            n += p.add.size() * 4 + p.keep.size() * 2 + p.spans.size() * sizeof(Prepared::Span) +
                 p.rowSpans.size() * sizeof(int);
    }
    return n;
}

std::size_t Renderer::preparedCount() const {
    std::size_t n = 0;
    for (const auto& kv : m_uploads) n += kv.second.prepared.size();
    return n;
}

Renderer::Variant* Renderer::scaledTexture(Upload& e, Variant& from, const int (&src)[4], int w, int h) {
    for (Scaled& sc : e.scaled)
        if (sc.from == from.id && sc.pic.w == w && sc.pic.h == h && std::equal(src, src + 4, sc.src)) {
            sc.usedFrame = m_frame;
            return &sc.pic;
        }
    SDL_Texture* source = sdlTexture(from, e.key);
    if (!source) return nullptr;
    SDL_Texture* made = SDL_CreateTexture(m_target, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!made) return nullptr;
    // The same stretch SDL would make on the way to the surface, with nothing blended.
    SDL_Texture* previous = SDL_GetRenderTarget(m_target);
    SDL_SetRenderTarget(m_target, made);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    const SDL_Rect srcRect{src[0], src[1], src[2], src[3]};
    bool ok = SDL_RenderCopy(m_target, source, &srcRect, nullptr) == 0;
    std::vector<uint32_t> texels;
    if (ok && keepsTexels()) {
        texels.resize(static_cast<std::size_t>(w) * h);
        ok = SDL_RenderReadPixels(m_target, nullptr, SDL_PIXELFORMAT_ARGB8888, texels.data(), w * 4) == 0;
    }
    SDL_SetRenderTarget(m_target, previous);
    // Changing targets drops the scissor box.
    if (m_clipOn) {
        const SDL_Rect r{m_clip[0], m_clip[1], m_clip[2], m_clip[3]};
        SDL_RenderSetClipRect(m_target, &r);
    }
    if (!ok) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    if (e.scaled.size() >= kScaledPerTexture) {
        settleAll();  // the first paint may be the copy that goes
        auto oldest = std::min_element(e.scaled.begin(), e.scaled.end(),
                                       [](const Scaled& a, const Scaled& b) { return a.usedFrame < b.usedFrame; });
        const unsigned long gone = oldest->pic.id;
        e.prepared.erase(
            std::remove_if(e.prepared.begin(), e.prepared.end(), [gone](const Prepared& p) { return p.from == gone; }),
            e.prepared.end());
        if (oldest->pic.sdl) SDL_DestroyTexture(oldest->pic.sdl);
        e.scaled.erase(oldest);
    }
    // With the pixels read back, SDL's copy waits until SDL is asked to draw it.
    if (!texels.empty()) {
        SDL_DestroyTexture(made);
        made = nullptr;
    }
    Scaled sc;
    sc.from = from.id;
    std::copy(src, src + 4, sc.src);
    sc.pic.id = ++m_variants;
    sc.pic.sdl = made;
    sc.pic.w = w;
    sc.pic.h = h;
    sc.pic.texels = std::move(texels);
    sc.usedFrame = m_frame;
    e.scaled.push_back(std::move(sc));
    ++m_scaleCount;
    return &e.scaled.back().pic;
}

bool Renderer::insideClip(int x, int y, int w, int h) const {
    int cx = 0, cy = 0, cw = m_width, ch = m_height;
    if (m_clipOn) {
        cx = std::max(0, m_clip[0]);
        cy = std::max(0, m_clip[1]);
        cw = std::min(m_width, m_clip[0] + m_clip[2]) - cx;
        ch = std::min(m_height, m_clip[1] + m_clip[3]) - cy;
    }
    return x >= cx && y >= cy && x + w <= cx + cw && y + h <= cy + ch;
}

bool Renderer::coversSurface(const engine::DrawCommand& cmd) {
    if (cmd.kind != engine::DrawKind::TexturedQuad || !cmd.texture || cmd.clipped) return false;
    if (!(cmd.color == engine::Color4B{255, 255, 255, 255})) return false;
    const engine::Quad& q = cmd.quad;
    if (!withinReach(q) || !axisAligned(q) || !straightUV(q)) return false;
    Upload* up = textureFor(cmd.texture);
    if (!up || !up->base.usable() || !up->opaque) return false;
    const float H = static_cast<float>(m_height);
    const float x0 = std::min(q.bl.pos.x, q.br.pos.x), x1 = std::max(q.bl.pos.x, q.br.pos.x);
    const float y0 = std::min(q.bl.pos.y, q.tl.pos.y), y1 = std::max(q.bl.pos.y, q.tl.pos.y);
    const float dx = x0, dy = H - y1, dw = x1 - x0, dh = y1 - y0;
    // Whole pixels as the software renderer takes them.
    const int ix = static_cast<int>(dx), iy = static_cast<int>(dy);
    return ix <= 0 && iy <= 0 && ix + static_cast<int>(dw) >= m_width && iy + static_cast<int>(dh) >= m_height &&
           std::fabs(q.br.u - q.bl.u) > 0 && std::fabs(q.tl.v - q.bl.v) > 0;
}

void Renderer::fillGeometry(const engine::Vec2 (&corners)[4], const engine::Color4B& color) {
    settleAll();
    const float H = static_cast<float>(m_height);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {corners[i].x, H - corners[i].y};
        v[i].color = sdlColor(color);
        v[i].tex_coord = {0, 0};
    }
    SDL_RenderGeometry(m_target, nullptr, v, 4, kQuadIndices, 6);
}

}  // namespace host
