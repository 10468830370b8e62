#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Image.h"
#include "engine/Render.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Texture;
}

namespace host {

// Turns the engine's draw list into pixels on an SDL renderer. World points are
// surface pixels with y up; the renderer's output is y down, so y is turned here.
//
// Each engine texture is uploaded once and kept while it is in the texture cache or
// drawn; one that is neither at the end of a frame is dropped, since it may be gone.
class Renderer {
public:
    // Draws into `target` (owned by the caller) for a surface of width x height points.
    Renderer(SDL_Renderer* target, int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A frame: begin clears to black, draw adds commands in order (called again for
    // overlays on top), end forgets the uploads of textures that may be gone.
    void begin();
    void draw(const std::vector<engine::DrawCommand>& commands);
    void end();

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Uploads held now, and uploads made since construction.
    std::size_t textureCount() const { return m_uploads.size(); }
    unsigned long uploadCount() const { return m_uploadCount; }

private:
    struct Upload {
        std::string key;
        int width = 0, height = 0;
        unsigned generation = 0;
        SDL_Texture* sdl = nullptr;  // null: the picture could not be decoded
        // Mirror images (left-right, upside down, both), made when first drawn so on a
        // software renderer, whose mirrored copies go through scratch pictures.
        SDL_Texture* mirrored[3] = {nullptr, nullptr, nullptr};
        bool opaque = false;         // no pixel with alpha below 255
        bool aliased = false;
        unsigned long seenFrame = 0;
    };

    Upload* textureFor(const engine::Texture* texture);
    void upload(const engine::Texture* texture, Upload& entry);
    // The picture as a texture, mirrored by SDL_RendererFlip bits; null when SDL refuses.
    SDL_Texture* makeTexture(const engine::Image& img, int flip, bool aliased, const std::string& key);
    SDL_Texture* mirroredTexture(const engine::Texture* texture, Upload& entry, int flip);
    static void destroy(Upload& entry);
    bool applyClip(const engine::DrawCommand& cmd);
    void drawQuad(const engine::DrawCommand& cmd);
    void drawLine(const engine::DrawCommand& cmd);
    void fillGeometry(const engine::Vec2 (&corners)[4], const engine::Color4B& color);
    // An upright rectangle in output pixels (y down).
    void fillRect(float x0, float y0, float x1, float y1, const engine::Color4B& color);
    // The tile of one see-through colour that software fills are made of.
    bool fillTile(const engine::Color4B& color);

    static constexpr int kTile = 128;

    SDL_Renderer* m_target;
    bool m_software = false;
    int m_width, m_height;
    std::unordered_map<const engine::Texture*, Upload> m_uploads;
    unsigned long m_frame = 0;
    unsigned long m_uploadCount = 0;
    SDL_Texture* m_tile = nullptr;
    engine::Color4B m_tileColor;
    bool m_clipOn = false;
    int m_clip[4] = {0, 0, 0, 0};  // x, y, w, h in output pixels
};

}  // namespace host
