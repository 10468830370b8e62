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

// The drawing surface: width x height pixels in memory, drawn by SDL's software renderer,
// and in a window also shown: each frame goes to the window as one streaming texture,
// scaled to fit the display, so a window shows the pixels a headless run writes.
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
    // The memory the renderer draws into.
    SDL_Surface* pixels() const { return m_pixels; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool isWindow() const { return m_window != nullptr; }
    unsigned windowId() const;

    // Finishes the frame; a window shows it.
    void present();
    // The surface's pixels as RGBA, top row first; false when they cannot be read.
    bool readPixels(std::vector<unsigned char>& rgba) const;
    // Row y's pixels as RGBA (width x 4 bytes); row 0 first, as it waits for SDL to
    // finish drawing.
    void readRow(int y, unsigned char* rgba) const;
    // A window location (y down) to surface points (y down).
    engine::Vec2 toSurface(float windowX, float windowY) const;

private:
    Surface() = default;

    // The frame in memory (`memory` with rows `pitch` bytes apart, else its own) and the
    // software renderer that draws it.
    bool makePixels(std::string& error, void* memory = nullptr, int pitch = 0);

    int m_width = 0, m_height = 0;
    SDL_Surface* m_pixels = nullptr;  // the frame itself
    SDL_Renderer* m_renderer = nullptr;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_shown = nullptr;  // the window's own renderer
    SDL_Texture* m_frame = nullptr;   // the frame as the window's streaming texture
};

}  // namespace host
