/*
 * Runs a guard that walks at once and has a small stock of jumps to spend. Init fills m_nJumpLeft,
 * PlanJumpUp takes from it and preMove empties it low in the arena. While jumps are left, preMove
 * jumps for a higher player or at a wall, and turns at the wall only if no jump can be planned.
 * preFall reads the stock on landing to choose between walking on and turning round.
 */
#include "enemies/EnemyGud40Object.h"

#include <cstdlib>

#include "world/ObjectManager.h"

namespace {

// There are no SHOW rows, since this guard has no flight and begins in IDLE. From there the walk
// input takes it to MOVE.
constexpr sFSMRow kGud40Rows[] = {
    {CHAR_STATE_NONE, FSM_IN_APPEAR, CHAR_STATE_IDLE},
    {CHAR_STATE_IDLE, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_MOVE, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_MOVE, FSM_IN_JUMP, CHAR_STATE_JUMP_UP},
    {CHAR_STATE_MOVE, FSM_IN_FALL, CHAR_STATE_FALL},
    {CHAR_STATE_FALL, FSM_IN_FALL, CHAR_STATE_FALL},
    {CHAR_STATE_FALL, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_JUMP_UP, FSM_IN_JUMP, CHAR_STATE_JUMP_UP},
    {CHAR_STATE_JUMP_UP, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_SNOWBALL, FSM_IN_SNOWED, CHAR_STATE_SNOWBALL},
    {CHAR_STATE_SNOWBALL, FSM_IN_RECOVER, CHAR_STATE_RECOVERY},
    {CHAR_STATE_RECOVERY, FSM_IN_RECOVER, CHAR_STATE_RECOVERY},
    {CHAR_STATE_RECOVERY, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_TURN, FSM_IN_TURN, CHAR_STATE_TURN},
    {CHAR_STATE_TURN, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_DYING, FSM_IN_DIE, CHAR_STATE_DYING},
    {CHAR_STATE_DYING, FSM_IN_DEAD, CHAR_STATE_DEAD},
    {CHAR_STATE_DEAD, FSM_IN_DEAD, CHAR_STATE_DEAD},
};

constexpr sStateSprite kGud40Pictures[] = {
    {CHAR_STATE_SHOW, 1},        {CHAR_STATE_IDLE, 1},       {CHAR_STATE_MOVE, 4},   {CHAR_STATE_ATTACK, 29},
    {CHAR_STATE_KICK, 28},       {CHAR_STATE_TURN, 22},      {CHAR_STATE_PUSH, 6},   {CHAR_STATE_CLIMB, 20},
    {CHAR_STATE_JUMP_UP, 8},     {CHAR_STATE_JUMP_DOWN, 14}, {CHAR_STATE_FALL, 17},  {CHAR_STATE_SNOW_RIDE, 38},
    {CHAR_STATE_SNOWBALL, 43},   {CHAR_STATE_RECOVERY, 52},  {CHAR_STATE_DYING, 32}, {CHAR_STATE_DEAD, 35},
    {CHAR_STATE_STAGE_MOVE, 42},
};

constexpr sLoopMax kGud40Loops[] = {
    {8, 1},  {9, 1},  {11, 1},  {12, 1},  {15, 1},  {17, 1}, {22, 1}, {28, 1}, {29, 1}, {33, 1},
    {35, 1}, {95, 1}, {105, 1}, {106, 1}, {107, 1}, {10, 2}, {14, 2}, {13, 3}, {32, 3}, {99, 0},
};

// Below this height in the arena it no longer jumps.
constexpr float kNoJumpBelowY = 240.0f;

}  // namespace

CEnemyGud40Object::CEnemyGud40Object() : CBasicEnemyObject("mob_gud40", "zwoptex/mob_gud40.plist", OBJECT_TAG_GUD40) {}

void CEnemyGud40Object::Init(const engine::Vec2& point, enDirectionState facing, enCharacterState /*state*/,
                             bool /*exact*/) {
    InitGud(point, facing, 1, kGud40Rows, CHAR_STATE_IDLE);
    SpriteChange(1);
    m_eCharacterState = CHAR_STATE_IDLE;  // walks from its first frame
    m_bFindTarget = true;
    // Gives one or two jumps.
    m_nJumpLeft = std::rand() % 2 + 1;
}

void CEnemyGud40Object::UpdateLoopMax() { SetLoopMaxFrom(kGud40Loops); }

void CEnemyGud40Object::SpriteChangeOfType(int state) {
    if (state == CHAR_STATE_SNOWBALL) ClearFireWall();
    ChangeSpriteOfState(kGud40Pictures, state);
}

// Makes sure the tiles are on for a guard that has been hit, whatever the flag was before.
void CEnemyGud40Object::HitDamage(CBasicBulletObject* shot) {
    CBasicEnemyObject::HitDamage(shot);
    m_bTileCollision = true;
}

bool CEnemyGud40Object::IsBulletCollstion() const {
    const int state = CurrentState();
    return state == CHAR_STATE_ATTACK || state == CHAR_STATE_DYING || state == CHAR_STATE_DEAD;
}

bool CEnemyGud40Object::IsBallCollstion() const { return IsBulletCollstion(); }

bool CEnemyGud40Object::IsBossCollstion(const engine::Rect& /*boss*/) const {
    return IsTurn() || CurrentState() == CHAR_STATE_FALL;
}

// While falling it hops off the boss instead of turning, so the answer is false. The hop does not
// go through PlanJumpUp and costs none of the jumps left.
bool CEnemyGud40Object::checkTurn(const engine::Rect& boss) {
    if (CurrentState() != CHAR_STATE_FALL) return CBasicEnemyObject::checkTurn(boss);
    GudBossHop();
    return false;
}

// A failed plan costs nothing, and the false result lets preMove turn at a wall instead.
bool CEnemyGud40Object::PlanJumpUp() {
    if (!PlanJump(JUMP_DIR_UP)) return false;
    // Two plans in one frame must not take it below none left.
    if (m_nJumpLeft > 0) --m_nJumpLeft;
    return true;
}

void CEnemyGud40Object::preMove(float dt) {
    m_nStateInput = FSM_IN_WALK;
    // Rising and falling are settled first; the jump and wall logic below runs only for a guard
    // that is really walking.
    if (m_nGravityType == GRAVITY_RISE) m_nStateInput = FSM_IN_JUMP;
    else if (m_nGravityType == GRAVITY_ON && !m_bCollBottom) m_nStateInput = FSM_IN_FALL;
    if (m_nStateInput != FSM_IN_WALK) return;
    // At y 239 the stock becomes 0 and at 240 it is kept. Climbing back up does not refill it.
    if (m_ptCurPosition.y < kNoJumpBelowY) m_nJumpLeft = 0;
    // Comes before the stock is tested, so a jump already planned still takes off after the last
    // one was spent or the stock was emptied.
    if (m_bJump) {
        if (WaitOnGround(dt, 1)) TakeOff();
        return;
    }
    // With no jumps left, neither the player nor the walls are looked at here.
    if (m_nJumpLeft <= 0) return;
    if (m_bFindTarget && FindTargetY(CObjectManager::GetSingleton()->GetPlayer(), 0.0f) == 1) PlanJumpUp();
    // Can plan a second time in one frame when the player is higher too. A stock of 2 then drops
    // to 0, and a stock of 1 stops at 0.
    if ((m_bCollLeft || m_bCollRight) && !PlanJumpUp()) SetChangeDirection(true);
}

void CEnemyGud40Object::preFall(float dt) {
    m_nStateInput = FSM_IN_FALL;
    if (!m_bCollBottom || !WaitOnGround(dt, 1)) return;
    m_eJumpDirection = JUMP_DIR_NONE;
    // With no jumps left the input stays at fall and a turn is requested; otherwise the guard
    // walks on the way it was facing.
    if (m_nJumpLeft <= 0) SetChangeDirection(true);
    else m_nStateInput = FSM_IN_WALK;
}
