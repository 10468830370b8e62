/*
 * Checks how rectangles combine stored edges with a position, how a body builds zones around
 * itself, and how an overlap turns into a contact side. ExpectEdges reads the edges through the
 * getters, so the position set by UpdatePos is included. ContactSides rests on what the tests
 * before it establish: the zone order settles ties, and clipping decides the areas that are
 * compared.
 */
#include <gtest/gtest.h>

#include "world/CollisionRect.h"

namespace {

// The player's collision rectangle (x -18, y -40, width 36, height 45) as edges.
const CRect kPlayerBody(-18, -40, 18, 5);

struct Edges {
    float left, top, right, bottom;
};

void ExpectEdges(const CRect& r, const Edges& e) {
    EXPECT_FLOAT_EQ(r.Left(), e.left);
    EXPECT_FLOAT_EQ(r.Top(), e.top);
    EXPECT_FLOAT_EQ(r.Right(), e.right);
    EXPECT_FLOAT_EQ(r.Bottom(), e.bottom);
}

TEST(RectTest, CopiesTakeAbsoluteEdgesAndAssignmentKeepsThePosition) {
    CRect moved(0, 0, 10, 20);
    moved.UpdatePos(engine::Vec2(3, 4));
    const CRect copy(moved);
    ExpectEdges(copy, {3, 4, 13, 24});

    // The target sits at x 5 before the assignment. It takes the source's absolute edges 3, 4, 13,
    // 24 and its own position still counts on top, so the left edge reads 3 + 5 = 8.
    CRect target;
    target.UpdatePos(engine::Vec2(5, 0));
    target = moved;
    ExpectEdges(target, {8, 4, 18, 24});
    EXPECT_FLOAT_EQ(target.GetSize(), 200);

    target = target;  // self-assignment shifts by the position once more
    ExpectEdges(target, {13, 4, 23, 24});
}

TEST(CollisionRectTest, CreateBuildsFourZonesThatMoveWithTheBody) {
    CCollisionRect body;
    EXPECT_TRUE(body.Create(kPlayerBody));
    ExpectEdges(body, {-18, -40, 18, 5});
    // Zones reach out by half the body's size: 36 / 2 = 18 sideways and 45 / 2 = 22.5 up and down.
    // The row order is checked too, because a tie goes to the earlier zone.
    const struct {
        enBlockDirect direct;
        Edges edges;
    } zones[] = {
        {BLOCK_DIRECT_LEFT, {-36, -40, -18, 5}},
        {BLOCK_DIRECT_DOWN, {-18, -62.5f, 18, -40}},
        {BLOCK_DIRECT_RIGHT, {18, -40, 36, 5}},
        {BLOCK_DIRECT_UP, {-18, 5, 18, 27.5f}},
    };
    ASSERT_EQ(body.GetZones().size(), 4u);
    body.UpdatePos(engine::Vec2(100, 50));
    ExpectEdges(body, {82, 10, 118, 55});
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(body.GetZones()[i]->GetDirect(), zones[i].direct);
        const Edges& e = zones[i].edges;
        ExpectEdges(*body.GetZones()[i], {e.left + 100, e.top + 50, e.right + 100, e.bottom + 50});
    }
}

TEST(CollisionRectTest, ClippingIsOneUnitShortAndEdgesDoNotOverlap) {
    CRect out(1, 2, 3, 4);
    EXPECT_FALSE(CCollisionRect::GetClippingRect(CRect(0, 0, 10, 10), CRect(10, 0, 20, 10), out));
    EXPECT_FALSE(CCollisionRect::GetClippingRect(CRect(0, 0, 10, 10), CRect(0, 10, 10, 20), out));
    ExpectEdges(out, {1, 2, 3, 4});  // untouched

    // The plain overlap runs from 4, 6 to 10, 8; clipping takes one unit off the right and bottom,
    // which leaves 9, 7.
    ASSERT_TRUE(CCollisionRect::GetClippingRect(CRect(0, 0, 10, 10), CRect(4, 6, 20, 8), out));
    ExpectEdges(out, {4, 6, 9, 7});
    // An overlap thinner than one unit has a negative width.
    ASSERT_TRUE(CCollisionRect::GetClippingRect(CRect(0, 0, 10, 10), CRect(9.5f, 0, 20, 10), out));
    // The right edge is 10 - 1 = 9 and the left 9.5, so the width is -0.5. With a height of 9 the
    // area is -4.5, although the call reports an overlap.
    EXPECT_LT(out.Width(), 0);
    EXPECT_LT(out.GetSize(), 0);
}

TEST(CollisionRectTest, ContactSides) {
    CCollisionRect player(kPlayerBody);
    player.UpdatePos(engine::Vec2(100, 100));  // body (82, 60) to (118, 105)
    // Zones count only once the body itself overlaps: the rectangle starting at x 118 fills the
    // right zone, 118 to 136, yet yields no side.
    const struct {
        const char* what;
        CRect other;
        enBlockDirect side;
    } cases[] = {
        {"apart", CRect(200, 60, 236, 105), BLOCK_DIRECT_NONE},
        {"only an edge shared", CRect(118, 60, 154, 105), BLOCK_DIRECT_NONE},
        {"wholly inside, reaching no zone", CRect(90, 70, 110, 95), BLOCK_DIRECT_NONE},
        {"resting under the feet", CRect(82, 20, 118, 65), BLOCK_DIRECT_DOWN},
        {"beside on the left", CRect(50, 60, 86, 105), BLOCK_DIRECT_LEFT},
        {"beside on the right", CRect(114, 60, 150, 105), BLOCK_DIRECT_RIGHT},
        {"above the head", CRect(82, 100, 118, 145), BLOCK_DIRECT_UP},
        // Clipped areas 11 x 11 in the left zone and in the down zone: the earlier zone wins.
        {"left and down alike", CRect(70, 48, 94, 72), BLOCK_DIRECT_LEFT},
        {"down and right alike", CRect(106, 48, 130, 72), BLOCK_DIRECT_DOWN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(player.GetIsCheckCollision(c.other), c.side);
    }
}

}  // namespace
