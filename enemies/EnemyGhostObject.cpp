/*
 * Runs a flyer that has two phases and no tile contact. Init puts it straight into SHOW, where
 * afterShow slides it to m_fSlideEndX. The end flag then makes preShow send FSM_IN_WALK, and in
 * MOVE afterMove steers towards the point that preFindTarget last stored.
 */
#include "enemies/EnemyGhostObject.h"

namespace {

constexpr sFSMRow kStates[] = {
    {CHAR_STATE_NONE, FSM_IN_APPEAR, CHAR_STATE_IDLE}, {CHAR_STATE_IDLE, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_MOVE, FSM_IN_WALK, CHAR_STATE_MOVE},   {CHAR_STATE_SHOW, FSM_IN_SHOW, CHAR_STATE_SHOW},
    {CHAR_STATE_SHOW, FSM_IN_WALK, CHAR_STATE_MOVE},
};

// Sliding shows 2, flying the idle picture.
constexpr sStateSprite kSprites[] = {{1, 3}, {2, 2}, {8, 22}, {11, 8}, {13, 8}};

constexpr sLoopMax kLoops[] = {{3, 1}, {22, 1}, {23, 4}};

constexpr float kSlideSpeed = 250.0f;
constexpr float kSlideLength = 150.0f;

}  // namespace

CEnemyGhostObject::CEnemyGhostObject() : CBasicEnemyObject("mob_ghost", "zwoptex/mob_ghost.plist", OBJECT_TAG_GHOST) {}

void CEnemyGhostObject::Init(const engine::Vec2& point, enPatternType pattern, enDirectionState facing,
                             enCharacterState /*state*/, bool /*exact*/) {
    // Always at the call point, whatever the caller asks.
    InitEnemy(point, pattern, facing, true, kStates);
    RemoveHeldEffect(m_hSnowEffect);  // a ghost shows no snow
    // No row leads into SHOW from another state, so Init sets it by hand, in the state machine and
    // in m_eCharacterState alike so that the two agree.
    m_pFSM->SetCurrentState(CHAR_STATE_SHOW);
    m_nPatrolTurns = 0;
    m_eCharacterState = CHAR_STATE_SHOW;
    SpriteChange(2);
    m_nGravityType = GRAVITY_NONE;
    SetCollBottom(false);
    m_bFindTarget = true;
    SetTileCollision(false);
    m_eJumpDirection = JUMP_DIR_NONE;
    // The left end is moved in by the picture's width: from x 400 with a width of 60, the slide
    // ends at 550 on the right or 310 on the left. The heading matches the slide, so the flight
    // starts off the same way.
    if (facing == DIRECTION_RIGHT) {
        m_fSlideEndX = point.x + kSlideLength;
        m_fHeading = 0.0f;
    } else {
        m_fSlideEndX = point.x - kSlideLength + GetRect(true).size.width;
        m_fHeading = 180.0f;
    }
    m_fTurnRate = 150.0f;
    if (GetDefaultSprite()) GetDefaultSprite()->setOpacity(200);
}

void CEnemyGhostObject::UpdateLoopMax() { SetLoopMaxFrom(kLoops); }

void CEnemyGhostObject::SpriteChangeOfType(int state) { ChangeSpriteOfState(kSprites, state); }

void CEnemyGhostObject::HitDamage(CBasicBulletObject* /*shot*/) {}

bool CEnemyGhostObject::IsDying() const { return false; }

bool CEnemyGhostObject::IsBulletCollstion() const { return true; }

void CEnemyGhostObject::CollisionObjectAndWall(const engine::Rect& screen) {
    // Held at the edges only while it could turn; it never leaves and blocks no side.
    m_bEdgeTurn = false;
    if (!IsTurn() && GetSpriteType() != 23) return;
    const engine::Rect r = GetRect(false);
    // Only the edge it faces turns it back, so a ghost already heading inwards is left alone.
    if (screen.origin.x > r.origin.x && GetDirectionState() == DIRECTION_LEFT) {
        SetPosition(engine::Vec2(screen.origin.x, r.origin.y), true);
        SetChangeDirection(true);
        m_bEdgeTurn = true;
    } else if (r.origin.x + r.size.width > screen.origin.x + screen.size.width &&
               GetDirectionState() == DIRECTION_RIGHT) {
        SetPosition(engine::Vec2(screen.origin.x + screen.size.width - r.size.width, r.origin.y), true);
        SetChangeDirection(true);
        m_bEdgeTurn = true;
    }
}

// Left empty so that this step does not turn on the tile collision that Init switched off.
void CEnemyGhostObject::preStartTileCollstion(float /*dt*/) {}

void CEnemyGhostObject::preFindTarget(float /*dt*/) {
    if (!m_bFindTarget) return;
    // With no player the last target stays, and the ghost keeps flying towards it.
    if (CBasicCharObject* player = CObjectManager::GetSingleton()->GetPlayer()) m_ptTarget = player->GetPosition();
}

void CEnemyGhostObject::preShow(float /*dt*/) { m_nStateInput = m_bSlideEnd ? FSM_IN_WALK : FSM_IN_SHOW; }

void CEnemyGhostObject::preMove(float /*dt*/) { m_nStateInput = FSM_IN_WALK; }

void CEnemyGhostObject::afterShow(float dt) {
    m_ptCurPosition = GetPosition();
    const bool right = GetDirectionState() == DIRECTION_RIGHT;
    if (!m_bSlideEnd) m_ptCurPosition.x += right ? kSlideSpeed * dt : -kSlideSpeed * dt;
    // A long step that overshoots is put back on the end x, and the flag ends the slide at the
    // next preShow.
    if ((right && m_ptCurPosition.x >= m_fSlideEndX) || (!right && m_ptCurPosition.x <= m_fSlideEndX)) {
        m_ptCurPosition.x = m_fSlideEndX;
        m_bSlideEnd = true;
    }
}

// Flips the visibility on each step, which makes the ghost flicker. It steers before it moves, so
// the step uses the new heading; 150 degrees per second comes to 3 degrees in a step of 0.02 s,
// which bends the flight into a curve.
void CEnemyGhostObject::afterMove(float dt) {
    if (engine::Sprite* sprite = GetDefaultSprite()) sprite->setVisible(!sprite->isVisible());
    m_fHeading = SteerHeading(m_fHeading, m_ptCurPosition, m_ptTarget, m_fTurnRate, dt);
    m_ptCurPosition = m_ptCurPosition + HeadingStep(m_fHeading, m_fMoveSpeed * dt);
    SetDirectionState(FacingOfHeading(m_fHeading));
}

void CEnemyGhostObject::afterAtk(float /*dt*/) {}
