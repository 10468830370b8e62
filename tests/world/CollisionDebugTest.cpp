// The collision debug overlay: what it outlines, at which widths and where, and that the
// play field draws it only while the game's debug flag is set.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Director.h"
#include "engine/Render.h"
#include "ingame/GameViewLayer.h"
#include "tests/world/CollisionDoubles.h"
#include "world/BasicCharObject.h"

using namespace collisiontest;

namespace {

// The four properties that an outline is checked on. Both ends are kept, so the direction in which
// an edge is drawn counts as well as its place.
struct Line {
    engine::Vec2 from, to;
    float width;
    engine::Color4B colour;
};

// Keeps the line commands in the order they were issued, so an index into the result is a place in
// the drawing order. The tests rely on that to tell one object's outline from the next.
std::vector<Line> Lines(const engine::RenderContext& ctx) {
    std::vector<Line> lines;
    for (const engine::DrawCommand& cmd : ctx.commands())
        if (cmd.kind == engine::DrawKind::Line) lines.push_back({cmd.from, cmd.to, cmd.lineWidth, cmd.color});
    return lines;
}

class CollisionDebugTest : public CollisionTest {
protected:
    std::vector<Line> Draw(const engine::Vec2& offset) {
        engine::RenderContext& ctx = engine::Director::shared().renderContext();
        ctx.begin();
        // Only the first argument is expected to move the outlines: the checks add the offset and
        // nothing of the 999s.
        objects()->DebugDraw(offset, engine::Vec2(999, 999));
        return Lines(ctx);
    }
    // Checks the four lines from index at: they start at the rectangle's origin, run along its
    // width first and end where they began.
    static void ExpectOutline(const std::vector<Line>& lines, std::size_t at, const engine::Rect& r, float width) {
        // Guards the indexing below. A failed assertion leaves this helper only, and the calling
        // test goes on.
        ASSERT_GE(lines.size(), at + 4);
        const float x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
        const engine::Vec2 corners[] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(lines[at + i].from, corners[i]) << at + i;
            // The remainder closes the outline: after the last corner, (3 + 1) % 4 is 0, the first
            // one again.
            EXPECT_EQ(lines[at + i].to, corners[(i + 1) % 4]) << at + i;
            EXPECT_FLOAT_EQ(lines[at + i].width, width) << at + i;
        }
    }
};

TEST_F(CollisionDebugTest, CharactersShowTheirRectangleAndFourZonesOtherObjectsOneOutline) {
    objects()->SpawnPlayer({240, 48}, DIRECTION_LEFT);
    CBasicCharObject* player = objects()->GetPlayer();
    ASSERT_NE(player, nullptr);
    auto* enemy = Add(objects()->GetEnemy(), new TestEnemy({100, 100, 30, 40}));
    CallLog log;
    auto* shot = Add(objects()->GetBullet(), new TestShot(&log, "shot"));
    shot->SetPosition({400, 300}, false);
    auto* ball = Add(objects()->GetSnowBall(), new TestBall(&log));
    ball->SetPosition({500, 300}, false);

    enemy->SetCollision(true);  // in contact: outlined red, with its zones
    const engine::Vec2 offset(10, 20);
    const std::vector<Line> lines = Draw(offset);
    // Enemy, player (5 outlines each), then the shot and the ball.
    ASSERT_EQ(lines.size(), 5u * 4 + 5u * 4 + 4 + 4);
    // Takes the rectangle by value, so moving it leaves the object's own rectangle as it was.
    auto moved = [&](engine::Rect r) {
        r.origin = AddPoints(r.origin, offset);
        return r;
    };
    // An object with zones takes 5 * 4 = 20 lines, its body first. The enemy therefore fills 0 to
    // 19, the player 20 to 39, the shot 40 to 43 and the ball 44 to 47.
    ExpectOutline(lines, 0, moved(enemy->GetRect(false)), 3);
    for (std::size_t i = 4; i < 20; ++i) EXPECT_FLOAT_EQ(lines[i].width, 2) << i;
    // The first zone is the left one: its edges from (left, top) round, moved by the offset.
    const CDirectRect& zone = *enemy->GetCollisionRect().GetZones().front();
    EXPECT_EQ(lines[4].from, engine::Vec2(zone.Left() + 10, zone.Top() + 20));
    EXPECT_EQ(lines[4].to, engine::Vec2(zone.Right() + 10, zone.Top() + 20));
    ExpectOutline(lines, 20, moved(player->GetRect(false)), 3);
    ExpectOutline(lines, 40, moved(shot->GetRect(false)), 3);
    ExpectOutline(lines, 44, moved(ball->GetRect(false)), 3);
    const engine::Color4B red(255, 0, 0, 255), green(0, 255, 0, 255);
    // Contact colours the enemy's zones as well as its body, so its first 20 lines are red and
    // everything after them is green.
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].colour, i < 20 ? red : green) << i;
}

TEST_F(CollisionDebugTest, NothingIsDrawnWithoutObjects) { EXPECT_TRUE(Draw({0, 0}).empty()); }

TEST_F(CollisionDebugTest, ThePlayFieldDrawsTheOutlinesOnlyWhileTheDebugFlagIsSet) {
    maps()->AddMap(0);
    CallLog log;
    auto* shot = Add(objects()->GetBullet(), new TestShot(&log, "shot"));
    shot->SetPosition({400, 300}, false);
    auto* field = new CGameViewLayer();
    field->rotionView();
    engine::RenderContext& ctx = engine::Director::shared().renderContext();

    ctx.begin();
    // The shot is already in the list here, so an empty result comes from the flag and not from a
    // field with nothing to outline.
    field->visit(ctx);
    EXPECT_TRUE(Lines(ctx).empty());

    game()->SetDebug(true);
    ctx.begin();
    field->visit(ctx);
    const std::vector<Line> lines = Lines(ctx);
    // The shot's outline first, then the map's shapes, all from the play field's origin in
    // window points and clipped to the field.
    const engine::Size win = engine::Director::shared().winSize();
    const engine::Rect box = field->boundingBox();
    // The field's box is measured from the middle of the window, so half the window is added to
    // get window points.
    const engine::Vec2 origin(box.origin.x + win.width / 2, box.origin.y + win.height / 2);
    engine::Rect outline = shot->GetRect(false);
    outline.origin = AddPoints(outline.origin, origin);
    ExpectOutline(lines, 0, outline, 3);
    // The shot accounts for exactly four lines; anything beyond them comes from the map.
    EXPECT_GT(lines.size(), 4u);
    for (const engine::DrawCommand& cmd : ctx.commands()) {
        EXPECT_TRUE(cmd.clipped);
        EXPECT_EQ(cmd.clip.origin, origin);
    }
    ctx.begin();
    // The field was made with new and given to no parent or list here, so the test gives up its
    // own reference.
    field->release();
}

}  // namespace
