/*
 * Runs small scenes and direct calls through the engine and checks what comes out: the list of
 * draw commands, the quads in a texture atlas, and what the frame and texture caches still hold. A
 * scene test builds nodes, calls runScene to enter them and draw a first frame, changes something,
 * steps on with frames and reads the result through drawList. The director, caches, data root,
 * autorelease pool and error count are shared state, so what a test counts there depends on what
 * was drained, reset or removed before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/Director.h"
#include "engine/DrawPrimitives.h"
#include "engine/FileSystem.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "tests/engine/TempDir.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

// Wraps the base visit in a clip, so the commands of its children are recorded as clipped while it
// adds none of its own. The clip has to be cleared before returning, or siblings visited later
// would carry it too.
class Clipper : public Node {
public:
    void visit(RenderContext& ctx) override {
        ctx.setClip({10, 20, 30, 40});
        Node::visit(ctx);
        ctx.clearClip();
    }
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Drawing : public EngineTest {
protected:
    // Returns a reference to the context's live list, not a snapshot: the next frame rewrites it,
    // so a test that compares two frames must copy the first.
    const std::vector<DrawCommand>& drawList() { return Director::shared().renderContext().commands(); }
};

}  // namespace

// The picture is added before the layer behind it, so only the z values -1, 1 and 2 can give the
// order checked below. The clipper yields no command itself, hence three commands from four nodes
// under the scene.
TEST_F(Drawing, SmallSceneDrawsInZOrderWithWorldTransformsAndClip) {
    auto* scene = Scene::create();
    auto* back = ColorLayer::create({0, 0, 255, 128}, 100, 50);
    auto* picture = Sprite::create("engine/test_picture.png");
    ASSERT_NE(picture, nullptr);
    picture->setPosition(200, 300);
    picture->setScale(2);
    picture->setFlipX(true);
    auto* clipper = new Clipper();
    auto* inside = ColorLayer::create({255, 0, 0, 255}, 5, 5);
    clipper->addChild(inside);
    scene->addChild(picture, 1);
    scene->addChild(back, -1);
    scene->addChild(clipper, 2);
    // An object made with new starts with a reference owned by the test. The scene holds its own
    // after addChild, so the test gives its one up here.
    clipper->release();
    runScene(scene);

    const auto& cmds = drawList();
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].node, back);
    EXPECT_EQ(cmds[0].kind, DrawKind::ColorQuad);
    EXPECT_EQ(cmds[0].color.a, 128);
    EXPECT_FALSE(cmds[0].clipped);

    EXPECT_EQ(cmds[1].node, picture);
    EXPECT_EQ(cmds[1].kind, DrawKind::TexturedQuad);
    EXPECT_TRUE(cmds[1].flipX);
    // 64x32 picture, anchored at its centre, scaled by 2 around (200, 300).
    EXPECT_FLOAT_EQ(cmds[1].quad.bl.pos.x, 136);
    EXPECT_FLOAT_EQ(cmds[1].quad.bl.pos.y, 268);
    EXPECT_FLOAT_EQ(cmds[1].quad.tr.pos.x, 264);
    EXPECT_FLOAT_EQ(cmds[1].quad.tr.pos.y, 332);
    EXPECT_GT(cmds[1].quad.bl.u, cmds[1].quad.br.u);  // flipped: texture runs right to left

    EXPECT_EQ(cmds[2].node, inside);
    EXPECT_TRUE(cmds[2].clipped);
    EXPECT_EQ(cmds[2].clip, Rect(10, 20, 30, 40));
}

// Sprite a is added first but has the higher z, so b must take atlas slot 0. The two frames differ
// in width, 48 for blue and 32 for red, which lets a quad's width tell whose it is.
TEST_F(Drawing, BatchDrawsChildQuadsInChildOrderAndFollowsMoves) {
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("engine/test_sheet.plist"));
    SpriteFrame* red = SpriteFrameCache::shared().spriteFrameByName("test_red_0001.png");
    SpriteFrame* blue = SpriteFrameCache::shared().spriteFrameByName("test_blue_0001.png");
    ASSERT_TRUE(red && blue);
    auto* batch = SpriteBatchNode::createWithTexture(red->texture());
    auto* a = Sprite::createWithSpriteFrame(red);
    auto* b = Sprite::createWithSpriteFrame(blue);
    batch->addChild(a, 5, 1);
    batch->addChild(b, 0, 2);
    auto* scene = Scene::create();
    scene->addChild(batch);
    runScene(scene);
    ASSERT_EQ(drawList().size(), 2u);
    EXPECT_EQ(b->atlasIndex(), 0u);
    EXPECT_EQ(a->atlasIndex(), 1u);
    EXPECT_FLOAT_EQ(drawList()[0].quad.tr.pos.x - drawList()[0].quad.bl.pos.x, 48);  // blue first

    a->setPosition(100, 0);
    // Hiding b takes it out of the draw list while it is still a child of the batch; the removal
    // further down is what gives its atlas slot back.
    b->setVisible(false);
    frames(1);
    ASSERT_EQ(drawList().size(), 1u);
    // The red frame is 32 wide and anchored at its centre, so its left edge is 100 - 16 = 84.
    EXPECT_FLOAT_EQ(drawList()[0].quad.bl.pos.x, 84);

    batch->removeChild(b, true);
    EXPECT_EQ(batch->textureAtlas()->totalQuads(), 1u);
    // The quad of a slides down into the freed slot, and the index stored in the sprite has to
    // follow, or later updates would write to the wrong quad.
    EXPECT_EQ(a->atlasIndex(), 0u);
}

// A batched sprite brings its whole subtree into the atlas. Here the slots are first 0, below 1,
// parent 2, above 3 and last 4, so removing the parent must close a gap of three in the middle.
TEST_F(Drawing, RemovingABatchedSpriteTakesItsChildrenQuadsAndMovesLaterSpritesDown) {
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("engine/test_sheet.plist"));
    SpriteFrame* red = SpriteFrameCache::shared().spriteFrameByName("test_red_0001.png");
    ASSERT_NE(red, nullptr);
    auto* batch = SpriteBatchNode::createWithTexture(red->texture());
    auto* parent = Sprite::createWithSpriteFrame(red);
    auto* below = Sprite::createWithSpriteFrame(red);
    auto* above = Sprite::createWithSpriteFrame(red);
    // The children are attached before the parent joins the batch, so adding the parent has to
    // take them along.
    parent->addChild(below, -1);
    parent->addChild(above, 1);
    auto* first = Sprite::createWithSpriteFrame(red);
    auto* last = Sprite::createWithSpriteFrame(red);
    last->setPosition(300, 0);
    batch->addChild(first, 0);
    batch->addChild(parent, 1);
    batch->addChild(last, 2);
    auto* scene = Scene::create();
    scene->addChild(batch);
    runScene(scene);
    ASSERT_EQ(batch->textureAtlas()->totalQuads(), 5u);
    EXPECT_EQ(last->atlasIndex(), 4u);

    parent->retain();  // to look at it once the batch has let go
    batch->removeChild(parent, true);
    EXPECT_EQ(parent->parent(), nullptr);
    // The count of 1 is the test's own retain above, which shows that the batch kept no reference
    // to the sprite it dropped.
    EXPECT_EQ(parent->refCount(), 1u);
    EXPECT_EQ(batch->children().size(), 2u);
    EXPECT_EQ(batch->textureAtlas()->totalQuads(), 2u);
    EXPECT_EQ(first->atlasIndex(), 0u);
    EXPECT_EQ(last->atlasIndex(), 1u);
    // The two children are still alive because the parent holds them, so this has to come before
    // the release. A link left in any of the three would lead to a batch they are no longer in.
    for (Sprite* s : {parent, below, above}) EXPECT_EQ(s->batchNode(), nullptr);
    parent->release();
    last->setPosition(310, 0);
    frames(1);
    ASSERT_EQ(drawList().size(), 2u);
    // Both sprites show the same frame, so the half widths cancel and the distance between left
    // edges is the distance between positions, 310 - 0. It shows that last writes to its new slot,
    // not to its old one.
    EXPECT_FLOAT_EQ(drawList()[1].quad.bl.pos.x - drawList()[0].quad.bl.pos.x, 310);
}

// Before the batch next draws, its order is still to be worked out: a sprite added or
// moved in z that frame and then removed must still leave the batch and the screen.
TEST_F(Drawing, ASpriteRemovedBeforeTheBatchDrawsAgainIsGone) {
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("engine/test_sheet.plist"));
    SpriteFrame* red = SpriteFrameCache::shared().spriteFrameByName("test_red_0001.png");
    ASSERT_NE(red, nullptr);
    auto* batch = SpriteBatchNode::createWithTexture(red->texture());
    auto* kept = Sprite::createWithSpriteFrame(red);
    batch->addChild(kept, 0);
    auto* scene = Scene::create();
    scene->addChild(batch);
    runScene(scene);
    ASSERT_EQ(drawList().size(), 1u);

    // Each way adds a sprite and returns it with the batch's order unsettled. The loop below
    // removes it again, so each starts from a batch that holds only kept.
    const std::function<Sprite*()> ways[] = {
        [&] {  // added this frame
            auto* s = Sprite::createWithSpriteFrame(red);
            batch->addChild(s, 1);
            return s;
        },
        [&] {  // drawn once, then moved in z this frame
            auto* s = Sprite::createWithSpriteFrame(red);
            batch->addChild(s, 1);
            frames(1);
            // With z -1 the sprite would go in front of kept, so its removal must also leave kept
            // at slot 0.
            batch->reorderChild(s, -1);
            return s;
        },
    };
    for (const auto& make : ways) {
        Sprite* gone = make();
        // Removal may drop the last reference, so the sprite is held while its parent and batch
        // links are read.
        gone->retain();
        batch->removeChild(gone, true);
        EXPECT_EQ(gone->parent(), nullptr);
        EXPECT_EQ(gone->batchNode(), nullptr);
        gone->release();
        ASSERT_EQ(batch->children().size(), 1u);
        // The frame makes the batch settle its order; an entry left over from the removed sprite
        // would show up now as a second command or quad.
        frames(1);
        ASSERT_EQ(drawList().size(), 1u);
        EXPECT_EQ(batch->textureAtlas()->totalQuads(), 1u);
        EXPECT_EQ(kept->atlasIndex(), 0u);
    }
}

// Works on an atlas without a batch. It starts with room for two quads and takes five, so the
// storage has to grow with quads already in it. The x of each quad's corner serves as its label.
TEST_F(Drawing, AtlasGrowsWhenFullAndKeepsOrder) {
    Texture* tex = TextureCache::shared().addImage("engine/test_picture.png");
    ASSERT_NE(tex, nullptr);
    auto* atlas = TextureAtlas::create(tex, 2);
    for (unsigned i = 0; i < 5; ++i) {
        Quad q;
        q.bl.pos = {static_cast<float>(i), 0};
        // Inserting at 0 pushes the earlier quads up by one, so the labels end up as 4, 3, 2, 1,
        // 0. Removing the front one then leaves 3 first.
        atlas->insertQuad(q, 0);
    }
    EXPECT_EQ(atlas->totalQuads(), 5u);
    EXPECT_GE(atlas->capacity(), 5u);
    EXPECT_FLOAT_EQ(atlas->quads()[0].bl.pos.x, 4);
    atlas->removeQuadAtIndex(0);
    EXPECT_FLOAT_EQ(atlas->quads()[0].bl.pos.x, 3);
    atlas->removeQuadAtIndex(99);  // out of range: nothing
    EXPECT_EQ(atlas->totalQuads(), 4u);
    Quad last;
    last.bl.pos = {9, 0};
    atlas->updateQuad(last, 4);  // just past the end: appended
    atlas->updateQuad(last, 9);  // beyond it: nothing
    // Only the update at index 4, equal to the count at that moment, added a quad. The one at 9
    // would have left a hole between.
    ASSERT_EQ(atlas->totalQuads(), 5u);
    EXPECT_FLOAT_EQ(atlas->quads()[4].bl.pos.x, 9);
}

// Frame rectangles that reach outside the sheet's 128x128 picture are told in one line
// naming the sheet, and kept within the picture (a rotated frame lies there turned).
TEST_F(Drawing, FrameRectanglesOutsideThePictureAreToldAndKeptWithinIt) {
    const struct {
        const char* frame;
        bool rotated;
        // The expected rectangle, found by clamping both edges and not just the size: {120,100}
        // with {20,40} ends at 140 both ways, so 128 leaves 8 by 28. A rotated frame keeps its
        // unturned width and height, so {40,20} at {100,120} reaches up to 160, and the cut to 128
        // shortens its width from 40 to 8.
        Rect kept;
    } cases[] = {
        {"{{8,8},{20,20}}", false, {8, 8, 20, 20}},         // inside: as it is
        {"{{120,100},{20,40}}", false, {120, 100, 8, 28}},  // past the right and top
        {"{{-10,-5},{20,20}}", false, {0, 0, 10, 15}},      // before the left and bottom
        {"{{100,120},{40,20}}", true, {100, 120, 8, 20}},   // turned: 20 across, 40 up
        {"{{500,500},{10,10}}", false, {128, 128, 0, 0}},   // nothing of it in the picture
        {"{{-1e30,0},{2e30,10}}", false, {0, 0, 128, 10}},  // far past both sides
    };
    // The list is built in memory with one frame per case, named f0.png, f1.png and so on, so the
    // index leads back to the case.
    std::string sheet = "<plist><dict><key>frames</key><dict>";
    for (std::size_t i = 0; i < std::size(cases); ++i)
        sheet += "<key>f" + std::to_string(i) + ".png</key><dict><key>frame</key><string>" + cases[i].frame +
                 "</string><key>rotated</key>" + (cases[i].rotated ? "<true/>" : "<false/>") + "</dict>";
    sheet +=
        "</dict><key>metadata</key><dict><key>textureFileName</key><string>test_sheet.png</string></dict>"
        "</dict></plist>";
    TempDir tmp;
    // The real picture is copied beside the list because both are looked up under the temporary
    // data root, and its true size sets the limits.
    tmp.write("engine/test_sheet.png", readFile(testsupport::contentDir() + "/engine/test_sheet.png"));
    tmp.write("engine/outside.plist", sheet);
    FileSystem::shared().setDataRoot(tmp.path());
    resetErrorCount();
    EXPECT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("engine/outside.plist"));
    // Five of the six frames reach outside, yet they share a single line, so a badly made sheet
    // cannot flood the log.
    EXPECT_EQ(errorCount(), 1);
    EXPECT_NE(lastError().find("\"engine/outside.plist\": 5 frame rectangle(s) outside its 128x128 picture"),
              std::string::npos)
        << lastError();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].frame);
        SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName("f" + std::to_string(i) + ".png");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->rect(), cases[i].kept);
    }
    // The made-up frames, the temporary root and the provoked error all sit in shared state, so
    // they are undone here.
    SpriteFrameCache::shared().removeSpriteFrames();
    FileSystem::shared().setDataRoot(testsupport::contentDir());
    resetErrorCount();
}

// The offset position is the lower left corner of the trimmed picture inside the untrimmed size.
// The margin is (32 - 20) / 2 = 6 each way, so the offset (4, -2) gives 6 + 4 = 10 and 6 - 2 = 4.
// Flipped in x, the offset counts the other way: 6 - 4 = 2.
TEST_F(Drawing, TrimmedFrameIsPlacedByItsOffset) {
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("engine/test_sheet.plist"));
    // 20x20 inside a 32x32 source, offset (4, -2) from the centre.
    auto* ball = Sprite::createWithSpriteFrameName("test_ball_0001.png");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->contentSize(), Size(32, 32));
    EXPECT_FLOAT_EQ(ball->offsetPosition().x, 10);
    EXPECT_FLOAT_EQ(ball->offsetPosition().y, 4);
    ball->setFlipX(true);
    EXPECT_FLOAT_EQ(ball->offsetPosition().x, 2);
}

// The list and its picture get different base names, so loading works only if the name comes from
// the list's metadata and is looked up in the list's own folder.
TEST_F(Drawing, ASheetDrawsFromThePictureItsListNames) {
    std::string list, picture;
    ASSERT_TRUE(FileSystem::shared().readFile("engine/test_sheet.plist", list));
    ASSERT_TRUE(FileSystem::shared().readFile("engine/test_sheet.png", picture));
    const std::string named = "<string>test_sheet.png</string>";
    // The replace below needs a position that was found, so the test stops here if the sheet no
    // longer holds this text.
    ASSERT_NE(list.find(named), std::string::npos);
    list.replace(list.find(named), named.size(), "<string>atlas.png</string>");
    TempDir tmp;
    tmp.write("sheets/frames.plist", list);
    tmp.write("sheets/atlas.png", picture);  // no sheets/frames.png
    FileSystem::shared().setDataRoot(tmp.path());
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("sheets/frames.plist"));
    SpriteFrame* red = SpriteFrameCache::shared().spriteFrameByName("test_red_0001.png");
    ASSERT_NE(red, nullptr);
    // The cache hands out one texture per key, so equal pointers show that the sheet was loaded
    // under this very path.
    EXPECT_EQ(red->texture(), TextureCache::shared().addImage("sheets/atlas.png"));
}

// The texture count is compared with the one taken at the start, since other textures may be
// cached already.
TEST_F(Drawing, AnUnloadedSheetGivesUpItsFramesAndItsPicture) {
    const std::size_t textures = TextureCache::shared().count();
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("engine/test_sheet.plist"));
    ASSERT_EQ(TextureCache::shared().count(), textures + 1);
    const std::size_t frames = SpriteFrameCache::shared().count();
    ASSERT_GT(frames, 0u);
    SpriteFrameCache::shared().removeSpriteFramesFromFile("engine/test_sheet.plist");
    EXPECT_EQ(SpriteFrameCache::shared().count(), 0u);
    EXPECT_EQ(SpriteFrameCache::shared().spriteFrameByName("test_red_0001.png"), nullptr);
    // The order matters: frames still waiting in the pool hold on to their texture, so the pool
    // has to be drained before the cache looks for textures that nothing else uses.
    AutoreleasePool::shared().drain();
    TextureCache::shared().removeUnusedTextures();
    EXPECT_EQ(TextureCache::shared().count(), textures);  // nothing holds the sheet's picture now
}

// The end gives up the frames and pictures no one uses any more, and keeps those in use.
TEST_F(Drawing, TheEndGivesUpUnusedFramesAndPictures) {
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("engine/test_sheet.plist"));
    ASSERT_NE(TextureCache::shared().addImage("engine/test_picture.png"), nullptr);
    auto* kept = Sprite::createWithSpriteFrameName("test_red_0001.png");
    ASSERT_NE(kept, nullptr);
    // This reference carries the sprite through the end, and with it the red frame and the sheet's
    // texture. The blue frame and the other picture have no such holder.
    kept->retain();
    Director::shared().end();
    // Comparing with the sprite's own frame shows that the cache kept the same object, not an
    // equal one loaded anew.
    EXPECT_EQ(SpriteFrameCache::shared().spriteFrameByName("test_red_0001.png"), kept->displayFrame());
    EXPECT_EQ(SpriteFrameCache::shared().spriteFrameByName("test_blue_0001.png"), nullptr);
    EXPECT_NE(TextureCache::shared().textureForKey("engine/test_sheet.png"), nullptr);
    EXPECT_EQ(TextureCache::shared().textureForKey("engine/test_picture.png"), nullptr);
    kept->release();
}

// The caches let go of what they drop, so a frame or picture no one else holds is freed.
TEST_F(Drawing, CachesLetGoOfWhatTheyDropAndListASheetsFramesOnce) {
    auto& frames = SpriteFrameCache::shared();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("engine/test_sheet.plist"));
    const std::size_t names = frames.frameNamesOfFile("engine/test_sheet.plist").size();
    ASSERT_GT(names, 0u);
    SpriteFrame* first = frames.spriteFrameByName("test_red_0001.png");
    ASSERT_NE(first, nullptr);
    // Holding the old frame also keeps its address taken, so the pointer comparison after the
    // reload cannot be fooled by a new frame put in the same place.
    first->retain();
    AutoreleasePool::shared().drain();  // the end of the frame: only the cache and we hold it
    ASSERT_TRUE(frames.addSpriteFramesWithFile("engine/test_sheet.plist"));  // loaded again
    // Loading the sheet twice must not list its names twice, or the list would grow with each
    // reload.
    EXPECT_EQ(frames.frameNamesOfFile("engine/test_sheet.plist").size(), names);
    EXPECT_NE(frames.spriteFrameByName("test_red_0001.png"), first);
    EXPECT_EQ(first->refCount(), 1u) << "the replaced frame is ours alone";
    first->release();
    frames.removeSpriteFrames();
    EXPECT_EQ(frames.count(), 0u);
    EXPECT_TRUE(frames.frameNamesOfFile("engine/test_sheet.plist").empty());

    auto& pictures = TextureCache::shared();
    // Runs once for each way of removing a texture, by pointer and by key, since both have to
    // release the cache's reference.
    for (const bool byKey : {false, true}) {
        Texture* t = pictures.addImage("engine/test_picture.png");
        ASSERT_NE(t, nullptr);
        t->retain();
        // References waiting in the pool would count towards refCount, so they are let go before
        // the cache's own share is tested.
        AutoreleasePool::shared().drain();
        if (byKey) pictures.removeTextureForKey("engine/test_picture.png");
        else pictures.removeTexture(t);
        EXPECT_EQ(pictures.textureForKey("engine/test_picture.png"), nullptr);
        EXPECT_EQ(t->refCount(), 1u) << "by key " << byKey;
        t->release();
    }
}

// The sprite holds its texture itself, so emptying the cache only takes away the way to find it by
// name. The frame after it draws with the texture still in place.
TEST_F(Drawing, RemovingAllTexturesNeverBreaksASpriteOnScreen) {
    auto* s = Sprite::create("engine/test_picture.png");
    ASSERT_NE(s, nullptr);
    auto* scene = Scene::create();
    scene->addChild(s);
    runScene(scene);
    TextureCache::shared().removeAllTextures();
    EXPECT_EQ(TextureCache::shared().count(), 0u);
    frames(1);
    ASSERT_EQ(drawList().size(), 1u);
    ASSERT_NE(s->texture(), nullptr);
    EXPECT_EQ(s->texture()->pixelsWide(), 64);
    ASSERT_NE(s->texture()->pixels(), nullptr);  // still decodable
    // A new request loads a fresh texture rather than reviving the dropped one.
    Texture* again = TextureCache::shared().addImage("engine/test_picture.png");
    EXPECT_NE(again, s->texture());
}

// Whoever draws a picture holds its own copy: the texture's decoded pixels can go, and
// come back from the file when asked; pixels not backed by a file are never dropped.
TEST_F(Drawing, DroppedPixelsComeBackFromTheFileOnly) {
    Texture* file = TextureCache::shared().addImage("engine/test_picture.png");
    ASSERT_NE(file, nullptr);
    ASSERT_NE(file->pixels(), nullptr);
    // A copy is needed because the image behind the pointer may go away with dropPixels.
    const std::vector<unsigned char> decoded = file->pixels()->rgba;
    file->dropPixels();
    ASSERT_NE(file->pixels(), nullptr);
    EXPECT_EQ(file->pixels()->rgba, decoded);

    Image img;
    img.width = img.height = 2;
    // Two by two pixels of four bytes each make 16 bytes.
    img.rgba.assign(16, 200);
    Texture* made = Texture::createFromImage("test/made", img);
    // This texture was made from memory, so there is no file to read again and the drop has to
    // leave the pixels where they are.
    made->dropPixels();
    ASSERT_NE(made->pixels(), nullptr);
    EXPECT_EQ(made->pixels()->rgba, img.rgba);
}

// A reload works on the texture objects already handed out, so the pointer taken before it stays
// good. The generation reads 1 after one reload.
TEST_F(Drawing, ReloadAfterLostSurfaceKeepsEveryCachedTexture) {
    Texture* t = TextureCache::shared().addImage("engine/test_picture.png");
    ASSERT_NE(t, nullptr);
    TextureCache::shared().reloadAllTextures();
    EXPECT_EQ(t->generation(), 1u);
    EXPECT_EQ(t->pixelsHigh(), 32);
}

TEST_F(Drawing, MissingPictureGivesNoSpriteAndOneLogLine) {
    resetErrorCount();
    EXPECT_EQ(Sprite::create("engine/nope.png"), nullptr);
    EXPECT_EQ(errorCount(), 1);
    EXPECT_NE(lastError().find("engine/nope.png"), std::string::npos);
}

namespace {

// Draws four sides of a rectangle without scissor and one line with it, so a single node yields
// five commands. Colour and width are set first because the drawing calls take neither and use the
// current values.
class Outliner : public Node {
public:
    void draw(RenderContext&) override {
        setDrawColor({255, 0, 0, 255});
        setLineWidth(3);
        drawRect({0, 0}, {10, 20});
        enableScissor({0, 0, 50, 50});
        drawLine({0, 0}, {1, 1});
        disableScissor();
    }
};

}  // namespace

// Checks the number of sides and where the last one ends. Open, n points give n - 1 sides; closed,
// they give n, but two points still give one, since the way back would cover the same line. A
// single point or none gives nothing.
TEST_F(Drawing, PolygonsAndCirclesAreDrawnSideBySide) {
    const Vec2 pts[3] = {{0, 0}, {10, 0}, {10, 10}};
    const struct {
        unsigned count;
        bool closed;
        std::size_t lines;
    } polygons[] = {{3, true, 3}, {3, false, 2}, {2, false, 1}, {2, true, 1},  // the way back is the same side
                    {1, true, 0}, {0, true, 0}};
    RenderContext& ctx = Director::shared().renderContext();
    for (const auto& p : polygons) {
        // Starting the context anew empties the list, so each case counts only its own lines. The
        // drawing functions take no context and record into the director's.
        ctx.begin();
        drawPolygon(pts, p.count, p.closed);
        ASSERT_EQ(ctx.commands().size(), p.lines) << p.count << (p.closed ? " closed" : " open");
        if (p.lines > 0) {
            // The guard on lines also keeps count - 1 from wrapping around when there are no
            // points.
            EXPECT_EQ(ctx.commands().back().to, p.closed && p.count > 2 ? pts[0] : pts[p.count - 1]);
        }
    }
    for (const unsigned segments : {1u, 2u, 3u, 8u}) {
        ctx.begin();
        drawCircle({100, 100}, 10, segments);
        const auto& lines = ctx.commands();
        // Fewer than three segments are raised to three, the least that encloses an area.
        ASSERT_EQ(lines.size(), std::max(segments, 3u)) << segments;
        // The last side ends where the first began, at the rightmost point.
        EXPECT_EQ(lines.front().from, Vec2(110, 100));
        EXPECT_NEAR(lines.back().to.x, 110, 1e-3);
        EXPECT_NEAR(lines.back().to.y, 100, 1e-3);
        // The first side ends one step round the circle, so with 8 segments x is 100 + 10 * cos(45
        // degrees), about 107.07. The step comes from the lines drawn, not the segments asked for,
        // because 1 and 2 become 3.
        EXPECT_NEAR(lines[0].to.x - 100, 10 * std::cos(2 * 3.14159265f / static_cast<float>(lines.size())), 1e-3);
    }
}

TEST_F(Drawing, LinePrimitivesRecordWidthColourTransformAndScissor) {
    auto* scene = Scene::create();
    auto* o = new Outliner();
    o->setPosition(100, 100);
    scene->addChild(o);
    o->release();
    runScene(scene);
    const auto& cmds = drawList();
    ASSERT_EQ(cmds.size(), 5u);
    for (const auto& c : cmds) {
        EXPECT_EQ(c.kind, DrawKind::Line);
        EXPECT_FLOAT_EQ(c.lineWidth, 3);
        EXPECT_EQ(c.color, Color4B(255, 0, 0, 255));
    }
    // The node stands at (100, 100), so the local corner (10, 0) is recorded as (110, 100). Lines
    // are stored already transformed.
    EXPECT_EQ(cmds[1].from, Vec2(110, 100));
    EXPECT_EQ(cmds[1].to, Vec2(110, 120));
    // Index 3 is the rectangle's last side and index 4 the single line, so the scissor starts
    // exactly where it was enabled.
    EXPECT_FALSE(cmds[3].clipped);
    EXPECT_TRUE(cmds[4].clipped);
}

TEST_F(Drawing, ChildrenBelowZeroDrawUnderAParentThatDrawsItselfAndTheOthersOverIt) {
    auto* scene = Scene::create();
    auto* parent = Sprite::create("engine/test_picture.png");
    ASSERT_NE(parent, nullptr);
    scene->addChild(parent);
    Node* children[3] = {};
    // The children are added out of z order, so a visit that simply followed the order of adding
    // would fail.
    const int zs[3] = {1, -1, 0};
    for (int i = 0; i < 3; ++i) {
        children[i] = Sprite::create("engine/test_picture.png");
        parent->addChild(children[i], zs[i]);
    }
    runScene(scene);
    const auto& cmds = drawList();
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].node, children[1]);  // z -1
    EXPECT_EQ(cmds[1].node, parent);
    EXPECT_EQ(cmds[2].node, children[2]);  // z 0, over the parent
    EXPECT_EQ(cmds[3].node, children[0]);  // z 1
}

// A run that draws only some frames: with the list off a frame leaves it empty, and the
// list made afterwards is the one the step would have made; reset turns it on again.
TEST_F(Drawing, FrameWithoutDrawListCanBuildItAfterwards) {
    auto* scene = Scene::create();
    auto* clipper = new Clipper();
    clipper->addChild(ColorLayer::create({255, 0, 0, 255}, 5, 5));
    scene->addChild(clipper, 1);
    clipper->release();
    auto* picture = Sprite::create("engine/test_picture.png");
    ASSERT_NE(picture, nullptr);
    picture->setPosition(200, 300);
    scene->addChild(picture, 2);
    runScene(scene);
    // This has to be a copy, because the frame with the list turned off empties the live one.
    const std::vector<DrawCommand> drawn = drawList();
    ASSERT_EQ(drawn.size(), 2u);

    Director::shared().setBuildsDrawList(false);
    frames(1);
    EXPECT_TRUE(drawList().empty());
    Director::shared().buildDrawList();
    ASSERT_EQ(drawList().size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawList()[i].node, drawn[i].node) << i;
        EXPECT_EQ(drawList()[i].clipped, drawn[i].clipped) << i;
        EXPECT_FLOAT_EQ(drawList()[i].quad.tr.pos.x, drawn[i].quad.tr.pos.x) << i;
    }
    EXPECT_FALSE(Director::shared().renderContext().clipping()) << "the clip of the visit is closed";

    Director::shared().reset();
    EXPECT_TRUE(Director::shared().buildsDrawList());
}

// A visit that pops once too often leaves the frame's base transform in place, so the rest
// of the frame is drawn where it stands.
TEST_F(Drawing, AnUnmatchedPopKeepsTheBaseTransform) {
    // A context of its own is enough here, as neither a scene nor the director takes part.
    RenderContext ctx;
    ctx.begin();
    ctx.pushTransform(Transform::translation(10, 20));
    ctx.popTransform();
    // The second pop has no push to match; if it removed the base, the quad below would have no
    // transform to be placed by.
    ctx.popTransform();
    ctx.addQuad(nullptr, nullptr, rectQuad(4, 4, {255, 255, 255, 255}), {255, 255, 255, 255}, false, false);
    ASSERT_EQ(ctx.commands().size(), 1u);
    EXPECT_FLOAT_EQ(ctx.commands()[0].quad.bl.pos.x, 0);
    EXPECT_FLOAT_EQ(ctx.commands()[0].quad.tr.pos.y, 4);
    // A further push still works from the base: the 4x4 quad moves to (10, 20), with nothing left
    // over from the first push.
    ctx.pushTransform(Transform::translation(10, 20));
    ctx.addQuad(nullptr, nullptr, rectQuad(4, 4, {255, 255, 255, 255}), {255, 255, 255, 255}, false, false);
    EXPECT_FLOAT_EQ(ctx.commands()[1].quad.bl.pos.x, 10);
    EXPECT_FLOAT_EQ(ctx.commands()[1].quad.bl.pos.y, 20);
}
