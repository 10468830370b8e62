/*
 * Flies a thrown enemy along an arc taken from a record, then leaves walking, turning and dying to
 * the shared Gud methods. SetEtcDB has to come before Init, which derives the switch and end x
 * from that record. Tile collision is off from Init until the body comes down to m_fFloorY or
 * takes a hit.
 */
#include "enemies/EnemyGud10Object.h"

#include "data/DBManager.h"

namespace {

// Gravity of a throw before the record's switch point.
constexpr float kPullY = 9.8f;

}  // namespace

CEnemyGud10Object::CEnemyGud10Object() : CBasicEnemyObject("mob_gud10", "zwoptex/mob_gud10.plist", OBJECT_TAG_GUD10) {}

void CEnemyGud10Object::SetEtcDB(enTransType trans, int floor) {
    // Floor 2 gives 2 * 48 + 24 = 120.
    m_fFloorY = static_cast<float>(floor * 48 + 24);
    CDBManager::GetSingleton()->GetEtcDB(trans, m_sDyingTrans);
}

void CEnemyGud10Object::Init(const engine::Vec2& point, enDirectionState facing, enCharacterState /*state*/,
                             bool /*exact*/) {
    InitGud(point, facing, 1, kWalkingGudRows, CHAR_STATE_SHOW);
    m_bTileCollision = false;
    // Distances count to the left: thrown from x 400, an fXTrans of 150 switches at 250.
    m_fSwitchX = point.x - m_sDyingTrans.fXTrans;
    m_bHasEndX = m_sDyingTrans.fXEnd != 0.0f;
    if (m_bHasEndX) m_fEndX = point.x - m_sDyingTrans.fXEnd;
    m_fPullX = 0.0f;
    m_fPullY = kPullY;
}

void CEnemyGud10Object::UpdateLoopMax() { SetLoopMaxFrom(kWalkingGudLoops); }

void CEnemyGud10Object::SpriteChangeOfType(int state) {
    if (state == CHAR_STATE_SNOWBALL) ClearFireWall();
    ChangeSpriteOfState(kWalkingGudPictures, state);
}

void CEnemyGud10Object::HitDamage(CBasicBulletObject* shot) {
    CBasicEnemyObject::HitDamage(shot);
    m_bTileCollision = true;
}

void CEnemyGud10Object::preStartTileCollstion(float /*dt*/) {
    if (GetRect(false).origin.y <= m_fFloorY) m_bTileCollision = true;
}

// Works on a copy and returns it, so stepping a flight ahead does not move the enemy. Both flags
// stay set once reached. At the switch pullY is replaced, not added to. After the end, x is held
// where the flight has got to, which may lie past m_fEndX, while y goes on.
CBasicEnemyObject::sGudFlight CEnemyGud10Object::GudFlightStep(sGudFlight flight, float dt) const {
    const sTransObjectInfo& record = m_sDyingTrans;
    if (!flight.passX && m_fSwitchX >= flight.position.x) {
        flight.passX = true;
        flight.pullY = record.fYResi2 + kPullY;
    }
    flight.time += record.fTimeX * dt;
    flight.pullX += (flight.passX ? record.fXResi2 : record.fXResi1) * dt;
    if (m_bHasEndX && !flight.reachEnd && m_fEndX >= flight.position.x) flight.reachEnd = true;
    const engine::Vec2 arc = GudFlightPosition(flight.pullX, flight.pullY, flight.time);
    flight.position = engine::Vec2(flight.reachEnd ? flight.position.x : arc.x, arc.y);
    return flight;
}

void CEnemyGud10Object::afterShow(float dt) { FlyGud(m_fPullX, m_fPullY, m_fFlightTime, dt); }

bool CEnemyGud10Object::GetGudFlight(sGudFlight& now) const {
    return GudFlightWhileShown(m_fPullX, m_fPullY, m_fFlightTime, now);
}

void CEnemyGud10Object::preMove(float /*dt*/) { GudWalk(); }
void CEnemyGud10Object::preTrs(float /*dt*/) { GudTurn(); }
void CEnemyGud10Object::preDead(float /*dt*/) { GudDead(); }
bool CEnemyGud10Object::preHitSnowBall(float /*dt*/) { return GudHitSnowBall(); }
