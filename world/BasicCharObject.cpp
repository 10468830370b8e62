/*
 * Runs a playable character's frame in two halves around a working position. preCharacterProcess
 * saves the frame-start rectangle, advances clocks and animation, copies the position into
 * m_ptCurPosition and handles attack, super form and dying. afterCharacterProcess then moves that
 * copy by input, ending walk, slope and gravity, and writes it back through SetPosition, which
 * also carries a pushed snowball and the collision zones along. The state picks the picture
 * through kStateSprite, and the end event of that picture drives many of the changes to the next
 * state. The two halves must run in this order, since the second continues from the copy made by
 * the first.
 */
#include "world/BasicCharObject.h"

#include <algorithm>
#include <iterator>

#include "bosses/SpecialPrinObject.h"
#include "core/GameManager.h"
#include "core/LevelRules.h"
#include "core/Log.h"
#include "core/SoundManager.h"
#include "data/DBManager.h"
#include "enemies/BasicEnemyObject.h"
#include "engine/Containers.h"
#include "world/ObjectManager.h"
#include "world/SnowBallObject.h"

namespace {

// Sprite types of the character's pictures.
enum : int32_t {
    // These values are sheet types that the code compares or swaps directly; they must agree with
    // the entries of kStateSprite.
    SPRITE_IDLE = 1,
    SPRITE_MOVE = 4,
    SPRITE_MOVE_FAST = 5,
    SPRITE_PUSH = 6,
    SPRITE_PUSH_FAST = 7,
    SPRITE_SUPER_TRANSFORM = 39,
    SPRITE_SUPER_HOVER = 40,
    SPRITE_SUPER_FLY = 41,
    SPRITE_DYING = 32,
    SPRITE_DYING_END = 33,
    SPRITE_DEAD = 34,
    SPRITE_FIRE_DYING = 36,
    SPRITE_FIRE_DYING_END = 37,
};

// The picture of each state (0: unchanged). Dying and dead pick the fire variant apart.
constexpr int32_t kStateSprite[] = {
    0,   // 0 none
    1,   // 1 create
    1,   // 2 show
    1,   // 3 idle
    4,   // 4 move
    0,   // 5 not used
    23,  // 6 attack
    28,  // 7 kick
    22,  // 8 turn
    6,   // 9 push
    1,   // 10 climb
    8,   // 11 jump up
    17,  // 12 jump down
    17,  // 13 fall
    0,   // 14 not used
    38,  // 15 snow ride
    43,  // 16 snowball
    52,  // 17 recovery
    32,  // 18 dying
    34,  // 19 dead
    42,  // 20 stage move
    1,   // 21 hit
    1,   // 22 leave
    1,   // 23 spin
    39,  // 24 super
    1,   // 25 bubble ride
    1,   // 26 ending
};

constexpr float kFallStartSpeed = 150.0f;
constexpr float kFallMaxSpeed = 550.0f;
// At a walk speed of 100 this presses down by 250 units a second.
constexpr float kStandPressFactor = 2.5f;  // times the walk speed, into the floor
constexpr float kSuperBlinkTime = 2.0f;    // the form blinks in its last seconds
constexpr float kEndingPauseTime = 1.0f;

bool IsFireDeath(enBulletType type) { return type == BULLET_FIRE_FRONT; }

}  // namespace

CBasicCharObject::CBasicCharObject() {
    m_pszName = "chr_1up";
    // Init uses the name above as the key of the character's database record, and this path names
    // the sheet, so both are needed before Init runs.
    m_pszPlistName = "zwoptex/chr_1up.plist";
    m_eObjectTag = OBJECT_TAG_PLAYER;
}

CBasicCharObject::~CBasicCharObject() = default;

void CBasicCharObject::Init(const engine::Vec2& point, enDirectionState facing, enCharacterState /*state*/) {
    CAnimationObject::Init(point, facing, SPRITE_IDLE);
    CGameManager* game = CGameManager::GetSingleton();
    CDBManager* db = CDBManager::GetSingleton();
    db->GetCharacterDB(m_pszName, m_sCharacterData, game->GetLeveLDifficulty());
    // The database gives 97; the character jumps 96.
    m_sCharacterData.nJumpHeight = 96;
    m_eBulletType = BULLET_SNOW;
    const engine::Rect& r = m_rtCollision;
    // CRect takes two corners instead of a size: the normal body (-18, -40, 36, 45) becomes (-18,
    // -40, 18, 5).
    m_rcCollisionRect.Create(CRect(r.origin.x, r.origin.y, r.origin.x + r.size.width, r.origin.y + r.size.height));
    // The zones are made at (0, 0): bring them to the character at once.
    m_rcCollisionRect.UpdatePos(m_ptPosition);
    m_fLifeTime = 0.0f;
    // Power, range and speed come from the carried data, and are applied after the record is
    // loaded so that the upgrades work on fresh values.
    const sCharacterData& carried = db->m_sCarryData;
    PowerUp(carried.bPower);
    RangeUp(carried.bRange);
    SpeedUp(carried.bSpeed);
    m_bCollBottom = true;
    m_eCharacterState = CHAR_STATE_IDLE;
    m_eSpriteType = SPRITE_IDLE;
    m_nAttackCount = 0;
    // Gives the player a start period in which he blinks and IsTouchable answers false.
    if (m_eObjectTag == OBJECT_TAG_PLAYER) m_fZombieTime = kZombieTimeStart;
    // Both clocks hold the time since the last action. Starting them at the full delay means that
    // the first shot and jump have no waiting time left.
    m_fBulletAccDelay = m_sCharacterData.fAtDly;
    m_sCharacterData.fJumpDelay = kJumpDelay;
    m_fJumpAccDelay = kJumpDelay;
}

void CBasicCharObject::SetCollistionRect() {
    // Both bodies start 40 below the position, so changing form leaves the feet in place; the top
    // moves from 5 to 25 above it.
    m_rtCollision = m_bSuper ? engine::Rect(-22, -40, 44, 65) : engine::Rect(-18, -40, 36, 45);
}

void CBasicCharObject::SetPosition(const engine::Vec2& point, bool cornerGiven) {
    CAnimationObject::SetPosition(point, cornerGiven);
    // A pushed snowball stays against the walking player's front.
    CBasicEnemyObject* ball = m_pPushSnowBall.Get();
    if (ball != nullptr && m_bMove) {
        // The ball is moved only once the player has passed into its side, and it keeps its own
        // height. With a body 36 wide and the player at x 200 facing left, the ball goes to 165.
        const float x = m_ptPosition.x;
        const engine::Vec2 at = ball->GetPosition();
        const float width = m_rtCollision.size.width;
        if (m_eDirectionState == DIRECTION_LEFT && m_eBlockDirect == BLOCK_DIRECT_LEFT && x > at.x)
            ball->SetPosition(engine::Vec2(x - width + 1, at.y), false);
        else if (m_eDirectionState == DIRECTION_RIGHT && m_eBlockDirect == BLOCK_DIRECT_RIGHT && x < at.x)
            ball->SetPosition(engine::Vec2(x + width - 1, at.y), false);
    }
    // The zones hold absolute places, so they must follow each change of position.
    m_rcCollisionRect.UpdatePos(m_ptPosition);
}

void CBasicCharObject::SetDirectionState(enDirectionState facing) {
    if (facing == m_eDirectionState) return;
    CAnimationObject::SetDirectionState(facing);
    // A turned player no longer faces the ball, so it is let go. Setting the same facing again
    // returns earlier and keeps it.
    m_pPushSnowBall.Reset();
}

void CBasicCharObject::SetSnowBallEnemy(CBasicEnemyObject* enemy) { m_pPushSnowBall = enemy; }

void CBasicCharObject::ClearPushSnowBall() {
    m_pPushSnowBall.Reset();
    m_eBlockDirect = BLOCK_DIRECT_NONE;
    m_bPushSnowBall = false;
}

void CBasicCharObject::SetSnowRide(bool on) {
    m_bSnowRide = on;
    // The ball is forgotten when the ride ends; switching the ride on leaves the pointer to the
    // caller.
    if (!on) m_pHitSnowBall.Reset();
}

void CBasicCharObject::SetBubbleRide(bool on) {
    m_bBubbleRide = on;
    if (!on) m_pHitBubble.Reset();
}

// ---------------------------------------------------------------------------
// State

void CBasicCharObject::SetCharacterState(enCharacterState state) {
    // Repeating a state must not replay its sound or restart its picture.
    if (state == m_eCharacterState) return;
    CSoundManager* sound = CSoundManager::GetSingleton();
    if (state == CHAR_STATE_DYING) {
        PlaySound(m_sCharacterData.sDeadSound);
    } else if (state == CHAR_STATE_STAGE_MOVE) {
        if (IsBeforeBossLevel(CGameManager::GetSingleton()->GetCurrentLevel())) sound->playEffectType(FX_STAGE_BOSS);
        else PlaySound(m_sCharacterData.sNextSound);
    }
    m_eCharacterState = state;
    SpriteChangeOfType(state);
}

void CBasicCharObject::SpriteChangeOfType(int state) {
    // A state outside the table (the state machine's -1 among them) changes nothing.
    if (state < 0 || state >= static_cast<int>(std::size(kStateSprite))) return;
    int32_t sprite = kStateSprite[state];
    // The bullet type of the last hit must be known before the state changes, because it picks the
    // picture here and again in DyingProcess.
    if (state == CHAR_STATE_DYING && IsFireDeath(m_eHitBulletType)) sprite = SPRITE_FIRE_DYING;
    if (state == CHAR_STATE_DEAD && IsFireDeath(m_eHitBulletType)) sprite = SPRITE_FIRE_DYING_END;
    if (sprite == 0) return;
    // With the speed upgrade idle and moving share picture 5, so each state mapped to 1 or 4 shows
    // it, and pushing goes from 6 to 7.
    if (m_bSpeed) {
        if (sprite == SPRITE_IDLE || sprite == SPRITE_MOVE) sprite = SPRITE_MOVE_FAST;
        else if (sprite == SPRITE_PUSH) sprite = SPRITE_PUSH_FAST;
    }
    SpriteChange(sprite);
}

// In these cases the second half of the frame is skipped entirely: no walking, no gravity and no
// SetPosition from there.
bool CBasicCharObject::SkipAfterProcess() const {
    switch (m_eCharacterState) {
        case CHAR_STATE_DYING:
        case CHAR_STATE_DEAD:
        case CHAR_STATE_STAGE_MOVE: return true;
        default: return m_bDead || m_bSnowRide || m_bBubbleRide;
    }
}

void CBasicCharObject::Call_ActByMove() {
    // Passing through NONE keeps the picture, as its table entry is 0, and lets the next call set
    // even the state just left, which the equality test would otherwise ignore.
    SetCharacterState(CHAR_STATE_NONE);
    // Standing on something wins over riding a bubble; with neither, the character falls.
    if (m_bCollBottom) {
        if (m_bMove) Act_Move();
        else Act_Idle();
    } else if (m_bBubbleRide) {
        Act_BubbleRide();
    } else {
        Act_JumpFall();
    }
}

void CBasicCharObject::Call_ActByDying() {
    CLog::GetSingleton()->Log("die");
    SetCharacterState(CHAR_STATE_DEAD);
}

void CBasicCharObject::Call_ActByFail() {
    SetCharacterState(CHAR_STATE_NONE);
    Act_JumpFall();
}

void CBasicCharObject::Call_ActByTrs() {
    // The request is cleared before the turn is carried out.
    m_bChangeDirection = false;
    ChangeDirectionState();
    SetCharacterState(CHAR_STATE_MOVE);
}

void CBasicCharObject::Call_ActByRcv() { SetCharacterState(CHAR_STATE_MOVE); }

int CBasicCharObject::GetJumpHeight() const { return m_sCharacterData.nJumpHeight; }

void CBasicCharObject::HitObject(CBasicObject* /*other*/) {}

void CBasicCharObject::CollisionObjectAndEnemy(CBasicObject* /*other*/) {}

bool CBasicCharObject::IsAllyCollsion() const { return true; }

void CBasicCharObject::PlaySound(const std::string& file) {
    // A record without a sound file stays silent.
    if (!file.empty()) CSoundManager::GetSingleton()->playEffect(file.c_str());
}

// ---------------------------------------------------------------------------
// First half of the frame

void CBasicCharObject::preCharacterProcess(float dt) {
    // Must be taken before anything moves, since the terrain sweeps run from this rectangle to the
    // new one.
    m_rtPrevRect = GetRect(false);
    // These two clocks and the animation advance even for a dead or riding character, as they come
    // before the return below.
    m_fBulletAccDelay += dt;
    m_fJumpAccDelay += dt;
    UpdateFrame(dt);
    // A ridden snowball carries the player; his clocks stand still.
    if (m_bDead || m_bSnowRide) return;

    // Runs to just below zero and then rests there, so a negative value means that the time is
    // over.
    if (m_fTileTopSkipTime >= 0.0f) m_fTileTopSkipTime -= dt;
    m_fLifeTime += dt;
    if (m_fZombieTime > 0.0f) {
        m_fZombieTime -= dt;
        if (m_pDefaultSprite != nullptr)
            m_pDefaultSprite->setVisible(m_fZombieTime <= 0.0f || !m_pDefaultSprite->isVisible());
    }

    // Without life points the states below are not handled at all: DyingProcess takes over until
    // m_bDead is set.
    if (m_nLifePoint <= 0) {
        DyingProcess();
        return;
    }
    m_ptCurPosition = GetPosition();
    switch (m_eCharacterState) {
        case CHAR_STATE_ATTACK:
            // Frame 1 stays on screen for several calls, so the counter limits the attack to one
            // shot. It is cleared at the end event, ready for the next attack.
            if (m_nFrameIndex == 1 && m_nAttackCount == 0) {
                CObjectManager::GetSingleton()->SpawnBulletOfType(this, true);
                PlaySound(m_sCharacterData.sAtkSound);
                ++m_nAttackCount;
                m_fBulletAccDelay = 0.0f;
            }
            if (m_bAnimationEvent) {
                Call_ActByMove();
                m_nAttackCount = 0;
            }
            break;
        case CHAR_STATE_KICK:
            if (m_bAnimationEvent) Call_ActByMove();
            break;
        case CHAR_STATE_DYING:
            if (m_bAnimationEvent) Call_ActByDying();
            break;
        case CHAR_STATE_SUPER: SuperProcess(dt); break;
        default: break;
    }
}

void CBasicCharObject::SuperProcess(float dt) {
    // A cleared stage ends the form early: with a limit of 0 the time test below succeeds at once,
    // unless the transformation picture is showing.
    if (CGameManager::GetSingleton()->GetStateClear()) m_fSuperTimeMax = 0.0f;
    // The clock runs while any picture but the transformation is shown, so neither direction of
    // the transformation uses up super time. With a limit of 10 the blinking starts at 8.
    if (m_eSpriteType != SPRITE_SUPER_TRANSFORM) {
        m_fSuperTime += dt;
        if (m_pDefaultSprite != nullptr && m_fSuperTime >= m_fSuperTimeMax - kSuperBlinkTime)
            m_pDefaultSprite->setVisible(!m_pDefaultSprite->isVisible());
        if (m_fSuperTime >= m_fSuperTimeMax) {
            if (m_pDefaultSprite != nullptr) m_pDefaultSprite->setVisible(true);
            m_fSuperTime = 0.0f;
            m_bSuperFly = false;
            // The transformation played backwards ends the form.
            SpriteChange(SPRITE_SUPER_TRANSFORM);
            // SpriteChange restarts at frame 0, so the jump to the last frame has to come after
            // it.
            SetLastFrame();
            SetReverse(true);
        }
        return;
    }
    if (!m_bAnimationEvent) return;
    // The same picture opens and closes the form, and the reverse flag tells which one has just
    // finished.
    if (m_bReverse) {
        Act_Idle();
        SetTileCollision(true);
        m_nGravityType = GRAVITY_ON;
        // Has to be cleared before the rectangle is chosen, because SetCollistionRect reads it.
        m_bSuper = false;
        // Back to the normal body, which keeps its lower edge.
        SetCollistionRect();
    } else {
        // Opens SuperMoveProcess, which replaces the transformation picture with hovering or
        // flying and thereby starts the clock.
        m_bSuperFly = true;
    }
}

// Called each frame once life points are gone. The first call enters the dying state, then the end
// event of the first picture brings the second, and the end event of that one sets m_bDead, which
// stops further calls.
void CBasicCharObject::DyingProcess() {
    if (m_eCharacterState != CHAR_STATE_DYING) {
        Act_Dying();
        return;
    }
    const bool fire = IsFireDeath(m_eHitBulletType);
    // Must match the pictures that SpriteChangeOfType gives the dying state, or neither comparison
    // below would succeed and the character would never become dead.
    const int32_t first = fire ? SPRITE_FIRE_DYING : SPRITE_DYING;
    const int32_t last = fire ? SPRITE_FIRE_DYING_END : SPRITE_DYING_END;
    if (!m_bAnimationEvent) return;
    if (m_eSpriteType == first) SpriteChange(last);
    else if (m_eSpriteType == last) m_bDead = true;
}

bool CBasicCharObject::IsTouchable() const {
    if (m_bSnowRide || m_fZombieTime > 0) return false;
    switch (m_eCharacterState) {
        case CHAR_STATE_CREATE:
        case CHAR_STATE_SHOW:
        case CHAR_STATE_DYING:
        case CHAR_STATE_DEAD: return false;
        default: return true;
    }
}

// ---------------------------------------------------------------------------
// Second half of the frame

void CBasicCharObject::afterCharacterProcess(float dt) {
    if (SkipAfterProcess()) return;
    // Player input takes the normal or the super path; a super form that is still transforming
    // does not move. The ending walk needs input switched off and a floor underneath.
    if (m_bKeyInput && !m_bSuper) {
        MoveProcess(dt);
    } else if (m_bKeyInput) {
        if (m_bSuperFly) SuperMoveProcess(dt);
    } else if (CObjectManager::GetSingleton()->IsEnding() && m_bCollBottom) {
        EndingProcess(dt);
    }
    afterSlope(dt);
    // Cleared before gravity, so that the next fall begins at the start speed and not with time
    // left from the last one.
    if (m_bCollBottom) m_fFallTime = 0.0f;
    GravityProcess(dt);
    // Below this height correctionY takes over the placing, and the normal SetPosition is skipped
    // for the frame.
    if (m_ptCurPosition.y < kBottomWrapY) {
        correctionY();
        return;
    }
    SetPosition(m_ptCurPosition, false);
}

// m_bMoveLeft and m_bMoveRight are permissions for each side, while m_bMove and the facing say
// what is wanted.
void CBasicCharObject::MoveProcess(float dt) {
    if (!m_bMove) return;
    // Blocked on both sides the character may still walk either way.
    const bool freeWay = !m_bMoveLeft && !m_bMoveRight;
    const bool pushingBall = m_pPushSnowBall.Get() != nullptr;
    // A held snowball is considered first, then the air speed, then a pushed bubble. On the ground
    // a walk speed of 120 drops to 60 behind a bubble.
    auto step = [&](bool halfWithBall) {
        if (pushingBall) return halfWithBall ? m_fMoveSpeed / 2 : m_fMoveSpeed;
        if (!m_bCollBottom) return m_fAirSpeed;
        return m_bPushBubbleBall ? m_fMoveSpeed / 2 : m_fMoveSpeed;
    };
    if (m_eDirectionState == DIRECTION_LEFT && (m_bMoveLeft || freeWay))
        m_ptCurPosition.x -= step(m_bPushSnowBall) * dt;
    else if (m_eDirectionState == DIRECTION_RIGHT && (m_bMoveRight || freeWay))
        m_ptCurPosition.x += step(m_bPushSnowBall || m_bPushBubbleBall) * dt;
}

void CBasicCharObject::SuperMoveProcess(float dt) {
    const float speed = static_cast<float>(m_sCharacterData.nMvSpd2);
    if (m_bMove) {
        // The picture is changed only when it differs, since SpriteChange would restart it at
        // frame 0 every frame.
        if (m_eSpriteType != SPRITE_SUPER_FLY) SpriteChange(SPRITE_SUPER_FLY);
        if (m_eDirectionState == DIRECTION_LEFT) m_ptCurPosition.x -= speed * dt;
        if (m_eDirectionState == DIRECTION_RIGHT) m_ptCurPosition.x += speed * dt;
    } else if (m_eSpriteType != SPRITE_SUPER_HOVER) {
        SpriteChange(SPRITE_SUPER_HOVER);
    }
    // Up and down are independent of the facing, and holding both cancels out.
    if (m_bMoveUp) m_ptCurPosition.y += speed * dt;
    if (m_bMoveDown) m_ptCurPosition.y -= speed * dt;
}

void CBasicCharObject::EndingProcess(float dt) {
    CObjectManager* objects = CObjectManager::GetSingleton();
    const float left = objects->GetEndingLeftX();
    const float right = objects->GetEndingRightX();
    const float speed = static_cast<float>(m_sCharacterData.nMvSpd);
    auto show = [this](int32_t sprite) {
        // With the speed upgrade idle and walking use the same picture, so nothing is switched.
        if (!m_bSpeed && m_eSpriteType != sprite) SpriteChange(sprite);
    };
    // Stops at x and starts the wait. DIRECTION_NONE keeps the current ending direction, which the
    // wait needs in order to find the right princess.
    auto pause = [&](float x, enDirectionState side) {
        m_ptCurPosition.x = x;
        m_bEndingWait = true;
        if (side != DIRECTION_NONE) m_eEndingDirection = side;
        show(SPRITE_IDLE);
    };

    // The first stage brings the player from wherever he stands to the left mark; after that he
    // walks between both marks.
    if (!m_bEndingFirst) {
        const float x = m_ptCurPosition.x;
        if (x > left) {
            SetDirectionState(DIRECTION_LEFT);
            m_ptCurPosition.x = std::max(left, x - speed * dt);
        } else if (x < left) {
            SetDirectionState(DIRECTION_RIGHT);
            m_ptCurPosition.x = std::min(left, x + speed * dt);
        }
        show(SPRITE_MOVE);
        // Exact comparison works here because max and min return the mark itself once the step
        // would pass it.
        if (m_ptCurPosition.x == left) {
            SetDirectionState(DIRECTION_LEFT);
            m_bEndingFirst = true;
            pause(left, DIRECTION_LEFT);
        }
        return;
    }

    if (m_bEndingWait) {
        // Nothing moves until a full second has gathered; then the hop, the change of direction
        // and the reset happen in the same frame, and walking resumes on the next.
        m_fEndingTime += dt;
        if (m_fEndingTime < kEndingPauseTime) return;
        // The princess on the side the player faces hops.
        if (engine::Array* specials = objects->GetSpecial()) {
            for (engine::Ref* entry : *specials) {
                auto* princess = dynamic_cast<CSpecialPrinObject*>(entry);
                if (princess != nullptr && princess->GetObjectTag() == OBJECT_TAG_PRINCESS &&
                    princess->GetDirectionState() == m_eEndingDirection)
                    princess->Act_Jump();
            }
        }
        // Turned around after the hops, since the loop compares the princesses with the side just
        // visited.
        m_eEndingDirection = m_eEndingDirection == DIRECTION_LEFT ? DIRECTION_RIGHT : DIRECTION_LEFT;
        m_bEndingWait = false;
        m_fEndingTime = 0.0f;
        return;
    }

    show(SPRITE_MOVE);
    if (m_eEndingDirection == DIRECTION_RIGHT) {
        SetDirectionState(DIRECTION_RIGHT);
        m_ptCurPosition.x += speed * dt;
        if (m_ptCurPosition.x >= right) pause(right, DIRECTION_NONE);
    } else {
        SetDirectionState(DIRECTION_LEFT);
        m_ptCurPosition.x -= speed * dt;
        if (m_ptCurPosition.x <= left) pause(left, DIRECTION_NONE);
    }
}

void CBasicCharObject::GravityProcess(float dt) {
    const float jumpHeight = static_cast<float>(m_sCharacterData.nJumpHeight);
    if (m_nGravityType == GRAVITY_RISE) {
        m_ptCurPosition.y += m_fJumpSpeed * dt;
        // The rise is limited to the jump height above the start: from y 100 with height 96 the
        // top is 196. Passing it is cut back and tile contact returns, ready for the fall.
        const float apex = m_ptJumpStartPosition.y + jumpHeight;
        if (m_ptCurPosition.y > apex) {
            m_ptCurPosition.y = apex;
            SetTileCollision(true);
            m_nGravityType = GRAVITY_ON;
        }
    } else if (m_nGravityType == GRAVITY_ON && m_bCollBottom) {
        // Pressed into the floor, so that the next tile test finds it again.
        m_ptCurPosition.y -= m_fMoveSpeed * kStandPressFactor * dt;
        // Picture 8 is the upward jump. While it is still playing, landing does not end the jump,
        // so the picture can finish.
        if (!(m_eSpriteType == 8 && !m_bAnimationEvent)) Act_JumpNone();
    } else if (m_nGravityType == GRAVITY_ON) {
        m_fFallTime += dt;
        // The clock is advanced first, so the speed belongs to the end of this step.
        m_ptCurPosition.y -= GetFallSpeed(m_fFallTime) * dt;
        Act_JumpFall();
    }
}

float CBasicCharObject::GetFallSpeed(float fallTime) {
    const float t = fallTime;
    // Speed grows with the square of the time: 150 at the start, 297.5 after half a second, and
    // the limit of 550 from about 0.85 seconds on. The limit also bounds how far one frame can
    // drop the character.
    return std::min(kFallMaxSpeed, 50.0f * t + kFallStartSpeed + 490.0f * t * t);
}
