#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace host {

// The drawing surface: width x height pixels, either in memory (no display needed,
// SDL's software renderer) or shown in a window scaled to fit the display.
class Surface {
public:
    // Null with the reason in `error` when SDL refuses.
    static std::unique_ptr<Surface> offscreen(int width, int height, std::string& error);
    // Needs SDL's video subsystem.
    static std::unique_ptr<Surface> window(int width, int height, const char* title, std::string& error);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    SDL_Renderer* renderer() const { return m_renderer; }
    // Offscreen: the memory the renderer draws into; a window: null.
    SDL_Surface* pixels() const { return m_pixels; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool isWindow() const { return m_window != nullptr; }
    unsigned windowId() const;

    // Points the renderer at the surface for the frame about to be drawn.
    void beginFrame();
    // Finishes the frame; a window shows it.
    void present();
    // The surface's pixels as RGBA, top row first; false when they cannot be read.
    bool readPixels(std::vector<unsigned char>& rgba) const;
    // Offscreen only: row y's pixels as RGBA (width x 4 bytes); row 0 first, as it waits
    // for SDL to finish drawing.
    void readRow(int y, unsigned char* rgba) const;
    // A window location (y down) to surface points (y down).
    engine::Vec2 toSurface(float windowX, float windowY) const;

private:
    Surface() = default;

    int m_width = 0, m_height = 0;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_target = nullptr;   // window: the frame, scaled onto the window
    SDL_Surface* m_pixels = nullptr;   // offscreen: the frame itself
};

}  // namespace host
