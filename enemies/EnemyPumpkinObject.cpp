/*
 * Runs an enemy that drops in, blinks into being, walks and jumps after the player, and makes
 * timed calls up to a limit set by its pattern. Control passes from preShow through preCreate to
 * preMove, which chooses between falling, rising, calling and walking. A shot does not kill it:
 * HitDamage forces the hit state, and preHit blinks it, moves it to another spawn position and
 * lets it walk again. The call timer runs on life time, so it goes on through falls, jumps and
 * hits.
 */
#include "enemies/EnemyPumpkinObject.h"

#include <cstdlib>

#include "data/DBManager.h"

namespace {

// No row leads into SHOW, HIT or TURN from another state, so Init and HitDamage set the first two
// directly. There are no snowball or dying rows either.
constexpr sFSMRow kStates[] = {
    {CHAR_STATE_NONE, FSM_IN_APPEAR, CHAR_STATE_IDLE},     {CHAR_STATE_IDLE, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_MOVE, FSM_IN_WALK, CHAR_STATE_MOVE},       {CHAR_STATE_MOVE, FSM_IN_JUMP, CHAR_STATE_JUMP_UP},
    {CHAR_STATE_MOVE, FSM_IN_FALL, CHAR_STATE_FALL},       {CHAR_STATE_MOVE, FSM_IN_ATTACK, CHAR_STATE_ATTACK},
    {CHAR_STATE_FALL, FSM_IN_FALL, CHAR_STATE_FALL},       {CHAR_STATE_FALL, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_JUMP_UP, FSM_IN_JUMP, CHAR_STATE_JUMP_UP}, {CHAR_STATE_JUMP_UP, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_SHOW, FSM_IN_SHOW, CHAR_STATE_SHOW},       {CHAR_STATE_SHOW, FSM_IN_SHOWN, CHAR_STATE_CREATE},
    {CHAR_STATE_CREATE, FSM_IN_SHOWN, CHAR_STATE_CREATE},  {CHAR_STATE_CREATE, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_TURN, FSM_IN_TURN, CHAR_STATE_TURN},       {CHAR_STATE_TURN, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_HIT, FSM_IN_HIT, CHAR_STATE_HIT},          {CHAR_STATE_HIT, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_ATTACK, FSM_IN_ATTACK, CHAR_STATE_ATTACK}, {CHAR_STATE_ATTACK, FSM_IN_WALK, CHAR_STATE_MOVE},
};

// The calling animation is 23; a hit freezes on 8.
constexpr sStateSprite kSprites[] = {{1, 3}, {2, 2}, {6, 23}, {8, 22}, {11, 8}, {13, 8}, {21, 8}};

constexpr sLoopMax kLoops[] = {{3, 1}, {22, 1}, {23, 4}};

// Ghost limit and the wait after each call by pattern; a pattern off the table acts as 1.
struct sCallPlan {
    int nGhostMax;
    // Wait after call n (1-6): seconds, or kR70 / kR170 for a random wait, or kKeep.
    float aAfterCall[6];
};
constexpr float kR70 = -70.0f;    // 3.0 to 9.9 s
constexpr float kR170 = -170.0f;  // 3.0 to 19.9 s
constexpr float kKeep = 0.0f;
// Pattern 2 makes its first call after 10 s, the next after 3 s, two more after 3.0 to 9.9 s each
// and the last two after 3.0 to 19.9 s. Pattern 1 stops at four calls, so its last two waits are
// not reached.
constexpr sCallPlan kCallPlans[] = {
    {4, {3, 3, 3, 3, 3, 3}},
    {6, {3, kR70, kR70, kR170, kR170, kKeep}},
    {6, {kR70, kR70, kR70, kR170, kR170, kKeep}},
    {6, {3, 3, 10, 3, 3, kKeep}},
};
constexpr float kFirstCall = 10.0f;

const sCallPlan& CallPlanOf(int pattern) {
    return (pattern >= 1 && pattern <= 4) ? kCallPlans[pattern - 1] : kCallPlans[0];
}

}  // namespace

CEnemyPumpkinObject::CEnemyPumpkinObject()
    : CBasicEnemyObject("mob_jack", "zwoptex/mob_jack.plist", OBJECT_TAG_PUMPKIN) {}

void CEnemyPumpkinObject::Init(const engine::Vec2& point, enPatternType pattern, enDirectionState facing,
                               enCharacterState /*state*/, bool exact) {
    InitEnemy(point, pattern, facing, exact, kStates);
    RemoveHeldEffect(m_hSnowEffect);  // it never takes snow
    // The state machine and m_eCharacterState each hold the state and must agree, so both are set
    // here.
    m_pFSM->SetCurrentState(CHAR_STATE_SHOW);
    m_eCharacterState = CHAR_STATE_SHOW;
    SpriteChange(2);
    m_nGravityType = GRAVITY_ON;
    SetCollBottom(false);
    m_ptHome = engine::Vec2(point.x, point.y + 100.0f);
    m_bFindTarget = true;
    m_nPatrolTurns = 0;
    // A jump up reaches any platform above.
    m_sCharacterData.nJumpHeight = 1000;
    // Length of each half of a hit: 0.75 s of blinking at the old place and 0.75 s at the new one.
    m_fHitPhase = 0.75f;
    m_fHitTime = 0.0f;
    m_bTeleported = false;
    m_nGhostCnt = 0;
    // The first wait counts from here, so the time spent dropping in and blinking is part of the
    // 10 s.
    m_fLastCallTime = GetLifeTime();
    m_nGhostMax = CallPlanOf(pattern).nGhostMax;
    m_fCallInterval = kFirstCall;
}

void CEnemyPumpkinObject::UpdateLoopMax() { SetLoopMaxFrom(kLoops); }

void CEnemyPumpkinObject::SpriteChangeOfType(int state) {
    if (!ChangeSpriteOfState(kSprites, state)) return;
    // Entering the walk at a tile end then counts as reaching a new edge, so preMove makes its
    // turn decision there.
    if (state == CHAR_STATE_MOVE) m_bPrevTileEnd = false;
    else if (state == CHAR_STATE_ATTACK) m_bCalled = false;
    else if (state == CHAR_STATE_HIT) StopAnimation();  // the picture freezes during the hit
}

// Covers appearing, blinking in and being hit, so code that asks whether it is dying leaves those
// states out as well.
bool CEnemyPumpkinObject::IsDying() const {
    return m_eCharacterState == CHAR_STATE_SHOW || m_eCharacterState == CHAR_STATE_CREATE ||
           m_eCharacterState == CHAR_STATE_HIT;
}

bool CEnemyPumpkinObject::IsBulletCollstion() const { return IsDying(); }

void CEnemyPumpkinObject::HitDamage(CBasicBulletObject* /*shot*/) {
    // Further shots during a hit are ignored; otherwise each one would restart the blinking and
    // put off the move.
    if (CGameManager::GetSingleton()->GetSnowEvent() || m_eCharacterState == CHAR_STATE_HIT) return;
    m_eCharacterState = CHAR_STATE_HIT;
    SpriteChangeOfType(CHAR_STATE_HIT);
    if (m_pFSM) m_pFSM->SetCurrentState(CHAR_STATE_HIT);
    m_fWaitTime = 0.0f;
    m_bJump = false;
    m_bTeleported = false;
    m_fHitTime = 0.0f;
    // Holds it in the air where it was struck; preHit turns gravity on again at the end.
    m_nGravityType = GRAVITY_NONE;
}

// Visibility flips on each call, which gives the blinking. The timer restarts at the move, so the
// second branch needs another full phase and the whole hit takes about 1.5 s.
void CEnemyPumpkinObject::preHit(float dt) {
    m_nStateInput = FSM_IN_HIT;
    if (engine::Sprite* sprite = GetDefaultSprite()) sprite->setVisible(!sprite->isVisible());
    m_fHitTime += dt;
    if (!m_bTeleported && m_fHitTime >= m_fHitPhase) {
        m_bTeleported = true;
        m_fHitTime = 0.0f;
        SetPosition(CDBManager::GetSingleton()->GetPumpkinSpawnPostionRand(), true);
        m_ptCurPosition = GetPosition();
        // The tile test sees no movement across the jump.
        SetPrevRect(GetRect(false));
    } else if (m_bTeleported && m_fHitTime >= m_fHitPhase) {
        m_nStateInput = FSM_IN_WALK;
        // The blinking may have stopped on a hidden frame. The animation frozen on entering the
        // hit is restarted below for the same reason.
        if (GetDefaultSprite()) GetDefaultSprite()->setVisible(true);
        m_nGravityType = GRAVITY_ON;
        PlayAnimation();
    }
}

void CEnemyPumpkinObject::preFindTarget(float /*dt*/) {}

void CEnemyPumpkinObject::afterShow(float dt) {
    if (m_eJumpDirection == JUMP_DIR_SPAWN_DROP) m_ptCurPosition.y -= 500.0f * dt;
}

// Ends the drop only with ground contact and frame 1 together. Clearing the jump direction stops
// the descent in afterShow.
void CEnemyPumpkinObject::preShow(float /*dt*/) {
    m_nStateInput = FSM_IN_SHOW;
    if (OnGround() && m_nFrameIndex == 1) {
        m_eJumpDirection = JUMP_DIR_NONE;
        m_bJump = false;
        m_nStateInput = FSM_IN_SHOWN;
    }
}

void CEnemyPumpkinObject::preCreate(float dt) {
    m_nStateInput = FSM_IN_SHOWN;
    if (!GetAnmationEvent()) return;
    engine::Sprite* sprite = GetDefaultSprite();
    if (sprite) sprite->setVisible(!sprite->isVisible());
    // Time counts only in calls where the animation event is set, so the second of blinking
    // follows the animation.
    m_fWaitTime += dt;
    if (m_fWaitTime > 1.0f) {
        if (sprite) sprite->setVisible(true);
        m_fWaitTime = 0.0f;
        m_nStateInput = FSM_IN_WALK;
    }
}

// Rising and falling come before a due call, so a call starts only on the ground. Anything but a
// walk input skips the edge and jump decisions below.
void CEnemyPumpkinObject::preMove(float dt) {
    m_nStateInput = FSM_IN_WALK;
    if (m_nGravityType == GRAVITY_RISE) {
        m_nStateInput = FSM_IN_JUMP;
    } else if (m_nGravityType == GRAVITY_ON) {
        if (!OnGround()) m_nStateInput = FSM_IN_FALL;
        else if (m_nGhostCnt < m_nGhostMax && GetLifeTime() >= m_fLastCallTime + m_fCallInterval)
            m_nStateInput = FSM_IN_ATTACK;
    }
    if (m_nStateInput != FSM_IN_WALK) return;
    if (TakeOffStep(dt, SPRITE_ENEMY_IDLE)) return;
    // Acts on the change and not on the edge itself. A roll in every frame spent at the edge would
    // make a turn almost certain.
    if (m_bTileEnd != m_bPrevTileEnd) {
        m_bPrevTileEnd = m_bTileEnd;
        if (m_bTileEnd) {
            ++m_nEdgeCount;
            // With the way free it turns on 30 rolls of 100 and otherwise walks on over the edge.
            if (!WayAheadFree() || rand() % 100 <= 29) SetChangeDirection(true);
        }
    }
    CBasicCharObject* player = CObjectManager::GetSingleton()->GetPlayer();
    if (player && FindTargetY(player, 0.0f) == 1) {
        // The lowest platform above.
        engine::Vec2 landing(0.0f, 0.0f);
        if (CMapManager::GetSingleton()->GetJumpDirection(this, JUMP_DIR_UP, landing, true))
            SetJumpDirection(JUMP_DIR_UP, landing);
    }
}

void CEnemyPumpkinObject::preAtk(float /*dt*/) {
    m_nStateInput = FSM_IN_ATTACK;
    // The loop count stays at 3 for many frames, so m_bCalled limits each attack to one call.
    if (m_nLoopCount == 3 && !m_bCalled) SpawnGhost();
    if (GetAnmationEvent()) m_nStateInput = FSM_IN_WALK;
}

void CEnemyPumpkinObject::afterAtk(float /*dt*/) {}

void CEnemyPumpkinObject::SpawnGhost() {
    m_fLastCallTime = GetLifeTime();
    m_bCalled = true;
    ++m_nGhostCnt;
    const sCallPlan& plan = CallPlanOf(m_ePatternType);
    // Keeps the index below within the six waits. The count is already raised, so the third call
    // reads entry 2, which is 10 s for pattern 4.
    if (m_nGhostCnt < 1 || m_nGhostCnt > 6) return;
    const float wait = plan.aAfterCall[m_nGhostCnt - 1];
    // The exact comparison works because the table holds these same constants. A remainder of 45
    // gives (45 + 30) / 10 = 7.5 s.
    if (wait == kR70) m_fCallInterval = static_cast<float>(rand() % 70 + 30) / 10.0f;
    else if (wait == kR170) m_fCallInterval = static_cast<float>(rand() % 170 + 30) / 10.0f;
    else if (wait != kKeep) m_fCallInterval = wait;
}
