#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Image.h"
#include "engine/Render.h"

struct SDL_Renderer;
struct SDL_Surface;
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
//
// On a software renderer a stretched picture is scaled once per source rectangle and
// size and then copied; with the target's pixels at hand, see-through fills and the
// clear are done straight on them. Each gives the same pixels as SDL's own way.
class Renderer {
public:
    // Draws into `target` (owned by the caller) for a surface of width x height points;
    // `pixels`, when given, is the memory the software renderer draws into.
    Renderer(SDL_Renderer* target, int width, int height, SDL_Surface* pixels = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A frame: begin clears to black, draw adds commands in order (called again for
    // overlays on top), end forgets the uploads of textures that may be gone.
    void begin();
    void draw(const std::vector<engine::DrawCommand>& commands);
    void end();

    // Off: every picture, fill and clear goes through SDL as it comes (for comparisons).
    void setShortcuts(bool on) { m_shortcuts = on; }

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Uploads held now, and uploads made since construction.
    std::size_t textureCount() const { return m_uploads.size(); }
    unsigned long uploadCount() const { return m_uploadCount; }
    // Scaled copies held now, and made since construction.
    std::size_t scaledCount() const;
    unsigned long scaleCount() const { return m_scaleCount; }
    // Pictures made ready for one tint and blend, held now.
    std::size_t preparedCount() const;
    // Bytes of picture memory held now: pixels kept here, SDL's textures, ready copies.
    std::size_t textureBytes() const;

private:
    // One picture as an SDL texture and, on the offscreen surface, as its pixels (ARGB,
    // rows top first) for the copies done straight on the surface. There the texture is
    // made from the pixels only when SDL is first asked to draw it.
    struct Variant {
        unsigned long id = 0;  // one number a variant made, never used again
        SDL_Texture* sdl = nullptr;
        int w = 0, h = 0;
        bool aliased = false;
        std::vector<uint32_t> texels;
        bool usable() const { return sdl || !texels.empty(); }
    };
    // One picture scaled to one size: the source variant, its source rectangle, the size.
    struct Scaled {
        unsigned long from = 0;  // the source variant's id
        int src[4] = {0, 0, 0, 0};
        Variant pic;
        unsigned long usedFrame = 0;
    };
    static constexpr std::size_t kScaledPerTexture = 4;

    // The part `src` of a variant made ready to go over the surface with one tint and
    // blend: each byte becomes add + keep * under / 256 (SDL's plain blend) or / 255
    // (its tinted blend); no keep: a copy of add. Spans hold, row by row, the runs of
    // pixels that change what is under them, and which of those hide it (keep 0).
    struct Prepared {
        unsigned long from = 0;  // the variant's id
        int src[4] = {0, 0, 0, 0};
        engine::Color4B color;
        bool blend = false;
        bool by255 = false;
        std::vector<uint32_t> add;
        std::vector<uint16_t> keep;
        struct Span {
            int x0, x1;
            bool copy;  // every pixel opaque: add copied
        };
        std::vector<Span> spans;
        std::vector<int> rowSpans;  // row y's spans start at rowSpans[y]; h + 1 entries
        unsigned long usedFrame = 0;
    };
    static constexpr std::size_t kPreparedPerTexture = 16;
    // ... holding at most this many times the picture's own pixels between them.
    static constexpr std::size_t kPreparedPictures = 4;

    struct Upload {
        std::string key;
        int width = 0, height = 0;
        unsigned generation = 0;
        Variant base;  // no texture: the picture could not be decoded
        // Mirror images (left-right, upside down, both), made when first drawn so on a
        // software renderer, whose mirrored copies go through scratch pictures.
        Variant mirrored[3];
        bool opaque = false;  // no pixel with alpha below 255
        bool aliased = false;
        unsigned long seenFrame = 0;
        std::vector<Scaled> scaled;      // at most kScaledPerTexture, the least used goes first
        std::vector<Prepared> prepared;  // within kPreparedPerTexture and kPreparedPictures, likewise
    };

    // The ways of putting a picture on the surface that are done here, each checked once
    // against SDL's own result before it is used.
    enum class Blit { Tint, Blend, TintBlend, Count };

    Upload* textureFor(const engine::Texture* texture);
    void upload(const engine::Texture* texture, Upload& entry);
    // The picture, mirrored by SDL_RendererFlip bits; not usable when SDL refuses it.
    Variant makeTexture(const engine::Image& img, int flip, bool aliased, const std::string& key);
    // A variant of w x h ARGB texels; where the texels are not kept, its SDL texture.
    Variant makeVariant(std::vector<uint32_t> texels, int w, int h, bool aliased, const std::string& key);
    Variant* mirroredTexture(const engine::Texture* texture, Upload& entry, int flip);
    // The variant's SDL texture, made from its pixels if it has none yet; null when SDL refuses.
    SDL_Texture* sdlTexture(Variant& v, const std::string& key);
    static void destroy(Upload& entry);
    // The part `src` of `from` scaled to w x h, made on first use; null when SDL refuses.
    Variant* scaledTexture(Upload& entry, Variant& from, const int (&src)[4], int w, int h);
    // A 1:1 copy of `src` of `pic` to (x, y) with the command's tint and blend, straight on
    // the pixels; false when it is left to SDL.
    bool copyPixels(Upload& entry, const Variant& pic, const int (&src)[4], int x, int y, const engine::Color4B& color,
                    bool blend);
    const Prepared* prepared(Upload& entry, const Variant& pic, const int (&src)[4], const engine::Color4B& color,
                             bool blend);
    // Whether this way of blitting gives SDL's pixels here (tried once a process).
    bool agreesWithSdl(Blit kind);
    // `texels` (rows `pitch` pixels apart) made ready as w x h Prepared for the tint and blend.
    static void prepare(Prepared& p, const uint32_t* texels, int pitch, int w, int h, const engine::Color4B& color,
                        bool blend);
    // A row of w pixels made ready: its spans onto `spans`; `unchanged` is the keep of a
    // pixel that leaves what is under it.
    static void addSpans(const uint32_t* add, const uint16_t* keep, int w, uint16_t unchanged,
                         std::vector<Prepared::Span>& spans);
    // The w x h part of `p` from (sx, sy) over the pixels at `dst`, rows `pitch` pixels apart.
    static void blitPrepared(const Prepared& p, int sx, int sy, int w, int h, uint32_t* dst, std::size_t pitch);
    // The frame's first paint (its clear, or an opaque picture over the whole surface) is
    // owed until something needs the pixels under it; each row keeps a run of pixels that
    // have it already, grown as drawing reaches further.
    // Pays what is owed in the rectangle x0, y0, x1, y1; `overwritten`: the rectangle is
    // about to be painted over whole, so only what lies between it and the row's run is.
    void settle(int x0, int y0, int x1, int y1, bool overwritten);
    void settleAll();
    // settle for the w x h part of `p` from (sx, sy) about to go to (x, y): only under the
    // pixels it changes, and not under those it hides.
    void settleUnder(const Prepared& p, int sx, int sy, int w, int h, int x, int y);
    // Row y about to be drawn on over [x0, x1): the owed pixels around it are paid, then
    // `fresh(a, b)` is given the owed part of [x0, x1) and `painted(a, b)` the rest.
    template <typename Fresh, typename Painted>
    void widenRow(int y, int x0, int x1, Fresh fresh, Painted painted);
    // Row y's [x0, x1) given the first paint.
    void paintBase(int y, int x0, int x1);
    // Whether an output rectangle lies inside the surface and the scissor box.
    bool insideClip(int x, int y, int w, int h) const;
    // Whether a command paints every pixel of the surface with an opaque picture.
    bool coversSurface(const engine::DrawCommand& cmd);
    // A see-through colour over an output rectangle, straight on the pixels.
    void blendPixels(int x0, int y0, int x1, int y1, const engine::Color4B& color);
    bool applyClip(const engine::DrawCommand& cmd);
    // A quad: a colour fill, a picture's plain rectangle (copyRectangle) or a picture on
    // any other four corners (drawTurned).
    void drawQuad(const engine::DrawCommand& cmd);
    void fillQuad(const engine::DrawCommand& cmd, bool aligned);
    // A picture's part on its way to the surface (Renderer.cpp).
    struct Copy;
    // The copy an upright quad with straight texture coordinates asks for; false when it
    // takes no pixels of the picture.
    bool planCopy(const engine::Quad& q, const Variant& pic, Copy& c) const;
    // On a software renderer a mirrored copy becomes a plain copy of the mirror image.
    void useMirrored(const engine::Texture* texture, Upload& up, Copy& c);
    // A stretch becomes a 1:1 copy of a copy scaled once; false when nothing of it shows.
    bool useScaled(Upload& up, Copy& c);
    // What SDL stretches of a stretch from src (x, y, w, h) of `pic` to dst inside the
    // surface, cut by the scissor box: both rectangles made that; false for nothing.
    bool sdlCut(const Variant& pic, int (&src)[4], int (&dst)[4]) const;
    void copyRectangle(const engine::DrawCommand& cmd, Upload& up);
    void drawTurned(const engine::DrawCommand& cmd, Upload& up);
    // Whether the picture goes over what is under it (see-through, or made so by the tint).
    static bool blends(const Upload& up, const engine::Color4B& color);
    // The command's tint and blend on SDL's texture.
    static void tint(SDL_Texture* t, const engine::Color4B& color, bool blend);
    void drawLine(const engine::DrawCommand& cmd);
    void fillGeometry(const engine::Vec2 (&corners)[4], const engine::Color4B& color);
    // An upright rectangle in output pixels (y down).
    void fillRect(float x0, float y0, float x1, float y1, const engine::Color4B& color);
    // The tile of one see-through colour that software fills are made of.
    bool fillTile(const engine::Color4B& color);
    bool keepsTexels() const { return m_software && m_pixels; }

    static constexpr int kTile = 128;

    SDL_Renderer* m_target;
    SDL_Surface* m_pixels;
    bool m_software = false;
    bool m_shortcuts = true;
    bool m_basePending = false;
    const uint32_t* m_base = nullptr;  // the first paint's rows, m_basePitch pixels apart; null: black
    std::size_t m_basePitch = 0;
    std::vector<std::pair<int, int>> m_painted;  // each row's run of pixels paid, x0, x1
    unsigned long m_scaleCount = 0;
    unsigned long m_variants = 0;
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
