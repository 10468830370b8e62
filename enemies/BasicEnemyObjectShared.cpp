/*
 * Supplies the steps from which walking, patrol, climbing, dropping and dying are put together.
 * They read gravity, contacts and the animation event, then leave their result in m_nStateInput,
 * the sprite or m_ptCurPosition. A climb runs in order: PlanClimb stores the landing, ClimbStart
 * begins the rise, ClimbLift stops it below the edge and ClimbHaul sets the feet on top, with the
 * gravity type marking the progress. The waits share m_fWaitTime, so two of them cannot run side
 * by side.
 */
#include "enemies/BasicEnemyObject.h"

// Steps that several kinds build their hooks from.

bool CBasicEnemyObject::WalkOrFall() {
    // True means the enemy is on its feet and the caller may go on; in the air the input is
    // already set to jump or fall.
    m_nStateInput = FSM_IN_WALK;
    if (m_nGravityType == GRAVITY_RISE) m_nStateInput = FSM_IN_JUMP;
    else if (m_nGravityType == GRAVITY_ON && !OnGround()) m_nStateInput = FSM_IN_FALL;
    return m_nStateInput == FSM_IN_WALK;
}

bool CBasicEnemyObject::PatrolStep() {
    // While patrol turns remain this gives true even when no turn is needed, which keeps preMove
    // from chasing or jumping.
    if (m_nPatrolTurns <= 0) return false;
    if (AtPatrolBound() || m_bTileEnd) SetChangeDirection(true);
    return true;
}

bool CBasicEnemyObject::TakeOffStep(float dt, int waitSprite) {
    if (!m_bJump) return false;
    // Also true while still waiting, so the caller does nothing else in the meantime. The high
    // left and right jumps go to the climb instead of a plain take-off.
    if (!WaitOnGround(dt, waitSprite)) return true;
    if (m_eJumpDirection == JUMP_DIR_HIGH_LEFT || m_eJumpDirection == JUMP_DIR_HIGH_RIGHT) m_nStateInput = FSM_IN_CLIMB;
    else TakeOff();
    return true;
}

// The facing is tested too, so an enemy beyond the bound that has already turned back is not
// turned again. With home 200 and half width 50, x = 255 counts only when facing right.
bool CBasicEnemyObject::AtPatrolBound() const {
    const float x = m_ptCurPosition.x;
    return (x > m_ptHome.x + m_fPatrolHalfWidth && m_eDirectionState == DIRECTION_RIGHT) ||
           (x < m_ptHome.x - m_fPatrolHalfWidth && m_eDirectionState == DIRECTION_LEFT);
}

bool CBasicEnemyObject::BlockedJumpOrTurn() {
    if (!m_bCollLeft && !m_bCollRight) return false;
    // A jump up is tried first and a turn is the fallback. Either way the contact has been dealt
    // with.
    if (!PlanJump(JUMP_DIR_UP)) SetChangeDirection(true);
    return true;
}

bool CBasicEnemyObject::WayAheadFree() const {
    return (m_eDirectionState == DIRECTION_RIGHT && m_bMoveRight) ||
           (m_eDirectionState == DIRECTION_LEFT && m_bMoveLeft);
}

void CBasicEnemyObject::WalkForward(float distance) {
    if (m_eDirectionState == DIRECTION_LEFT && m_bMoveLeft) m_ptCurPosition.x -= distance;
    else if (m_eDirectionState == DIRECTION_RIGHT && m_bMoveRight) m_ptCurPosition.x += distance;
}

bool CBasicEnemyObject::WaitElapsed(float dt) {
    m_fWaitTime += dt;
    // The time must exceed kWaitTime, and the excess is dropped. A wait broken off midway keeps
    // its time, which is why HitDamage clears it.
    if (m_fWaitTime <= kWaitTime) return false;
    m_fWaitTime = 0.0f;
    return true;
}

// The array needs room for all the OPTION_ indexes written here. The result is a usable landing
// only when OPTION_CLIMB is set, and a climb is looked for only if a plain jump up finds nothing.
engine::Vec2 CBasicEnemyObject::FindMoveOptions(bool* options) const {
    engine::Vec2 landing, climbLanding;
    options[OPTION_WALK] = true;
    options[OPTION_JUMP_UP] = FindJump(JUMP_DIR_UP, landing);
    options[OPTION_JUMP_DOWN] = FindJump(JUMP_DIR_DOWN, landing);
    options[OPTION_CLIMB] = !options[OPTION_JUMP_UP] && FindJump(JUMP_DIR_HIGH_UP, climbLanding);
    return climbLanding;
}

// Does nothing before MeasureClimb has run. A jump that cannot be planned sets the count to its
// maximum, giving up the rest of the climb.
void CBasicEnemyObject::FollowClimbPlan() {
    if (!m_bMeasured) return;
    if (ClimbLeft()) {
        if (PlanJump(JUMP_DIR_UP)) ++m_nJumpCount;
        else m_nJumpCount = m_nJumpMax;
    } else {
        m_bChase = true;
        m_nJumpCount = m_nJumpMax;
    }
}

void CBasicEnemyObject::PlanClimb(const engine::Vec2& landing) {
    m_nStateInput = FSM_IN_CLIMB;
    m_ptJumpStartPosition = m_ptPosition;
    m_ptJumpEndPosition = landing;
    m_fSideDistance = 0.0f;
}

void CBasicEnemyObject::ClimbStart(float dt) {
    if (!WaitElapsed(dt)) return;
    SpriteChange(9);
    m_nGravityType = GRAVITY_RISE;
}

void CBasicEnemyObject::ClimbLift(float lift, float shift, int nextSprite) {
    // Stops the rise when the feet are lift units below the landing. With a landing at 300 and a
    // lift of 40 they are set to exactly 260, even if a long frame carried them past it.
    const float feet = m_ptJumpEndPosition.y - lift;
    if (m_ptCurPosition.y + m_rtCollision.origin.y < feet) return;
    m_ptCurPosition = engine::Vec2(m_ptCurPosition.x + shift, feet - m_rtCollision.origin.y);
    m_nGravityType = GRAVITY_NONE;
    SpriteChange(nextSprite);
}

void CBasicEnemyObject::ClimbHaul(int nextSprite) {
    if (!GetAnmationEvent()) return;
    // Works on two animation events, told apart by the gravity type: the first places the feet, a
    // later one changes the sprite.
    if (m_nGravityType == GRAVITY_NONE) {
        // Feet on the landing top; the rise ends there at once.
        m_ptCurPosition.y = m_ptJumpEndPosition.y - m_rtCollision.origin.y;
        m_nGravityType = GRAVITY_RISE;
    } else {
        SpriteChange(nextSprite);
    }
}

void CBasicEnemyObject::ClimbSideStep(float dt) {
    // Moves sideways only on sprite 11 and once the rise is over. The distance is reduced only
    // when a step was really taken.
    if (GetSpriteType() != 11 || m_nGravityType == GRAVITY_RISE) return;
    const float step = m_fMoveSpeed * dt;
    if (m_eJumpDirection == JUMP_DIR_HIGH_LEFT) m_ptCurPosition.x -= step;
    else if (m_eJumpDirection == JUMP_DIR_HIGH_RIGHT) m_ptCurPosition.x += step;
    else return;
    m_fSideDistance -= step;
}

bool CBasicEnemyObject::JumpDownStep(float dt, int waitSprite) {
    m_nStateInput = FSM_IN_JUMP_DOWN;
    bool over = false;
    const int sprite = GetSpriteType();
    // The wait sprite must be accepted here as well, because WaitOnGround switches to it on its
    // first frame and the wait would otherwise never finish.
    if ((sprite == 15 || sprite == waitSprite) && OnGround()) over = WaitOnGround(dt, waitSprite);
    if (sprite == 14 && GetAnmationEvent()) {
        // Drops through the platform it stands on.
        SpriteChange(15);
        SetTileTopSkipTime(0.15f);
    }
    return over;
}

// Steps through the dying pictures at animation events; lastSprite decides whether the third is
// used. Reaching the ground ends the dying whichever picture is showing.
void CBasicEnemyObject::DyingStep(int lastSprite) {
    m_nStateInput = FSM_IN_DIE;
    if (GetAnmationEvent()) {
        const int sprite = GetSpriteType();
        if (sprite == SPRITE_ENEMY_DYING_1) SpriteChange(SPRITE_ENEMY_DYING_2);
        else if (sprite == SPRITE_ENEMY_DYING_2 && lastSprite > SPRITE_ENEMY_DYING_2)
            SpriteChange(SPRITE_ENEMY_DYING_3);
    }
    if (OnGround()) {
        m_nStateInput = FSM_IN_DEAD;
        m_nNextState = CHAR_STATE_DEAD;
        m_nGravityType = GRAVITY_NONE;
        m_bHitSnowBall = false;
    }
}
