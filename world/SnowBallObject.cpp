#include "world/SnowBallObject.h"

#include <cstdlib>

#include "core/GameManager.h"
#include "map/TileObjectInfo.h"
#include "world/ObjectManager.h"

namespace {

constexpr int kFullHP = 10;
constexpr int kTurnPoints = 10;
constexpr float kRollSpeed = 800;       // units per second
constexpr float kFallSpeed = 950;       // units per second, also the bounce's rise
constexpr float kSlopeFactor = 1.5f;    // down a slope at 1.5 times the roll speed
constexpr float kSlopeDrift = 30;       // units per second
constexpr float kBounceFall = 192;      // a fall at least this long bounces
constexpr float kBounceHeight = 96;
constexpr float kWrapBelowY = -70;
constexpr float kWrapToY = 710;

}  // namespace

CSnowBallObject::CSnowBallObject() {
    m_pszPlistName = "zwoptex/fx_02.plist";
    m_eObjectTag = OBJECT_TAG_FX_01;
}

CSnowBallObject::~CSnowBallObject() = default;

int32_t CSnowBallObject::GetSnowBallSpritType(enSnowBallLevel level, bool special) {
    if (special) return 100;
    switch (level) {
        case SNOWBALL_LEVEL_2: return 97;
        case SNOWBALL_LEVEL_3: return 98;
        case SNOWBALL_LEVEL_FULL: return 99;
        default: return 96;
    }
}

void CSnowBallObject::Init(const engine::Vec2& point, enDirectionState facing, enSnowBallLevel level, bool special) {
    CAnimationObject::Init(point, facing, GetSnowBallSpritType(level, special));
    SetPosition(point, false);
    m_eSnowBallLevel = level;
    LoadEffectData();
    m_bStartSound = false;
    m_nJumpCount = 1;
    m_fMoveSpeed = kRollSpeed;
    m_fFallSpeed = kFallSpeed;
    m_rtPrevRect = GetRect(false);
}

void CSnowBallObject::preBallProcess(float dt) {
    if (!m_bStartSound) PlaySound(m_sEffectData.sStartSound);
    m_fLifeTime += dt;
    m_ptWorkPosition = GetPosition();
    m_rtPrevRect = GetRect(false);
    UpdateFrame(dt);
    if (!m_bCollBottom) {
        m_fFallDistance = m_ptFallStart.y - m_ptWorkPosition.y;
        return;
    }
    if (m_eSlopeTile != TILE_STATE_NONE) return;
    if (m_fFallDistance >= kBounceFall) {
        bool bounce = true;
        if (m_bSlopeFall && m_nJumpCount > 0) {
            bounce = std::rand() % 2 == 0;
            if (bounce) --m_nJumpCount;
        }
        m_bSlopeFall = false;
        if (bounce) {
            m_nGravityType = GRAVITY_RISE;
            m_ptJumpStart = m_ptPosition;
        }
    }
    m_ptFallStart = m_ptWorkPosition;
    m_fFallDistance = 0;
}

void CSnowBallObject::afterBallProcess(float dt) {
    if (m_nGravityType == GRAVITY_RISE) {
        m_ptWorkPosition.y += m_fFallSpeed * dt;
        if (m_ptWorkPosition.y > m_ptJumpStart.y + kBounceHeight) {
            m_ptWorkPosition.y = m_ptJumpStart.y + kBounceHeight;
            m_nGravityType = GRAVITY_ON;
        }
    } else if (m_nGravityType == GRAVITY_ON) {
        const bool onSlope = m_bCollBottom && m_eSlopeTile != TILE_STATE_NONE;
        const bool downhill = (m_eSlopeTile == TILE_STATE_SLOPE_1 && m_eDirectionState == DIRECTION_RIGHT) ||
                              (m_eSlopeTile == TILE_STATE_SLOPE_2 && m_eDirectionState == DIRECTION_LEFT);
        if (onSlope) {
            if (downhill && m_nJumpCount > 0) {
                if (!m_bSlopeFall) {
                    m_bSlopeFall = true;
                    m_ptFallStart = m_ptWorkPosition;
                    m_fFallDistance = 0;
                } else {
                    m_fFallDistance = m_ptFallStart.y - m_ptWorkPosition.y;
                }
            }
            m_ptWorkPosition.y -= m_fMoveSpeed * kSlopeFactor * dt;
        } else {
            m_ptWorkPosition.y -= m_fFallSpeed * dt;
        }
    }
    if (m_eDirectionState == DIRECTION_LEFT) m_ptWorkPosition.x -= m_fMoveSpeed * dt;
    if (m_eDirectionState == DIRECTION_RIGHT) m_ptWorkPosition.x += m_fMoveSpeed * dt;
    if (m_eSlopeTile == TILE_STATE_SLOPE_1) m_ptWorkPosition.x += kSlopeDrift * dt;
    if (m_eSlopeTile == TILE_STATE_SLOPE_2) m_ptWorkPosition.x -= kSlopeDrift * dt;
    if (m_ptWorkPosition.y < kWrapBelowY) {
        m_ptWorkPosition.y = kWrapToY;
        SetPosition(m_ptWorkPosition, false);
        m_rtPrevRect = GetRect(false);
    } else {
        SetPosition(m_ptWorkPosition, false);
    }
    m_bStartSound = true;
}

void CSnowBallObject::CollisionObjectAndTile(const sTileObjectInfo* /*tile*/) {}

void CSnowBallObject::CollisionObjectAndWall(const engine::Rect& /*screen*/) {}

void CSnowBallObject::CollisionObjectAndPlayer(CBasicObject* /*player*/) {}

void CSnowBallObject::CollisionObjectAndEnemy(CBasicObject* /*enemy*/) {}

void CSnowBallObject::CollisionObjectAndEnemyGhost(CBasicObject* /*ghost*/) {}

void CSnowBallObject::CollisionObjectAndBoss(CBasicObject* /*boss*/) {}

void CSnowBallObject::CollisionObjectAndBubble(CBasicObject* /*bubble*/) {}

void CSnowBallObject::SetPosition(const engine::Vec2& point, bool cornerGiven) {
    CBasicEffectObject::SetPosition(point, cornerGiven);
}

void CSnowBallObject::ChangeDirectionState() {
    CBasicEffectObject::ChangeDirectionState();
    --m_nHP;
    CSingleton<CGameManager>::GetSingleton()->AddScore(kTurnPoints);
    if (m_nHP > 0) {
        PlaySound(m_sEffectData.sEventSound);
    } else {
        CSingleton<CObjectManager>::GetSingleton()->AddRemoveSnowBall(this);
    }
}

void CSnowBallObject::UpdateBallLevel(enSnowBallLevel level) {
    if (m_pDefaultSprite == nullptr || m_pPlistInfo == nullptr) return;
    m_pDefaultSprite->stopAllActions();
    (void)level;
}

void CSnowBallObject::HitPlayer(CBasicObject* object) { m_hHitPlayer = object; }
