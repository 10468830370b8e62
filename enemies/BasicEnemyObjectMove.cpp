// Movement, chase and jumps of the enemy base.
#include <cstdlib>

#include "enemies/BasicEnemyObject.h"

// ---------------------------------------------------------------------------
// Queries

void CBasicEnemyObject::preFindTarget(float dt) {
    // Once a target is found the timer is held at 0, so clearing m_bFindTarget starts a full new
    // delay. With the delay of 0 set by InitKind, the first call finds at once.
    if (m_bFindTarget) {
        m_fFindTargetTime = 0.0f;
        return;
    }
    m_fFindTargetTime += dt;
    if (m_fFindTargetTime >= m_fFindTargetDelay) m_bFindTarget = true;
}

// Compares the lower edges: 0 means no target or a snow event, 1 above, 2 level, 3 below. With an
// own edge of 100 and a margin of 10, 111 gives 1, 90 to 110 give 2 and 89 gives 3.
int CBasicEnemyObject::FindTargetY(const CBasicObject* target, float margin) const {
    if (target == nullptr || CGameManager::GetSingleton()->GetSnowEvent()) return 0;
    const float theirs = target->GetRect(false).origin.y;
    const float own = GetRect(false).origin.y;
    if (theirs > own + margin) return 1;
    if (theirs >= own - margin) return 2;
    return 3;
}

// Gives 0 without a target, 2 when it is to the right and 1 otherwise, which includes the same x.
int CBasicEnemyObject::FindTargetX(const CBasicObject* target) const {
    if (target == nullptr) return 0;
    return target->GetPosition().x > m_ptPosition.x ? 2 : 1;
}

bool CBasicEnemyObject::FindJump(enJumpDirection kind, engine::Vec2& landing) const {
    landing = engine::Vec2(m_ptPosition.x, 0.0f);
    return CMapManager::GetSingleton()->GetJumpDirection(this, kind, landing, false);
}

// Only stores a plan; TakeOffStep acts on m_bJump in a later frame. When no landing is found, the
// earlier plan and m_bJump stay as they were.
bool CBasicEnemyObject::PlanJump(enJumpDirection kind) {
    engine::Vec2 landing;
    if (!FindJump(kind, landing)) return false;
    m_ptJumpStartPosition = m_ptPosition;
    m_ptJumpEndPosition = landing;
    m_bJump = true;
    return true;
}

void CBasicEnemyObject::SetJumpDirection(enJumpDirection direction, const engine::Vec2& landing) {
    // The first request holds until a landing or a hit resets the direction to JUMP_DIR_NONE.
    // Snowballs and enemies with patrol turns left do not accept any.
    if (m_eJumpDirection != JUMP_DIR_NONE || CurrentState() == CHAR_STATE_SNOWBALL || m_bHitSnowBall ||
        m_nPatrolTurns > 0)
        return;
    m_bJump = true;
    m_ptJumpStartPosition = m_ptPosition;
    m_eJumpDirection = direction;
    m_ptJumpEndPosition = landing;
}

// Counts how many jump heights lie above the feet with a tile to land on. The probe that fails is
// counted too, so two hits give 3 and no hit gives 1.
int CBasicEnemyObject::MeasureClimb() {
    const float height = static_cast<float>(m_sCharacterData.nJumpHeight);
    CMapManager* map = CMapManager::GetSingleton();
    int count = 0;
    bool found;
    do {
        engine::Rect body = GetRect(false);
        // Lifts the probe one jump height per pass: feet at 100 and a height of 80 test 180, 260
        // and so on. The first miss ends the loop.
        body.origin.y = m_ptPosition.y + m_rtCollision.origin.y + height * static_cast<float>(count + 1);
        found = map->GetJumpToTile(body, height, false);
        ++count;
    } while (found);
    m_nJumpMax = count;
    m_bMeasured = true;
    return count;
}

// Gives each open option the same chance by drawing among the open ones and then walking to the
// one drawn. With {true, false, true} and a draw of 1 the result is 2. No open option gives -1.
int CBasicEnemyObject::PickRandomOption(const bool* available, int count) {
    int open = 0;
    for (int i = 0; i < count; ++i) open += available[i] ? 1 : 0;
    if (open == 0) return -1;
    int pick = std::rand() % open;
    for (int i = 0; i < count; ++i) {
        if (!available[i]) continue;
        if (pick-- == 0) return i;
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Waits and take-off

bool CBasicEnemyObject::WaitOnGround(float dt, int spriteType) {
    // The wait sprite is set only while waiting. On the frame the wait ends, the sprite is left
    // for the caller to choose.
    if (WaitElapsed(dt)) return true;
    SpriteChange(spriteType);
    return false;
}

// Clears m_bJump as the rise begins, so the same plan is not started again after landing.
void CBasicEnemyObject::TakeOff() {
    m_nStateInput = FSM_IN_JUMP;
    m_nGravityType = GRAVITY_RISE;
    m_bJump = false;
}

// ---------------------------------------------------------------------------
// Walking

void CBasicEnemyObject::preMove(float dt) {
    // The order is a ranking: being in the air, then patrol, then a planned jump. The first that
    // applies ends the step, so chasing and wall checks run only for a free walker on the ground.
    if (!WalkOrFall() || PatrolStep() || TakeOffStep(dt, SPRITE_ENEMY_IDLE)) return;
    if (m_bFindTarget && FindTargetY(CObjectManager::GetSingleton()->GetPlayer(), 0.0f) == 1) PlanJump(JUMP_DIR_UP);
    BlockedJumpOrTurn();
}

void CBasicEnemyObject::afterMove(float dt) {
    // Stands still while a jump is planned, so the take-off happens where the landing was looked
    // up.
    if (OnGround() && !m_bJump) WalkForward(m_fMoveSpeed * dt);
}

// ---------------------------------------------------------------------------
// Jumps and falls

void CBasicEnemyObject::preJpup(float dt) {
    m_nStateInput = FSM_IN_JUMP;
    const bool upward = m_eJumpDirection == JUMP_DIR_UP || m_eJumpDirection == JUMP_DIR_UP_LEFT ||
                        m_eJumpDirection == JUMP_DIR_UP_RIGHT;
    // The feet have reached the landing top: fall onto the platform.
    if (m_ptJumpEndPosition.y <= m_ptCurPosition.y + m_rtCollision.origin.y && m_nGravityType != GRAVITY_ON && upward)
        m_nGravityType = GRAVITY_ON;
    // Landing keeps the jump state through a short wait. The direction is cleared only afterwards,
    // which is what lets SetJumpDirection accept a new jump.
    if (OnGround() && m_nGravityType == GRAVITY_ON && WaitOnGround(dt, SPRITE_ENEMY_IDLE)) {
        m_nStateInput = FSM_IN_WALK;
        m_eJumpDirection = JUMP_DIR_NONE;
    }
}

void CBasicEnemyObject::afterJpup(float dt) {
    if (OnGround()) return;
    // Sideways drift in the air is a third of the walking speed: 90 units per second over 0.1
    // seconds gives 3. A straight jump does not drift.
    const float drift = m_fMoveSpeed * dt / 3.0f;
    if (m_eJumpDirection == JUMP_DIR_UP_LEFT && m_bMoveLeft) m_ptCurPosition.x -= drift;
    else if (m_eJumpDirection == JUMP_DIR_UP_RIGHT && m_bMoveRight) m_ptCurPosition.x += drift;
}

void CBasicEnemyObject::preFall(float dt) {
    m_nStateInput = FSM_IN_FALL;
    // A fall also drops any planned jump, since its landing was worked out from another place.
    if (OnGround() && WaitOnGround(dt, SPRITE_ENEMY_IDLE)) {
        m_eJumpDirection = JUMP_DIR_NONE;
        m_nStateInput = FSM_IN_WALK;
        m_bJump = false;
    }
}

// ---------------------------------------------------------------------------
// Turns

void CBasicEnemyObject::preChangeDirectionProcess(float dt) {
    // A turn request means different things by state: a dying enemy bounces into a new flight, a
    // snowball turns at once without a turn picture, and the rest go through the turn state.
    switch (CurrentState()) {
        case CHAR_STATE_DYING: dyingTrans(dt); return;
        case CHAR_STATE_SNOWBALL:
            SetChangeDirection(false);
            ChangeDirectionState();
            return;
        default: break;
    }
    // Enemies do not turn in the air; the request is dropped.
    if (OnGround()) ForceState(CHAR_STATE_TURN, FSM_IN_TURN);
    else SetChangeDirection(false);
}

void CBasicEnemyObject::preTrs(float /*dt*/) {
    // The turn takes effect at the animation event. It also uses up one patrol turn; when none are
    // left, PatrolStep lets the normal walk take over.
    if (!GetAnmationEvent()) return;
    SetChangeDirection(false);
    ChangeDirectionState();
    m_nStateInput = FSM_IN_WALK;
    ++m_nTurnCount;
    if (m_nPatrolTurns > 0) --m_nPatrolTurns;
}

// Creation and dying accept a turn even in the air; a walker must be on the ground with no jump
// planned.
bool CBasicEnemyObject::IsTurn() const {
    const int state = CurrentState();
    if (state == CHAR_STATE_CREATE || state == CHAR_STATE_DYING) return true;
    return state == CHAR_STATE_MOVE && OnGround() && !m_bJump;
}

bool CBasicEnemyObject::IsCoercionTurn() const {
    return CurrentState() == CHAR_STATE_TURN || CurrentState() == CHAR_STATE_RECOVERY;
}

bool CBasicEnemyObject::TileJumpLeft() const { return true; }
bool CBasicEnemyObject::TileJumpRight() const { return true; }
