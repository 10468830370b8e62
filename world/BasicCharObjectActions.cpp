// The character's actions as the player uses them, the reactions to being hit, the item
// effects and the three power-ups.
#include "core/GameManager.h"
#include "core/OFManager.h"
#include "core/SoundManager.h"
#include "data/DBManager.h"
#include "data/SpritePListInfo.h"
#include "enemies/BasicEnemyObject.h"
#include "world/BasicBulletObject.h"
#include "world/BasicCharObject.h"
#include "world/BasicEffectObject.h"
#include "world/ObjectManager.h"
#include "world/SnowBallObject.h"

namespace {

constexpr int32_t kJumpUpSprite = 8;
constexpr int kJumpUpFrames = 5;  // the jump-up picture lasts the rise
constexpr float kAirSpeed = 110.0f;
constexpr float kAirSpeedFast = 130.0f;
constexpr float kSuperDuration = 10.0f;
constexpr float kRideOutZombieTime = 2.0f;
constexpr int kSnowGaugeCut = 64;

// Achievements the item pick-up submits.
constexpr int kAchievementAllItem = 0;
constexpr int kAchievementSumoItem = 1;
constexpr int kAchievementPowerUp = 2;
constexpr int kAchievementSuper = 3;
constexpr int kPowerUpCount = 3;
constexpr int kOwnedItemFirst = ITEM_POWER;
constexpr int kOwnedItemLast = ITEM_SNOW;

// Points of each item kind, by enItemType.
constexpr enPointType kItemPoints[] = {
    POINT_NONE,      POINT_ITEM_1000, POINT_ITEM_1000, POINT_ITEM_1000,   POINT_ITEM_1000,   POINT_ITEM_100,
    POINT_ITEM_200,  POINT_ITEM_300,  POINT_ITEM_400,  POINT_ITEM_600,    POINT_ITEM_800,    POINT_ITEM_1000,
    POINT_ITEM_1200, POINT_ITEM_1500, POINT_ITEM_2000, POINT_MONEY_10000, POINT_MONEY_10000, POINT_NONE,
};

// The four letter enemies the snow item calls.
struct sLetterSpawn {
    enMonsterType type;
    engine::Vec2 point;
    enDirectionState facing;
};
const sLetterSpawn kLetterSpawns[] = {
    {MONSTER_SNOW_S, {100, 100}, DIRECTION_LEFT},
    {MONSTER_SNOW_N, {200, 200}, DIRECTION_RIGHT},
    {MONSTER_SNOW_O, {300, 300}, DIRECTION_LEFT},
    {MONSTER_SNOW_W, {400, 400}, DIRECTION_LEFT},
};

void SubmitAchievement(int index, float fraction) {
    COFManager::GetSingleton()->CallSubmitAchievement(GetAchievementId(index), fraction, true);
}

bool IsOneOf(enCharacterState state, std::initializer_list<enCharacterState> states) {
    for (enCharacterState s : states)
        if (s == state) return true;
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Actions

void CBasicCharObject::Act_Idle() {
    if (m_nLifePoint <= 0 || IsOneOf(m_eCharacterState, {CHAR_STATE_ATTACK, CHAR_STATE_KICK, CHAR_STATE_ENDING}))
        return;
    SetCharacterState(CHAR_STATE_IDLE);
}

void CBasicCharObject::Act_Move() {
    if (IsOneOf(m_eCharacterState, {CHAR_STATE_ATTACK, CHAR_STATE_KICK, CHAR_STATE_ENDING})) return;
    SetCharacterState(m_bPushSnowBall || m_bPushBubbleBall ? CHAR_STATE_PUSH : CHAR_STATE_MOVE);
}

void CBasicCharObject::Act_JumpNone() {
    if (m_bMove) Act_Move();
    else Act_Idle();
}

void CBasicCharObject::Act_Attack() {
    if (IsOneOf(m_eCharacterState, {CHAR_STATE_DYING, CHAR_STATE_DEAD, CHAR_STATE_KICK, CHAR_STATE_SUPER})) return;
    if (m_fBulletAccDelay < m_sCharacterData.fAtDly) return;
    SetCharacterState(CHAR_STATE_ATTACK);
}

void CBasicCharObject::Act_AttackSnowBall() {
    CBasicEnemyObject* enemy = m_pPushSnowBall.Get();
    if (m_bSuper || enemy == nullptr) return;
    CObjectManager* objects = CObjectManager::GetSingleton();
    CGameManager::GetSingleton()->AddPushCount();
    objects->SpawnPoint(enemy->GetRect(false).origin, POINT_KILL_500);
    enemy->SetDirectionState(m_eDirectionState);
    objects->SpawnSnowBall(enemy, SNOWBALL_LEVEL_FULL, false);
    if (CBasicEffectObject* cover = enemy->GetSnowEffect()) objects->AddRemoveEffect(cover);
    objects->AddRemoveEnemy(enemy);
    SetCharacterState(CHAR_STATE_KICK);
    m_bPushSnowBall = false;
    m_pPushSnowBall.Reset();
    objects->RemoveEnemy();
}

void CBasicCharObject::Act_JumpUp() {
    if (m_nGravityType == GRAVITY_RISE || !m_bCollBottom || m_eSpriteType == kJumpUpSprite || m_bBubbleRide) return;
    if (m_fJumpAccDelay < m_sCharacterData.fJumpDelay) return;
    m_ptJumpStartPosition = GetPosition();
    SpeedUp(m_bSpeed);
    SetCharacterState(CHAR_STATE_JUMP_UP);
    m_nGravityType = GRAVITY_RISE;
    PlaySound(m_sCharacterData.sJumpSound);
    m_fJumpAccDelay = 0.0f;
}

void CBasicCharObject::Act_JumpFall() {
    if (m_bCollBottom) return;
    if (m_eCharacterState == CHAR_STATE_JUMP_UP && m_bAnimationEvent) SetCharacterState(CHAR_STATE_FALL);
    // An attack or a kick in the air keeps its picture until it ends.
    if (!IsOneOf(m_eCharacterState, {CHAR_STATE_ATTACK, CHAR_STATE_KICK, CHAR_STATE_JUMP_UP}))
        SetCharacterState(CHAR_STATE_FALL);
}

void CBasicCharObject::Act_Dying() {
    if (m_eCharacterState == CHAR_STATE_DYING) return;
    CGameManager* game = CGameManager::GetSingleton();
    int lives = game->GetPlayerLife() - 1;
    if (lives < 0) {
        m_bRealDead = true;
        lives = 0;
    }
    SetCharacterState(CHAR_STATE_DYING);
    game->SetPlayerLife(lives);
    game->AddStageDead(1);
}

void CBasicCharObject::Act_SnowRide() {
    m_bMove = false;
    SetCharacterState(CHAR_STATE_SNOW_RIDE);
}

void CBasicCharObject::Act_SnowRideOut() {
    if (!m_bSnowRide) return;
    m_fZombieTime = kRideOutZombieTime;
    SetSnowRide(false);
    m_bCollBottom = true;
    Act_JumpUp();
}

void CBasicCharObject::Act_BubbleRide() { SetCharacterState(CHAR_STATE_BUBBLE_RIDE); }

void CBasicCharObject::Act_BubbleRideOut() {
    if (!m_bBubbleRide) return;
    SetBubbleRide(false);
    m_nGravityType = GRAVITY_ON;
    SetTileCollision(true);
}

void CBasicCharObject::Act_StageMove() { SetCharacterState(CHAR_STATE_STAGE_MOVE); }

void CBasicCharObject::Act_Super() {
    SetCharacterState(CHAR_STATE_NONE);
    SetCharacterState(CHAR_STATE_SUPER);
    m_nGravityType = GRAVITY_NONE;
    SetTileCollision(false);
    m_bSuper = true;
    SetCollistionRect();
    m_bSuperFly = false;
    m_fSuperTime = 0.0f;
    m_fSuperTimeMax = kSuperDuration;
    SetSnowRide(false);
}

void CBasicCharObject::Act_Ending() {
    if (m_eCharacterState == CHAR_STATE_ENDING) return;
    m_bSpeed = true;
    SetCharacterState(CHAR_STATE_NONE);
    SetCharacterState(CHAR_STATE_ENDING);
    m_bKeyInput = false;
}

void CBasicCharObject::Act_Push() { SetCharacterState(CHAR_STATE_PUSH); }

bool CBasicCharObject::IsAttackSnowBall() const {
    const CBasicEnemyObject* enemy = m_pPushSnowBall.Get();
    if (enemy == nullptr || enemy->GetCharacterState() != CHAR_STATE_SNOWBALL ||
        enemy->GetSnowBallLevel() != SNOWBALL_LEVEL_FULL)
        return false;
    const float own = GetRect(false).origin.x;
    const float its = enemy->GetRect(false).origin.x;
    if (m_eDirectionState == DIRECTION_LEFT) return own > its;
    if (m_eDirectionState == DIRECTION_RIGHT) return own < its;
    return false;
}

// ---------------------------------------------------------------------------
// Hits

void CBasicCharObject::HitDamage(CBasicBulletObject* bullet) {
    if (bullet == nullptr) {
        m_nLifePoint = 0;
        return;
    }
    if (bullet->GetTeamType() == TEAM_ENEMY) {
        const int32_t sprite = bullet->GetSpriteType();
        // Fire breath and fireball burn.
        if (sprite == 108 || sprite == 109 || sprite == 123) m_eHitBulletType = BULLET_FIRE_FRONT;
        m_nLifePoint = 0;
    } else if (bullet->GetTeamType() == TEAM_PLAYER) {
        // A snow shot on a character that inherits this (the bosses).
        m_fSnowGauge += static_cast<float>(bullet->GetDamage());
        if (m_fSnowGauge > static_cast<float>(m_nSnowGaugeMax) || m_fSnowGauge > kSnowGaugeCut)
            m_fSnowGauge = static_cast<float>(m_nSnowGaugeMax);
    }
}

void CBasicCharObject::HitSnowBall(CSnowBallObject* ball) {
    if (CGameManager::GetSingleton()->GetStageMode() == STAGE_MODE_BOSS) {
        // On a boss stage the ball never carries the player.
        m_bSnowRide = true;
        Act_SnowRideOut();
        return;
    }
    m_bSnowRide = true;
    m_pHitSnowBall = ball;
    m_nGravityType = GRAVITY_ON;
    if (ball != nullptr) SetDirectionState(ball->GetDirectionState());
    Act_SnowRide();
}

void CBasicCharObject::HitBubbleBall(CBasicObject* bubble) {
    m_bBubbleRide = true;
    m_pHitBubble = bubble;
    m_nGravityType = GRAVITY_NONE;
    SetTileCollision(false);
    Act_BubbleRide();
}

// ---------------------------------------------------------------------------
// Items and power-ups

enPointType CBasicCharObject::GetItemOfPoint(enItemType item) {
    if (item < 0 || item >= static_cast<int>(std::size(kItemPoints))) return POINT_NONE;
    return kItemPoints[item];
}

void CBasicCharObject::PickUpItem(const engine::Vec2& point, enItemType item) {
    CGameManager* game = CGameManager::GetSingleton();
    bool points = true;
    switch (item) {
        case ITEM_POWER:
        case ITEM_RANGE:
        case ITEM_SPEED: {
            const int index = item - ITEM_POWER;
            const bool on[] = {m_bPower, m_bRange, m_bSpeed};
            // The first potion of a kind gives its power-up, a repeated one its points.
            if (!on[index]) {
                points = false;
                if (item == ITEM_POWER) PowerUp(true);
                if (item == ITEM_RANGE) RangeUp(true);
                if (item == ITEM_SPEED) SpeedUp(true);
            }
            game->SetPowerItem(index, true);
            int owned = 0;
            for (int i = 0; i < kPowerUpCount; ++i) owned += game->GetPowerItem(i) ? 1 : 0;
            SubmitAchievement(kAchievementPowerUp, static_cast<float>(owned) / kPowerUpCount);
            break;
        }
        case ITEM_SUPER:
            SubmitAchievement(kAchievementSuper, 1.0f);
            if (!m_bSuper) Act_Super();
            break;
        case ITEM_SUMO: SubmitAchievement(kAchievementSumoItem, 1.0f); break;
        case ITEM_SNOW:
            points = false;
            if (!game->GetSnowEvent()) {
                CSoundManager::GetSingleton()->playBGM(BGM_SNOW, false, true);
                for (const sLetterSpawn& letter : kLetterSpawns)
                    CObjectManager::GetSingleton()->SpawnEnemy(letter.point, letter.type, PATTERN_1, letter.facing);
            }
            game->SetSnowEvent(true);
            break;
        default: break;
    }
    if (points && GetItemOfPoint(item) != POINT_NONE)
        CObjectManager::GetSingleton()->SpawnPoint(point, GetItemOfPoint(item));
    PlaySound(m_sCharacterData.sItemSound);
    game->SetItem(item, true);
    int owned = 0;
    for (int kind = kOwnedItemFirst; kind <= kOwnedItemLast; ++kind)
        owned += game->GetItem(static_cast<enItemType>(kind)) ? 1 : 0;
    SubmitAchievement(kAchievementAllItem, static_cast<float>(owned) / (kOwnedItemLast - kOwnedItemFirst + 1));
}

void CBasicCharObject::PowerUp(bool on) {
    CDBManager::GetSingleton()->m_sCarryData.bPower = on;
    m_bPower = on;
}

void CBasicCharObject::RangeUp(bool on) {
    CDBManager::GetSingleton()->m_sCarryData.bRange = on;
    m_bRange = on;
}

void CBasicCharObject::SpeedUp(bool on) {
    CDBManager::GetSingleton()->m_sCarryData.bSpeed = on;
    m_bSpeed = on;
    m_fMoveSpeed = static_cast<float>(on ? m_sCharacterData.nMvSpd2 : m_sCharacterData.nMvSpd);
    m_fJumpSpeed = static_cast<float>(on ? m_sCharacterData.nJpSpd2 : m_sCharacterData.nJpSpd);
    // The jump-up picture lasts the rise; a record without a jump speed leaves both alone.
    if (m_eObjectTag == OBJECT_TAG_PLAYER && m_fJumpSpeed > 0.0f) {
        const float riseTime = static_cast<float>(m_sCharacterData.nJumpHeight) / m_fJumpSpeed;
        if (m_pPlistInfo != nullptr) m_pPlistInfo->SetSpriteFrameDelay(kJumpUpSprite, riseTime / kJumpUpFrames);
        m_fAirSpeed = (on ? kAirSpeedFast : kAirSpeed) / (2 * riseTime);
    }
    if (IsOneOf(m_eCharacterState, {CHAR_STATE_IDLE, CHAR_STATE_MOVE, CHAR_STATE_PUSH}))
        SpriteChangeOfType(m_eCharacterState);
}
