#include "host/Surface.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace host {

bool Surface::makePixels(std::string& error, void* memory, int pitch) {
    m_pixels = memory
                   ? SDL_CreateRGBSurfaceWithFormatFrom(memory, m_width, m_height, 32, pitch, SDL_PIXELFORMAT_ARGB8888)
                   : SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (m_pixels) m_renderer = SDL_CreateSoftwareRenderer(m_pixels);
    if (m_renderer) return true;
    error = std::string("cannot create the offscreen surface: ") + SDL_GetError();
    return false;
}

std::unique_ptr<Surface> Surface::offscreen(int width, int height, std::string& error) {
    std::unique_ptr<Surface> s(new Surface());
    s->m_width = width;
    s->m_height = height;
    if (!s->makePixels(error)) return nullptr;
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
    // The frame is drawn already: the window only shows it, which SDL's software renderer
    // does on the window's own framebuffer at a copy's cost. A framebuffer through GL
    // costs more than all the drawing where GL itself runs in software.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    s->m_shown = SDL_CreateRenderer(s->m_window, -1, SDL_RENDERER_SOFTWARE);
    // In the window's own layout the frame goes to it as a plain copy: the same bytes, its
    // alpha in the byte the window leaves unused.
    const Uint32 format = SDL_GetWindowPixelFormat(s->m_window) == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888
                                                                                          : SDL_PIXELFORMAT_ARGB8888;
    if (s->m_shown) s->m_frame = SDL_CreateTexture(s->m_shown, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    void* memory = nullptr;
    int pitch = 0;
    if (!s->m_frame || SDL_LockTexture(s->m_frame, nullptr, &memory, &pitch) != 0) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_UnlockTexture(s->m_frame);
    // The frame replaces what the window showed, whatever its alpha.
    SDL_SetTextureBlendMode(s->m_frame, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(s->m_frame, SDL_ScaleModeLinear);
    // The software renderer's streaming texture keeps its pixels in place: the frame is
    // drawn straight into them.
    SDL_RendererInfo info;
    const bool software = SDL_GetRendererInfo(s->m_shown, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (!s->makePixels(error, software ? memory : nullptr, pitch)) return nullptr;
    return s;
}

Surface::~Surface() {
    // The frame may live in the texture's memory: it goes first.
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_pixels) SDL_FreeSurface(m_pixels);
    if (m_frame) SDL_DestroyTexture(m_frame);
    if (m_shown) SDL_DestroyRenderer(m_shown);
    if (m_window) SDL_DestroyWindow(m_window);
}

unsigned Surface::windowId() const { return m_window ? SDL_GetWindowID(m_window) : 0; }

void Surface::present() {
    SDL_RenderFlush(m_renderer);
    if (!m_window) return;
    // The frame covers the whole window: nothing to clear. Where the texture's pixels are
    // not the frame's own (a renderer that keeps them elsewhere), they are copied over.
    void* memory = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(m_frame, nullptr, &memory, &pitch) == 0) {
        if (memory != m_pixels->pixels)
            for (int y = 0; y < m_height; ++y)
                std::memcpy(
                    static_cast<uint8_t*>(memory) + static_cast<std::size_t>(y) * pitch,
                    static_cast<const uint8_t*>(m_pixels->pixels) + static_cast<std::size_t>(y) * m_pixels->pitch,
                    static_cast<std::size_t>(m_width) * 4);
        SDL_UnlockTexture(m_frame);
    }
    SDL_RenderCopy(m_shown, m_frame, nullptr, nullptr);
    SDL_RenderPresent(m_shown);
}

bool Surface::readPixels(std::vector<unsigned char>& rgba) const {
    rgba.resize(static_cast<std::size_t>(m_width) * m_height * 4);
    for (int y = 0; y < m_height; ++y) readRow(y, &rgba[static_cast<std::size_t>(y) * m_width * 4]);
    return true;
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
