/*
 * Flies a launched guard to an end x, drops it onto the tiles, lets it chase the player and ends
 * it with a timed attack. The hooks write m_nStateInput, and the row table gives the next state
 * for the current state and that input. GudFlightStep reads the record that SetEtcDB loads, so
 * SetEtcDB has to come before the flight. Once bReachXEnd is set, preStartTileCollstion turns the
 * tiles on and starts the fall. The same hook runs down m_fAttackTime, which preMove and
 * SpriteChangeOfType read for the warning look and the attack.
 */
#include "enemies/EnemyGud20Object.h"

#include <cstdlib>

#include "data/DBManager.h"
#include "world/ObjectManager.h"

namespace {

// Each row is state, input, next state. ATTACK leads only to itself or DEAD, so an attack once
// begun cannot go back to walking. No row leads into DYING; preHitSnowBall forces that state.
constexpr sFSMRow kGud20Rows[] = {
    {CHAR_STATE_NONE, FSM_IN_APPEAR, CHAR_STATE_IDLE},
    {CHAR_STATE_IDLE, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_MOVE, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_MOVE, FSM_IN_JUMP, CHAR_STATE_JUMP_UP},
    {CHAR_STATE_MOVE, FSM_IN_FALL, CHAR_STATE_FALL},
    {CHAR_STATE_MOVE, FSM_IN_ATTACK, CHAR_STATE_ATTACK},
    {CHAR_STATE_ATTACK, FSM_IN_ATTACK, CHAR_STATE_ATTACK},
    {CHAR_STATE_ATTACK, FSM_IN_DEAD, CHAR_STATE_DEAD},
    {CHAR_STATE_FALL, FSM_IN_FALL, CHAR_STATE_FALL},
    {CHAR_STATE_FALL, FSM_IN_JUMP, CHAR_STATE_JUMP_UP},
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
    {CHAR_STATE_SHOW, FSM_IN_SHOW, CHAR_STATE_SHOW},
    {CHAR_STATE_SHOW, FSM_IN_FALL, CHAR_STATE_FALL},
};

constexpr sStateSprite kGud20Pictures[] = {
    {CHAR_STATE_SHOW, 2},    {CHAR_STATE_IDLE, 1},  {CHAR_STATE_MOVE, 4},      {CHAR_STATE_ATTACK, 29},
    {CHAR_STATE_JUMP_UP, 8}, {CHAR_STATE_FALL, 18}, {CHAR_STATE_SNOWBALL, 43}, {CHAR_STATE_RECOVERY, 43},
    {CHAR_STATE_DYING, 32},  {CHAR_STATE_DEAD, 33},
};

// Pairs of sprite number and loop count. The attack and dead pictures, 29 and 33, have 6 and 3
// here, and preAtk and preDead move on only when m_bAnimationEvent is set.
constexpr sLoopMax kGud20Loops[] = {
    {2, 1},   {8, 1},   {17, 1},  {22, 1}, {35, 1}, {52, 1}, {95, 1},
    {105, 1}, {106, 1}, {107, 1}, {29, 6}, {33, 3}, {99, 0},
};

// The warning look starts this long before the attack.
constexpr float kWarnTime = 3.0f;

}  // namespace

CEnemyGud20Object::CEnemyGud20Object() : CBasicEnemyObject("mob_gud20", "zwoptex/mob_gud20.plist", OBJECT_TAG_GUD20) {}

// The floor is not needed, because the drop after the flight ends on whatever tiles lie below.
void CEnemyGud20Object::SetEtcDB(enTransType trans, int /*floor*/) {
    CDBManager::GetSingleton()->GetEtcDB(trans, m_sDyingTrans);
}

void CEnemyGud20Object::Init(const engine::Vec2& point, enDirectionState facing, enCharacterState /*state*/,
                             bool /*exact*/) {
    InitGud(point, facing, 2, kGud20Rows, CHAR_STATE_SHOW);
    SpriteChange(2);
    m_fPullX = 0.0f;
    m_fPullY = 0.0f;
    m_bFindTarget = true;
    // Tiles stay off for the flight. The flag also tells preStartTileCollstion that the drop has
    // not begun.
    m_bTileCollision = false;
    // The remainder 0 to 29 gives 4.5 to 7.4 seconds; a remainder of 12 gives 57 / 10 = 5.7.
    m_fAttackTime = static_cast<float>(std::rand() % 30 + 45) / 10.0f;
}

void CEnemyGud20Object::UpdateLoopMax() { SetLoopMaxFrom(kGud20Loops); }

void CEnemyGud20Object::SpriteChangeOfType(int state) {
    if (state == CHAR_STATE_RECOVERY) ClearFireWall();
    // Puts back the normal jump speed, which checkTurn raises for a hop off the boss.
    if (state == CHAR_STATE_MOVE) m_fJumpSpeed = static_cast<float>(m_sCharacterData.nJpSpd);
    if (!ChangeSpriteOfState(kGud20Pictures, state) || m_fAttackTime > kWarnTime) return;
    // The warning look, chosen on entering the state and kept.
    if (state == CHAR_STATE_MOVE) SpriteChange(5);
    if (state == CHAR_STATE_FALL) SpriteChange(19);
}

// A guard hit in flight needs the tiles from then on. With the flag already true,
// preStartTileCollstion no longer feeds its fall input.
void CEnemyGud20Object::HitDamage(CBasicBulletObject* shot) {
    CBasicEnemyObject::HitDamage(shot);
    m_bTileCollision = true;
}

// An attacking guard and one lying dead still kill on touch.
bool CEnemyGud20Object::IsDying() const { return CurrentState() == CHAR_STATE_DYING; }

// By the row table, none of these three states leads back to walking.
bool CEnemyGud20Object::IsBulletCollstion() const {
    const int state = CurrentState();
    return state == CHAR_STATE_ATTACK || state == CHAR_STATE_DYING || state == CHAR_STATE_DEAD;
}

bool CEnemyGud20Object::IsBallCollstion() const { return IsBulletCollstion(); }

bool CEnemyGud20Object::IsBossCollstion(const engine::Rect& /*boss*/) const {
    return IsTurn() || CurrentState() == CHAR_STATE_FALL;
}

// A falling guard hops off the boss instead of turning, so it answers false. The hop is faster,
// 300 for an nJpSpd of 200, and preFall starts it with TakeOff.
bool CEnemyGud20Object::checkTurn(const engine::Rect& boss) {
    if (CurrentState() != CHAR_STATE_FALL) return CBasicEnemyObject::checkTurn(boss);
    if (GudBossHop()) m_fJumpSpeed = 1.5f * static_cast<float>(m_sCharacterData.nJpSpd);
    return false;
}

void CEnemyGud20Object::preStartTileCollstion(float dt) {
    m_fAttackTime -= dt;
    // The flag set inside makes this run once per flight, so later frames can choose their own
    // input.
    if (m_sDyingTrans.bReachXEnd && !m_bTileCollision) {
        m_bTileCollision = true;
        m_nStateInput = FSM_IN_FALL;
    }
}

// Works on a copy and returns it, changing no member. pullX builds up over time, while pullY is
// simply the record's value.
CBasicEnemyObject::sGudFlight CEnemyGud20Object::GudFlightStep(sGudFlight flight, float dt) const {
    const sTransObjectInfo& record = m_sDyingTrans;
    flight.time += dt;
    flight.pullX += record.fXResi1 * dt;
    flight.pullY = record.fYResi1;
    // Past the end x the position is held, which makes the guard hang, though time and pull still
    // advance.
    if (flight.reachEnd) return flight;
    // The end is tested on the position before this step, so it is noticed one step after the
    // crossing. With home x 100 and fXEnd 50, a step to 152 stands; the next sees 52 flown and
    // sets x to 150.
    const engine::Vec2 was = flight.position;
    flight.position = GudFlightPosition(flight.pullX, flight.pullY, flight.time);
    // fXEnd is signed: the reach from the start toward the facing.
    const float flown = was.x - m_ptHome.x;
    const bool right = m_eDirectionState == DIRECTION_RIGHT;
    if ((right && flown >= record.fXEnd) || (!right && flown <= record.fXEnd)) {
        flight.reachEnd = true;
        flight.position.x = m_ptHome.x + record.fXEnd;
    }
    return flight;
}

void CEnemyGud20Object::afterShow(float dt) { FlyGud(m_fPullX, m_fPullY, m_fFlightTime, dt); }

bool CEnemyGud20Object::GetGudFlight(sGudFlight& now) const {
    // At its end x it hangs, then drops with its tiles on: no longer the record's flight.
    return !m_sDyingTrans.bReachXEnd && GudFlightWhileShown(m_fPullX, m_fPullY, m_fFlightTime, now);
}

void CEnemyGud20Object::preFall(float dt) {
    m_nStateInput = FSM_IN_FALL;
    if (m_bCollBottom) {
        // The input stays at fall until the wait on the ground is over.
        if (!WaitOnGround(dt, 1)) return;
        m_eJumpDirection = JUMP_DIR_NONE;
        m_nStateInput = FSM_IN_WALK;
    } else if (m_bJump) {
        TakeOff();  // the hop off a boss
    }
}

// Gravity is looked at first: a rising or unsupported guard leaves for jump or fall before the
// timer is read. An attack timer that runs out in the air therefore waits for the landing.
void CEnemyGud20Object::preMove(float dt) {
    m_nStateInput = FSM_IN_WALK;
    if (m_nGravityType == GRAVITY_RISE) {
        m_nStateInput = FSM_IN_JUMP;
    } else if (m_nGravityType == GRAVITY_ON && !m_bCollBottom) {
        m_nStateInput = FSM_IN_FALL;
    } else if (m_nGravityType == GRAVITY_ON) {
        // SpriteChangeOfType picks the look only on entering a state, so a guard already walking
        // is switched here. The test for picture 4 keeps picture 5 from being set again.
        if (m_fAttackTime <= kWarnTime && m_eSpriteType == 4) SpriteChange(5);
        if (m_fAttackTime <= 0.0f) m_nStateInput = FSM_IN_ATTACK;
    }
    if (m_nStateInput != FSM_IN_WALK) return;
    if (!m_bJump) {
        if (m_bFindTarget && FindTargetY(CObjectManager::GetSingleton()->GetPlayer(), 0.0f) == 1) PlanJump(JUMP_DIR_UP);
        if (m_bCollLeft || m_bCollRight) SetChangeDirection(true);
    }
    // Tested apart from the block above, so a jump planned there can begin its ground wait in the
    // same frame.
    if (m_bJump && WaitOnGround(dt, 1)) TakeOff();
}

void CEnemyGud20Object::preAtk(float /*dt*/) {
    m_nStateInput = FSM_IN_ATTACK;
    if (m_bAnimationEvent) m_nStateInput = FSM_IN_DEAD;
}

void CEnemyGud20Object::preDead(float /*dt*/) {
    m_nStateInput = FSM_IN_DEAD;
    if (m_bAnimationEvent) m_bDead = true;
}

void CEnemyGud20Object::preTrs(float /*dt*/) { GudTurn(); }

// A full snowball is relaunched and nothing else happens. Otherwise the guard is forced into
// DYING, with gravity and tiles on so that it falls and preDying can see the ground.
bool CEnemyGud20Object::preHitSnowBall(float /*dt*/) {
    if (RelaunchFullSnowBall()) return true;
    ForceState(CHAR_STATE_DYING, FSM_IN_DIE);
    m_nGravityType = GRAVITY_ON;
    m_bTileCollision = true;
    return false;
}

// Dying lasts as long as the guard is in the air; touching the ground feeds the dead input.
void CEnemyGud20Object::preDying(float /*dt*/) {
    m_nStateInput = FSM_IN_DIE;
    if (!m_bCollBottom) return;
    m_nStateInput = FSM_IN_DEAD;
    m_bHitSnowBall = false;
}
