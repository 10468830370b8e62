// The walk the collision pass uses for pair tests: it meets exactly the objects whose
// rectangles touch the subject's, in list order, as a walk over the whole list with the
// tests' own overlap check does, and follows what the tests change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/world/CollisionDoubles.h"
#include "world/NearbyObjects.h"

using namespace collisiontest;

namespace {

class NearbyObjectsTest : public CollisionTest {
protected:
    // A list of enemies on the rectangles given, named by their index.
    engine::Array* List(const std::vector<engine::Rect>& rects) {
        m_list.removeAll();
        for (const engine::Rect& r : rects) {
            auto* enemy = new TestEnemy(r);
            m_list.add(enemy);
            enemy->release();
        }
        return &m_list;
    }
    int IndexOf(CBasicObject* object) const {
        for (std::size_t i = 0; i < m_list.count(); ++i)
            if (m_list.objectAt(i) == object) return static_cast<int>(i);
        return -1;
    }
    engine::Array m_list;
};

}  // namespace

TEST_F(NearbyObjectsTest, MeetsWhatTouchesInListOrderAsAWholeWalkWould) {
    // Touching edges count, as they do for IsRectOverlap; a rectangle whose size runs
    // backwards (an exploded shot's) touches by the same rule.
    const std::vector<engine::Rect> field = {
        {300, 0, 40, 40}, {0, 0, 40, 40},     {100, 100, 40, 40}, {140, 0, 40, 40},
        {90, 0, 20, 20},  {600, 600, 40, 40}, {105, 30, 500, 5},
    };
    const engine::Rect subjects[] = {
        {100, 0, 40, 40}, {-50, -50, 10, 10}, {0, 0, 672, 672}, {120, 20, -16, -16}, {140, 40, 0, 0},
    };
    for (const engine::Rect& subjectRect : subjects) {
        SCOPED_TRACE(::testing::Message() << subjectRect.origin.x << "," << subjectRect.origin.y);
        CNearbyObjects near(List(field));
        TestEnemy subject(subjectRect);
        std::vector<int> met, want;
        near.ForEachTouching(&subject, CNearbyObjects::npos, [&](CBasicObject* o) { met.push_back(IndexOf(o)); });
        for (std::size_t i = 0; i < field.size(); ++i)
            if (IsRectOverlap(subject.GetRect(false), field[i])) want.push_back(static_cast<int>(i));
        EXPECT_EQ(met, want);
    }
}

TEST_F(NearbyObjectsTest, FollowsTestsThatMoveTheSubjectOrWhatItMeets) {
    struct Case {
        const char* what;
        engine::Rect grownTo;  // the subject after its first meeting
        engine::Rect movedTo;  // the first object met, after it
        std::vector<int> met;
    };
    // Objects 0 and 2 touch the subject at first; 1 and 3 only what it grows to.
    const std::vector<engine::Rect> field = {{0, 0, 20, 20}, {30, 0, 20, 20}, {10, 10, 20, 20}, {100, 0, 20, 20}};
    const Case cases[] = {
        {"nothing changes", {0, 0, 25, 25}, {0, 0, 20, 20}, {0, 2}},
        {"the subject grows over the later objects", {0, 0, 120, 20}, {0, 0, 20, 20}, {0, 1, 2, 3}},
        // Already met: not met again, though it still touches.
        {"the subject grows over the first object too", {-10, 0, 200, 20}, {0, 0, 20, 20}, {0, 1, 2, 3}},
        {"the subject shrinks away from the later objects", {0, 0, 5, 5}, {0, 0, 20, 20}, {0}},
        {"the first object moves away meanwhile", {0, 0, 25, 25}, {400, 400, 20, 20}, {0, 2}},
    };
    for (const Case& c : cases) {
        CNearbyObjects near(List(field));
        TestEnemy subject({0, 0, 25, 25});
        std::vector<int> met;
        near.ForEachTouching(&subject, CNearbyObjects::npos, [&](CBasicObject* o) {
            met.push_back(IndexOf(o));
            if (met.size() > 1) return;
            subject.PlaceAt(c.grownTo);
            static_cast<TestEnemy*>(o)->PlaceAt(c.movedTo);
        });
        EXPECT_EQ(met, c.met) << c.what;
    }
}

TEST_F(NearbyObjectsTest, AnObjectPassesOverItselfAndObjectsAddedJoinTheNextWalk) {
    CNearbyObjects near(List({{0, 0, 20, 20}, {10, 0, 20, 20}}));
    auto* self = static_cast<CBasicObject*>(m_list.objectAt(0));
    std::vector<int> met;
    near.ForEachTouching(self, 0, [&](CBasicObject* o) {
        met.push_back(IndexOf(o));
        auto* late = new TestEnemy({5, 0, 20, 20});
        m_list.add(late);
        late->release();
    });
    EXPECT_EQ(met, std::vector<int>({1})) << "the one added meanwhile waits";
    met.clear();
    near.ForEachTouching(self, 0, [&](CBasicObject* o) { met.push_back(IndexOf(o)); });
    EXPECT_EQ(met, std::vector<int>({1, 2}));
}
