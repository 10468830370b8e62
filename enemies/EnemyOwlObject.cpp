/*
 * Runs an enemy that perches, looks from side to side, flaps and flies a curved path to its next
 * perch. preIdle counts the looks and the wait, then has moveTrans choose a flight, which sets
 * speed, turn rate, heading and target point. preMove holds the owl on the ground for the take-off
 * flaps and then switches gravity off, and from there afterMove steers and moves it. Gravity is
 * the shared switch: the move state with gravity on is take-off, with gravity off it is flight.
 * Landing returns to idle, where SetPerch rolls the next stay.
 */
#include "enemies/EnemyOwlObject.h"

#include <cstdlib>

#include "data/DBManager.h"
#include "world/ObjectManager.h"

namespace {

// FALL and RECOVERY have no row for FSM_IN_WALK and lead to IDLE through FSM_IN_APPEAR. preFall
// and preRecovery therefore swap the input, and an owl that lands or recovers perches before it
// flies again.
constexpr sFSMRow kOwlRows[] = {
    {CHAR_STATE_NONE, FSM_IN_APPEAR, CHAR_STATE_IDLE},
    {CHAR_STATE_IDLE, FSM_IN_APPEAR, CHAR_STATE_IDLE},
    {CHAR_STATE_IDLE, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_IDLE, FSM_IN_FALL, CHAR_STATE_FALL},
    {CHAR_STATE_MOVE, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_MOVE, FSM_IN_FALL, CHAR_STATE_FALL},
    {CHAR_STATE_MOVE, FSM_IN_APPEAR, CHAR_STATE_IDLE},
    {CHAR_STATE_FALL, FSM_IN_FALL, CHAR_STATE_FALL},
    {CHAR_STATE_FALL, FSM_IN_APPEAR, CHAR_STATE_IDLE},
    {CHAR_STATE_SNOWBALL, FSM_IN_SNOWED, CHAR_STATE_SNOWBALL},
    {CHAR_STATE_SNOWBALL, FSM_IN_RECOVER, CHAR_STATE_RECOVERY},
    {CHAR_STATE_RECOVERY, FSM_IN_RECOVER, CHAR_STATE_RECOVERY},
    {CHAR_STATE_RECOVERY, FSM_IN_APPEAR, CHAR_STATE_IDLE},
    {CHAR_STATE_DYING, FSM_IN_DIE, CHAR_STATE_DYING},
    {CHAR_STATE_DYING, FSM_IN_DEAD, CHAR_STATE_DEAD},
    {CHAR_STATE_DEAD, FSM_IN_DEAD, CHAR_STATE_DEAD},
};

constexpr sStateSprite kOwlPictures[] = {
    {CHAR_STATE_IDLE, 1},   {CHAR_STATE_MOVE, 4},       {CHAR_STATE_ATTACK, 29},   {CHAR_STATE_KICK, 28},
    {CHAR_STATE_TURN, 22},  {CHAR_STATE_PUSH, 6},       {CHAR_STATE_JUMP_UP, 8},   {CHAR_STATE_JUMP_DOWN, 17},
    {CHAR_STATE_FALL, 1},   {CHAR_STATE_SNOW_RIDE, 38}, {CHAR_STATE_SNOWBALL, 43}, {CHAR_STATE_RECOVERY, 4},
    {CHAR_STATE_DYING, 32}, {CHAR_STATE_DEAD, 34},
};

constexpr sLoopMax kOwlLoops[] = {{2, 1}, {17, 1}, {35, 1}, {30, 2}, {31, 2}, {32, 3}, {99, 0}};

// First perch of patterns 1-4: delay before the first flap and head turns before it.
struct sFirstPerch {
    float delay;
    int looks;
};
// The looks come first at 0.3 s each, then the delay. Pattern 4 thus waits about 5 x 0.3 + 0.3 =
// 1.8 s, while pattern 1 starts flapping on its first idle call after the drop.
constexpr sFirstPerch kFirstPerch[] = {{0.0f, 0}, {0.3f, 0}, {0.6f, 0}, {0.3f, 5}};

// Later perches by a roll of 0-99: up to `roll`, `looks` head turns, then `delay`.
struct sPerch {
    int roll;
    int looks;
    float delay;
};
// Must stay in rising order and end at 99, so that every roll finds a row. A roll of 35 passes 29
// and stops at 39: five looks and about 1.8 s in all. The shares are 30, 10, 20 and 40 percent.
// The nonzero look counts are odd, so after them the owl leaves facing the other way.
constexpr sPerch kPerches[] = {{29, 7, 0.3f}, {39, 5, 0.3f}, {59, 3, 0.3f}, {99, 0, 1.0f}};

constexpr float kLookInterval = 0.3f;
constexpr float kCeilingY = 660.0f;
constexpr float kWrapLift = 710.0f;

// Brings an angle back into 0-360 with one step.
float Wrap360(float angle) {
    if (angle >= 360.0f) return angle - 360.0f;
    if (angle < 0.0f) return angle + 360.0f;
    return angle;
}

}  // namespace

CEnemyOwlObject::CEnemyOwlObject() : CBasicEnemyObject("mob_owl", "zwoptex/mob_owl.plist", OBJECT_TAG_OWL) {}

void CEnemyOwlObject::Init(const engine::Vec2& point, enPatternType pattern, enDirectionState facing,
                           enCharacterState /*state*/, bool exact) {
    // Without exact the owl starts 672 above its point and falls in; the home point below is still
    // taken from the unraised point.
    InitKind(exact ? point : engine::Vec2(point.x, point.y + 672.0f), facing, 1, kOwlRows, CHAR_STATE_IDLE);
    m_eCharacterState = CHAR_STATE_IDLE;
    m_nGravityType = GRAVITY_ON;
    m_ptHome = engine::Vec2(point.x + 15.0f, point.y + 100.0f);
    m_fPatrolHalfWidth = 48.0f;
    // A pattern the table lacks (a map record may give any) perches as pattern 1.
    const bool known = pattern >= PATTERN_1 && pattern <= PATTERN_4;
    const sFirstPerch& first = kFirstPerch[known ? pattern - 1 : 0];
    m_fPerchDelay = first.delay;
    m_nLookCount = first.looks;
    m_fLookInterval = kLookInterval;
    m_bTileCollision = false;
    // While this is set, preIdle asks for a fall and afterMove does not steer, so no perch or
    // flight starts before the drop is over.
    m_eJumpDirection = JUMP_DIR_SPAWN_DROP;
    m_ePatternType = pattern;
    m_fAngleSec = 40.0f;
    m_fPerchTime = 0.0f;
    m_fLookTime = 0.0f;
    // Keeps SetPerch from replacing the first perch chosen above with a random one.
    m_bFlown = false;
}

void CEnemyOwlObject::UpdateLoopMax() { SetLoopMaxFrom(kOwlLoops); }

void CEnemyOwlObject::SpriteChangeOfType(int state) {
    if (state == CHAR_STATE_IDLE) SetPerch();
    if (state == CHAR_STATE_SNOWBALL) ClearFireWall();
    ChangeSpriteOfState(kOwlPictures, state);
}

// Restores gravity, which the flight had switched off. Before the first flight it resets just the
// timers and leaves the looks and delay from Init in place.
void CEnemyOwlObject::SetPerch() {
    m_nGravityType = GRAVITY_ON;
    m_fPerchTime = 0.0f;
    m_fLookTime = 0.0f;
    m_fLookInterval = kLookInterval;
    if (!m_bFlown) return;
    const int roll = std::rand() % 100;
    for (const sPerch& perch : kPerches) {
        if (roll > perch.roll) continue;
        m_nLookCount = perch.looks;
        m_fPerchDelay = perch.delay;
        break;
    }
}

void CEnemyOwlObject::correctionY() {
    CBasicEnemyObject::correctionY();
    // The target is an absolute point, not an offset from the owl, so it has to be raised
    // separately or the steering would still aim at the old height.
    m_ptTarget.y += kWrapLift;
}

// A hit cancels the remaining looks but keeps the delay. An owl hit before its first flight
// therefore waits just that delay on its next perch, while one that has flown gets a new roll from
// SetPerch.
void CEnemyOwlObject::HitDamage(CBasicBulletObject* shot) {
    CBasicEnemyObject::HitDamage(shot);
    m_fPerchTime = 0.0f;
    m_fLookTime = 0.0f;
    m_nLookCount = 0;
}

bool CEnemyOwlObject::IsAllyCollsion() const { return !IsFlying(); }

bool CEnemyOwlObject::IsTurn() const { return CurrentState() == CHAR_STATE_DYING || IsFlying(); }

bool CEnemyOwlObject::IsCoercionTurn() const {
    const int state = CurrentState();
    return state == CHAR_STATE_IDLE || state == CHAR_STATE_RECOVERY || state == CHAR_STATE_MOVE;
}

// The gravity test tells real flight from the take-off flaps, which share the move state.
bool CEnemyOwlObject::IsFlying() const { return CurrentState() == CHAR_STATE_MOVE && m_nGravityType == GRAVITY_NONE; }

void CEnemyOwlObject::preIdle(float dt) {
    if (m_eJumpDirection == JUMP_DIR_SPAWN_DROP) {
        m_nStateInput = FSM_IN_FALL;
        return;
    }
    m_nStateInput = FSM_IN_APPEAR;
    if (m_nLookCount > 0) {
        m_fLookTime += dt;
        if (m_fLookTime >= m_fLookInterval) {
            ChangeDirectionState();
            --m_nLookCount;
            m_fLookTime = 0.0f;
        }
        // The perch delay does not run during the looks, so the two times add up.
        return;
    }
    m_fPerchTime += dt;
    if (m_fPerchTime >= m_fPerchDelay) {
        m_nStateInput = FSM_IN_WALK;
        m_fPerchTime = 0.0f;
        // Called while still on the perch, so the target is measured from there. It reads the
        // facing left by the last look.
        moveTrans(dt, MOVE_TRANS_START);
        m_bFlown = true;
    }
}

void CEnemyOwlObject::preMove(float /*dt*/) {
    m_nStateInput = FSM_IN_WALK;
    if (m_nGravityType == GRAVITY_ON) {
        if (!m_bCollBottom) m_nStateInput = FSM_IN_FALL;
        else if (m_nLoopCount > 4) m_nGravityType = GRAVITY_NONE;  // five flaps, then off
        return;
    }
    if (m_nGravityType != GRAVITY_NONE) return;
    // Heading up it passes through platforms; heading down or sideways it perches.
    m_bTileCollision = m_fAngle >= 0.0f && m_fAngle <= 180.0f;
    // Ground contact may still be set from the perch just left. An owl heading up, say at 315, has
    // tile collision off and so does not perch again at once.
    if (m_bTileCollision && m_bCollBottom) m_nStateInput = FSM_IN_APPEAR;
}

void CEnemyOwlObject::preFall(float dt) {
    CBasicEnemyObject::preFall(dt);
    if (m_nStateInput == FSM_IN_WALK) m_nStateInput = FSM_IN_APPEAR;
}

void CEnemyOwlObject::preRecovery(float dt) {
    CBasicEnemyObject::preRecovery(dt);
    if (m_nStateInput == FSM_IN_WALK) m_nStateInput = FSM_IN_APPEAR;
}

// Death waits for the ground: the owl keeps falling, with sprite 33 once the first animation has
// ended, until bottom contact allows FSM_IN_DEAD.
void CEnemyOwlObject::preDying(float /*dt*/) {
    m_nStateInput = FSM_IN_DIE;
    if (m_eSpriteType == 32 && m_bAnimationEvent) SpriteChange(33);
    if (m_bCollBottom) {
        m_nStateInput = FSM_IN_DEAD;
        m_nNextState = CHAR_STATE_DEAD;
        m_nGravityType = GRAVITY_NONE;
        m_bHitSnowBall = false;
    }
}

void CEnemyOwlObject::preChangeDirectionProcess(float dt) {
    if (!IsFlying()) {
        CBasicEnemyObject::preChangeDirectionProcess(dt);
        return;
    }
    // Clears the request so that it is not handled again. The flip must come before moveTrans,
    // whose wall case picks its formula by the new facing.
    SetChangeDirection(false);
    ChangeDirectionState();
    moveTrans(dt, MOVE_TRANS_WALL);
}

// Order matters: the ceiling reflection corrects the heading first, then steering bends it, and
// the step and the facing use the result.
void CEnemyOwlObject::afterMove(float dt) {
    if (m_nGravityType != GRAVITY_NONE || m_eJumpDirection == JUMP_DIR_SPAWN_DROP) return;
    // Headings within 20 degrees of level are not reflected, and neither are downward ones, so an
    // owl already coming down is not turned back up.
    if (m_ptCurPosition.y > kCeilingY && m_fAngle >= 200.0f && m_fAngle <= 340.0f) moveTrans(dt, MOVE_TRANS_CEILING);
    m_fAngle = SteerHeading(m_fAngle, m_ptCurPosition, m_ptTarget, m_fAngleSec, dt);
    m_ptCurPosition = m_ptCurPosition + HeadingStep(m_fAngle, m_fMoveSpeed * dt);
    SetDirectionState(FacingOfHeading(m_fAngle));
}

// Splits the heading into a quadrant q and the whole degrees r within it. With headings clockwise
// from right, q 0 is down-right, 1 down-left, 2 up-left and 3 up-right.
void CEnemyOwlObject::moveTrans(float /*dt*/, enMoveTrans mode) {
    const bool right = m_eDirectionState == DIRECTION_RIGHT;
    const int whole = static_cast<int>(m_fAngle);
    const float r = static_cast<float>(whole % 90);
    const int q = whole / 90;
    switch (mode) {
        case MOVE_TRANS_START: {
            static constexpr enTransType kFlights[] = {TRANS_OWL_01, TRANS_OWL_02, TRANS_OWL_03};
            // Cleared before the lookup so that no value of the last flight carries over. The
            // record is kept because the wall case uses its target offsets again.
            m_sFlightInfo = sTransObjectInfo();
            CDBManager::GetSingleton()->GetEtcDB(kFlights[std::rand() % 3], m_sFlightInfo);
            m_fMoveSpeed = m_sFlightInfo.fPower;
            m_fAngleSec = m_sFlightInfo.fAngleSec;
            const float start = m_sFlightInfo.fAngle;
            m_fAngle =
                Wrap360(right ? start : start - 180.0f + 2.0f * static_cast<float>(static_cast<int>(start) % 90));
            const float reach = right ? m_sFlightInfo.fTargetX : -m_sFlightInfo.fTargetX;
            m_ptTarget = engine::Vec2(m_ptCurPosition.x + reach, m_ptCurPosition.y + m_sFlightInfo.fTargetY);
            break;
        }
        case MOVE_TRANS_CEILING:
            // Both formulas come to 360 minus the heading, which turns up into down and keeps left
            // or right: 300 has r = 30 and gives 300 - 180 - 60 = 60.
            if (right && q == 3) m_fAngle = Wrap360(m_fAngle - 180.0f - 2.0f * r);
            else if (!right && q == 2) m_fAngle = Wrap360(m_fAngle - 2.0f * r);
            break;
        case MOVE_TRANS_WALL: {
            // The facing has just flipped: right means it met the left edge.
            if (right && q == 1) m_fAngle = Wrap360(m_fAngle + 180.0f + 2.0f * (90.0f - r));
            else if (right && q == 2) m_fAngle = Wrap360(m_fAngle + 2.0f * (90.0f - r) + 30.0f);
            else if (!right && q == 0) m_fAngle = Wrap360(m_fAngle + 180.0f - 2.0f * r);
            else if (!right && q == 3) m_fAngle = Wrap360(m_fAngle - 2.0f * r + 30.0f);
            // Two thirds of the flight's reach, so the new target lies nearer than at take-off.
            const float ahead = m_sFlightInfo.fTargetX - m_sFlightInfo.fTargetX / 3.0f;
            m_ptTarget =
                engine::Vec2(m_ptCurPosition.x + (right ? ahead : -ahead), m_ptCurPosition.y + m_sFlightInfo.fTargetY);
            break;
        }
    }
}

void CEnemyOwlObject::CollisionObjectAndTile(const sTileObjectInfo* tile) {
    if (tile == nullptr) return;
    const engine::Rect r = GetRect(false);
    const engine::Rect p = GetPrevRect();
    // Only landing from above, on slopes and platform tops as every enemy; no sides.
    if (tile->type != TILE_STATE_NONE) {
        CollisionObjectAndSlope(tile, r, p);
        return;
    }
    if (tile->top) CollisionObjectAndTop(tile, r, p);
}
