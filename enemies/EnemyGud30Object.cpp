/*
 * Flies a guard along an arc to an end x, brings it down at a chosen height and walks it straight
 * on. SetEtcDB must run before Init, since Init works out m_fEndX from the loaded record.
 * GudFlightStep advances the arc, and preStartTileCollstion keeps the tiles off until the guard
 * has sunk to m_fFloorY. After that preMove takes gravity away and afterMove carries it forward.
 */
#include "enemies/EnemyGud30Object.h"

#include "data/DBManager.h"

namespace {

// MOVE leads only to itself: there are no rows for falling, jumping or turning. A shown guard
// passes through CREATE before it walks.
constexpr sFSMRow kGud30Rows[] = {
    {CHAR_STATE_NONE, FSM_IN_APPEAR, CHAR_STATE_IDLE},
    {CHAR_STATE_IDLE, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_MOVE, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_SNOWBALL, FSM_IN_SNOWED, CHAR_STATE_SNOWBALL},
    {CHAR_STATE_SNOWBALL, FSM_IN_RECOVER, CHAR_STATE_RECOVERY},
    {CHAR_STATE_RECOVERY, FSM_IN_RECOVER, CHAR_STATE_RECOVERY},
    {CHAR_STATE_RECOVERY, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_DEAD, FSM_IN_DEAD, CHAR_STATE_DEAD},
    {CHAR_STATE_SHOW, FSM_IN_SHOW, CHAR_STATE_SHOW},
    {CHAR_STATE_SHOW, FSM_IN_SHOWN, CHAR_STATE_CREATE},
    {CHAR_STATE_CREATE, FSM_IN_SHOWN, CHAR_STATE_CREATE},
    {CHAR_STATE_CREATE, FSM_IN_WALK, CHAR_STATE_MOVE},
};

// As the other walking guards, but it never turns, so its turn state shows the idle picture.
constexpr sStateSprite kGud30Pictures[] = {
    {CHAR_STATE_CREATE, 2},    {CHAR_STATE_MOVE, 4},      {CHAR_STATE_TURN, 1},
    {CHAR_STATE_SNOWBALL, 43}, {CHAR_STATE_RECOVERY, 52}, {CHAR_STATE_DEAD, 43},
};

constexpr float kBoxWidth = 36.0f;

}  // namespace

CEnemyGud30Object::CEnemyGud30Object() : CBasicEnemyObject("mob_gud30", "zwoptex/mob_gud30.plist", OBJECT_TAG_GUD30) {}

void CEnemyGud30Object::SetEtcDB(enTransType trans, int floor) {
    // Floor 0 gives y 24 and floor 2 gives 2 * 48 + 24 = 120.
    m_fFloorY = static_cast<float>(floor * 48 + 24);
    CDBManager::GetSingleton()->GetEtcDB(trans, m_sDyingTrans);
}

void CEnemyGud30Object::Init(const engine::Vec2& point, enDirectionState facing, enCharacterState /*state*/,
                             bool /*exact*/) {
    InitGud(point, facing, 1, kGud30Rows, CHAR_STATE_SHOW);
    m_bTileCollision = false;
    // Here fXEnd is a distance and the facing gives its sign. From x 400 with fXEnd 200, the end
    // is 600 facing right and 400 - 200 + 36 = 236 facing left.
    m_fEndX = facing == DIRECTION_RIGHT ? point.x + m_sDyingTrans.fXEnd : point.x - m_sDyingTrans.fXEnd + kBoxWidth;
}

void CEnemyGud30Object::UpdateLoopMax() { SetLoopMaxFrom(kWalkingGudLoops); }

void CEnemyGud30Object::SpriteChangeOfType(int state) {
    if (state == CHAR_STATE_SNOWBALL) ClearFireWall();
    ChangeSpriteOfState(kGud30Pictures, state);
}

// A guard hit above its floor gets its tiles at once instead of waiting for m_fFloorY.
void CEnemyGud30Object::HitDamage(CBasicBulletObject* shot) {
    CBasicEnemyObject::HitDamage(shot);
    m_bTileCollision = true;
}

bool CEnemyGud30Object::IsBulletCollstion() const {
    return CurrentState() == CHAR_STATE_SHOW || CurrentState() == CHAR_STATE_DEAD;
}

// Until then the guard passes platforms above its floor. For a floor y of 120, a box origin at 121
// leaves the tiles off and 120 turns them on. Nothing here turns them off again.
void CEnemyGud30Object::preStartTileCollstion(float /*dt*/) {
    if (GetRect(false).origin.y <= m_fFloorY) m_bTileCollision = true;
}

CBasicEnemyObject::sGudFlight CEnemyGud30Object::GudFlightStep(sGudFlight flight, float dt) const {
    const sTransObjectInfo& record = m_sDyingTrans;
    flight.time += dt;
    flight.pullX += record.fXResi1 * dt;
    flight.pullY = record.fYResi1;
    const engine::Vec2 arc = GudFlightPosition(flight.pullX, flight.pullY, flight.time);
    // After the end x only x is frozen; y goes on following the arc, so the guard comes down in a
    // straight line.
    flight.position = engine::Vec2(flight.reachEnd ? flight.position.x : arc.x, arc.y);
    if (flight.reachEnd) return flight;
    const bool right = m_eDirectionState == DIRECTION_RIGHT;
    // Tests the new position, so an overshoot is corrected within the same step: with m_fEndX 600,
    // an arc x of 604 becomes 600.
    if ((right && flight.position.x >= m_fEndX) || (!right && flight.position.x <= m_fEndX)) {
        flight.reachEnd = true;
        flight.position.x = m_fEndX;
    }
    return flight;
}

void CEnemyGud30Object::afterShow(float dt) { FlyGud(m_fPullX, m_fPullY, m_fFlightTime, dt); }

bool CEnemyGud30Object::GetGudFlight(sGudFlight& now) const {
    return GudFlightWhileShown(m_fPullX, m_fPullY, m_fFlightTime, now);
}

void CEnemyGud30Object::preMove(float /*dt*/) {
    m_nStateInput = FSM_IN_WALK;
    // It walks on at the height where it landed, over platform ends.
    if (m_nGravityType == GRAVITY_ON) m_nGravityType = GRAVITY_NONE;
}

// On the ground or not.
void CEnemyGud30Object::afterMove(float dt) { WalkForward(m_fMoveSpeed * dt); }

void CEnemyGud30Object::preDead(float /*dt*/) { GudDead(); }
bool CEnemyGud30Object::preHitSnowBall(float /*dt*/) { return GudHitSnowBall(); }
