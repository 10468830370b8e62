#include "host/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Texture.h"

namespace host {
namespace {

const int kQuadIndices[6] = {0, 1, 2, 2, 1, 3};  // bl, br, tl, tr

bool axisAligned(const engine::Quad& q) {
    return q.bl.pos.y == q.br.pos.y && q.tl.pos.y == q.tr.pos.y && q.bl.pos.x == q.tl.pos.x &&
           q.br.pos.x == q.tr.pos.x;
}

// Texture coordinates that run along the quad's edges (no quarter turn).
bool straightUV(const engine::Quad& q) {
    return q.bl.u == q.tl.u && q.br.u == q.tr.u && q.bl.v == q.br.v && q.tl.v == q.tr.v;
}

SDL_Color sdlColor(const engine::Color4B& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

Renderer::Renderer(SDL_Renderer* target, int width, int height)
    : m_target(target), m_width(width), m_height(height) {}

Renderer::~Renderer() {
    for (auto& kv : m_uploads)
        if (kv.second.sdl) SDL_DestroyTexture(kv.second.sdl);
}

void Renderer::begin() {
    ++m_frame;
    SDL_RenderSetClipRect(m_target, nullptr);
    m_clipOn = false;
    SDL_SetRenderDrawBlendMode(m_target, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_target, 0, 0, 0, 255);
    SDL_RenderClear(m_target);
}

void Renderer::draw(const std::vector<engine::DrawCommand>& commands) {
    for (const engine::DrawCommand& cmd : commands) {
        if (!applyClip(cmd)) continue;
        if (cmd.kind == engine::DrawKind::Line)
            drawLine(cmd);
        else
            drawQuad(cmd);
    }
}

void Renderer::end() {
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
        if (it->second.sdl) SDL_DestroyTexture(it->second.sdl);
        it = m_uploads.erase(it);
    }
}

const Renderer::Upload* Renderer::textureFor(const engine::Texture* texture) {
    auto it = m_uploads.find(texture);
    if (it != m_uploads.end()) {
        Upload& e = it->second;
        // A texture freed and another made at the same address differs in one of these,
        // unless it is the same picture again.
        if (e.generation != texture->generation() || e.key != texture->key() || e.width != texture->pixelsWide() ||
            e.height != texture->pixelsHigh()) {
            if (e.sdl) SDL_DestroyTexture(e.sdl);
            e = Upload();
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
    // Decoding fills the texture's own pixel cache; nothing else of it changes.
    const engine::Image* img = const_cast<engine::Texture*>(texture)->pixels();
    if (!img || img->width <= 0 || img->height <= 0) return;  // the decoder has said why
    const int w = img->width, h = img->height;
    if (img->rgba.size() < static_cast<std::size_t>(w) * h * 4) return;
    SDL_Texture* t = SDL_CreateTexture(m_target, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        engine::reportError("host: cannot upload picture \"%s\": %s", e.key.c_str(), SDL_GetError());
        return;
    }
    std::vector<unsigned char> argb(img->rgba.size());
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, img->rgba.data(), w * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(),
                      w * 4);
    SDL_UpdateTexture(t, nullptr, argb.data(), w * 4);
    SDL_SetTextureScaleMode(t, texture->isAliased() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    bool opaque = true;
    for (std::size_t i = 3; i < img->rgba.size() && opaque; i += 4) opaque = img->rgba[i] == 255;
    e.opaque = opaque;
    e.sdl = t;
    ++m_uploadCount;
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

void Renderer::drawQuad(const engine::DrawCommand& cmd) {
    if (cmd.color.a == 0) return;
    const engine::Quad& q = cmd.quad;
    const float H = static_cast<float>(m_height);
    const bool aligned = axisAligned(q);
    if (aligned && (q.bl.pos.x == q.br.pos.x || q.bl.pos.y == q.tl.pos.y)) return;  // no area

    if (cmd.kind == engine::DrawKind::ColorQuad) {
        if (aligned) {
            const float x0 = std::min(q.bl.pos.x, q.br.pos.x), x1 = std::max(q.bl.pos.x, q.br.pos.x);
            const float y0 = std::min(q.bl.pos.y, q.tl.pos.y), y1 = std::max(q.bl.pos.y, q.tl.pos.y);
            SDL_FRect r{x0, H - y1, x1 - x0, y1 - y0};
            SDL_SetRenderDrawColor(m_target, cmd.color.r, cmd.color.g, cmd.color.b, cmd.color.a);
            SDL_RenderFillRectF(m_target, &r);
        } else {
            const engine::Vec2 corners[4] = {q.bl.pos, q.br.pos, q.tl.pos, q.tr.pos};
            fillGeometry(corners, cmd.color);
        }
        return;
    }

    if (!cmd.texture) return;
    const Upload* up = textureFor(cmd.texture);
    if (!up || !up->sdl) return;  // a picture that cannot be shown draws nothing
    SDL_Texture* t = up->sdl;
    SDL_SetTextureColorMod(t, cmd.color.r, cmd.color.g, cmd.color.b);
    SDL_SetTextureAlphaMod(t, cmd.color.a);
    SDL_SetTextureBlendMode(t, up->opaque && cmd.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);

    if (aligned && straightUV(q)) {
        // A plain rectangle: a copy, mirrored where the texture runs against the quad.
        const long sx0 = std::lround(std::min(q.bl.u, q.br.u) * tw), sx1 = std::lround(std::max(q.bl.u, q.br.u) * tw);
        const long sy0 = std::lround(std::min(q.bl.v, q.tl.v) * th), sy1 = std::lround(std::max(q.bl.v, q.tl.v) * th);
        if (sx1 <= sx0 || sy1 <= sy0) return;
        SDL_Rect src{static_cast<int>(sx0), static_cast<int>(sy0), static_cast<int>(sx1 - sx0),
                     static_cast<int>(sy1 - sy0)};
        const float x0 = std::min(q.bl.pos.x, q.br.pos.x), x1 = std::max(q.bl.pos.x, q.br.pos.x);
        const float y0 = std::min(q.bl.pos.y, q.tl.pos.y), y1 = std::max(q.bl.pos.y, q.tl.pos.y);
        SDL_FRect dst{x0, H - y1, x1 - x0, y1 - y0};
        int flip = SDL_FLIP_NONE;
        if ((q.br.pos.x - q.bl.pos.x) * (q.br.u - q.bl.u) < 0) flip |= SDL_FLIP_HORIZONTAL;
        // Upright: the top edge (higher y) takes the picture's top rows (lower v).
        if ((q.tl.pos.y - q.bl.pos.y) * (q.tl.v - q.bl.v) > 0) flip |= SDL_FLIP_VERTICAL;
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(m_target, t, &src, &dst);
        else
            SDL_RenderCopyExF(m_target, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }

    SDL_Vertex v[4];
    const engine::QuadVertex* corners[4] = {&q.bl, &q.br, &q.tl, &q.tr};
    for (int i = 0; i < 4; ++i) {
        v[i].position = {corners[i]->pos.x, H - corners[i]->pos.y};
        v[i].color = sdlColor(cmd.color);
        v[i].tex_coord = {corners[i]->u, corners[i]->v};
    }
    SDL_RenderGeometry(m_target, t, v, 4, kQuadIndices, 6);
}

void Renderer::drawLine(const engine::DrawCommand& cmd) {
    if (cmd.color.a == 0 || cmd.from == cmd.to) return;
    const float H = static_cast<float>(m_height);
    if (cmd.lineWidth <= 1.f) {
        SDL_SetRenderDrawColor(m_target, cmd.color.r, cmd.color.g, cmd.color.b, cmd.color.a);
        SDL_RenderDrawLineF(m_target, cmd.from.x, H - cmd.from.y, cmd.to.x, H - cmd.to.y);
        return;
    }
    // A wide line is the rectangle around its segment, as the GPU draws it.
    const engine::Vec2 d = cmd.to - cmd.from;
    const float len = d.length();
    const engine::Vec2 n{-d.y / len * cmd.lineWidth / 2, d.x / len * cmd.lineWidth / 2};
    const engine::Vec2 corners[4] = {cmd.from - n, cmd.to - n, cmd.from + n, cmd.to + n};
    fillGeometry(corners, cmd.color);
}

void Renderer::fillGeometry(const engine::Vec2 (&corners)[4], const engine::Color4B& color) {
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
