#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/DrawPrimitives.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "host/PngWriter.h"
#include "host/Renderer.h"
#include "host/Surface.h"
#include "tests/engine/TempDir.h"
#include "tests/support/BusyScene.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

struct RGB {
    int r, g, b;
};

class Clipper : public Node {
public:
    Rect clip;
    void visit(RenderContext& ctx) override {
        ctx.setClip(clip);
        Node::visit(ctx);
        ctx.clearClip();
    }
};

class Lines : public Node {
public:
    void draw(RenderContext&) override {
        setDrawColor({255, 255, 0, 255});
        setLineWidth(5);
        drawLine({20, 800}, {200, 800});
        drawLine({20, 600}, {120, 700});
        setLineWidth(1);
        drawLine({600, 100}, {600, 400});
    }
};

class Drawing : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string error;
        surface = host::Surface::offscreen(640, 960, error);
        ASSERT_TRUE(surface) << error;
        renderer = std::make_unique<host::Renderer>(surface->renderer(), 640, 960, surface->pixels());
        plainSurface = host::Surface::offscreen(640, 960, error);
        ASSERT_TRUE(plainSurface) << error;
        plain = std::make_unique<host::Renderer>(plainSurface->renderer(), 640, 960, plainSurface->pixels());
        plain->setShortcuts(false);
    }
    void TearDown() override {
        plain.reset();
        plainSurface.reset();
        renderer.reset();
        surface.reset();
        EngineTest::TearDown();
    }
    // Runs a frame and draws its list.
    void drawFrame() {
        frames(1);
        renderer->begin();
        renderer->draw(Director::shared().renderContext().commands());
        renderer->end();
        surface->present();
        ASSERT_TRUE(surface->readPixels(pixels));
    }
    // Runs a frame and draws its list both with the renderer's shortcuts and plainly
    // through SDL; true when every byte of the two pictures agrees.
    bool drawBothWays(const std::vector<DrawCommand>& extra = {}) {
        frames(1);
        std::vector<unsigned char> other;
        const std::pair<host::Surface*, host::Renderer*> ways[] = {{surface.get(), renderer.get()},
                                                                   {plainSurface.get(), plain.get()}};
        for (auto [surf, r] : ways) {
            r->begin();
            r->draw(Director::shared().renderContext().commands());
            r->draw(extra);
            r->end();
            surf->present();
        }
        EXPECT_TRUE(surface->readPixels(pixels));
        EXPECT_TRUE(plainSurface->readPixels(other));
        return !pixels.empty() && pixels == other;
    }
    // The pixel whose bottom-left corner is the world point (x, y), y up.
    RGB at(int x, int y) const {
        const unsigned char* p = &pixels[(static_cast<std::size_t>(959 - y) * 640 + x) * 4];
        return {p[0], p[1], p[2]};
    }
    static void expectNear(RGB got, RGB want, const char* where) {
        EXPECT_NEAR(got.r, want.r, 2) << where;
        EXPECT_NEAR(got.g, want.g, 2) << where;
        EXPECT_NEAR(got.b, want.b, 2) << where;
    }

    std::unique_ptr<host::Surface> surface;
    std::unique_ptr<host::Renderer> renderer;
    std::unique_ptr<host::Surface> plainSurface;
    std::unique_ptr<host::Renderer> plain;  // no shortcuts: SDL's own way
    std::vector<unsigned char> pixels;
};

const RGB kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255},
    kYellow{255, 255, 0};

}  // namespace

TEST_F(Drawing, KnownDrawListGivesKnownPixels) {
    auto* scene = Scene::create();
    scene->addChild(ColorLayer::create({0, 0, 255, 255}, 100, 50), 0);
    auto* veil = ColorLayer::create({255, 0, 0, 128}, 100, 50);  // half over the blue, half over black
    veil->setPosition(50, 0);
    scene->addChild(veil, 1);

    auto* mirrored = Sprite::create("engine/test_picture.png");
    ASSERT_NE(mirrored, nullptr);
    mirrored->setPosition(300, 300);  // 64x32 doubled: x 236-364, y 268-332
    mirrored->setScale(2);
    mirrored->setFlipX(true);
    scene->addChild(mirrored, 2);

    auto* faint = Sprite::create("engine/test_picture.png");
    faint->setPosition(300, 500);  // x 268-332, y 484-516
    faint->setOpacity(128);
    scene->addChild(faint, 2);

    auto* clipper = new Clipper();
    clipper->clip = Rect(400, 700, 40, 30);
    auto* green = ColorLayer::create({0, 255, 0, 255}, 200, 200);
    green->setPosition(380, 680);
    clipper->addChild(green);
    scene->addChild(clipper, 3);
    clipper->release();

    auto* wash = ColorLayer::create({0, 255, 0, 128}, 300, 300);  // wider than a fill tile
    wash->setPosition(300, 0);
    scene->addChild(wash, 3);
    auto* clippedWash = ColorLayer::create({255, 255, 255, 128}, 400, 400);
    clippedWash->setPosition(400, 700);  // only x 400-439, y 700-729 shows
    clipper->addChild(clippedWash);

    auto* lines = new Lines();
    scene->addChild(lines, 4);
    lines->release();

    runScene(scene);
    drawFrame();

    expectNear(at(25, 25), kBlue, "colour layer");
    expectNear(at(75, 25), {128, 0, 127}, "half red over blue");
    expectNear(at(125, 25), {128, 0, 0}, "half red over black");
    expectNear(at(175, 25), kBlack, "beside the layers");

    // Flipped: the bands run white, blue, green, red from the left, each 32 wide.
    expectNear(at(252, 300), kWhite, "mirrored band 1");
    expectNear(at(284, 300), kBlue, "mirrored band 2");
    expectNear(at(316, 300), kGreen, "mirrored band 3");
    expectNear(at(348, 300), kRed, "mirrored band 4");
    expectNear(at(230, 300), kBlack, "left of the mirrored picture");
    expectNear(at(300, 336), kBlack, "above the mirrored picture");

    expectNear(at(276, 500), {128, 0, 0}, "half-opaque red band");
    expectNear(at(324, 500), {128, 128, 128}, "half-opaque white band");

    for (int x : {301, 427, 429, 557, 599})
        for (int y : {1, 127, 129, 260}) expectNear(at(x, y), {0, 128, 0}, "see-through wash");
    expectNear(at(601, 150), kBlack, "right of the wash");
    expectNear(at(450, 301), kBlack, "above the wash");

    expectNear(at(402, 702), {128, 255, 128}, "see-through white over the green, clipped");
    expectNear(at(437, 727), {128, 255, 128}, "inside the scissor box");
    expectNear(at(395, 715), kBlack, "left of the scissor box");
    expectNear(at(445, 715), kBlack, "right of the scissor box");
    expectNear(at(420, 695), kBlack, "below the scissor box");
    expectNear(at(420, 735), kBlack, "above the scissor box");

    expectNear(at(100, 800), kYellow, "wide line");
    expectNear(at(100, 798), kYellow, "wide line, 2 below its middle");
    expectNear(at(100, 805), kBlack, "above the wide line");
    expectNear(at(210, 800), kBlack, "past the wide line's end");
    // A wide slanted line is widened across its minor axis: 5 pixels up and down at x = 70.
    int across = 0;
    for (int y = 640; y <= 660; ++y) across += at(70, y).r == 255 && at(70, y).g == 255;
    EXPECT_EQ(across, 5);
    expectNear(at(70, 650), kYellow, "middle of the slanted line");
    int lit = 0;
    for (int x = 598; x <= 601; ++x) lit += at(x, 250).r == 255 && at(x, 250).g == 255;
    EXPECT_EQ(lit, 1) << "a thin line is one pixel wide";
    expectNear(at(600, 450), kBlack, "past the thin line's end");
}

// A turned picture goes through the general quad path: each band lands where the
// draw list's corners put it.
TEST_F(Drawing, TurnedPictureFollowsItsCorners) {
    auto* scene = Scene::create();
    auto* turned = Sprite::create("engine/test_picture.png");
    turned->setPosition(320, 480);
    turned->setScale(3);
    turned->setRotation(30);
    scene->addChild(turned);
    runScene(scene);
    drawFrame();

    const auto& cmds = Director::shared().renderContext().commands();
    ASSERT_EQ(cmds.size(), 1u);
    const Quad& q = cmds[0].quad;
    ASSERT_NE(q.bl.pos.y, q.br.pos.y) << "the quad should be turned";
    const RGB bands[4] = {kRed, kGreen, kBlue, kWhite};
    for (int band = 0; band < 4; ++band) {
        const float u = (band + 0.5f) / 4, up = 0.5f;  // along the bottom edge, then up the side
        const Vec2 p = q.bl.pos + (q.br.pos - q.bl.pos) * u + (q.tl.pos - q.bl.pos) * up;
        expectNear(at(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))), bands[band],
                   "turned band");
    }
}

// Mirrored either way or both: each quarter of a 2x2 picture lands in the right corner.
TEST_F(Drawing, MirroredPicturesLandTheRightWayRound) {
    Image img;
    img.width = img.height = 2;
    // Rows top first: red green / blue white.
    img.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    Texture* tex = Texture::createFromImage("test/quarters", img);
    tex->setAliasTexParameters();  // sharp quarters
    struct Case {
        bool flipX, flipY;
        RGB topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {false, false, kRed, kGreen, kBlue, kWhite},
        {true, false, kGreen, kRed, kWhite, kBlue},
        {false, true, kBlue, kWhite, kRed, kGreen},
        {true, true, kWhite, kBlue, kGreen, kRed},
    };
    auto* scene = Scene::create();
    for (int i = 0; i < 4; ++i) {
        auto* s = Sprite::createWithTexture(tex);
        s->setScale(20);  // 40x40
        s->setPosition(60.f + 100.f * static_cast<float>(i), 100);
        s->setFlipX(cases[i].flipX);
        s->setFlipY(cases[i].flipY);
        scene->addChild(s);
    }
    runScene(scene);
    drawFrame();
    for (int i = 0; i < 4; ++i) {
        const int cx = 60 + 100 * i;
        const std::string which =
            "flipX " + std::to_string(cases[i].flipX) + " flipY " + std::to_string(cases[i].flipY);
        expectNear(at(cx - 10, 110), cases[i].topLeft, (which + ", top left").c_str());
        expectNear(at(cx + 10, 110), cases[i].topRight, (which + ", top right").c_str());
        expectNear(at(cx - 10, 90), cases[i].bottomLeft, (which + ", bottom left").c_str());
        expectNear(at(cx + 10, 90), cases[i].bottomRight, (which + ", bottom right").c_str());
    }
}

TEST_F(Drawing, TextureUploadedOnceAndAgainAfterReload) {
    auto* scene = Scene::create();
    auto* s = Sprite::create("engine/test_picture.png");
    s->setPosition(100, 100);
    scene->addChild(s);
    runScene(scene);
    drawFrame();
    drawFrame();
    drawFrame();
    EXPECT_EQ(renderer->uploadCount(), 1u);
    EXPECT_EQ(renderer->textureCount(), 1u);

    ASSERT_TRUE(s->texture()->reload());  // the surface was lost: a new generation
    drawFrame();
    EXPECT_EQ(renderer->uploadCount(), 2u);
    EXPECT_EQ(renderer->textureCount(), 1u);
    expectNear(at(90, 100), kGreen, "reloaded picture");
}

TEST_F(Drawing, UploadDroppedWhenTheTextureGoes) {
    auto* scene = Scene::create();
    auto* cached = Sprite::create("engine/test_picture.png");  // through the texture cache
    Image img;
    img.width = img.height = 2;
    img.rgba.assign(16, 255);
    auto* own = Sprite::createWithTexture(Texture::createFromImage("test/own", img));  // not in the cache
    scene->addChild(cached);
    scene->addChild(own);
    runScene(scene);
    drawFrame();
    EXPECT_EQ(renderer->textureCount(), 2u);

    // Hidden but still cached: kept. Hidden and not cached: it may be freed any time, so dropped.
    cached->setVisible(false);
    own->setVisible(false);
    drawFrame();
    EXPECT_EQ(renderer->textureCount(), 1u);

    scene->removeChild(cached, true);
    TextureCache::shared().removeUnusedTextures();
    drawFrame();
    EXPECT_EQ(renderer->textureCount(), 0u);
}

TEST_F(Drawing, PictureThatCannotBeDecodedDrawsNothingAndSaysSoOnce) {
    TempDir dir;
    std::string png;
    ASSERT_TRUE(FileSystem::shared().readFile("engine/test_picture.png", png));
    dir.write("broken.png", png);
    FileSystem::shared().setDataRoot(dir.path());
    auto* scene = Scene::create();
    auto* s = Sprite::create("broken.png");
    ASSERT_NE(s, nullptr);  // the header reads; the pixels are read when first drawn
    s->setPosition(100, 100);
    scene->addChild(s);
    dir.write("broken.png", png.substr(0, 60));  // cut off inside the picture data
    runScene(scene);
    resetErrorCount();
    drawFrame();
    drawFrame();
    EXPECT_EQ(errorCount(), 1);
    expectNear(at(100, 100), kBlack, "nothing drawn");
}

// Pictures placed or scaled far past any surface (a damaged stored layout) draw nothing and
// overflow nothing; one partly on the surface still draws.
TEST_F(Drawing, PicturesFarPastTheSurfaceDrawNothing) {
    const struct {
        const char* what;
        float x, y, scale;
    } cases[] = {
        {"at the largest int", 2147483647.0f, 100, 1},
        {"at the smallest int", -2147483648.0f, 100, 1},
        {"scaled up past int", 300, 300, 99999999.0f},
        {"scaled far below zero", 300, 300, -99999.0f},
        {"at infinity", INFINITY, 300, 1},
        {"nowhere", NAN, 300, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* scene = Scene::create();
        auto* far = Sprite::create("engine/test_picture.png");
        ASSERT_NE(far, nullptr);
        far->setPosition(c.x, c.y);
        far->setScale(c.scale);
        scene->addChild(far);
        auto* near = Sprite::create("engine/test_picture.png");
        near->setPosition(-20, 500);  // 64x32: x -52 to 12
        scene->addChild(near);
        runScene(scene);
        drawFrame();
        expectNear(at(8, 500), kWhite, "the picture partly on the surface");
        expectNear(at(320, 100), kBlack, "nothing of the far one");
    }
}

TEST_F(Drawing, LineWidthIsCapped) {
    class Wide : public Node {
    public:
        void draw(RenderContext&) override {
            setDrawColor({255, 255, 255, 255});
            setLineWidth(100000);
            drawLine({100, 480}, {500, 480});
        }
    };
    auto* scene = Scene::create();
    auto* wide = new Wide();
    scene->addChild(wide);
    wide->release();
    runScene(scene);
    drawFrame();
    int rows = 0;
    for (int y = 0; y < 960; ++y) rows += at(300, y).r == 255;
    EXPECT_EQ(rows, 64);
}

namespace {

// A full-surface colour quad, as the host's message box shades the frame.
DrawCommand shade(const Color4B& color, bool clipped = false) {
    DrawCommand c;
    c.kind = DrawKind::ColorQuad;
    c.color = color;
    c.quad = rectQuad(640, 960, color);
    c.clipped = clipped;
    c.clip = {100, 200, 300, 333};
    return c;
}

// Stretched and shrunk pictures: inside the surface, across its edges, in a scissor box,
// see-through, tinted and mirrored.
void addStretched(Node* parent) {
    struct Place {
        float x, y, sx, sy;
        bool flip;
        uint8_t opacity;
    };
    const Place places[] = {
        {320, 480, 3.3f, 2.1f, false, 255},  {10, 900, 4.f, 4.f, false, 255},   {630, 30, 2.5f, 5.f, true, 255},
        {200, 150, 0.7f, 0.55f, false, 255}, {450, 700, 2.2f, 1.7f, true, 140}, {330, 300, 1.37f, 3.1f, false, 90},
    };
    for (const Place& p : places) {
        auto* s = Sprite::create("engine/test_picture.png");
        s->setPosition(p.x, p.y);
        s->setScaleX(p.sx);
        s->setScaleY(p.sy);
        s->setFlipX(p.flip);
        s->setOpacity(p.opacity);
        if (p.opacity < 255) s->setColor({255, 200, 120});
        parent->addChild(s);
    }
    auto* clipper = new Clipper();
    clipper->clip = {150, 420, 200, 130};
    auto* inClip = Sprite::create("engine/test_picture.png");
    inClip->setPosition(250, 480);
    inClip->setScale(3.6f);
    clipper->addChild(inClip);
    parent->addChild(clipper);
    clipper->release();
}

}  // namespace

TEST_F(Drawing, ShortcutsDrawWhatSdlDraws) {
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("engine/test_sheet.plist"));
    struct Case {
        const char* what;
        bool busy;  // a full-surface opaque picture first: no clear needed
        std::vector<DrawCommand> over;
    };
    const Case cases[] = {
        {"busy scene", true, {}},
        {"busy scene under a message box's shade", true, {shade({0, 0, 0, 128})}},
        {"pictures on black", false, {}},
        {"pictures under shades, one clipped", false, {shade({20, 40, 200, 77}), shade({250, 0, 0, 200}, true)}},
        {"nothing drawn", false, {}},
    };
    for (const Case& c : cases) {
        auto* scene = c.busy ? testsupport::busyScene(30) : Scene::create();
        if (std::string(c.what) != "nothing drawn") addStretched(scene);
        runScene(scene);
        for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(drawBothWays(c.over)) << c.what << ", frame " << frame;
    }
    EXPECT_GT(renderer->scaleCount(), 0u) << "stretched pictures went through scaled copies";
    EXPECT_EQ(plain->scaleCount(), 0u);
    SpriteFrameCache::shared().removeSpriteFrames();
}

TEST_F(Drawing, ScaledCopyIsMadeOnceAndGoesWithItsTexture) {
    TempDir dir;
    auto picture = [&](unsigned char r, unsigned char g, unsigned char b) {
        std::vector<unsigned char> rgba;
        for (int i = 0; i < 16 * 16; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
        ASSERT_TRUE(host::writePng(dir.file("pic.png"), 16, 16, rgba));
    };
    picture(255, 0, 0);
    FileSystem::shared().setDataRoot(dir.path());
    auto* scene = Scene::create();
    auto* s = Sprite::create("pic.png");
    ASSERT_NE(s, nullptr);
    s->setPosition(100, 100);
    s->setScale(5);
    scene->addChild(s);
    runScene(scene);
    drawFrame();
    drawFrame();
    EXPECT_EQ(renderer->scaleCount(), 1u) << "scaled once, then copied";
    EXPECT_EQ(renderer->scaledCount(), 1u);
    expectNear(at(100, 100), kRed, "first picture");

    picture(0, 0, 255);
    ASSERT_TRUE(s->texture()->reload());  // the surface was lost: a new generation
    drawFrame();
    EXPECT_EQ(renderer->scaleCount(), 2u);
    EXPECT_EQ(renderer->scaledCount(), 1u) << "the old copy went with the old upload";
    expectNear(at(100, 100), kBlue, "reloaded picture, no stale copy");

    scene->removeChild(s, true);
    TextureCache::shared().removeUnusedTextures();
    drawFrame();
    EXPECT_EQ(renderer->textureCount(), 0u);
    EXPECT_EQ(renderer->scaledCount(), 0u);
}

namespace {

// A w x h picture of made-up pixels; `alpha` picks each pixel's alpha from its place and
// its noise (the colours are noise).
template <typename Alpha>
Texture* noisePicture(const char* key, int w, int h, uint32_t seed, Alpha alpha) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &img.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            for (int k = 0; k < 3; ++k) {
                seed = seed * 1664525u + 1013904223u;
                p[k] = static_cast<unsigned char>(seed >> 24);
            }
            seed = seed * 1664525u + 1013904223u;
            p[3] = alpha(x, y, static_cast<unsigned char>(seed >> 24));
        }
    return Texture::createFromImage(key, img);
}

}  // namespace

// Every colour byte against every alpha (a 256 x 256 picture), tinted and faded as the
// game tints and fades pictures, over opaque and see-through noise: inside the surface,
// across its edges, in a scissor box, mirrored and stretched. Any rounding that differs
// from SDL's in any byte shows.
TEST_F(Drawing, TintedAndSeeThroughPicturesBlendAsSdlDoes) {
    Image all;
    all.width = all.height = 256;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            all.rgba.insert(all.rgba.end(), {static_cast<unsigned char>(x), static_cast<unsigned char>(255 - x),
                                             static_cast<unsigned char>(x * 7 + y), static_cast<unsigned char>(y)});
    Texture* pairs = Texture::createFromImage("test/pairs", all);
    Texture* ground = noisePicture("test/ground", 640, 960, 1, [](int, int, unsigned char) { return 255; });
    // Alphas of every kind, with whole runs of 0 and 255 as real pictures have.
    Texture* veil = noisePicture("test/veil", 640, 400, 2, [](int x, int, unsigned char n) {
        return static_cast<unsigned char>(x < 100 ? 0 : x < 200 ? 255 : n);
    });
    struct Place {
        float x, y, scale;
        bool flip, clipped;
    };
    const Place places[] = {
        {200, 200, 1, false, false},       {200, 700, 1, false, false}, {-60.5f, 450, 1, false, false},
        {560.25f, 930.7f, 1, true, false}, {420, 640, 1, false, true},  {330, 380, 1.5f, false, false},
    };
    const Color4B tints[] = {{255, 255, 255, 255}, {255, 255, 255, 150}, {255, 255, 255, 80}, {230, 128, 3, 255},
                             {200, 100, 7, 99},    {0, 0, 0, 1},         {255, 40, 255, 254}};
    for (const Color4B& tint : tints) {
        auto* scene = Scene::create();
        auto* under = Sprite::createWithTexture(ground);
        under->setAnchorPoint({0, 0});
        scene->addChild(under);
        auto* see = Sprite::createWithTexture(veil);
        see->setAnchorPoint({0, 0});
        see->setPosition(0, 500);
        scene->addChild(see);
        auto* clipper = new Clipper();
        clipper->clip = {450, 600, 101, 77};
        scene->addChild(clipper);
        clipper->release();
        for (const Place& p : places) {
            auto* s = Sprite::createWithTexture(pairs);
            s->setPosition(p.x, p.y);
            s->setScale(p.scale);
            s->setFlipX(p.flip);
            s->setColor({tint.r, tint.g, tint.b});
            s->setOpacity(tint.a);
            (p.clipped ? static_cast<Node*>(clipper) : scene)->addChild(s);
        }
        runScene(scene);
        EXPECT_TRUE(drawBothWays()) << "tint " << int(tint.r) << "," << int(tint.g) << "," << int(tint.b) << " opacity "
                                    << int(tint.a);
        EXPECT_GT(renderer->preparedCount(), 0u) << "the pictures went straight onto the pixels";
    }
    EXPECT_EQ(plain->preparedCount(), 0u);
}

// A large stretched picture that the scissor box cuts (a stage's backdrop in its box) goes
// through a copy scaled once, cut where SDL cuts it; inside the surface SDL stretches only
// the source part it works out for the box, so a wrong rounding of that part shows.
TEST_F(Drawing, BackdropCutByTheScissorBoxIsScaledOnce) {
    Texture* opaque = noisePicture("test/backdrop", 67, 41, 4, [](int, int, unsigned char) { return 255; });
    Texture* veil = noisePicture("test/backdrop-veil", 67, 41, 5, [](int, int, unsigned char n) { return n; });
    opaque->retain();  // each case's scene draws one of them
    veil->retain();
    struct Case {
        const char* what;
        Texture* picture;
        Rect clip;
        float x, y, scaleX, scaleY;
        Color4B tint;
    };
    const Color4B untinted{255, 255, 255, 255};
    const Case cases[] = {
        {"cut on every side", opaque, {40, 200, 500, 560}, 320.3f, 480.6f, 9.37f, 19.61f, untinted},
        {"cut at the top", opaque, {0, 0, 640, 700}, 320, 400, 9.5f, 18, untinted},
        {"see-through and tinted, cut on every side",
         veil,
         {98, 150, 336, 517},
         300.7f,
         500.2f,
         8.9f,
         17.3f,
         {200, 255, 90, 150}},
        {"the box holds it whole", opaque, {0, 0, 640, 960}, 320.3f, 480.6f, 9.37f, 19.61f, untinted},
        {"across the surface's edge too", opaque, {40, 200, 500, 560}, 320, 100, 9.41f, 19.6f, untinted},
    };
    for (const Case& c : cases) {
        auto* scene = Scene::create();
        auto* clipper = new Clipper();
        clipper->clip = c.clip;
        auto* s = Sprite::createWithTexture(c.picture);
        s->setPosition(c.x, c.y);
        s->setScaleX(c.scaleX);
        s->setScaleY(c.scaleY);
        s->setColor({c.tint.r, c.tint.g, c.tint.b});
        s->setOpacity(c.tint.a);
        clipper->addChild(s);
        scene->addChild(clipper);
        clipper->release();
        runScene(scene);
        const unsigned long made = renderer->scaleCount();
        for (int frame = 0; frame < 2; ++frame) EXPECT_TRUE(drawBothWays()) << c.what << ", frame " << frame;
        EXPECT_EQ(renderer->scaleCount(), made + 1) << c.what << ": scaled once";
    }
    opaque->release();
    veil->release();
}

// A picture fading in over the frames is made ready once per opacity, and only a few of
// those are kept; each frame is still SDL's picture, and all go with the texture.
TEST_F(Drawing, FadingPictureKeepsFewReadyCopies) {
    Texture* tex = noisePicture("test/fade", 90, 70, 3, [](int x, int, unsigned char n) {
        return static_cast<unsigned char>(x < 30 ? 255 : n);
    });
    auto* scene = Scene::create();
    auto* s = Sprite::createWithTexture(tex);
    s->setPosition(300, 300);
    scene->addChild(s);
    runScene(scene);
    for (int opacity = 5; opacity < 255; opacity += 6) {
        s->setOpacity(static_cast<uint8_t>(opacity));
        ASSERT_TRUE(drawBothWays()) << "opacity " << opacity;
    }
    EXPECT_GT(renderer->preparedCount(), 0u);
    EXPECT_LE(renderer->preparedCount(), 4u) << "a few copies of the picture's size at most";
    s->removeFromParent();
    drawFrame();
    EXPECT_EQ(renderer->preparedCount(), 0u);
}
