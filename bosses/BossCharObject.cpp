#include "bosses/BossCharObject.h"

#include <algorithm>

#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "enemies/BasicEnemyObject.h"

namespace {

const engine::Color3B kFlashColour(255, 96, 96);
const engine::Color3B kPlainColour(255, 255, 255);

}  // namespace

CBossCharObject::CBossCharObject(const char* plist, enObjectTag tag, int32_t bodySprite) : m_nBodySprite(bodySprite) {
    m_pszPlistName = plist;
    m_eObjectTag = tag;
}

void CBossCharObject::SetCollistionRect() { m_rtCollision = engine::Rect(-60, 0, 120, 120); }

void CBossCharObject::Init(const engine::Vec2& point, enDirectionState facing, enBossType type) {
    m_eBossType = type;
    CAnimationObject::Init(point, facing, m_nBodySprite);
    m_eCharacterState = CHAR_STATE_IDLE;
    m_nGravityType = GRAVITY_NONE;
    m_bTileCollision = false;
    if (m_nHP <= 0) m_nHP = 1;
}

void CBossCharObject::HitObject(CBasicObject* other) {
    if (m_bDead) return;
    m_fFlashTime = kFlashTime;
    if (other == nullptr) return;
    if (--m_nHP > 0) return;
    m_bDead = true;
    // The guards and most effects leave at the end of this collision pass.
    CSingleton<CGameManager>::GetSingleton()->SetRemoveTag(REMOVE_BOSS_DEFEATED);
    OnDefeated();
}

void CBossCharObject::CollisionObjectAndTile(const sTileObjectInfo* /*tile*/) {}

void CBossCharObject::CollisionObjectAndWall(const engine::Rect& screen) {
    const engine::Rect rect = GetRect(false);
    engine::Vec2 position = GetPosition();
    if (rect.origin.x < screen.origin.x) {
        position.x += screen.origin.x - rect.origin.x;
        m_bCollLeft = true;
    } else if (rect.origin.x + rect.size.width > screen.origin.x + screen.size.width) {
        position.x -= rect.origin.x + rect.size.width - (screen.origin.x + screen.size.width);
        m_bCollRight = true;
    } else {
        return;
    }
    SetPosition(position, false);
}

void CBossCharObject::CollisionObjectAndEnemy(CBasicObject* other) {
    auto* enemy = dynamic_cast<CBasicEnemyObject*>(other);
    if (enemy == nullptr || enemy->GetHitSnowBall()) return;
    const engine::Rect rect = GetRect(false);
    if (enemy->IsBossCollstion(rect) && IsRectOverlap(rect, enemy->GetRect(false)) && enemy->checkTurn(rect))
        enemy->SetChangeDirection(true);
}

void CBossCharObject::CollisionObjectAndPlayer(CBasicCharObject* player) {
    if (m_bDead || player == nullptr) return;
    if (IsRectOverlap(GetRect(false), player->GetRect(false))) player->HitDamage(nullptr);
}

void CBossCharObject::preBossProcess(float dt) {
    m_fLifeTime += dt;
    SetPrevRect(GetRect(false));
    UpdateFrame(dt);
    if (m_fFlashTime > 0.0f) m_fFlashTime -= dt;

    // A boss that starts above or below the play field comes into it.
    const engine::Rect rect = GetRect(false);
    const float above = rect.origin.y + rect.size.height - kFieldHeight;
    const float below = -rect.origin.y;
    engine::Vec2 position = GetPosition();
    if (above > 0.0f)
        position.y -= std::min(above, kEnterSpeed * dt);
    else if (below > 0.0f)
        position.y += std::min(below, kEnterSpeed * dt);
    else
        return;
    SetPosition(position, false);
}

void CBossCharObject::afterBossProcess(float /*dt*/) {
    if (m_pDefaultSprite != nullptr) m_pDefaultSprite->setColor(m_fFlashTime > 0.0f ? kFlashColour : kPlainColour);
}
