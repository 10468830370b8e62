/*
 * Runs an enemy that appears in place, walks, pauses to fire flame volleys and blinks out after
 * one hit. Each pre-step sets the input for the state table, and preMove and preAtk hand control
 * back and forth through it. One phase timer and length serve both the appearance and the death
 * blink, and a held flame effect follows the body, shown when an attack starts and hidden when the
 * volley leaves or the enemy dies. Init must run first, as it creates that effect and resets the
 * timers.
 */
#include "enemies/EnemySumoObject.h"

#include <cstdlib>

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "world/BasicEffectObject.h"
#include "world/ObjectManager.h"

namespace {

// DEAD has no row leading in from another state, which is why Kill sets the machine's state
// itself.
constexpr sFSMRow kSumoRows[] = {
    {CHAR_STATE_NONE, FSM_IN_APPEAR, CHAR_STATE_IDLE},     {CHAR_STATE_IDLE, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_MOVE, FSM_IN_WALK, CHAR_STATE_MOVE},       {CHAR_STATE_MOVE, FSM_IN_ATTACK, CHAR_STATE_ATTACK},
    {CHAR_STATE_ATTACK, FSM_IN_ATTACK, CHAR_STATE_ATTACK}, {CHAR_STATE_ATTACK, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_CREATE, FSM_IN_SHOWN, CHAR_STATE_CREATE},  {CHAR_STATE_CREATE, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_TURN, FSM_IN_TURN, CHAR_STATE_TURN},       {CHAR_STATE_TURN, FSM_IN_WALK, CHAR_STATE_MOVE},
    {CHAR_STATE_DEAD, FSM_IN_DEAD, CHAR_STATE_DEAD},
};

constexpr sStateSprite kSumoPictures[] = {
    {CHAR_STATE_MOVE, 4}, {CHAR_STATE_ATTACK, 23}, {CHAR_STATE_TURN, 22}, {CHAR_STATE_DEAD, 1}};

constexpr sLoopMax kSumoLoops[] = {{22, 3}, {23, 1}};

// The flames of a volley by a roll of 0-7: rolls 0-3 leave out one arc, 4-7 fire all four.
constexpr enBulletType kVolleys[5][4] = {
    {BULLET_SUMO_FIRE_2, BULLET_SUMO_FIRE_3, BULLET_SUMO_FIRE_4, BULLET_NONE},
    {BULLET_SUMO_FIRE_1, BULLET_SUMO_FIRE_3, BULLET_SUMO_FIRE_4, BULLET_NONE},
    {BULLET_SUMO_FIRE_1, BULLET_SUMO_FIRE_2, BULLET_SUMO_FIRE_4, BULLET_NONE},
    {BULLET_SUMO_FIRE_1, BULLET_SUMO_FIRE_2, BULLET_SUMO_FIRE_3, BULLET_NONE},
    {BULLET_SUMO_FIRE_1, BULLET_SUMO_FIRE_2, BULLET_SUMO_FIRE_3, BULLET_SUMO_FIRE_4},
};

constexpr float kAppearTime = 5.0f;
// Blinking fills the last second of the five-second appearance; before that the sprite stays
// hidden, as Init left it.
constexpr float kBlinkFrom = 4.0f;
constexpr float kVanishTime = 0.7f;
constexpr float kVolleyInterval = 2.5f;
const engine::Vec2 kFlameOffset(0.0f, -20.0f);

}  // namespace

CEnemySumoObject::CEnemySumoObject() : CBasicEnemyObject("mob_sumo", "zwoptex/mob_sumo.plist", OBJECT_TAG_SUMO) {
    HoldEffect(&m_hFlameEffect);
}

void CEnemySumoObject::Init(const engine::Vec2& point, enPatternType pattern, enDirectionState facing,
                            enCharacterState /*state*/, bool /*exact*/) {
    // Always exactly at its point: it fades in on the spot.
    InitKind(point, facing, 1, kSumoRows, CHAR_STATE_CREATE);
    m_eCharacterState = CHAR_STATE_CREATE;
    m_nGravityType = GRAVITY_ON;
    m_ptHome = engine::Vec2(point.x + 24.0f, point.y + 100.0f);
    m_bFindTarget = false;
    m_fVolleyTime = 0.0f;
    // Reset here because preMove lengthens the interval for some patterns after the first volley.
    m_fVolleyInterval = kVolleyInterval;
    m_bTileCollision = true;
    m_eJumpDirection = JUMP_DIR_NONE;
    m_ePatternType = pattern;
    m_fPhaseLength = kAppearTime;
    m_fPhaseTime = 0.0f;
    m_eItemType = ITEM_SUMO;
    // An object initialised again may still hold a flame; it is removed before the handle is
    // overwritten, or nothing here could reach it any more.
    RemoveHeldEffect(m_hFlameEffect);
    m_hFlameEffect = SpawnHiddenEffect(122);
    // Repeated after the flame is created, so that the override below places the new effect too.
    SetPosition(m_ptPosition, false);
    SetSpriteVisible(this, false);
}

void CEnemySumoObject::SetPosition(const engine::Vec2& point, bool cornerGiven) {
    CBasicEnemyObject::SetPosition(point, cornerGiven);
    // Uses m_ptPosition as the base call left it, not the argument, which may be a corner.
    if (CBasicEffectObject* flame = m_hFlameEffect.Get()) flame->SetPosition(m_ptPosition + kFlameOffset, false);
}

void CEnemySumoObject::UpdateLoopMax() { SetLoopMaxFrom(kSumoLoops); }

void CEnemySumoObject::SpriteChangeOfType(int state) {
    if (state == CHAR_STATE_ATTACK) {
        SetSpriteVisible(m_hFlameEffect.Get(), true);
        // Rearms the volley: preAtk fires only while this count is zero.
        m_nAttackCount = 0;
    } else if (state == CHAR_STATE_DEAD) {
        SetSpriteVisible(m_hFlameEffect.Get(), false);
    }
    ChangeSpriteOfState(kSumoPictures, state);
}

bool CEnemySumoObject::IsBulletCollstion() const {
    const int state = CurrentState();
    return state == CHAR_STATE_CREATE || state == CHAR_STATE_DYING || state == CHAR_STATE_DEAD;
}

bool CEnemySumoObject::IsBallCollstion() const { return IsBulletCollstion(); }

void CEnemySumoObject::preCreate(float dt) {
    m_nStateInput = FSM_IN_SHOWN;
    m_fPhaseTime += dt;
    // Toggling on every frame makes the flicker, so its speed follows the frame rate.
    if (m_fPhaseTime >= kBlinkFrom) ToggleSpriteVisible(this);
    if (m_fPhaseTime < m_fPhaseLength) return;
    // An odd number of toggles could end on hidden, so visibility is set outright.
    SetSpriteVisible(this, true);
    m_fPhaseTime = 0.0f;
    m_nStateInput = FSM_IN_WALK;
    // From here on the shared length is the one preDead uses for the death blink.
    m_fPhaseLength = kVanishTime;
}

void CEnemySumoObject::preMove(float dt) {
    m_nStateInput = FSM_IN_WALK;
    // No falling rows: the machine's -1 recovery takes an unsupported sumo back to idle.
    if (m_nGravityType == GRAVITY_ON && !m_bCollBottom) m_nStateInput = FSM_IN_FALL;
    if (m_nStateInput == FSM_IN_WALK) {
        // Only walking frames count, so time spent attacking or unsupported does not bring the
        // next volley closer.
        m_fVolleyTime += dt;
        if (m_fVolleyTime >= m_fVolleyInterval) {
            // The first volley comes after 2.5 seconds for each pattern; then PATTERN_2 waits 3.0
            // and PATTERN_3 waits 3.5. The exact float comparison works because the member was
            // assigned from this same constant, and it fails once the interval has changed.
            if (m_fVolleyInterval == kVolleyInterval && m_ePatternType == PATTERN_2) m_fVolleyInterval = 3.0f;
            if (m_fVolleyInterval == kVolleyInterval && m_ePatternType == PATTERN_3) m_fVolleyInterval = 3.5f;
            m_nStateInput = FSM_IN_ATTACK;
            m_fVolleyTime = 0.0f;
            return;
        }
    }
    // Reacts to the change, not the condition, so the enemy turns once on reaching an edge instead
    // of on every frame spent there. The early return for a volley leaves the comparison for a
    // later walking frame.
    if (m_bTileEnd != m_bPrevTileEnd) {
        m_bPrevTileEnd = m_bTileEnd;
        if (m_bTileEnd) SetChangeDirection(true);
    }
}

void CEnemySumoObject::preAtk(float /*dt*/) {
    m_nStateInput = FSM_IN_ATTACK;
    // Frame 1 can last several updates; the count keeps the volley to one per attack.
    if (m_nFrameIndex == 1 && m_nAttackCount == 0) {
        const int roll = std::rand() % 8;
        // Roll 2 picks row 2, which fires flames 1, 2 and 4; rolls 4 to 7 share row 4, so about
        // half the volleys are full.
        for (enBulletType flame : kVolleys[roll < 4 ? roll : 4]) {
            if (flame == BULLET_NONE) continue;
            // The spawn call receives only the shooter, so the flame type is stored on it before
            // each call.
            m_eBulletType = flame;
            CObjectManager::GetSingleton()->SpawnBulletOfType(this, false);
        }
        PlaySound(m_sCharacterData.sAtkSound);
        SetSpriteVisible(m_hFlameEffect.Get(), false);
        ++m_nAttackCount;
    }
    if (m_bAnimationEvent) m_nStateInput = FSM_IN_WALK;
}

void CEnemySumoObject::HitDamage(CBasicBulletObject* /*shot*/) {
    // Shots have no effect during the snow event, whereas HitSnowBall has no such check and still
    // kills.
    if (CGameManager::GetSingleton()->GetSnowEvent()) return;
    Kill();
}

void CEnemySumoObject::HitSnowBall(CSnowBallObject* /*ball*/) {
    m_bHitSnowBall = false;
    Kill();
}

void CEnemySumoObject::Kill() {
    // A second hit during the blink would otherwise restart the timer and delay removal.
    if (CurrentState() == CHAR_STATE_DEAD) return;
    SpriteChangeOfType(CHAR_STATE_DEAD);
    m_eCharacterState = CHAR_STATE_DEAD;
    m_pFSM->SetCurrentState(CHAR_STATE_DEAD);
    m_fPhaseTime = 0.0f;
    m_bDropItem = true;
    SetChangeDirection(false);
}

void CEnemySumoObject::preDead(float dt) {
    m_nStateInput = FSM_IN_DEAD;
    m_fPhaseTime += dt;
    ToggleSpriteVisible(this);
    if (m_fPhaseTime < m_fPhaseLength) return;
    // The blink may stop on a hidden frame, so the sprite is restored before the object is marked
    // dead.
    SetSpriteVisible(this, true);
    m_fPhaseTime = 0.0f;
    m_bDead = true;
}
