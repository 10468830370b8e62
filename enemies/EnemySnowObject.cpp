/*
 * Drives an enemy that drops in, pauses on landing, walks, and finally rises off the top. The
 * pre-steps choose the input that the state table turns into the next state, while the after-steps
 * move the position during arrival and departure. Departure is requested by GiveUp, which only
 * sets the struck flag and clears the snow; preHitSnowBall then acts on that flag and forces the
 * leaving state.
 */
#include "enemies/EnemySnowObject.h"

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "map/MapManager.h"
#include "world/BasicEffectObject.h"
#include "world/ObjectManager.h"
#include "world/SnowBallObject.h"

namespace {

// No row leads from another state into SNOWBALL, SHOW, TURN, DEAD or LEAVE, so these must be set
// directly, as Init does for SHOW and preHitSnowBall for LEAVE.
constexpr sFSMRow kSnowRows[] = {
    {CHAR_STATE_NONE, FSM_IN_APPEAR, CHAR_STATE_IDLE},
    {CHAR_STATE_IDLE, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_MOVE, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_MOVE, FSM_IN_JUMP, CHAR_STATE_JUMP_UP},
    {CHAR_STATE_MOVE, FSM_IN_FALL, CHAR_STATE_FALL},
    {CHAR_STATE_JUMP_UP, FSM_IN_JUMP, CHAR_STATE_JUMP_UP},
    {CHAR_STATE_JUMP_UP, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_FALL, FSM_IN_FALL, CHAR_STATE_FALL},
    {CHAR_STATE_FALL, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_SNOWBALL, FSM_IN_SNOWED, CHAR_STATE_SNOWBALL},
    {CHAR_STATE_SNOWBALL, FSM_IN_RECOVER, CHAR_STATE_RECOVERY},
    {CHAR_STATE_RECOVERY, FSM_IN_RECOVER, CHAR_STATE_RECOVERY},
    {CHAR_STATE_RECOVERY, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_SHOW, FSM_IN_SHOW, CHAR_STATE_SHOW},
    {CHAR_STATE_SHOW, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_TURN, FSM_IN_TURN, CHAR_STATE_TURN},
    {CHAR_STATE_TURN, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_DEAD, FSM_IN_DEAD, CHAR_STATE_DEAD},
    {CHAR_STATE_LEAVE, FSM_IN_LEAVE, CHAR_STATE_LEAVE},
};

constexpr sStateSprite kSnowPictures[] = {
    {CHAR_STATE_CREATE, 3}, {CHAR_STATE_SHOW, 17},   {CHAR_STATE_FALL, 17},  {CHAR_STATE_MOVE, 4},
    {CHAR_STATE_TURN, 22},  {CHAR_STATE_JUMP_UP, 8}, {CHAR_STATE_LEAVE, 42},
};

// The snowball picture of each letter S, N, O, W.
constexpr int kLetterBall[] = {44, 46, 48, 50};

constexpr sLoopMax kSnowLoops[] = {{3, 1}, {22, 1}, {23, 4}};

// Snow level by gauge, and the frame of the letter's snowball picture it shows.
struct sLetterSnow {
    // Inclusive upper bound: a gauge of exactly 34 still belongs to the first row.
    float upTo;
    int level;
    int frame;
};
// Must stay in ascending order, because preSnowBall takes the first row that fits. A gauge of 40
// passes over 34 and stops at 51, giving level 2 and frame 1.
constexpr sLetterSnow kLetterSnow[] = {{34.0f, 1, 0}, {51.0f, 2, 1}, {64.0f, 3, 1}, {130.0f, 4, 1}};

constexpr float kDropSpeed = 500.0f;
constexpr float kLeaveSpeed = 500.0f;
constexpr float kLeaveTopY = 720.0f;
constexpr float kLandWait = 0.5f;

constexpr int kLastLevel = 49;

// Decides two things: whether Init skips the raised start, and whether preShow ends in departure
// instead of walking.
bool OnLastLevel() { return CGameManager::GetSingleton()->GetCurrentLevel() == kLastLevel; }

}  // namespace

CEnemySnowObject::CEnemySnowObject() : CBasicEnemyObject("mob_snow", "zwoptex/mob_snow.plist", OBJECT_TAG_SNOW) {}

void CEnemySnowObject::Init(const engine::Vec2& point, enPatternType pattern, enDirectionState facing,
                            enCharacterState /*state*/, bool /*exact*/) {
    InitKind(OnLastLevel() ? point : engine::Vec2(point.x, point.y + 672.0f), facing, 1, kSnowRows, CHAR_STATE_SHOW);
    m_eCharacterState = CHAR_STATE_SHOW;
    SpriteChange(17);
    m_nGravityType = GRAVITY_ON;
    // Cleared so that preShow does not start the landing wait before ground contact is reported.
    m_bCollBottom = false;
    // Based on the given point, not on the raised start, so the patrol area does not depend on the
    // drop height.
    m_ptHome = engine::Vec2(point.x, point.y + 100.0f);
    m_fPatrolHalfWidth = 48.0f;
    m_bFindTarget = false;
    m_bTileCollision = false;
    // This value is what makes afterShow move the enemy down; preShow resets it once the landing
    // wait is over.
    m_eJumpDirection = JUMP_DIR_SPAWN_DROP;
    m_nPatrolTurns = 1;
    m_ePatternType = pattern;
    m_fStayTime = 6.0f;
}

void CEnemySnowObject::UpdateLoopMax() { SetLoopMaxFrom(kSnowLoops); }

void CEnemySnowObject::SpriteChangeOfType(int state) {
    if (state != CHAR_STATE_SNOWBALL) {
        ChangeSpriteOfState(kSnowPictures, state);
        return;
    }
    ClearFireWall();
    // Maps the four letter types to 0-3: the O type gives 2 and so picture 48. A type outside that
    // range falls back to picture 1.
    const int letter = static_cast<int>(m_eMonsterType) - MONSTER_SNOW_S;
    SpriteChange(letter >= 0 && letter < 4 ? kLetterBall[letter] : 1);
}

// Arrival counts here as well as departure, so a true result does not mean that the enemy is about
// to be removed.
bool CEnemySnowObject::IsDying() const {
    return CurrentState() == CHAR_STATE_SHOW || CurrentState() == CHAR_STATE_LEAVE;
}

bool CEnemySnowObject::IsBulletCollstion() const { return IsDying(); }

void CEnemySnowObject::preSpecialProcess(float /*dt*/) {
    // The struck flag also stops a repeat: once GiveUp has set it, the colour map and music calls
    // below are not made again while it stays set.
    if (m_fLifeTime < m_fStayTime || m_bHitSnowBall) return;
    GiveUp();
    CMapManager::GetSingleton()->SetVisibleColorMap(false);
    CSoundManager::GetSingleton()->playStageBGM(true, true);
}

void CEnemySnowObject::GiveUp() {
    // Marked as struck, so this pre-step leaves through preHitSnowBall.
    m_bHitSnowBall = true;
    // Cleared before preHitSnowBall calls RelaunchFullSnowBall, since a true answer there would
    // return before the leaving state is forced.
    m_eSnowBallLevel = SNOWBALL_LEVEL_NONE;
    m_fSnowGauge = 0.0f;
    SetSpriteVisible(m_hSnowEffect.Get(), false);
    SetSpriteVisible(this, true);
}

void CEnemySnowObject::preShow(float dt) {
    m_nStateInput = FSM_IN_SHOW;
    if (!m_bCollBottom) return;
    m_fWaitTime += dt;
    // The wait counts only frames with ground contact, and the landing picture is set again on
    // each of them.
    if (m_fWaitTime <= kLandWait) {
        SpriteChange(22);
        SetDisplayFrame(1);
        return;
    }
    if (OnLastLevel()) {
        GiveUp();
        return;
    }
    m_fWaitTime = 0.0f;
    m_eJumpDirection = JUMP_DIR_NONE;
    m_bJump = false;
    m_nStateInput = FSM_IN_WALK;
}

void CEnemySnowObject::afterShow(float dt) {
    if (m_eJumpDirection == JUMP_DIR_SPAWN_DROP) m_ptCurPosition.y -= kDropSpeed * dt;
}

void CEnemySnowObject::preSnowBall(float dt) {
    // Melts by nSwRcv per second: at a rate of 10, a gauge of 60 reaches 51 after 0.9 seconds and
    // drops from level 3 to 2.
    m_fSnowGauge -= static_cast<float>(m_sCharacterData.nSwRcv) * dt;
    // Anything under 4 counts as empty, so recovery starts before the gauge reaches zero.
    if (m_fSnowGauge < 4.0f) {
        m_nStateInput = FSM_IN_RECOVER;
        m_fSnowGauge = 0.0f;
        m_nPendingSnowLevel = SNOWBALL_LEVEL_NONE;
        m_nGravityType = GRAVITY_ON;
        SetDisplayFrame(0);
        return;
    }
    for (const sLetterSnow& row : kLetterSnow) {
        if (m_fSnowGauge > row.upTo) continue;
        m_nStateInput = FSM_IN_SNOWED;
        m_nPendingSnowLevel = row.level;
        if (row.level < SNOWBALL_LEVEL_FULL) m_nGravityType = GRAVITY_ON;
        SetDisplayFrame(row.frame);
        break;
    }
}

bool CEnemySnowObject::preHitSnowBall(float /*dt*/) {
    if (RelaunchFullSnowBall()) return true;
    // Forced because the table has no row into LEAVE.
    ForceState(CHAR_STATE_LEAVE, FSM_IN_LEAVE);
    // Gravity would work against the upward movement in afterLeave.
    m_nGravityType = GRAVITY_NONE;
    m_bTileCollision = false;
    return false;
}

void CEnemySnowObject::afterLeave(float dt) {
    m_ptCurPosition.y += kLeaveSpeed * dt;
    // From a height of 100 the climb takes 620 / 500 = 1.24 seconds.
    if (m_ptCurPosition.y >= kLeaveTopY) m_bDead = true;
}
