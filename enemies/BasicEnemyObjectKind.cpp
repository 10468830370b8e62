// What the enemy kinds and the guards share: their start, their picture and loop tables,
// the thrown guards' flight and end, and the steering of the flying kinds.

#include <cmath>

#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "data/DBManager.h"
#include "enemies/BasicEnemyObject.h"
#include "world/BasicEffectObject.h"
#include "world/ObjectManager.h"
#include "world/SnowBallObject.h"

namespace {
// Headings and flight angles are kept in degrees. Multiply by this before cos or sin, and divide
// an atan2 result by it to get degrees back.
constexpr float kDegToRad = 3.1415927f / 180.0f;
}

// Common start of a kind. The order matters: the speeds are copied out of m_sCharacterData, so the
// database read has to come before them, and the state rows go into the machine created just
// above.
void CBasicEnemyObject::InitKind(const engine::Vec2& point, enDirectionState facing, int spriteType,
                                 const sFSMRow* rows, std::size_t count, int startState) {
    CAnimationObject::Init(point, facing, spriteType);
    CDBManager::GetSingleton()->GetCharacterDB(m_pszName, m_sCharacterData,
                                               CGameManager::GetSingleton()->GetLeveLDifficulty());
    m_pFSM = std::make_unique<CFSM>(startState);
    AddStateRows(rows, count);
    // The handle is overwritten on the next line, so an effect held from an earlier start has to
    // be removed first or it could no longer be reached from here.
    RemoveHeldEffect(m_hSnowEffect);
    m_hSnowEffect = SpawnHiddenEffect(SPRITE_SNOW_LAYER_1);
    const engine::Rect& r = m_rtCollision;
    // Turns origin and size into two corners: origin (-20, 0) with size 40 by 50 becomes (-20, 0,
    // 20, 50).
    m_rcCollisionRect.Create(CRect(r.origin.x, r.origin.y, r.origin.x + r.size.width, r.origin.y + r.size.height));
    m_rcCollisionRect.UpdatePos(m_ptPosition);
    m_fMoveSpeed = static_cast<float>(m_sCharacterData.nMvSpd);
    m_fJumpSpeed = static_cast<float>(m_sCharacterData.nJpSpd);
    // Read every frame, so they start at 0 for every kind.
    m_fFindTargetDelay = 0.0f;
    m_fFindTargetTime = 0.0f;
    // Movement code writes m_ptCurPosition and compares it with m_ptPosition, so both start equal
    // and no movement is seen before the first step.
    m_ptCurPosition = m_ptPosition;
}

// Adds the guard settings after the common start. The starting point is also kept as m_ptHome,
// because GudFlightPosition measures the whole flight from it.
void CBasicEnemyObject::InitGud(const engine::Vec2& point, enDirectionState facing, int spriteType, const sFSMRow* rows,
                                std::size_t count, int startState) {
    InitKind(point, facing, spriteType, rows, count, startState);
    m_eCharacterState = CHAR_STATE_SHOW;
    m_nGravityType = GRAVITY_ON;
    // With gravity on and no floor contact yet, GudWalk asks for a fall until the contact is set.
    m_bCollBottom = false;
    m_ptHome = point;
    m_bFindTarget = false;
}

// Picks the picture for a state. A state without a row gets sprite type 1, and if a state has
// several rows the last one wins. CHAR_STATE_NONE changes nothing and gives false.
bool CBasicEnemyObject::ChangeSpriteOfState(const sStateSprite* table, std::size_t count, int state) {
    if (state == CHAR_STATE_NONE) return false;
    int type = 1;
    for (std::size_t i = 0; i < count; ++i)
        if (table[i].state == state) type = table[i].spriteType;
    // A return to walking drops the old jump plan. SetJumpDirection refuses requests while a
    // direction is still set, so a leftover one would block the next jump.
    if (state == CHAR_STATE_MOVE) {
        m_bJump = false;
        m_eJumpDirection = JUMP_DIR_NONE;
    }
    SpriteChange(type);
    return true;
}

void CBasicEnemyObject::ClearFireWall() {
    m_bFireWall = false;
    m_fFireWallTime = 0.0f;
    m_fFireWallMax = 0.0f;
}

// Looks up the current m_eSpriteType, so the sprite must be changed before this is called. A
// sprite without a row gets -1.
void CBasicEnemyObject::SetLoopMaxFrom(const sLoopMax* table, std::size_t count) {
    m_nLoopMax = -1;
    for (std::size_t i = 0; i < count; ++i)
        if (table[i].spriteType == m_eSpriteType) m_nLoopMax = table[i].loops;
}

// Rising or falling takes precedence over walking, and a side contact asks for a turn only if the
// result is still a walk.
void CBasicEnemyObject::GudWalk() {
    m_nStateInput = FSM_IN_WALK;
    if (m_nGravityType == GRAVITY_RISE) m_nStateInput = FSM_IN_JUMP;
    else if (m_nGravityType == GRAVITY_ON && !m_bCollBottom) m_nStateInput = FSM_IN_FALL;
    if (m_nStateInput == FSM_IN_WALK && (m_bCollLeft || m_bCollRight)) SetChangeDirection(true);
}

// Computes the place directly from m_ptHome and the total time t, so no error builds up from frame
// to frame. The vertical displacement is subtracted: a positive one lowers y.
engine::Vec2 CBasicEnemyObject::GudFlightPosition(float pullX, float pullY, float t) const {
    const float angle = m_sDyingTrans.fAngle * kDegToRad;
    return {m_ptHome.x + GetArcDisplacement(m_sDyingTrans.fPower, std::cos(angle), pullX, t),
            m_ptHome.y - GetArcDisplacement(m_sDyingTrans.fPower, std::sin(angle), pullY, t)};
}

// Bundles the members and the caller's pulls and time into one value, so that a step can be
// computed without changing this object.
CBasicEnemyObject::sGudFlight CBasicEnemyObject::GudFlightNow(float pullX, float pullY, float t) const {
    sGudFlight flight;
    flight.position = m_ptPosition;
    flight.pullX = pullX;
    flight.pullY = pullY;
    flight.time = t;
    flight.passX = m_sDyingTrans.bPassXTrans;
    flight.reachEnd = m_sDyingTrans.bReachXEnd;
    return flight;
}

// Advances the flight by one step and writes everything back: pulls and time to the caller, the
// two flags to m_sDyingTrans. The new place goes to m_ptCurPosition only.
void CBasicEnemyObject::FlyGud(float& pullX, float& pullY, float& t, float dt) {
    const sGudFlight flight = GudFlightStep(GudFlightNow(pullX, pullY, t), dt);
    pullX = flight.pullX;
    pullY = flight.pullY;
    t = flight.time;
    m_sDyingTrans.bPassXTrans = flight.passX;
    m_sDyingTrans.bReachXEnd = flight.reachEnd;
    m_ptCurPosition = flight.position;
}

// Outside the show state now is left untouched, so callers must test the result before reading it.
bool CBasicEnemyObject::GudFlightWhileShown(float pullX, float pullY, float t, sGudFlight& now) const {
    if (CurrentState() != CHAR_STATE_SHOW) return false;
    now = GudFlightNow(pullX, pullY, t);
    return true;
}

// The new ball is spawned from this enemy, so that call comes before Leave(). True tells the
// caller that this enemy has left.
bool CBasicEnemyObject::RelaunchFullSnowBall() {
    if (m_eSnowBallLevel != SNOWBALL_LEVEL_FULL) return false;
    CObjectManager::GetSingleton()->SpawnSnowBall(this, SNOWBALL_LEVEL_FULL, true);
    Leave();
    return true;
}

bool CBasicEnemyObject::GudHitSnowBall() {
    if (RelaunchFullSnowBall()) return true;
    ForceState(CHAR_STATE_DEAD, FSM_IN_DEAD);
    m_nGravityType = GRAVITY_NONE;
    return false;
}

// The death state is forced again on each call, and the object is marked dead only after its
// picture has looped once.
void CBasicEnemyObject::GudDead() {
    ForceState(CHAR_STATE_DEAD, FSM_IN_DEAD);
    if (m_nLoopCount >= 1) m_bDead = true;
}

// Waits for one full loop of the turn picture. The request is cleared along with the turn, so it
// does not cause a second one.
void CBasicEnemyObject::GudTurn() {
    if (m_nLoopCount < 1) return;
    SetChangeDirection(false);
    ChangeDirectionState();
    m_nStateInput = FSM_IN_WALK;
    ++m_nTurnCount;
}

// Hops toward the side it faces, up to a height of 343. A jump already under way gives false; true
// means a hop was requested, which SetJumpDirection may still refuse.
bool CBasicEnemyObject::GudBossHop() {
    if (m_eJumpDirection != JUMP_DIR_NONE) return false;
    if (m_eDirectionState == DIRECTION_LEFT) {
        m_bCollLeft = true;
        SetJumpDirection(JUMP_DIR_UP_LEFT, engine::Vec2(0.0f, 343.0f));
    } else {
        m_bCollRight = true;
        SetJumpDirection(JUMP_DIR_UP_RIGHT, engine::Vec2(0.0f, 343.0f));
    }
    return true;
}

float CBasicEnemyObject::SteerHeading(float heading, const engine::Vec2& from, const engine::Vec2& target, float rate,
                                      float dt) {
    // Gives a heading from 0 to 360 in which 0 points right and 270 points toward larger y. A
    // target straight above gives atan2 = -90 and so 180 + 90 = 270.
    const float wanted = 180.0f - std::atan2(from.y - target.y, from.x - target.x) / kDegToRad;
    const float step = rate * dt;
    float h = heading;
    // Turns the shorter way round. From 350 to 10 the direct way is 340 degrees and the way over
    // 360 is 20, so the step is added; a step of 15 gives 365, which wraps to 5.
    if (h > wanted) h += (h - wanted) < (wanted + 360.0f - h) ? -step : step;
    else if (h < wanted) h += (wanted - h) < (h + 360.0f - wanted) ? step : -step;
    if (h > 360.0f) h -= 360.0f;
    if (h < 0.0f) h += 360.0f;
    return h;
}

// The sine is negated to match SteerHeading, where 270 points toward larger y.
engine::Vec2 CBasicEnemyObject::HeadingStep(float heading, float distance) {
    return engine::Vec2(std::cos(heading * kDegToRad) * distance, -std::sin(heading * kDegToRad) * distance);
}

// The right half runs from 270 through 360 to just under 90. Exactly 270 faces right and exactly
// 90 faces left.
enDirectionState CBasicEnemyObject::FacingOfHeading(float heading) {
    return (heading >= 270.0f || heading < 90.0f) ? DIRECTION_RIGHT : DIRECTION_LEFT;
}
