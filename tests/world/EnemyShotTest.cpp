// The enemies' shots: fire breath forward and down, the fireball with its fire wall, the
// sumo's flames and the shuriken; their flights and what they hit.
#include <gtest/gtest.h>

#include <cmath>

#include "data/DBManager.h"
#include "data/SpritePListInfo.h"
#include "tests/world/CollisionDoubles.h"
#include "world/BasicCharObject.h"
#include "world/BasicEffectObject.h"
#include "world/FireBallBulletObject.h"
#include "world/FireBulletObject.h"
#include "world/SumoFireBulletObject.h"
#include "world/SurikenBulletObject.h"

using namespace collisiontest;

namespace {

// Helpers for firing a shot and following it until it leaves the enemy bullet list. A shot may be
// freed at that point, so the step conditions ask Gone before they read anything from it.
class EnemyShotTest : public CollisionTest {
protected:
    static sTransObjectInfo Record(enTransType type) {
        sTransObjectInfo info;
        CDBManager::GetSingleton()->GetEtcDB(type, info);
        return info;
    }
    // Looks the pointer up in the list without reading through it, so it can still be asked about
    // a shot that has already been removed.
    static bool Gone(CBasicBulletObject* shot) { return !objects()->GetEnemyBullet()->contains(shot); }
    // The player, able to be hurt at once.
    static CBasicCharObject* Player(const engine::Vec2& at) {
        // The spawn returns nothing here, so the player is fetched from the object list
        // afterwards. A missing player comes back as null for the test to assert on.
        objects()->SpawnPlayer(at, DIRECTION_LEFT);
        CBasicCharObject* player = objects()->GetPlayer();
        if (player != nullptr) player->SetZombieTime(0);
        return player;
    }
    // A snowballed enemy on the rectangle.
    TestEnemy* SnowBall(const engine::Rect& at) {
        // The state alone does not set how much snow covers the enemy, so the level is set as
        // well.
        auto* enemy = Add(objects()->GetEnemy(), new TestEnemy(at));
        enemy->SetState(CHAR_STATE_SNOWBALL);
        enemy->SetLevel(SNOWBALL_LEVEL_2);
        return enemy;
    }
};

TEST_F(EnemyShotTest, AForwardBreathStopsAtItsRangeFadesAndGoes) {
    const sTransObjectInfo record = Record(TRANS_FIREBULLETFRONT);
    auto* breath = Fire<CFireBulletObject>({400, 200}, BULLET_FIRE_FRONT, DIRECTION_LEFT, false);
    ASSERT_NE(breath, nullptr);
    EXPECT_EQ(breath->GetFireBulletType(), FIRE_BULLET_FRONT);
    EXPECT_EQ(breath->GetSpriteType(), 108);
    // A shot fired to the left at x 400 starts 17 units ahead, at 383. The range from the record
    // is subtracted because the flight runs towards smaller x.
    const float end = 383 - record.fXEnd;
    EXPECT_EQ(breath->GetPosition(), engine::Vec2(383, 200));

    // Picture 110 is the fade. It marks the end of the flight, so the position read right after it
    // is where the breath stopped.
    StepUntil([&] { return breath->GetSpriteType() == 110; });
    EXPECT_FLOAT_EQ(breath->GetPosition().x, end);
    EXPECT_FALSE(breath->GetExplosion());
    const int fade = StepUntil([&] { return Gone(breath); });
    EXPECT_GT(fade, 1);
    EXPECT_LT(fade, 1200);
}

TEST_F(EnemyShotTest, ADownwardBreathPassesThroughPlatformsToItsDepth) {
    StartLevel(0);
    // The highest platform top of the stage, and a breath from above it.
    const sTileObjectInfo* platform = nullptr;
    // Only plain tiles with a solid top qualify. y grows upwards, so the largest origin is the
    // highest platform.
    for (const sTileObjectInfo* tile : maps()->GetTileObjectInfo()) {
        if (tile->type == TILE_STATE_NONE && tile->top &&
            (platform == nullptr || tile->rect.origin.y > platform->rect.origin.y))
            platform = tile;
    }
    ASSERT_NE(platform, nullptr);
    const float top = platform->rect.origin.y + platform->rect.size.height;
    // The expected depth is measured from the mouth, 30 below the point of firing. With a top at
    // 200 the mouth is at 240 and the shot is fired at 270, which leaves 40 units of fall before
    // the platform.
    const float mouth = top + 40;
    const sTransObjectInfo record = Record(TRANS_FIREBULLETDOWN);
    auto* breath = Fire<CFireBulletObject>({platform->rect.origin.x + platform->rect.size.width / 2, mouth + 30},
                                           BULLET_FIRE_DOWN, DIRECTION_LEFT, false);
    ASSERT_NE(breath, nullptr);
    EXPECT_EQ(breath->GetFireBulletType(), FIRE_BULLET_DOWN);
    // The breath is fired with the left direction but reports right, so a downward breath does not
    // keep the direction it was given.
    EXPECT_EQ(breath->GetDirectionState(), DIRECTION_RIGHT);
    StepUntil([&] { return breath->GetSpriteType() == 110; });
    // Through the platform to its depth (or the lowest floor at 48), whichever is nearer.
    EXPECT_LE(breath->GetPosition().y, std::fmax(mouth - record.fYEnd, 48.0f));
    // The depth check alone could pass above the platform if the range were short; ending below
    // the top proves that the breath went through.
    EXPECT_LT(breath->GetPosition().y, top);
}

TEST_F(EnemyShotTest, EitherBreathFadesInPlaceForOneLoopOfItsFadeAndGoes) {
    for (const enBulletType kind : {BULLET_FIRE_FRONT, BULLET_FIRE_DOWN}) {
        SCOPED_TRACE(kind);
        auto* breath = Fire<CFireBulletObject>({400, 300}, kind, DIRECTION_LEFT, false);
        ASSERT_NE(breath, nullptr);
        ASSERT_GT(StepUntil([&] { return breath->GetSpriteType() == 110; }), 0);
        const SpritePListInfo* sheet = breath->GetPlistInfo();
        ASSERT_NE(sheet, nullptr);
        const float loop = sheet->GetSpriteFrameCount(110) * sheet->GetSpriteFrameDelay(110);
        // The lower bound further down is one frame less than the loop. A loop longer than four
        // frames keeps that bound above three, so a breath that vanishes at once cannot pass.
        ASSERT_GT(loop, 4 * kFrame);
        const engine::Vec2 at = breath->GetPosition();
        // The list is checked first because the breath may be gone after the step, and its
        // position must not be read then.
        const int fade = StepUntil([&] {
            if (Gone(breath)) return true;
            EXPECT_EQ(breath->GetPosition(), at);
            return false;
        });
        // A frame more for each picture at most, where its delay ends between two frames.
        EXPECT_GE(fade * kFrame, loop - kFrame);
        // The allowance grows with the picture count: five pictures may add up to six frames to
        // the loop.
        EXPECT_LE(fade * kFrame, loop + (sheet->GetSpriteFrameCount(110) + 1) * kFrame);
    }
}

TEST_F(EnemyShotTest, EitherBreathShowsItsStartPictureOnceThenItsFlame) {
    for (const enBulletType kind : {BULLET_FIRE_FRONT, BULLET_FIRE_DOWN}) {
        SCOPED_TRACE(kind);
        auto* breath = Fire<CFireBulletObject>({400, 500}, kind, DIRECTION_LEFT, false);
        ASSERT_NE(breath, nullptr);
        const SpritePListInfo* sheet = breath->GetPlistInfo();
        const int frames = sheet->GetSpriteFrameCount(108);
        // With a single picture, leaving on the first step would look the same as playing the
        // whole animation once.
        ASSERT_GT(frames, 1);
        const float delay = sheet->GetSpriteFrameDelay(108);
        int steps = 0;
        // Driving the breath directly with one picture's delay makes the step count equal the
        // picture count. The limit of ten rounds ends the loop if the start picture never gives
        // way.
        while (breath->GetSpriteType() == 108 && steps < 10 * frames) {
            breath->BulletProcess(delay);  // a frame of the picture a step
            ++steps;
        }
        EXPECT_EQ(steps, frames);
        EXPECT_EQ(breath->GetSpriteType(), 109);
    }
}

TEST_F(EnemyShotTest, ABreathMeltsASnowballEnemyOnceAndFadesButPassesOthers) {
    auto* breath = Fire<CFireBulletObject>({400, 200}, BULLET_FIRE_FRONT, DIRECTION_LEFT, false);
    // The rectangle covers the 20 units just ahead of the breath and the heights 180 to 210,
    // around its flight at 200. The walker and the snowball share it, so only their state can
    // explain the different outcome.
    const engine::Rect at(breath->GetPosition().x - 20, 180, 20, 30);
    auto* walker = Add(objects()->GetEnemy(), new TestEnemy(at));
    Step();
    EXPECT_EQ(walker->melts, 0);
    EXPECT_NE(breath->GetSpriteType(), 110);

    auto* ball = SnowBall(at);
    // Five steps rather than one, so that a second melt by the fading breath would show up in the
    // count.
    Step(5);
    EXPECT_EQ(ball->melts, 1);
    EXPECT_FLOAT_EQ(ball->FireWallMax(), 2.0f);
    EXPECT_EQ(breath->GetSpriteType(), 110);
    EXPECT_EQ(walker->melts, 0);
}

TEST_F(EnemyShotTest, AFireballKillsThePlayerAndFliesOn) {
    CBasicCharObject* player = Player({300, 48});
    ASSERT_NE(player, nullptr);
    const engine::Rect body = player->GetRect(false);
    // Fired 40 units to the right of the body's centre and 20 above its lower edge, so that flying
    // left takes it into the player within one step.
    auto* ball = Fire<CFireBallBulletObject>({body.origin.x + body.size.width / 2 + 40, body.origin.y + 20},
                                             BULLET_FIREBALL, DIRECTION_LEFT, false);
    ASSERT_NE(ball, nullptr);
    Step();
    EXPECT_EQ(player->GetLifePoint(), 0);
    EXPECT_FALSE(ball->GetExplosion());
}

TEST_F(EnemyShotTest, AFireballSparesACheatingInvulnerableOrSuperPlayer) {
    CBasicCharObject* player = Player({300, 48});
    ASSERT_NE(player, nullptr);
    const engine::Rect body = player->GetRect(false);
    auto* ball = Fire<CFireBallBulletObject>({body.origin.x + body.size.width / 2 + 40, body.origin.y + 20},
                                             BULLET_FIREBALL, DIRECTION_LEFT, false);
    // The collision is called directly, without a step, so each protection is tried on its own.
    // The cheat is switched off before the second call, leaving the zombie time alone to keep the
    // life at 1.
    game()->SetCheat(true);
    ball->CollisionObjectAndPlayer(player);
    game()->SetCheat(false);
    player->SetZombieTime(1);
    ball->CollisionObjectAndPlayer(player);
    EXPECT_EQ(player->GetLifePoint(), 1);
}

TEST_F(EnemyShotTest, AFireWallRisesBurnsForItsTimeDiesDownAndGoesWithItsFlames) {
    auto* ball = Fire<CFireBallBulletObject>({300, 300}, BULLET_FIREBALL, DIRECTION_LEFT, false);
    ASSERT_NE(ball, nullptr);
    // The flame effect exists from the moment the ball is fired but stays hidden until the
    // explosion.
    CBasicEffectObject* fire = ball->GetFireEffect();
    ASSERT_NE(fire, nullptr);
    EXPECT_FALSE(fire->GetDefaultSprite()->isVisible());
    ball->ExplosionBullet();
    Step();
    EXPECT_TRUE(ball->GetFireWall());
    EXPECT_EQ(ball->GetRect(true).size, engine::Size(50, 30));
    EXPECT_TRUE(fire->GetDefaultSprite()->isVisible());
    const float duration = ball->GetFireWallDuration();
    EXPECT_GE(duration, 1.0f);
    EXPECT_LE(duration, 2.9f);

    // The burning time is counted from the first frame of picture 125 to the frame where the
    // effect turns to reverse. Dying down is picture 124 played backwards.
    StepUntil([&] { return fire->GetSpriteType() == 125; });
    const int burn = StepUntil([&] { return fire->GetReverse(); });
    // Start and end are both noticed on whole frames, hence the tolerance of two.
    EXPECT_NEAR(burn * kFrame, duration, 2 * kFrame);
    EXPECT_EQ(fire->GetSpriteType(), 124);
    const int down = StepUntil([&] { return Gone(ball); });
    EXPECT_LT(down, 1200);
    EXPECT_FALSE(objects()->GetEffect()->contains(fire));
}

TEST_F(EnemyShotTest, AFireWallMeltsASnowballEnemyOnlyWhileItStandsInIt) {
    auto* ball = Fire<CFireBallBulletObject>({300, 300}, BULLET_FIREBALL, DIRECTION_LEFT, false);
    ball->ExplosionBullet();
    Step();
    const engine::Rect wall = ball->GetRect(false);
    // The wall is 50 by 30, so a 20 by 20 enemy set 5 units in lies wholly inside it. Moving it
    // 200 to the right clears the wall, and the flag must drop on the next step.
    auto* enemy = SnowBall({wall.origin.x + 5, wall.origin.y + 5, 20, 20});
    Step();
    EXPECT_TRUE(enemy->FireWall());
    enemy->PlaceAt({wall.origin.x + 200, wall.origin.y, 20, 20});
    Step();
    EXPECT_FALSE(enemy->FireWall());
}

TEST_F(EnemyShotTest, OnTheLastLevelAFireballFallsStraightAndBurnsAtTheBottom) {
    game()->SetCurrentLevel(49);
    auto* ball = Fire<CFireBallBulletObject>({300, 500}, BULLET_FIREBALL, DIRECTION_LEFT, false);
    ASSERT_NE(ball, nullptr);
    // No offset is applied at the start here, unlike the breaths and the shuriken, which begin 17
    // units ahead.
    EXPECT_EQ(ball->GetPosition(), engine::Vec2(300, 500));
    float y = ball->GetPosition().y;
    while (!ball->GetExplosion()) {
        Step();
        EXPECT_FLOAT_EQ(ball->GetPosition().x, 300.0f);
        // The drop in one frame divided by the frame time is the falling speed, which may not
        // exceed 550 units a second; the small extra absorbs rounding.
        EXPECT_LE((y - ball->GetPosition().y) / kFrame, 550.0f + 0.01f);
        y = ball->GetPosition().y;
        // Ends the loop with a failure if the ball falls past the bottom without catching fire.
        ASSERT_GT(y, -100.0f);
    }
    EXPECT_LE(y, 48.0f);
}

// A fireball catches fire on a top or a ramp it falls onto, but flies through block sides.
TEST_F(EnemyShotTest, AFireballBurnsOnATopOrARampItCrossesButNotAtASide) {
    sTileObjectInfo floor;  // x 100 to 300, top at y 150, blocking both ways
    floor.rect = engine::Rect(100, 100, 200, 50);
    floor.top = floor.left = floor.right = true;
    // High at the left: y 200 at x 100 down to 100 at x 300.
    const sSlopeTileObjectInfo ramp = Ramp(TILE_STATE_SLOPE_1, engine::Rect(100, 100, 200, 100));
    struct Case {
        const char* name;
        const sTileObjectInfo* tile;
        engine::Vec2 from, to;
        bool burns;
    };
    // The floor's top is at 150, so falling from 180 to 140 crosses it and stopping at 170 does
    // not. The ramp is also 150 high at x 200, halfway along its drop from 200 to 100. The
    // sideways path enters at y 120, below the top, and must not burn.
    const Case cases[] = {
        {"falls onto the top", &floor, {200, 180}, {200, 140}, true},
        {"above the top", &floor, {200, 200}, {200, 170}, false},
        {"through a side", &floor, {70, 120}, {110, 120}, false},
        {"onto the ramp", &ramp, {200, 180}, {200, 140}, true},
        {"above the ramp", &ramp, {200, 200}, {200, 175}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new ball for each case, since one that has burst would carry its explosion into the
        // next.
        auto* ball = Fire<CFireBallBulletObject>({300, 500}, BULLET_FIREBALL, DIRECTION_LEFT, false);
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(BurstsOnTheWay(ball, c.tile, c.from, c.to), c.burns);
    }
}

TEST_F(EnemyShotTest, ASumoFlameIgnoresWallsAndGoesBelowTheScreen) {
    StartLevel(0);
    auto* flame = Fire<CSumoFireBulletObject>({40, 300}, BULLET_SUMO_FIRE_1, DIRECTION_RIGHT, false);
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(flame->GetObjectTag(), OBJECT_TAG_FX_01);
    EXPECT_EQ(flame->GetPosition(), engine::Vec2(40, 280));
    // Starts far above the flight so that the first position read replaces it.
    float lowest = 1000;
    const int frames = StepUntil([&] {
        if (Gone(flame)) return true;
        lowest = std::fmin(lowest, flame->GetPosition().y);
        // An explosion is accepted only once the flame is below y 0; one at a visible height would
        // mean that a wall or floor had stopped it.
        EXPECT_FALSE(flame->GetExplosion() && flame->GetPosition().y >= 0);
        return false;
    });
    EXPECT_LT(frames, 1200);
    EXPECT_LT(lowest, 48.0f);
}

TEST_F(EnemyShotTest, AShurikenIsSpentAtItsRangeAndNeverHurtsEnemies) {
    const sTransObjectInfo record = Record(TRANS_SURIKENBULLET);
    auto* star = Fire<CSurikenBulletObject>({400, 300}, BULLET_SURIKEN, DIRECTION_LEFT, false);
    ASSERT_NE(star, nullptr);
    // The star starts at x 383 and y 300, inside this enemy's 360 to 390 by 290 to 320, so a shot
    // able to hurt enemies would register a hit.
    auto* enemy = Add(objects()->GetEnemy(), new TestEnemy({360, 290, 30, 30}));
    // The extra reference keeps the star alive after it leaves the list. It must be released after
    // the last read, or the star would leak.
    star->retain();  // to read where it was spent
    StepUntil([&] { return Gone(star); });
    EXPECT_FLOAT_EQ(star->GetPosition().x, 383 - record.fXEnd);
    EXPECT_TRUE(star->GetExplosion());
    star->release();
    EXPECT_EQ(enemy->hits, 0);
}

}  // namespace
