// Snow gauge, snowball and defeat of the enemy base.
#include <cmath>
#include <cstdlib>

#include "core/GameHelper.h"
#include "data/DBManager.h"
#include "enemies/BasicEnemyObject.h"
#include "world/BasicBulletObject.h"
#include "world/BasicEffectObject.h"

namespace {

constexpr float kCeiling = 640.0f;  // a death flight above it is relaunched downward
constexpr float kFireMelt = 60.0f;  // what a fire shot takes off a full snowball

// Kill points by the ball's kill count 1-5; later kills and special balls give 8000.
constexpr enPointType kKillPoints[] = {POINT_KILL_1000, POINT_KILL_2000, POINT_KILL_3000, POINT_KILL_4000,
                                       POINT_KILL_6000};

// Item bands of a knocked-out enemy: the first band whose upper bound reaches the roll.
// ITEM_RANDOM stands for a potion (a second draw picks which).
struct sItemBand {
    int upper;
    enItemType item;
};
// Bounds are inclusive and a band starts just after the one before it, so here a roll of 20 to 35
// gives ITEM_P100.
constexpr sItemBand kNormalA[] = {{19, ITEM_SUPER}, {35, ITEM_P100}, {51, ITEM_P200},
                                  {67, ITEM_P300},  {83, ITEM_P400}, {99, ITEM_P600}};
constexpr sItemBand kNormalB[] = {
    {19, ITEM_SUPER}, {46, ITEM_P800}, {66, ITEM_P1000}, {89, ITEM_P1200}, {99, ITEM_P1500}};
constexpr sItemBand kNormalC[] = {{19, ITEM_SUPER}, {41, ITEM_P800},  {61, ITEM_P1000},
                                  {84, ITEM_P1200}, {94, ITEM_P1500}, {99, ITEM_P2000}};
constexpr sItemBand kBossA[] = {{17, ITEM_RANDOM}, {35, ITEM_P100}, {51, ITEM_P200},
                                {67, ITEM_P300},   {83, ITEM_P400}, {99, ITEM_P600}};
constexpr sItemBand kBossB[] = {
    {17, ITEM_RANDOM}, {46, ITEM_P800}, {66, ITEM_P1000}, {89, ITEM_P1200}, {99, ITEM_P1500}};
// Rolls 0, 1 and 2 each give one potion directly, so no second draw is needed. Rolls 25 to 99 give
// ITEM_P2000, which is 75 in 100.
constexpr sItemBand kBossC[] = {{0, ITEM_SPEED},  {1, ITEM_POWER},  {2, ITEM_RANGE},  {9, ITEM_P800},
                                {15, ITEM_P1000}, {20, ITEM_P1200}, {24, ITEM_P1500}, {99, ITEM_P2000}};
constexpr enItemType kPotions[] = {ITEM_SPEED, ITEM_POWER, ITEM_RANGE};

// The bands must be in rising order, since the first match wins. A roll above the last bound gets
// the last item.
template <std::size_t N>
enItemType ItemOfBand(const sItemBand (&bands)[N], int roll) {
    for (const sItemBand& band : bands) {
        if (roll <= band.upper) return band.item;
    }
    return bands[N - 1].item;
}

}  // namespace

// ---------------------------------------------------------------------------
// Snow hits and melting

enSnowBallLevel CBasicEnemyObject::SnowLevelOfGauge(float gauge) {
    // Upper bounds are inclusive: 34 is level 1, 34.5 is level 2, and a gauge of exactly kFullSnow
    // is still level 3. Only more than that makes a full ball.
    if (gauge < 4.0f) return SNOWBALL_LEVEL_NONE;
    if (gauge <= 34.0f) return SNOWBALL_LEVEL_1;
    if (gauge <= 51.0f) return SNOWBALL_LEVEL_2;
    if (gauge <= kFullSnow) return SNOWBALL_LEVEL_3;
    return SNOWBALL_LEVEL_FULL;
}

void CBasicEnemyObject::HitDamage(CBasicBulletObject* shot) {
    // A null shot adds no snow, but the resets below still take place.
    if (shot != nullptr) m_fSnowGauge += static_cast<float>(shot->GetDamage());
    const float max = static_cast<float>(m_nSnowGaugeMax);
    // A shot that lifts the gauge over 64 wraps the enemy fully at once.
    if (m_fSnowGauge > max || m_fSnowGauge > kFullSnow) m_fSnowGauge = max;
    // Snow breaks off whatever the enemy had planned, so no old wait, jump or patrol resumes after
    // it recovers. Marking the climb as measured and used up makes it count as finished.
    m_fWaitTime = 0.0f;
    m_bJump = false;
    m_nPatrolTurns = 0;
    m_bMeasured = true;
    m_bChase = true;
    m_nJumpCount = m_nJumpMax;
    m_eJumpDirection = JUMP_DIR_NONE;
    m_bTileCollision = true;
    // The first hit on a bare enemy gets a fresh hidden layer, which UpdateSnowLayer shows once a
    // level is reached.
    if (m_eSnowBallLevel == SNOWBALL_LEVEL_NONE) {
        RemoveHeldEffect(m_hSnowEffect);
        m_hSnowEffect = SpawnHiddenEffect(SPRITE_SNOW_LAYER_1);
    }
}

// Fire lowers only a full snowball. The level is not changed here; preSnowBall works it out from
// the lower gauge.
void CBasicEnemyObject::RcvDamage(CBasicBulletObject* /*shot*/) {
    if (m_eSnowBallLevel == SNOWBALL_LEVEL_FULL) m_fSnowGauge -= kFireMelt;
}

void CBasicEnemyObject::preSnowBall(float dt) {
    // A fire wall cuts the gauge to the top of level 3, so a full ball stops being full at once.
    if (m_bFireWall && m_fSnowGauge >= kFullSnow) m_fSnowGauge = kFullSnow;
    m_fFireWallTime += dt;
    const float melt = static_cast<float>(m_sCharacterData.nSwRcv) * dt;
    // Melting is doubled inside a fire wall and until m_fFireWallMax has passed. With a recovery
    // value of 5 and 0.1 seconds, the gauge loses 0.5 normally and 1.0 in the fire.
    if (m_fFireWallTime >= m_fFireWallMax && !m_bFireWall) {
        m_fFireWallTime = 0.0f;
        m_fFireWallMax = 0.0f;
        m_fSnowGauge -= melt;
    } else {
        m_fSnowGauge -= 2.0f * melt;
    }
    // Uses the same limit of 4 as SnowLevelOfGauge, so the recovery input and the level of none
    // begin together. A gauge above the maximum enters neither branch and leaves both values
    // unchanged.
    if (m_fSnowGauge < 4.0f) {
        m_fSnowGauge = 0.0f;
        m_nPendingSnowLevel = SNOWBALL_LEVEL_NONE;
        m_nStateInput = FSM_IN_RECOVER;
    } else if (m_fSnowGauge <= static_cast<float>(m_nSnowGaugeMax)) {
        m_nPendingSnowLevel = SnowLevelOfGauge(m_fSnowGauge);
        m_nStateInput = FSM_IN_SNOWED;
    }
    // Anything less than a full ball is subject to gravity again, including an enemy that was
    // snowed in while rising.
    if (m_nPendingSnowLevel <= SNOWBALL_LEVEL_3) m_nGravityType = GRAVITY_ON;
}

// Asks for recovery until its picture has looped once, then for walking.
void CBasicEnemyObject::preRecovery(float /*dt*/) { m_nStateInput = m_nLoopCount >= 1 ? FSM_IN_WALK : FSM_IN_RECOVER; }

// ---------------------------------------------------------------------------
// The snow layer

int CBasicEnemyObject::SnowLayerSpriteType(int level) const {
    if (level <= SNOWBALL_LEVEL_NONE) return SPRITE_SNOW_LAYER_1;
    // The partial layers are consecutive sprite types, so level 3 is two after
    // SPRITE_SNOW_LAYER_1. The letter sprites must likewise keep the order of MONSTER_SNOW_S to
    // MONSTER_SNOW_W.
    if (level < SNOWBALL_LEVEL_FULL) return SPRITE_SNOW_LAYER_1 + level - 1;
    if (m_eMonsterType >= MONSTER_SNOW_S && m_eMonsterType <= MONSTER_SNOW_W)
        return SPRITE_SNOW_LAYER_LETTER + (m_eMonsterType - MONSTER_SNOW_S);
    return SPRITE_SNOW_LAYER_FULL;
}

void CBasicEnemyObject::UpdateSnowLayer() {
    // The level is taken over even if the layer effect is gone. In that case the enemy's own
    // picture keeps its visibility, so it is not hidden with nothing drawn in its place.
    m_eSnowBallLevel = static_cast<enSnowBallLevel>(m_nPendingSnowLevel);
    CBasicEffectObject* layer = m_hSnowEffect.Get();
    if (layer == nullptr) return;
    engine::Sprite* picture = layer->GetDefaultSprite();
    if (m_eSnowBallLevel == SNOWBALL_LEVEL_NONE) {
        if (picture) picture->setVisible(false);
    } else {
        layer->SpriteChange(SnowLayerSpriteType(m_eSnowBallLevel));
        if (picture) picture->setVisible(true);
    }
    // A full snowball is drawn by the layer alone.
    if (m_pDefaultSprite) m_pDefaultSprite->setVisible(m_eSnowBallLevel != SNOWBALL_LEVEL_FULL);
}

void CBasicEnemyObject::UpdateRollingPicture() {
    CBasicEffectObject* layer = m_hSnowEffect.Get();
    if (layer == nullptr || m_eSnowBallLevel != SNOWBALL_LEVEL_FULL) return;
    // In the air the layer gets a loop maximum of -1; on the ground it gets 0 and its frames are
    // advanced by hand below.
    if (!OnGround()) {
        layer->SetLoopMax(-1);
        return;
    }
    // The ball turns one frame per 10 units pushed.
    layer->SetLoopMax(0);
    // Measures this frame's move as the gap between the two positions, so it must run while they
    // still differ. Moves of 4 units add up to 4, 8 and 12; the third turns the picture and the
    // surplus 2 is dropped.
    m_fRolledDistance += std::fabs(m_ptPosition.x - m_ptCurPosition.x);
    if (m_bMoveLeft && m_bMoveRight && m_fRolledDistance >= 10.0f) {
        m_fRolledDistance = 0.0f;
        layer->UpdateNextFrame();
    }
}

// ---------------------------------------------------------------------------
// Full snowball

void CBasicEnemyObject::afterSnowBall(float dt) {
    // A bounce belongs to a full ball, so melting below that level ends it.
    if (m_eSnowBallLevel != SNOWBALL_LEVEL_FULL) {
        m_bBounce = false;
        return;
    }
    // A body pressing against one side pushes the ball away.
    const float push = static_cast<float>(m_sCharacterData.nMvSpd) * dt;
    // The ball moves away from the contact, and only if that side is free. Contacts on both sides
    // with both ways free cancel out.
    if (m_bCollRight && m_bMoveLeft) m_ptCurPosition.x -= push;
    if (m_bCollLeft && m_bMoveRight) m_ptCurPosition.x += push;
    if (m_bBounce) {
        // A bouncing ball travels 150 units per second the way it faces. Gravity comes back when
        // the lower edge reaches the height set by JumpSnowBall, and ground contact ends the
        // bounce.
        m_ptCurPosition.x += (m_eDirectionState == DIRECTION_LEFT ? -150.0f : 150.0f) * dt;
        if (m_ptJumpEndPosition.y <= GetRect(false).origin.y) m_nGravityType = GRAVITY_ON;
        if (OnGround()) m_bBounce = false;
    }
}

void CBasicEnemyObject::JumpSnowBall(enDirectionState facing) {
    m_bBounce = true;
    m_ptJumpStartPosition = m_ptPosition;
    // The peak is one jump height above the feet. Only y is set because afterSnowBall does not
    // look at x.
    m_ptJumpEndPosition.y =
        m_ptJumpStartPosition.y + m_rtCollision.origin.y + static_cast<float>(m_sCharacterData.nJumpHeight);
    m_nGravityType = GRAVITY_RISE;
    SetDirectionState(facing);
    m_fFallDistance = 0.0f;
    // The old floor contact is dropped as the ball leaves the ground.
    m_bCollBottom = false;
}

// ---------------------------------------------------------------------------
// Rolling-snowball hits

void CBasicEnemyObject::KnockOutReset() {
    // The flight is computed from its start point and the time since then, so the times go back to
    // 0 together with the new start set in HitSnowBall.
    m_fDyingTimeX = 0.0f;
    m_fDyingTimeY = 0.0f;
    SetChangeDirection(false);
    m_nPatrolTurns = 0;
    m_bDropItem = true;
    // Clearing the level here also decides what follows: preHitSnowBall sends an enemy without a
    // full ball to its death flight.
    m_eSnowBallLevel = SNOWBALL_LEVEL_NONE;
    m_fSnowGauge = 0.0f;
    if (CBasicEffectObject* layer = m_hSnowEffect.Get()) {
        if (engine::Sprite* picture = layer->GetDefaultSprite()) picture->setVisible(false);
    }
}

enItemType CBasicEnemyObject::RollItem(int killCount, bool special, bool bossStage) {
    // Up to 3 kills use the first table, 4 and 5 the second, and more kills or a special ball the
    // third.
    const int group = (killCount <= 3 && !special) ? 0 : (killCount <= 5 && !special) ? 1 : 2;
    // Normal stages roll 18 to 99, so ITEM_SUPER, which ends at 19, comes up in 2 of 82 rolls.
    // Boss stages roll 0 to 99, so the first band of kBossA has 18 in 100.
    const int roll = bossStage ? std::rand() % 100 : 18 + std::rand() % 82;
    enItemType item;
    if (bossStage)
        item = group == 0 ? ItemOfBand(kBossA, roll) : group == 1 ? ItemOfBand(kBossB, roll) : ItemOfBand(kBossC, roll);
    else
        item = group == 0   ? ItemOfBand(kNormalA, roll)
               : group == 1 ? ItemOfBand(kNormalB, roll)
                            : ItemOfBand(kNormalC, roll);
    if (item == ITEM_RANDOM) item = kPotions[std::rand() % 3];
    return item;
}

// Records the hit; preHitSnowBall carries out the result. A null ball knocks the enemy out too,
// but gives no points and draws no item.
void CBasicEnemyObject::HitSnowBall(CSnowBallObject* ball) {
    CObjectManager* objects = CObjectManager::GetSingleton();
    const bool full = m_eSnowBallLevel == SNOWBALL_LEVEL_FULL;
    if (ball != nullptr && full) {
        // A full snowball takes the ball's way and leaves as a new ball next frame.
        objects->SpawnPoint(ball->GetRect(false).origin, POINT_KILL_1000);
        m_bHitSnowBall = true;
        // The ball's direction is copied before the ball itself turns, so the two part in opposite
        // directions.
        SetDirectionState(ball->GetDirectionState());
        ball->ChangeDirectionState();
    } else {
        m_ptKnockOut = m_ptPosition;
        m_ptFlightStart = m_ptPosition;
        KnockOutReset();
        if (ball != nullptr) {
            // This enemy counts as a kill before the points are chosen: the first gives 1000, the
            // fifth 6000 and the sixth 8000. The table is read only up to 5, and a count below 1
            // is raised to 1 to keep the index valid.
            const int kills = ball->GetKillCount() + 1;
            ball->SetKillCount(kills);
            const bool special = ball->GetSpriteType() == SPRITE_SPECIAL_BALL;
            const enPointType points =
                (kills > 5 || special) ? POINT_KILL_8000 : kKillPoints[(kills < 1 ? 1 : kills) - 1];
            objects->SpawnPoint(ball->GetRect(false).origin, points);
            // Only ITEM_RANDOM is drawn for; an item chosen beforehand is kept.
            if (m_eItemType == ITEM_RANDOM)
                m_eItemType = RollItem(kills, special, CGameManager::GetSingleton()->GetStageMode() == STAGE_MODE_BOSS);
        }
    }
    m_bJump = false;
    m_fWaitTime = 0.0f;
}

// True means the enemy has left as a new ball and the caller must not go on with it. Otherwise it
// starts dying with gravity and tile contact switched on.
bool CBasicEnemyObject::preHitSnowBall(float /*dt*/) {
    if (m_eSnowBallLevel == SNOWBALL_LEVEL_FULL) {
        CObjectManager::GetSingleton()->SpawnSnowBall(this, SNOWBALL_LEVEL_FULL, true);
        Leave();
        return true;
    }
    ForceState(CHAR_STATE_DYING, FSM_IN_DIE);
    m_nGravityType = GRAVITY_ON;
    m_bTileCollision = true;
    return false;
}

// ---------------------------------------------------------------------------
// Death flight

void CBasicEnemyObject::LoadDyingTrans(enTransType trans) {
    CDBManager::GetSingleton()->GetEtcDB(trans, m_sDyingTrans);
}

void CBasicEnemyObject::dyingStart(float /*dt*/) {
    // Draws one of three flights, which relies on the entries after TRANS_DYING01_01 being
    // consecutive.
    LoadDyingTrans(static_cast<enTransType>(TRANS_DYING01_01 + std::rand() % 3));
    // Enemies near a side of the screen mostly fly toward the middle.
    const float x = m_ptCurPosition.x;
    // The value is the percentage for flying left: at x = 50 it is 10, so 90 in 100 go right,
    // while at x = 600 it is 90.
    const int leftChance = x <= 100.0f ? 10 : x <= 336.0f ? 40 : x <= 572.0f ? 60 : 90;
    SetDirectionState(std::rand() % 100 < leftChance ? DIRECTION_LEFT : DIRECTION_RIGHT);
}

void CBasicEnemyObject::afterDying(float dt) {
    // The start is moved onto the ceiling, which still passes this test, so the flight loaded here
    // has to lead below it or it would be relaunched in the next frame.
    if (m_ptFlightStart.y <= kCeiling && m_ptCurPosition.y > kCeiling) {
        ++m_nBounceCount;
        m_bTilePass = false;
        LoadDyingTrans(TRANS_DYING03_01);
        m_ptFlightStart = engine::Vec2(m_ptPosition.x, kCeiling);
        m_fDyingTimeX = 0.0f;
        m_fDyingTimeY = 0.0f;
    }
    m_fFlightPower = m_sDyingTrans.fPower;
    if (m_eDirectionState == DIRECTION_RIGHT) {
        m_fFlightAngle = m_sDyingTrans.fAngle;
        m_fFlightGravity = m_sDyingTrans.fYResi1;
    } else if (m_eDirectionState == DIRECTION_LEFT) {
        // The mirror of the heading about the vertical.
        const int m = static_cast<int>(m_sDyingTrans.fAngle) % 90;
        // Mirrors by twice the remainder from 90: an angle of 60 gives 60 - 120 = -60 and then
        // 120, while 135 gives 135 - 90 = 45.
        m_fFlightAngle = m_sDyingTrans.fAngle - 2.0f * static_cast<float>(m);
        if (m_fFlightAngle < 0.0f) m_fFlightAngle += 180.0f;
        m_fFlightGravity = m_sDyingTrans.fYResi1;
    }
    m_fDyingTimeX += dt;
    m_fDyingTimeY += dt;
    const float a = m_fFlightAngle * (static_cast<float>(M_PI) / 180.0f);
    const float ty = m_fDyingTimeY, tx = m_fDyingTimeX;
    // The place is worked out anew from the start point each frame, so start and times must be
    // reset together. The bracket is subtracted: a positive sine and the gravity term both lower
    // y.
    m_ptCurPosition.y = m_ptFlightStart.y - (m_fFlightPower * std::sin(a) * ty + m_fFlightGravity * ty * ty / 2.0f);
    m_ptCurPosition.x = m_ptFlightStart.x + m_fFlightPower * std::cos(a) * tx;
}

void CBasicEnemyObject::dyingTrans(float /*dt*/) {
    m_bTilePass = false;
    // At a tile side the flight is relaunched only a few times; at a screen edge always.
    if (!m_bEdgeTurn && m_nBounceCount > 4) return;
    // The horizontal distance flown picks the next flight, so it is taken before the start point
    // is replaced. For example 100 units give TRANS_DYING02_02; more than 252, or a short first
    // flight, gives TRANS_DYING02_04.
    const float d = std::fabs(m_ptFlightStart.x - m_ptCurPosition.x);
    enTransType trans = TRANS_DYING02_04;
    if (d <= 84.0f) trans = m_nBounceCount == 0 ? TRANS_DYING02_04 : TRANS_DYING02_01;
    else if (d <= 168.0f) trans = TRANS_DYING02_02;
    else if (d <= 252.0f) trans = TRANS_DYING02_03;
    LoadDyingTrans(trans);
    ++m_nBounceCount;
    m_ptFlightStart = m_ptPosition;
    m_fDyingTimeX = 0.0f;
    m_fDyingTimeY = 0.0f;
    // The turn also mirrors the next flight, because afterDying chooses the angle by the facing.
    SetChangeDirection(false);
    ChangeDirectionState();
}

// Uses all three dying pictures.
void CBasicEnemyObject::preDying(float /*dt*/) { DyingStep(SPRITE_ENEMY_DYING_3); }

// Keeps asking for the dead state until the picture has looped once, and only then marks the
// object dead.
void CBasicEnemyObject::preDead(float /*dt*/) {
    m_nNextState = CHAR_STATE_DEAD;
    m_nStateInput = FSM_IN_DEAD;
    if (m_nLoopCount >= 1) m_bDead = true;
}
