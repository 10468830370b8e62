#include <gtest/gtest.h>

#include "tests/support/AutoplayerSnapshot.h"
#include "tests/support/EnemyStageFixture.h"

namespace {

using testsupport::autoplay::Foe;
using testsupport::autoplay::Snapshot;

// A guard thrown by a boss: the boss's level, the guard's kind, its floor and its record.
struct Throw {
    const char* name;
    int level;
    enMonsterType kind;
    int floor;
    enTransType trans;
    engine::Vec2 from;
};

const Throw kThrows[] = {
    {"StageTen", 9, MONSTER_GUD10, 2, TRANS_BOSS10_01, {500, 500}},
    {"StageTwenty", 19, MONSTER_GUD20, -1, TRANS_BOSS20_01, {336, 500}},
    {"StageThirty", 29, MONSTER_GUD30, 1, TRANS_BOSS30_01, {400, 500}},
};

class AutoplayerSnapshotTest : public enemytest::EnemyStageTest, public ::testing::WithParamInterface<Throw> {
protected:
    const Foe* Guard(const Snapshot& look) const {
        for (const Foe& f : look.foes)
            if (f.enemy == m_pGuard) return &f;
        return nullptr;
    }
    CBasicEnemyObject* m_pGuard = nullptr;
};

// The look ahead one snapshot keeps from frame to frame (each frame's steps carried on to
// the next) names the very points a fresh snapshot's does, far ahead as well, and the
// frame ahead is the point the guard's flight then reaches, until its tiles take over.
TEST_P(AutoplayerSnapshotTest, ACarriedLookAheadIsTheFreshOneAndTheFlightFlown) {
    const Throw& row = GetParam();
    StartLevel(row.level);
    const CBasicCharObject* player = AddPlayer({100, 48});
    ASSERT_NE(player, nullptr);
    objects()->SpawnGud(row.from, row.kind, row.floor, row.trans, DIRECTION_LEFT);
    ASSERT_EQ(Count(objects()->GetEnemy()), 1);
    m_pGuard = static_cast<CBasicEnemyObject*>(objects()->GetEnemy()->last());
    Snapshot kept;
    int flown = 0;
    for (; flown < 600; ++flown) {
        kept.Take(player);
        Snapshot fresh;
        fresh.Take(player);
        const Foe* carried = Guard(kept);
        const Foe* now = Guard(fresh);
        ASSERT_NE(carried, nullptr);
        ASSERT_NE(now, nullptr);
        ASSERT_EQ(carried->flying, now->flying);
        if (!now->flying) break;
        for (int frames : {240, 60, 24, 1}) EXPECT_EQ(carried->FlightAt(frames), now->FlightAt(frames)) << flown;
        const engine::Vec2 next = carried->FlightAt(1);
        Step();
        CBasicEnemyObject::sGudFlight flight;
        if (m_pGuard->GetGudFlight(flight) && !m_pGuard->GetTileCollision()) {
            EXPECT_EQ(flight.position, next) << flown;
        }
    }
    EXPECT_GT(flown, 20);
    EXPECT_LT(flown, 600);
}

INSTANTIATE_TEST_SUITE_P(BossGuards, AutoplayerSnapshotTest, ::testing::ValuesIn(kThrows),
                         [](const ::testing::TestParamInfo<Throw>& row) { return std::string(row.param.name); });

}  // namespace
