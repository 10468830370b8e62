/*
 * Rolls, drops and bounces a snowball step by step and settles what it runs into. preBallProcess
 * comes first in a step: it snapshots position and rectangle and judges the last fall.
 * afterBallProcess moves that snapshot and writes it back. The collision methods belong after it,
 * because they compare the snapshot rectangle with the new one and correct the position; the
 * ground and slope state they set steers the next step. Turns spend hit points through
 * ChangeDirectionState.
 */
#include "world/SnowBallObject.h"

#include <cstdlib>

#include "bosses/BubbleBallObject.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "data/SpritePListInfo.h"
#include "enemies/BasicEnemyObject.h"
#include "engine/Action.h"
#include "map/TileObjectInfo.h"
#include "world/BasicCharObject.h"
#include "world/ObjectManager.h"

namespace {

// Must equal the hit points a ball starts with: the pickup delay in CollisionObjectAndPlayer
// recognises an unturned ball by it.
constexpr int kFullHP = 10;
constexpr int kTurnPoints = 10;
constexpr float kRollSpeed = 800;     // units per second
constexpr float kFallSpeed = 950;     // units per second, also the bounce's rise
constexpr float kSlopeFactor = 1.5f;  // down a slope at 1.5 times the roll speed
constexpr float kSlopeDrift = 30;     // units per second
constexpr float kBounceFall = 192;    // a fall at least this long bounces
constexpr float kBounceHeight = 96;
constexpr float kWrapBelowY = -70;
constexpr float kWrapToY = 710;
constexpr int32_t kBubbleBurst = 128;  // a bursting bubble's picture
constexpr float kFreshTime = 0.1f;     // seconds in which a whole ball takes no rider
constexpr float kLowestFloorMinY = 48;
constexpr float kLowestFloorMaxY = 72;

}  // namespace

CSnowBallObject::CSnowBallObject() {
    m_pszPlistName = "zwoptex/fx_02.plist";
    m_eObjectTag = OBJECT_TAG_FX_01;
}

CSnowBallObject::~CSnowBallObject() {
    if (CBasicCharObject* rider = GetRider()) rider->Act_SnowRideOut();
}

// The handle alone is not enough, since no method here clears it when a ride ends. The player must
// also still be riding, and riding this ball.
CBasicCharObject* CSnowBallObject::GetRider() const {
    CBasicCharObject* rider = m_hRider.Get();
    return rider && rider->GetSnowRide() && rider->GetHitSnow() == this ? rider : nullptr;
}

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

// While airborne, each call measures the fall from m_ptFallStart. On the landing step the last
// measure is left standing and judged, so it lacks the final step's drop. On a slope the method
// leaves early, and fall start and distance survive until flat ground.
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
        // After a downhill roll the bounce is a coin toss while m_nJumpCount lasts. A won toss
        // spends the count, a lost one does not; with the count at 0 a long fall bounces without a
        // toss.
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
    // Flat ground renews the fall start on each step. A new ball counts as grounded, which gives
    // it a start on its first step.
    m_ptFallStart = m_ptWorkPosition;
    m_fFallDistance = 0;
}

void CSnowBallObject::afterBallProcess(float dt) {
    if (m_nGravityType == GRAVITY_RISE) {
        // With dt at 0.02 the ball rises 19 a step: five steps make 95, the sixth would make 114
        // and is cut to 96, where falling resumes.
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
                // Only the first downhill step restarts the measure, so the height lost along the
                // slope adds to the drop after it.
                if (!m_bSlopeFall) {
                    m_bSlopeFall = true;
                    m_ptFallStart = m_ptWorkPosition;
                    m_fFallDistance = 0;
                } else {
                    m_fFallDistance = m_ptFallStart.y - m_ptWorkPosition.y;
                }
            }
            // At dt 0.02 this is 24 down against 16 across, uphill as well as downhill.
            // CollisionObjectAndTile sets the ball back on the surface when it finds a crossing.
            m_ptWorkPosition.y -= m_fMoveSpeed * kSlopeFactor * dt;
        } else {
            m_ptWorkPosition.y -= m_fFallSpeed * dt;
        }
    }
    if (m_eDirectionState == DIRECTION_LEFT) m_ptWorkPosition.x -= m_fMoveSpeed * dt;
    if (m_eDirectionState == DIRECTION_RIGHT) m_ptWorkPosition.x += m_fMoveSpeed * dt;
    // The drift points downhill for either facing: the ball makes 830 a second going down and 770
    // going up.
    if (m_eSlopeTile == TILE_STATE_SLOPE_1) m_ptWorkPosition.x += kSlopeDrift * dt;
    if (m_eSlopeTile == TILE_STATE_SLOPE_2) m_ptWorkPosition.x -= kSlopeDrift * dt;
    if (m_ptWorkPosition.y < kWrapBelowY) {
        m_ptWorkPosition.y = kWrapToY;
        SetPosition(m_ptWorkPosition, false);
        // Without a fresh snapshot the next collision test would take the jump from bottom to top
        // for a real move.
        m_rtPrevRect = GetRect(false);
    } else {
        SetPosition(m_ptWorkPosition, false);
    }
    if (CBasicObject* held = m_hHitPlayer.Get()) held->SetPosition(m_ptPosition, false);
    m_bStartSound = true;
}

void CSnowBallObject::CollisionObjectAndTile(const sTileObjectInfo* tile) {
    if (tile == nullptr) return;
    const engine::Rect body = GetRect(false);
    if (!IsRectOverlap(body, tile->rect)) return;
    if (tile->type != TILE_STATE_NONE) {
        const auto* slope = dynamic_cast<const sSlopeTileObjectInfo*>(tile);
        if (slope == nullptr) return;
        const enSlopeCross cross = GetSlopeCross(m_rtPrevRect, body, *slope);
        // A rising ball passes through slopes and, further down, platform tops, so a bounce can
        // carry it up through a floor.
        if (cross == SLOPE_CROSS_NONE || m_nGravityType == GRAVITY_RISE) return;
        if (cross == SLOPE_CROSS_SURFACE) m_eSlopeTile = static_cast<enTileObjectState>(slope->type);
        const engine::Vec2 p = GetPosition();
        // Subtracting the collision origin rests the rectangle's bottom, not the position, on the
        // surface: an origin of -20 and a surface at 100 give y 120.
        SetPosition(engine::Vec2(p.x, GetSlopeSurfaceY(*slope, p.x) - m_rtCollision.origin.y), false);
        m_bCollBottom = true;
        m_bCollision = true;
        return;
    }
    if (tile->top && IsCrossTileTop(m_rtPrevRect, body, *tile)) {
        if (m_nGravityType == GRAVITY_RISE) return;
        const float top = tile->rect.origin.y + tile->rect.size.height;
        SetPosition(engine::Vec2(GetPosition().x, top - m_rtCollision.origin.y), false);
        m_bCollBottom = true;
        return;
    }
    const float left = body.origin.x;
    const float right = body.origin.x + body.size.width;
    const float halfWidth = body.size.width / 2;
    const float tileLeft = tile->rect.origin.x;
    const float tileRight = tile->rect.origin.x + tile->rect.size.width;
    // A tile edge strictly inside the ball's width counts as a side hit; the left edge wins if
    // both are inside. With a centred rectangle 40 wide and an edge at 300 the ball goes to 280
    // and merely touches, so it is not turned again.
    if (tile->left && tileLeft > left && tileLeft < right) {
        SetPosition(engine::Vec2(tileLeft - halfWidth, GetPosition().y), false);
        ChangeDirectionState();
    } else if (tile->right && tileRight > left && tileRight < right) {
        SetPosition(engine::Vec2(tileRight + halfWidth, GetPosition().y), false);
        ChangeDirectionState();
    }
}

void CSnowBallObject::CollisionObjectAndWall(const engine::Rect& screen) {
    const engine::Rect body = GetRect(false);
    float cornerX;
    if (screen.origin.x > body.origin.x) {
        cornerX = screen.origin.x;
    } else if (screen.origin.x + screen.size.width < body.origin.x + body.size.width) {
        cornerX = screen.origin.x + screen.size.width - body.size.width;
    } else {
        return;
    }
    SetPosition(engine::Vec2(cornerX, body.origin.y), true);
    // On the lowest floor a screen side breaks the ball.
    if (body.origin.y >= kLowestFloorMinY && body.origin.y <= kLowestFloorMaxY) m_nHP = 0;
    // On the lowest floor this takes m_nHP from 0 to -1, which leads to removal just as 0 does.
    ChangeDirectionState();
}

void CSnowBallObject::CollisionObjectAndPlayer(CBasicObject* object) {
    auto* player = dynamic_cast<CBasicCharObject*>(object);
    if (player == nullptr || player->GetSuper()) return;
    if (!IsRectOverlap(GetRect(false), player->GetRect(false))) return;
    // The kicker is not picked up at once.
    if (m_nHP == kFullHP && m_fLifeTime <= kFreshTime) return;
    if (!player->IsTouchable()) return;
    player->HitSnowBall(this);
    // The rider is recorded only if the player names this ball after the call, so a pickup that
    // did not happen leaves none.
    if (player->GetHitSnow() == this) m_hRider = player;
}

// An enemy a ball may strike: not struck yet, not passing balls through, overlapping.
static CBasicEnemyObject* StruckEnemy(const CSnowBallObject& ball, CBasicObject* object) {
    auto* enemy = dynamic_cast<CBasicEnemyObject*>(object);
    if (enemy == nullptr || enemy->GetHitSnowBall() || enemy->IsBallCollstion()) return nullptr;
    return IsRectOverlap(ball.GetRect(false), enemy->GetRect(false)) ? enemy : nullptr;
}

void CSnowBallObject::CollisionObjectAndEnemy(CBasicObject* object) {
    CBasicEnemyObject* enemy = StruckEnemy(*this, object);
    if (enemy == nullptr) return;
    enemy->SetHitSnowBall(true);
    enemy->SetDirectionState(m_eDirectionState);
    enemy->HitSnowBall(this);
}

void CSnowBallObject::CollisionObjectAndEnemyGhost(CBasicObject* object) {
    if (CBasicEnemyObject* ghost = StruckEnemy(*this, object)) ghost->HitDamage(nullptr);
}

void CSnowBallObject::CollisionObjectAndBoss(CBasicObject* object) {
    auto* boss = dynamic_cast<CBasicCharObject*>(object);
    if (boss == nullptr || !IsRectOverlap(GetRect(false), boss->GetRect(false))) return;
    // Zero before the turn makes it the last one, whatever was left: it still scores its points
    // and queues the removal.
    m_nHP = 0;
    ChangeDirectionState();
    boss->HitObject(this);
}

void CSnowBallObject::CollisionObjectAndBubble(CBasicObject* object) {
    auto* bubble = dynamic_cast<CBubbleBallObject*>(object);
    if (bubble == nullptr || bubble->GetSpriteType() == kBubbleBurst) return;
    if (!IsRectOverlap(GetRect(false), bubble->GetRect(false))) return;
    ChangeDirectionState();
    bubble->ExplosionObject(false);
}

void CSnowBallObject::SetPosition(const engine::Vec2& point, bool cornerGiven) {
    CBasicEffectObject::SetPosition(point, cornerGiven);
    // Passes m_ptPosition, not point: if a corner was given, only the base call has worked out the
    // real position.
    if (CBasicCharObject* rider = GetRider()) rider->SetPosition(m_ptPosition, false);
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
    if (CBasicCharObject* rider = GetRider()) rider->SetDirectionState(m_eDirectionState);
}

// Changes only the picture; m_eSnowBallLevel keeps its value.
void CSnowBallObject::UpdateBallLevel(enSnowBallLevel level) {
    if (m_pDefaultSprite == nullptr) return;
    m_pDefaultSprite->stopAllActions();
    engine::Animation* animation =
        m_pPlistInfo ? m_pPlistInfo->GetSpriteAnimation(GetSnowBallSpritType(level, false)) : nullptr;
    if (animation) m_pDefaultSprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}

void CSnowBallObject::HitPlayer(CBasicObject* object) { m_hHitPlayer = object; }
