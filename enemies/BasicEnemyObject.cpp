/*
 * Runs an enemy's frame in two halves around a working copy of its position. The pre-step lets the
 * hook of the current state choose an input or force a state, after which StepState adopts the
 * resulting state and its picture. The after-step adds slope drift, gravity and the state's
 * movement to the working position and stores it at the end. During the snow event both halves are
 * gated by the current state. Kinds change the behaviour by overriding hooks and passing their own
 * state rows, and effects registered by handle are removed together with the enemy.
 */
#include "enemies/BasicEnemyObject.h"

#include <cstdlib>

#include "core/BasicLayer.h"
#include "core/BasicScene.h"
#include "core/GameHelper.h"
#include "data/DBManager.h"
#include "world/BasicEffectObject.h"

namespace {

bool SnowEvent() { return CGameManager::GetSingleton()->GetSnowEvent(); }

bool StateIn(int state, std::initializer_list<int> states) {
    for (int s : states) {
        if (s == state) return true;
    }
    return false;
}

}  // namespace

CBasicEnemyObject::CBasicEnemyObject(const char* sheetName, const char* plistName, enObjectTag objectTag) {
    m_pszName = sheetName;
    m_pszPlistName = plistName;
    m_eObjectTag = objectTag;
    // The address of the handle is registered, not its content, so an effect put into it later is
    // found by RemoveHeldEffects as well.
    HoldEffect(&m_hSnowEffect);
}

CBasicEnemyObject::~CBasicEnemyObject() = default;

// ---------------------------------------------------------------------------
// Creation

void CBasicEnemyObject::Init(const engine::Vec2& /*point*/, enDirectionState /*facing*/, enCharacterState /*state*/,
                             bool /*exact*/) {}

void CBasicEnemyObject::Init(const engine::Vec2& point, enPatternType pattern, enDirectionState facing,
                             enCharacterState /*state*/, bool exact) {
    InitEnemy(point, pattern, facing, exact, kBaseStateTable);
}

void CBasicEnemyObject::InitEnemy(const engine::Vec2& point, enPatternType pattern, enDirectionState facing, bool exact,
                                  const sFSMRow* rows, std::size_t count) {
    // With exact false and a point at y 200, the enemy starts at 872. Its home height is taken
    // from the point itself, 200 + 100 = 300, and preStartTileCollstion switches tile collision on
    // once the fall has come down to that height.
    const engine::Vec2 start = exact ? point : engine::Vec2(point.x, point.y + kDropHeight);
    InitKind(start, facing, SPRITE_ENEMY_IDLE, rows, count, CHAR_STATE_IDLE);
    m_eCharacterState = CHAR_STATE_IDLE;
    m_eSpriteType = SPRITE_ENEMY_IDLE;
    m_nGravityType = GRAVITY_ON;
    m_ptHome = engine::Vec2(point.x + 15.0f, point.y + 100.0f);
    m_fPatrolHalfWidth = kPatrolHalfWidth;
    // Pattern 3 patrols for two turns, every other pattern for four.
    m_nPatrolTurns = pattern == PATTERN_3 ? 2 : 4;
    m_bTileCollision = false;
    m_eJumpDirection = JUMP_DIR_SPAWN_DROP;
    m_ePatternType = pattern;
}

void CBasicEnemyObject::SetEtcDB(enTransType /*trans*/, int /*floor*/) {}

void CBasicEnemyObject::SetCollistionRect() { m_rtCollision = engine::Rect(-18, -40, 36, 55); }

void CBasicEnemyObject::SetPosition(const engine::Vec2& point, bool cornerGiven) {
    CBasicCharObject::SetPosition(point, cornerGiven);
    if (CBasicEffectObject* layer = m_hSnowEffect.Get()) layer->SetPosition(m_ptPosition, false);
}

void CBasicEnemyObject::ChangeDirectionState() {
    CBasicCharObject::ChangeDirectionState();
    m_ptHome = m_ptPosition;
}

// ---------------------------------------------------------------------------
// State machine

void CBasicEnemyObject::AddStateRows(const sFSMRow* rows, std::size_t count) {
    // The machine is created on the first call and kept afterwards, so a later call extends the
    // table instead of replacing it.
    if (!m_pFSM) m_pFSM = std::make_unique<CFSM>(CHAR_STATE_IDLE);
    for (std::size_t i = 0; i < count; ++i) m_pFSM->SetState(rows[i].state, rows[i].input, rows[i].next);
}

// Sets both the pending state and the machine's own, so that StepState skips the question to the
// machine and the next frame's input is answered from the forced state. CurrentState() still gives
// the old state until StepState has run.
void CBasicEnemyObject::ForceState(int state, int input) {
    m_nNextState = state;
    if (m_pFSM) m_pFSM->SetCurrentState(state);
    m_nStateInput = input;
}

// ---------------------------------------------------------------------------
// Per-frame steps

void CBasicEnemyObject::preCharacterProcess(float dt) {
    // Both are taken before any hook moves the enemy: the rectangle as the previous one, the
    // position as the working copy that afterProcess stores.
    m_rtPrevRect = GetRect(false);
    m_ptCurPosition = GetPosition();
    // A side jump planned away from the facing is dropped.
    const bool left = m_eDirectionState == DIRECTION_LEFT, right = m_eDirectionState == DIRECTION_RIGHT;
    if ((left && (m_eJumpDirection == JUMP_DIR_UP_RIGHT || m_eJumpDirection == JUMP_DIR_HIGH_RIGHT)) ||
        (right && (m_eJumpDirection == JUMP_DIR_UP_LEFT || m_eJumpDirection == JUMP_DIR_HIGH_LEFT))) {
        m_bJump = false;
        m_eJumpDirection = JUMP_DIR_NONE;
    }
    preProcess(dt);
    // A hook may have set the dead flag during preProcess, and a dead enemy takes no further state
    // or picture.
    if (!m_bDead) StepState(dt);
    // Noted after the step, so that WithdrawEndedTurn can tell in the next frame whether the state
    // has changed in between.
    m_nSteppedState = CurrentState();
}

void CBasicEnemyObject::StepState(float dt) {
    // The machine is asked only when no hook forced a state in this frame.
    if (m_nNextState == CHAR_STATE_NONE && m_pFSM) m_nNextState = m_pFSM->GetStateOutput(m_nStateInput);
    // Staying in the same state returns here, so its picture is not set again each frame.
    if (!IsPreProcess() || m_nNextState == CurrentState()) return;
    if (m_nNextState == CHAR_STATE_DYING) {
        PlaySound(m_sCharacterData.sDeadSound);
        // The death flight is prepared while CurrentState() still gives the old state.
        dyingStart(dt);
    }
    SpriteChangeOfType(m_nNextState);
    m_eCharacterState = static_cast<enCharacterState>(m_nNextState);
}

void CBasicEnemyObject::WithdrawEndedTurn() {
    // A state forced since the last step (a hit, ignition, dying, leaving) ends the turn
    // that was under way or asked for; taken up again it would override that state.
    const int now = m_nNextState != CHAR_STATE_NONE ? m_nNextState : CurrentState();
    if (m_nSteppedState != kNotStepped && now != m_nSteppedState) SetChangeDirection(false);
}

void CBasicEnemyObject::preProcess(float dt) {
    m_fLifeTime += dt;
    // Read once before the hooks below, so a state change made by one of them does not alter the
    // gate for this frame.
    const bool runHook = IsPreProcess();
    // Cleared ahead of the hooks: whatever they set has to last until StepState at the end of this
    // pre-step, and no longer.
    m_nNextState = CHAR_STATE_NONE;
    m_nStateInput = FSM_IN_NONE;
    // afterProcess compares this with the held snow level and updates the layer when the two
    // differ.
    m_nPendingSnowLevel = SNOWBALL_LEVEL_NONE;
    preSpecialProcess(dt);
    preStartTileCollstion(dt);
    // When a state hook further down sets the dead flag, this branch acts on it in the following
    // frame.
    if (m_bDead) {
        if (m_bDropItem) {
            const engine::Rect r = GetRect(false);
            CObjectManager::GetSingleton()->SpawnItem(r.origin, DIRECTION_LEFT, m_eItemType);
            // Cleared at once, so a second pass before the enemy is removed drops no second item.
            m_bDropItem = false;
        }
        Leave();
        return;
    }
    preFindTarget(dt);
    if (IsUpdateFrame()) UpdateFrame(dt);
    // Counts down until it is below zero and then rests there.
    if (m_fTileTopSkipTime >= 0.0f) m_fTileTopSkipTime -= dt;
    if (runHook) {
        switch (CurrentState()) {
            case CHAR_STATE_NONE: m_nStateInput = FSM_IN_APPEAR; break;
            case CHAR_STATE_IDLE: preIdle(dt); break;
            case CHAR_STATE_SHOW: preShow(dt); break;
            case CHAR_STATE_CREATE: preCreate(dt); break;
            case CHAR_STATE_HIT: preHit(dt); break;
            case CHAR_STATE_MOVE: preMove(dt); break;
            case CHAR_STATE_ATTACK: preAtk(dt); break;
            case CHAR_STATE_CLIMB: preClimb(dt); break;
            case CHAR_STATE_JUMP_UP: preJpup(dt); break;
            case CHAR_STATE_JUMP_DOWN: preJpdn(dt); break;
            case CHAR_STATE_FALL: preFall(dt); break;
            case CHAR_STATE_SNOWBALL: preSnowBall(dt); break;
            case CHAR_STATE_RECOVERY: preRecovery(dt); break;
            case CHAR_STATE_TURN: preTrs(dt); break;
            case CHAR_STATE_DYING: preDying(dt); break;
            case CHAR_STATE_DEAD: preDead(dt); break;
            case CHAR_STATE_LEAVE: preLeave(dt); break;
            case CHAR_STATE_SPIN: preSpin(dt); break;
            default: break;  // -1 after an input without a row: the machine restarts at 0
        }
    }
    // The ball hit is settled before the snow check, and a true result ends the pre-step because
    // the enemy has left. A dying enemy is not struck again.
    if (m_bHitSnowBall && CurrentState() != CHAR_STATE_DYING) {
        if (preHitSnowBall(dt)) return;
    }
    if (m_fSnowGauge != 0.0f && CurrentState() != CHAR_STATE_SNOWBALL) {
        // Snow on the enemy wraps it at once; a turn under way is finished on the spot.
        if (CurrentState() == CHAR_STATE_TURN) {
            SetChangeDirection(false);
            ChangeDirectionState();
        }
        ForceState(CHAR_STATE_SNOWBALL, FSM_IN_SNOWED);
        // A rising enemy is put back under normal gravity, and its planned jump direction is
        // forgotten.
        m_nGravityType = GRAVITY_ON;
        m_eJumpDirection = JUMP_DIR_NONE;
        return;
    }
    // Has to come before the turn request is read, or a request from the earlier state would still
    // be carried out.
    WithdrawEndedTurn();
    if (m_bChangeDirection) preChangeDirectionProcess(dt);
}

void CBasicEnemyObject::afterCharacterProcess(float dt) { afterProcess(dt); }

void CBasicEnemyObject::afterProcess(float dt) {
    if (m_bDead) return;
    if (m_nPendingSnowLevel != m_eSnowBallLevel) UpdateSnowLayer();
    // The fall clock restarts on the ground and the turn and edge counts restart in the air, so
    // both counts cover a single stay on the ground.
    if (m_bCollBottom) {
        m_fFallTime = 0.0f;
    } else {
        m_nTurnCount = 0;
        m_nEdgeCount = 0;
    }
    const bool runHook = IsAfterProcess();
    if (runHook) afterSlope(dt);
    // In the show state gravity is left out, and afterShow takes the place of the movement hooks.
    if (CurrentState() != CHAR_STATE_SHOW) {
        if (IsAfterProcessGravity()) {
            if (m_nGravityType == GRAVITY_RISE) afterGravityReverse(dt);
            else if (m_nGravityType == GRAVITY_ON) afterGravityOn(dt);
        }
        if (runHook) {
            switch (CurrentState()) {
                case CHAR_STATE_MOVE: afterMove(dt); break;
                case CHAR_STATE_ATTACK: afterAtk(dt); break;
                case CHAR_STATE_SNOWBALL: afterSnowBall(dt); break;
                case CHAR_STATE_CLIMB: afterClimb(dt); break;
                case CHAR_STATE_JUMP_UP: afterJpup(dt); break;
                case CHAR_STATE_JUMP_DOWN: afterJpdn(dt); break;
                case CHAR_STATE_DYING: afterDying(dt); break;
                case CHAR_STATE_LEAVE: afterLeave(dt); break;
                case CHAR_STATE_SPIN: afterSpin(dt); break;
                default: break;
            }
        }
    } else if (runHook) {
        afterShow(dt);
    }
    // Below this height correctionY takes over and the working position is not stored here: -70 is
    // still handled normally, -70.5 is not.
    if (m_ptCurPosition.y < -70.0f) {
        correctionY();
        return;
    }
    UpdateRollingPicture();
    // Hooks should change the working position and leave the storing to this call, which also
    // carries the snow layer along.
    SetPosition(m_ptCurPosition, false);
}

// ---------------------------------------------------------------------------
// Simple hooks

void CBasicEnemyObject::preSpecialProcess(float /*dt*/) {}

void CBasicEnemyObject::preStartTileCollstion(float /*dt*/) {
    if (m_ptHome.y >= m_ptCurPosition.y) m_bTileCollision = true;
}

void CBasicEnemyObject::preIdle(float /*dt*/) { m_nStateInput = FSM_IN_WALK; }

void CBasicEnemyObject::preShow(float /*dt*/) {
    // An input already set earlier in the frame, for instance by a kind's preSpecialProcess, is
    // kept.
    if (m_nStateInput == FSM_IN_NONE) m_nStateInput = OnGround() ? FSM_IN_SHOWN : FSM_IN_SHOW;
}

// Until the animation event arrives the input is the one that kWalkingGudRows answers with the
// create state itself; then the enemy walks.
void CBasicEnemyObject::preCreate(float /*dt*/) { m_nStateInput = GetAnmationEvent() ? FSM_IN_WALK : FSM_IN_SHOWN; }

void CBasicEnemyObject::preHit(float /*dt*/) {}
void CBasicEnemyObject::preAtk(float /*dt*/) {}
void CBasicEnemyObject::preClimb(float /*dt*/) {}
void CBasicEnemyObject::preJpdn(float /*dt*/) {}
void CBasicEnemyObject::preLeave(float /*dt*/) {}
void CBasicEnemyObject::preSpin(float /*dt*/) {}
void CBasicEnemyObject::afterShow(float /*dt*/) {}

bool CBasicEnemyObject::GetGudFlight(sGudFlight& /*now*/) const { return false; }
void CBasicEnemyObject::afterAtk(float /*dt*/) {}
void CBasicEnemyObject::afterClimb(float /*dt*/) {}
void CBasicEnemyObject::afterJpdn(float /*dt*/) {}
void CBasicEnemyObject::afterLeave(float /*dt*/) {}
void CBasicEnemyObject::afterSpin(float /*dt*/) {}

// ---------------------------------------------------------------------------
// Pictures

void CBasicEnemyObject::SpriteChangeOfType(int state) {
    int type = SPRITE_ENEMY_IDLE;
    switch (state) {
        case CHAR_STATE_NONE: return;  // the picture stays
        case CHAR_STATE_MOVE:
            type = SPRITE_ENEMY_MOVE;
            // Starting to walk cancels a planned jump, so none is left over to be taken up from an
            // earlier state.
            m_bJump = false;
            m_eJumpDirection = JUMP_DIR_NONE;
            break;
        case CHAR_STATE_ATTACK: type = SPRITE_ENEMY_ATTACK_START; break;
        case CHAR_STATE_KICK: type = SPRITE_ENEMY_KICK; break;
        case CHAR_STATE_TURN: type = SPRITE_ENEMY_TURN; break;
        case CHAR_STATE_PUSH: type = SPRITE_ENEMY_PUSH; break;
        case CHAR_STATE_JUMP_UP: type = SPRITE_ENEMY_JUMP_UP; break;
        case CHAR_STATE_JUMP_DOWN:
        case CHAR_STATE_FALL: type = SPRITE_ENEMY_FALL; break;
        case CHAR_STATE_SNOW_RIDE: type = SPRITE_ENEMY_SNOW_RIDE; break;
        case CHAR_STATE_SNOWBALL:
            type = SPRITE_ENEMY_SNOWED;
            // Snow ends any fire contact and its time window, so a new snowball starts with both
            // clocks at zero.
            m_bFireWall = false;
            m_fFireWallTime = 0.0f;
            m_fFireWallMax = 0.0f;
            break;
        case CHAR_STATE_RECOVERY: type = SPRITE_ENEMY_RECOVERY; break;
        case CHAR_STATE_DYING: type = SPRITE_ENEMY_DYING_1; break;
        case CHAR_STATE_DEAD: type = SPRITE_ENEMY_DEAD; break;
        case CHAR_STATE_STAGE_MOVE: type = SPRITE_ENEMY_STAGE_MOVE; break;
        default: break;  // -1 included
    }
    // Applied after the state has chosen its picture, so states that fall back to the idle picture
    // run fast too: 1 and 4 become 5, 6 becomes 7, and 8 stays 8.
    if (m_bSpeed) {
        if (type == SPRITE_ENEMY_IDLE || type == SPRITE_ENEMY_MOVE) type = SPRITE_ENEMY_MOVE_FAST;
        else if (type == SPRITE_ENEMY_PUSH) type = SPRITE_ENEMY_PUSH_FAST;
    }
    SpriteChange(type);
}

void CBasicEnemyObject::UpdateLoopMax() {
    // Goes by the sprite type now shown: 1 plays it once, -1 without end, and 0 holds it.
    switch (m_eSpriteType) {
        case 2:
        case 8:
        case 17:
        case 22:
        case 28:
        case 29:
        case 35:
        case 95:
        case 105:
        case 106:
        case 107: m_nLoopMax = 1; break;
        case SPRITE_ENEMY_DYING_1: m_nLoopMax = 3; break;
        // The second dying picture plays once when the rectangle's origin is at y 448 or higher,
        // three times below that.
        case SPRITE_ENEMY_DYING_2: m_nLoopMax = GetRect(false).origin.y >= 448.0f ? 1 : 3; break;
        case SPRITE_SNOW_LAYER_FULL: m_nLoopMax = 0; break;
        default: m_nLoopMax = -1; break;
    }
}

// ---------------------------------------------------------------------------
// State tests

bool CBasicEnemyObject::IsDying() const {
    return CurrentState() == CHAR_STATE_DYING || CurrentState() == CHAR_STATE_DEAD;
}
bool CBasicEnemyObject::IsBulletCollstion() const { return IsDying(); }
bool CBasicEnemyObject::IsBallCollstion() const { return IsDying(); }

// While the letter enemies are out only these states go on.
bool CBasicEnemyObject::IsUpdateFrame() const { return !SnowEvent() || StateIn(CurrentState(), {16, 18, 19}); }
bool CBasicEnemyObject::IsPreProcess() const {
    return !SnowEvent() || StateIn(CurrentState(), {4, 6, 8, 10, 11, 13, 16, 17, 18, 19});
}
bool CBasicEnemyObject::IsAfterProcess() const { return !SnowEvent() || StateIn(CurrentState(), {8, 16, 17, 18, 19}); }
// State 3 is listed here but not for the hooks, so during the event gravity still acts on it while
// its hooks wait. States 8 and 17 run their hooks but are not animated.
bool CBasicEnemyObject::IsAfterProcessGravity() const {
    return !SnowEvent() || StateIn(CurrentState(), {3, 4, 8, 16, 17, 18, 19});
}

// ---------------------------------------------------------------------------
// Held effects and leaving

void CBasicEnemyObject::HoldEffect(HeldEffect* slot) {
    // The slot has to live as long as the enemy, since its address is used again on removal.
    // Members of the enemy itself meet this.
    if (slot != nullptr) m_vecHeldEffects.push_back(slot);
}

void CBasicEnemyObject::RemoveHeldEffect(HeldEffect& effect) {
    CBasicEffectObject* held = effect.Get();
    // The handle is emptied before the effect is queued, so a second call finds nothing and queues
    // nothing.
    effect.Reset();
    if (held != nullptr) CObjectManager::GetSingleton()->AddRemoveEffect(held);
}

void CBasicEnemyObject::RemoveHeldEffects() {
    // The registered slots stay in the list. Running this again does no harm, because the handles
    // are empty by then.
    for (HeldEffect* slot : m_vecHeldEffects) RemoveHeldEffect(*slot);
}

CBasicEffectObject* CBasicEnemyObject::SpawnHiddenEffect(int spriteType) {
    CBasicEffectObject* effect = CObjectManager::GetSingleton()->SpawnEffectOfType(
        this, static_cast<enSpriteType>(spriteType), 1, true, nullptr);
    if (effect == nullptr) return nullptr;
    effect->SetPosition(m_ptPosition, false);
    // The effect starts invisible, and whoever asked for it decides when to show it.
    if (engine::Sprite* picture = effect->GetDefaultSprite()) picture->setVisible(false);
    return effect;
}

// The held effects go with the enemy when the object manager flushes it.
void CBasicEnemyObject::Leave() {
    CObjectManager* objects = CObjectManager::GetSingleton();
    // The pumpkin and its ghosts live in their own list.
    if (m_eMonsterType == MONSTER_PUMPKIN || m_eMonsterType == MONSTER_GHOST) objects->AddRemoveEnemyGhost(this);
    else objects->AddRemoveEnemy(this);
}

float CBasicEnemyObject::PlayFieldWidth() {
    // A missing scene, a scene of another kind and a scene without a view layer all end in the
    // fallback width of 672.
    auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene());
    CBasicLayer* view = scene ? scene->GetViewLayer() : nullptr;
    return view ? view->contentSize().width : 672.0f;
}
