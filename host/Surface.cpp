#include "host/Surface.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace host {

std::unique_ptr<Surface> Surface::offscreen(int width, int height, std::string& error) {
    std::unique_ptr<Surface> s(new Surface());
    s->m_width = width;
    s->m_height = height;
    s->m_pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s->m_pixels) s->m_renderer = SDL_CreateSoftwareRenderer(s->m_pixels);
    if (!s->m_renderer) {
        error = std::string("cannot create the offscreen surface: ") + SDL_GetError();
        return nullptr;
    }
    return s;
}

std::unique_ptr<Surface> Surface::window(int width, int height, const char* title, std::string& error) {
    std::unique_ptr<Surface> s(new Surface());
    s->m_width = width;
    s->m_height = height;
    // Scaled down to fit the display, leaving room for the window's frame.
    double scale = 1.0;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        scale = std::min({1.0, usable.w * 0.95 / width, usable.h * 0.9 / height});
    const int ww = std::max(1, static_cast<int>(std::lround(width * scale)));
    const int wh = std::max(1, static_cast<int>(std::lround(height * scale)));
    s->m_window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh, SDL_WINDOW_SHOWN);
    if (!s->m_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    s->m_renderer = SDL_CreateRenderer(s->m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!s->m_renderer) s->m_renderer = SDL_CreateRenderer(s->m_window, -1, SDL_RENDERER_SOFTWARE);
    if (s->m_renderer)
        s->m_target =
            SDL_CreateTexture(s->m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!s->m_target) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetTextureScaleMode(s->m_target, SDL_ScaleModeLinear);
    return s;
}

Surface::~Surface() {
    if (m_target) SDL_DestroyTexture(m_target);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_pixels) SDL_FreeSurface(m_pixels);
}

unsigned Surface::windowId() const { return m_window ? SDL_GetWindowID(m_window) : 0; }

void Surface::beginFrame() {
    if (m_target) SDL_SetRenderTarget(m_renderer, m_target);
}

void Surface::present() {
    if (!m_window) {
        SDL_RenderFlush(m_renderer);
        return;
    }
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_RenderCopy(m_renderer, m_target, nullptr, nullptr);
    SDL_RenderPresent(m_renderer);
}

bool Surface::readPixels(std::vector<unsigned char>& rgba) const {
    if (m_pixels) {
        rgba.resize(static_cast<std::size_t>(m_width) * m_height * 4);
        for (int y = 0; y < m_height; ++y) readRow(y, &rgba[static_cast<std::size_t>(y) * m_width * 4]);
        return true;
    }
    rgba.assign(static_cast<std::size_t>(m_width) * m_height * 4, 0);
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    if (m_target) SDL_SetRenderTarget(m_renderer, m_target);
    const bool ok = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), m_width * 4) == 0;
    if (m_target) SDL_SetRenderTarget(m_renderer, previous);
    if (!ok) rgba.clear();
    return ok;
}

void Surface::readRow(int y, unsigned char* rgba) const {
    // The frame is in memory: its bytes, reordered, once SDL has drawn all it was asked.
    if (y == 0) SDL_RenderFlush(m_renderer);
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(m_pixels->pixels) +
                                                        static_cast<std::size_t>(y) * m_pixels->pitch);
    for (int x = 0; x < m_width; ++x, rgba += 4) {
        const uint32_t px = row[x];
        rgba[0] = static_cast<unsigned char>(px >> 16);
        rgba[1] = static_cast<unsigned char>(px >> 8);
        rgba[2] = static_cast<unsigned char>(px);
        rgba[3] = static_cast<unsigned char>(px >> 24);
    }
}

engine::Vec2 Surface::toSurface(float windowX, float windowY) const {
    int ww = m_width, wh = m_height;
    if (m_window) SDL_GetWindowSize(m_window, &ww, &wh);
    if (ww <= 0 || wh <= 0) return {windowX, windowY};
    return {windowX * static_cast<float>(m_width) / static_cast<float>(ww),
            windowY * static_cast<float>(m_height) / static_cast<float>(wh)};
}

}  // namespace host
