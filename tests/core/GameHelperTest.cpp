/*
 * Checks the free helpers for text splitting, text comparison and 2D geometry, mostly by running
 * tables of inputs against expected results. The table loops put their current row in a
 * SCOPED_TRACE, so a failed check names the row and the remaining rows still run. The tests share
 * no state and need no order. Many rows sit exactly on a boundary, because the helpers differ
 * there: touching counts as overlap for two rectangles but not for two circles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameHelper.h"

using engine::Rect;
using engine::Vec2;
using Pieces = std::vector<std::string>;

namespace {

// ---------------------------------------------------------------------------
// SplitString and IsSameText

struct SplitCase {
    const char* text;
    const char* delimiter;
    // Holds one piece more than the number of cuts, since text before, between and after
    // delimiters is kept even when it is empty.
    Pieces expected;
};

TEST(SplitStringTest, CutsAtEveryWholeOccurrence) {
    // The search resumes behind a match, so matches never share characters. "aaa" at "aa" is cut
    // at index 0, goes on at index 2 and leaves "" and "a"; "aaaa" is cut at 0 and 2, which gives
    // three empty pieces.
    const SplitCase cases[] = {
        {"mob_jack_mov", "_", {"mob", "jack", "mov"}},
        {"a__b", "_", {"a", "", "b"}},
        {"_a", "_", {"", "a"}},
        {"a_", "_", {"a", ""}},
        {"_", "_", {"", ""}},
        {"", "_", {""}},
        {"abc", "_", {"abc"}},
        {"a::b:c", "::", {"a", "b:c"}},
        {"aaa", "aa", {"", "a"}},
        {"aaaa", "aa", {"", "", ""}},
        {"zwoptex/mob_jack.plist", ".", {"zwoptex/mob_jack", "plist"}},
        // An empty delimiter would match everywhere without moving on.
        {"a_b", "", {"a_b"}},
        {"", "", {""}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "' at '" + c.delimiter + "'");
        Pieces pieces;
        SplitString(c.text, c.delimiter, pieces);
        EXPECT_EQ(pieces, c.expected);
    }
}

// The output list is not cleared first, so a caller that reuses one list for several texts must
// empty it itself.
TEST(SplitStringTest, AppendsAfterWhatTheListHolds) {
    Pieces pieces = {"x", "y"};
    SplitString("a.b", ".", pieces);
    EXPECT_EQ(pieces, (Pieces{"x", "y", "a", "b"}));
}

TEST(SplitStringTest, KeepsBytesAfterAnEmbeddedNul) {
    Pieces pieces;
    // The explicit length 5 is needed: built from the literal alone, the string would end at the
    // NUL and hold just "a".
    SplitString(std::string("a\0b_c", 5), "_", pieces);
    EXPECT_EQ(pieces, (Pieces{std::string("a\0b", 3), "c"}));
}

// Null equals nothing, not even another null, whereas two empty strings are the same text.
TEST(IsSameTextTest, ExactWholeCaseSensitiveAndNullSafe) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"abc", "abc", true},      {"", "", true},          {"abc", "abcd", false},
        {"abcd", "abc", false},    {"ABC", "abc", false},   {"abc", "abd", false},
        {nullptr, "abc", false},   {"abc", nullptr, false}, {nullptr, "", false},
        {nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        // Building a std::string from a null pointer is undefined, so the trace puts a word in its
        // place.
        SCOPED_TRACE(std::string(c.a ? c.a : "(null)") + " / " + (c.b ? c.b : "(null)"));
        EXPECT_EQ(IsSameText(c.a, c.b), c.same);
    }
}

// ---------------------------------------------------------------------------
// Geometry

struct SegmentCase {
    const char* name;
    Vec2 a1, a2, b1, b2;
    bool meet;
    // Compared only when meet is true; the other rows leave it at its default.
    Vec2 at;
};

// A join of one segment's end with the other's start counts as meeting, but two segments that
// start at the same point do not. In the slope row A stands at x 2 and B rises 4 over 8, so they
// meet at y = 2 * 4 / 8 = 1.
TEST(IntersectSegmentsTest, MeetingPointsEndsIncluded) {
    const SegmentCase cases[] = {
        {"crossing diagonals", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true, {5, 5}},
        {"end on end", {0, 0}, {10, 0}, {10, 0}, {10, 10}, true, {10, 0}},
        {"end on the other segment", {0, 0}, {10, 0}, {5, -5}, {5, 0}, true, {5, 0}},
        {"start of A is end of B", {0, 0}, {10, 0}, {-5, 5}, {0, 0}, true, {0, 0}},
        {"shared start point", {0, 0}, {10, 10}, {0, 0}, {10, 0}, false, {}},
        {"parallel", {0, 0}, {10, 0}, {0, 1}, {10, 1}, false, {}},
        {"overlapping collinear", {0, 0}, {10, 0}, {5, 0}, {15, 0}, false, {}},
        {"zero-length segment", {3, 3}, {3, 3}, {0, 0}, {10, 10}, false, {}},
        {"lines cross beyond A", {0, 0}, {4, 4}, {0, 10}, {10, 0}, false, {}},
        {"lines cross beyond B", {0, 0}, {10, 10}, {0, 10}, {4, 6}, false, {}},
        {"slope edge", {2, -1}, {2, 5}, {0, 0}, {8, 4}, true, {2, 1}},
    };
    for (const SegmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A value that no row expects, so that a write to the output on a false result shows up.
        Vec2 out(-99, -99);
        EXPECT_EQ(IntersectSegments(c.a1, c.a2, c.b1, c.b2, out), c.meet);
        if (c.meet) {
            EXPECT_FLOAT_EQ(out.x, c.at.x);
            EXPECT_FLOAT_EQ(out.y, c.at.y);
        } else {
            EXPECT_EQ(out, Vec2(-99, -99));  // untouched
        }
    }
}

TEST(IsRectOverlapTest, OverlapOrTouchCounts) {
    const struct {
        const char* name;
        Rect a, b;
        bool overlap;
    } cases[] = {
        {"shared edge", {0, 0, 10, 10}, {10, 0, 5, 5}, true},
        {"gap on the right", {0, 0, 10, 10}, {10.5f, 0, 5, 5}, false},
        {"gap on the left", {0, 0, 10, 10}, {-6, 0, 5, 5}, false},
        {"gap above", {0, 0, 10, 10}, {0, 10.5f, 5, 5}, false},
        {"gap below", {0, 0, 10, 10}, {0, -6, 5, 5}, false},
        {"shared corner", {0, 0, 10, 10}, {10, 10, 5, 5}, true},
        {"contained", {0, 0, 10, 10}, {2, 2, 1, 1}, true},
        {"zero size on the edge", {0, 0, 10, 10}, {10, 5, 0, 0}, true},
        {"zero size just outside", {0, 0, 10, 10}, {10.01f, 5, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsRectOverlap(c.a, c.b), c.overlap);
        // The answer must not depend on which rectangle comes first.
        EXPECT_EQ(IsRectOverlap(c.b, c.a), c.overlap);
    }
}

// Arguments are speed, factor, acceleration and time. With 100, 1, -10 and 2 the speed term is 100
// * 1 * 2 = 200 and the acceleration term 0.5 * -10 * 4 = -20, which makes 180.
TEST(GetArcDisplacementTest, SpeedTermPlusHalfAccelerationTerm) {
    EXPECT_FLOAT_EQ(GetArcDisplacement(100, 1, -10, 0), 0);
    EXPECT_FLOAT_EQ(GetArcDisplacement(100, 1, -10, 2), 180);
    EXPECT_FLOAT_EQ(GetArcDisplacement(100, -0.5f, 0, 2), -100);  // factor applies to speed only
    EXPECT_FLOAT_EQ(GetArcDisplacement(0, 1, 9.8f, 3), 44.1f);
}

TEST(CircleTest, DistanceAndStrictCircleOverlap) {
    EXPECT_FLOAT_EQ(GetPointDistance({0, 0}, {3, 4}), 5);
    EXPECT_FLOAT_EQ(GetPointDistance({-1, -1}, {-1, -1}), 0);
    // The radii add up to 5: a distance of 4.9 overlaps, a distance of 5 does not.
    EXPECT_TRUE(IsCircleOverlap({0, 0}, 2, {4.9f, 0}, 3));
    EXPECT_FALSE(IsCircleOverlap({0, 0}, 2, {5, 0}, 3));  // touching is not overlapping
}

// Touching counts here, unlike between two circles. A side is reached only by a circle whose span
// fits within that side; otherwise a corner must be in reach. The circle at (-5, 5) with radius 6
// spans y -1 to 11 and its nearest corner is about 7.07 away, so false is expected.
TEST(CircleTest, CircleRectOverlap) {
    const Rect rect(0, 0, 10, 10);
    const struct {
        const char* name;
        Vec2 c;
        float r;
        bool overlap;
    } cases[] = {
        {"inside", {5, 5}, 1, true},
        {"reaching in across the left side, within the rectangle's height", {-2, 5}, 3, true},
        {"reaching in across the bottom, within the rectangle's width", {5, -1}, 2, true},
        {"crossing a side but taller than it, no corner in reach", {-5, 5}, 6, false},
        {"touching a side", {-2, 5}, 2, true},
        {"near a corner, out of reach", {-3, -3}, 4, false},
        {"reaching a corner", {-3, -4}, 5, true},
        {"far away", {1000, 5}, 1, false},
        {"enclosing the rectangle", {5, 5}, 100, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsCircleRectOverlap(c.c, c.r, rect), c.overlap);
    }
}

// A corner at exactly the radius counts as outside. The circle at (-3, -4) with radius 5 is 5 away
// from (0, 0), so this holds for it while IsCircleRectOverlap is true as well.
TEST(CircleTest, RectCornersOutsideCircle) {
    const Rect rect(0, 0, 10, 10);
    EXPECT_TRUE(IsRectCornersOutsideCircle({5, 5}, 3, rect));    // small circle inside
    EXPECT_FALSE(IsRectCornersOutsideCircle({0, 0}, 1, rect));   // a corner inside the circle
    EXPECT_TRUE(IsRectCornersOutsideCircle({-3, -4}, 5, rect));  // a corner exactly on it
    EXPECT_FALSE(IsRectCornersOutsideCircle({5, 5}, 100, rect));
}

// Horizontal distance plays no part: the second pair lies 50 apart and still counts. The origin y
// is the bottom edge here, so the lower rectangle's top is 0 + 10, and 9.9 falls short of it.
TEST(IsRectAboveTest, BottomAtOrAboveTheOtherTop) {
    EXPECT_TRUE(IsRectAbove({0, 10, 5, 5}, {0, 0, 5, 10}));
    EXPECT_TRUE(IsRectAbove({50, 20, 5, 5}, {0, 0, 5, 10}));
    EXPECT_FALSE(IsRectAbove({0, 9.9f, 5, 5}, {0, 0, 5, 10}));
}

TEST(LineSideTest, NegativeOnTheLeftWithYUp) {
    const Vec2 p(0, 0), q(10, 0);
    EXPECT_LT(GetLineSide(p, q, {5, 1}), 0);
    EXPECT_GT(GetLineSide(p, q, {5, -1}), 0);
    EXPECT_EQ(GetLineSide(p, q, {20, 0}), 0);
    EXPECT_GT(GetLineSide(q, p, {5, 1}), 0);  // reversed direction swaps sides
    // The size of the result is twice the area of the triangle of the three points: here 4 high
    // and 2 wide, so 8, positive because the point lies right of the upward line.
    EXPECT_FLOAT_EQ(GetLineSide({1, 1}, {1, 5}, {3, 2}), 8);
}

TEST(LineSideTest, RectCornerLeftOfLineMeasuresDownFromTheTop) {
    const Vec2 p(0, 0), q(10, 0);  // left of this line is y > 0
    // Origin y is the top edge: corners at y 0 and -2 lie on and right of the line.
    EXPECT_FALSE(IsRectCornerLeftOfLine(p, q, {0, 0, 2, 2}));
    EXPECT_TRUE(IsRectCornerLeftOfLine(p, q, {0, 0.5f, 2, 2}));
    EXPECT_TRUE(IsRectCornerLeftOfLine(p, q, {0, 3, 2, 2}));
    EXPECT_FALSE(IsRectCornerLeftOfLine(p, q, {0, -1, 2, 2}));
}

}  // namespace
