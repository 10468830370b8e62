/*
 * Checks how the object manager makes objects and where it puts them. With level 0 loaded, each
 * test calls a factory or a spawn function and then reads the manager's lists to see what arrived.
 * The static Create functions return an object that the caller has to release, while the Spawn
 * functions put it in a list and may also change the score, the collected letters or an
 * achievement. Several checks go by position in a list, so the order of the spawn calls matters.
 */
#include <gtest/gtest.h>

#include "core/OFManager.h"
#include "enemies/EnemySnowObject.h"
#include "engine/FileSystem.h"
#include "tests/core/FakeActivity.h"
#include "tests/world/ObjectManagerFixture.h"
#include "world/BasicBulletObject.h"
#include "world/FireBulletObject.h"
#include "world/PointObject.h"
#include "world/SnowBallObject.h"
#include "world/SumoFireBulletObject.h"

namespace {

using worldtest::ObjectManagerTest;

class ObjectManagerSpawnTest : public ObjectManagerTest {
protected:
    void SetUp() override {
        ObjectManagerTest::SetUp();
        Load(0);
    }
};

TEST_F(ObjectManagerSpawnTest, EachKindCodeMakesAnEnemyOfItsTypeInItsList) {
    // Walks the kind codes as plain integers, so it relies on the values from MONSTER_BIGNO to
    // MONSTER_GUD50 having no gaps; a code without an enemy would give null and fail at once.
    for (int type = MONSTER_BIGNO; type <= MONSTER_GUD50; ++type) {
        CBasicEnemyObject* enemy = CObjectManager::CreateEnemyObject(static_cast<enMonsterType>(type));
        ASSERT_NE(enemy, nullptr) << type;
        EXPECT_EQ(enemy->GetMonsterType(), type);
        // The batch node the object lands in is the one of its own sheet and tag.
        EXPECT_NE(CResourceManager::GetSingleton()->GetBatchNode(enemy->GetPlistName()), nullptr) << type;
        // A created object is in no list and belongs to this test; without the release each round
        // would leak one.
        enemy->release();
    }
    EXPECT_EQ(CObjectManager::CreateEnemyObject(static_cast<enMonsterType>(-1)), nullptr);
    EXPECT_EQ(CObjectManager::CreateEnemyObject(static_cast<enMonsterType>(20)), nullptr);

    // Pumpkin and ghosts go to the ghost list, a guard to the enemy list.
    objects()->SpawnEnemy(engine::Vec2(100, 48), MONSTER_PUMPKIN, PATTERN_1, DIRECTION_LEFT);
    objects()->SpawnEnemy(engine::Vec2(100, 48), MONSTER_GHOST, PATTERN_1, DIRECTION_LEFT);
    objects()->SpawnGud(engine::Vec2(100, 300), MONSTER_GUD40, -1, static_cast<enTransType>(0), DIRECTION_LEFT);
    // Kind 25 has no enemy, so this call adds nothing: the four calls leave two ghosts and one
    // guard.
    objects()->SpawnEnemy(engine::Vec2(100, 48), static_cast<enMonsterType>(25), PATTERN_1, DIRECTION_LEFT);
    EXPECT_EQ(Count(objects()->GetEnemyGhost()), 2);
    ASSERT_EQ(Count(objects()->GetEnemy()), 1);
    EXPECT_EQ(Enemy(0)->GetObjectTag(), OBJECT_TAG_GUD40);
    // The display sprite is in its sheet's batch, which is in the play field under the tag.
    engine::Node* batch = Enemy(0)->GetDefaultSprite()->parent();
    // Needed before the comparison: a sprite without a parent and a field without that child would
    // both be null and count as equal.
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch, child(OBJECT_TAG_GUD40));
}

TEST_F(ObjectManagerSpawnTest, BulletKindsAndTheirVariants) {
    struct Case {
        enBulletType type;
        bool made;
    } const cases[] = {{BULLET_NONE, false},
                       {BULLET_BASIC, true},
                       {BULLET_SNOW, true},
                       {BULLET_FIREBALL, true},
                       {static_cast<enBulletType>(11), false}};
    for (const Case& c : cases) {
        CBasicBulletObject* shot = CObjectManager::CreateBulletObject(c.type);
        EXPECT_EQ(shot != nullptr, c.made) << c.type;
        if (shot) shot->release();
    }
    // dynamic_cast gives null both for no bullet and for one of another class, so the check below
    // covers both. The class alone does not say which kind it is, so the variant the factory set
    // is read too.
    auto* down = dynamic_cast<CFireBulletObject*>(CObjectManager::CreateBulletObject(BULLET_FIRE_DOWN));
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->GetFireBulletType(), FIRE_BULLET_DOWN);
    down->release();
    auto* flame = dynamic_cast<CSumoFireBulletObject*>(CObjectManager::CreateBulletObject(BULLET_SUMO_FIRE_3));
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(flame->GetSumoFireBulletType(), SUMO_FIRE_3);
    flame->release();
}

TEST_F(ObjectManagerSpawnTest, AShotDealsItsShootersPowerUpDamageAndAShotAtAPointKeepsItsOwn) {
    objects()->SpawnPlayer(engine::Vec2(240, 48), DIRECTION_LEFT);
    CBasicCharObject* player = objects()->GetPlayer();
    ASSERT_NE(player, nullptr);
    const sCharacterData record = player->GetCharacterData();
    ASSERT_NE(record.nAtPwr, record.nAtPwr2);

    // The damage is fixed when the shot is made: the first is fired before the power-up and the
    // second after it, and both are read at the end, yet the first still has nAtPwr. The third
    // call has no shooter and makes nothing, which leaves two bullets.
    objects()->SpawnBulletOfType(player, true);
    player->PowerUp(true);
    objects()->SpawnBulletOfType(player, true);
    objects()->SpawnBulletOfType(nullptr, true);
    ASSERT_EQ(Count(objects()->GetBullet()), 2);
    EXPECT_EQ(At<CBasicBulletObject>(objects()->GetBullet(), 0)->GetDamage(), record.nAtPwr);
    EXPECT_EQ(At<CBasicBulletObject>(objects()->GetBullet(), 1)->GetDamage(), record.nAtPwr2);
    EXPECT_EQ(At<CBasicBulletObject>(objects()->GetBullet(), 1)->GetTeamType(), TEAM_PLAYER);

    CBasicBulletObject* fresh = CObjectManager::CreateBulletObject(BULLET_FIREBALL);
    const int initial = fresh->GetDamage();
    fresh->release();
    // With no shooter there is no record to take damage from, so the bullet keeps the value it was
    // made with. The last argument, false, sends it to the enemy list and team, where true above
    // meant the player's.
    objects()->SpawnBulletOfType(engine::Vec2(300, 300), BULLET_FIREBALL, DIRECTION_LEFT, false);
    ASSERT_EQ(Count(objects()->GetEnemyBullet()), 1);
    EXPECT_EQ(At<CBasicBulletObject>(objects()->GetEnemyBullet(), 0)->GetDamage(), initial);
    EXPECT_EQ(At<CBasicBulletObject>(objects()->GetEnemyBullet(), 0)->GetTeamType(), TEAM_ENEMY);
}

TEST_F(ObjectManagerSpawnTest, EffectsOnTheSecondSheetOnlyWithAtlasSelectorOne) {
    objects()->SpawnPlayer(engine::Vec2(240, 48), DIRECTION_LEFT);
    CBasicCharObject* at = objects()->GetPlayer();
    struct Case {
        int selector;
        enObjectTag tag;
        const char* sheet;
    } const cases[] = {{0, OBJECT_TAG_FX_01, "zwoptex/fx_01.plist"},
                       {1, OBJECT_TAG_FX_02, "zwoptex/fx_02.plist"},
                       {2, OBJECT_TAG_FX_01, "zwoptex/fx_01.plist"}};
    // Selector 2 lands on the first sheet like 0, so the second sheet is chosen by the exact value
    // 1 and not by anything above zero. Effect number 126 goes with that sheet here and 105 with
    // the first.
    for (const Case& c : cases) {
        CBasicEffectObject* effect =
            objects()->SpawnEffectOfType(at, c.selector == 1 ? 126 : 105, c.selector, true, nullptr);
        ASSERT_NE(effect, nullptr) << c.selector;
        EXPECT_EQ(effect->GetObjectTag(), c.tag);
        EXPECT_STREQ(effect->GetPlistName(), c.sheet);
        EXPECT_EQ(effect->GetPosition(), at->GetPosition());
    }
    EXPECT_EQ(objects()->SpawnEffectOfType(nullptr, 105, 0, true, nullptr), nullptr);
    EXPECT_EQ(Count(objects()->GetEffect()), 3);
}

TEST_F(ObjectManagerSpawnTest, ScorePicturesAddTheirPointsAndStandInThePlayField) {
    objects()->SpawnPoint(engine::Vec2(100, 100), POINT_NONE);
    // POINT_NONE is a row of the table like the others and is worth 100, so the 8000 points below
    // bring the score to 8100.
    EXPECT_EQ(game()->GetScore(), 100);
    ASSERT_EQ(Count(objects()->GetPoint()), 1);
    auto* point = At<CPointObject>(objects()->GetPoint(), 0);
    EXPECT_EQ(point->parent(), engine::Director::shared().runningScene()->getChildByTag(TAG_VIEW_LAYER));
    objects()->SpawnPoint(engine::Vec2(100, 100), POINT_KILL_8000);
    EXPECT_EQ(game()->GetScore(), 8100);
    EXPECT_EQ(game()->GetStageScore(), 8100);

    // Outside the table: no picture and nothing scored.
    objects()->SpawnPoint(engine::Vec2(100, 100), static_cast<enPointType>(20));
    EXPECT_EQ(game()->GetScore(), 8100);
    EXPECT_EQ(Count(objects()->GetPoint()), 2);
}

TEST_F(ObjectManagerSpawnTest, PointsAreScoredEvenWhenTheirPictureIsMissing) {
    engine::FileSystem& files = engine::FileSystem::shared();
    // The data root is shared by the whole process, so it is saved, pointed at a folder without
    // the picture and put back before anything else loads.
    const std::string root = files.dataRoot();
    files.setDataRoot(m_tmp.path());
    objects()->SpawnPoint(engine::Vec2(100, 100), POINT_ITEM_1500);
    files.setDataRoot(root);
    engine::resetErrorCount();
    EXPECT_EQ(Count(objects()->GetPoint()), 0);
    EXPECT_EQ(game()->GetScore(), 1500);
}

TEST_F(ObjectManagerSpawnTest, GettersOfThePlayerAndThePumpkin) {
    EXPECT_EQ(objects()->GetPlayer(), nullptr);
    objects()->SpawnPlayer(engine::Vec2(240, 48), DIRECTION_LEFT);
    objects()->SpawnPlayer(engine::Vec2(300, 48), DIRECTION_RIGHT);
    ASSERT_NE(objects()->GetPlayer(), nullptr);
    EXPECT_EQ(objects()->GetPlayer()->GetDirectionState(), DIRECTION_RIGHT);  // the one added last

    objects()->SpawnEnemy(engine::Vec2(100, 48), MONSTER_GHOST, PATTERN_1, DIRECTION_LEFT);
    // The ghost list is not empty here, so the getter has to look for the pumpkin's kind and not
    // just take the first entry.
    EXPECT_EQ(objects()->GetPumpkinEnemy(), nullptr);
    objects()->SpawnGhost(engine::Vec2(200, 48), MONSTER_PUMPKIN, DIRECTION_RIGHT);
    ASSERT_NE(objects()->GetPumpkinEnemy(), nullptr);
    EXPECT_EQ(objects()->GetPumpkinEnemy(), objects()->GetEnemyGhost()->objectAt(1));
    EXPECT_EQ(objects()->GetPumpkinEnemy()->GetDirectionState(), DIRECTION_LEFT);  // whatever was asked
}

TEST_F(ObjectManagerSpawnTest, GhostsTakeTheirPatternFromTheWorld) {
    struct Case {
        int level;
        enPatternType pattern;
    } const cases[] = {{0, PATTERN_1}, {19, PATTERN_2}, {20, PATTERN_3}, {30, PATTERN_4}, {49, PATTERN_4}};
    // Levels count from 0, so 19 and 20 sit on either side of a change of world: the pattern steps
    // from 2 to 3 between them, and it is 4 at both 30 and 49.
    for (const Case& c : cases) {
        game()->SetCurrentLevel(c.level);
        objects()->SpawnGhost(engine::Vec2(200, 48), MONSTER_GHOST, DIRECTION_RIGHT);
        auto* ghost = At<CBasicEnemyObject>(objects()->GetEnemyGhost(), objects()->GetEnemyGhost()->count() - 1);
        EXPECT_EQ(ghost->GetPatternType(), c.pattern) << c.level;
    }
}

TEST_F(ObjectManagerSpawnTest, ASnowballedLetterIsCollectedAndSubmitsItsLetterAchievement) {
    FakeActivity activity;
    objects()->SpawnEnemy(engine::Vec2(100, 48), MONSTER_SNOW_O, PATTERN_1, DIRECTION_LEFT);
    ASSERT_EQ(Count(objects()->GetEnemy()), 1);
    // Snowballing the enemy is what collects the letter: the flag and the achievement are both set
    // by the time this call returns, without a frame being run.
    CSnowBallObject* ball = objects()->SpawnSnowBall(Enemy(0), SNOWBALL_LEVEL_FULL, false);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->GetPosition(), Enemy(0)->GetPosition());
    EXPECT_TRUE(game()->GetSnowAlphabet(ALPHABET_O));
    EXPECT_FALSE(game()->GetSnowAlphabet(ALPHABET_S));
    // The letter rows follow the four item rows: letter O is row 6.
    const std::string letterO =
        std::string("submitAchievement (Ljava/lang/String;I)V \"") + GetAchievementId(6) + "\" 100";
    EXPECT_EQ(activity.calls, std::vector<std::string>{letterO});
    EXPECT_EQ(objects()->SpawnSnowBall(nullptr, SNOWBALL_LEVEL_FULL, false), nullptr);
}

}  // namespace
