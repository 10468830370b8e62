/*
 * Carries a dropped item from Init, which settles its kind, picture, box and stay, to the frame
 * where ItemProcess hands it to the object manager for removal. ItemProcess needs one call per
 * frame with the seconds passed.
 */
#include "world/BasicItemObject.h"

#include <cstdlib>

#include "world/ObjectManager.h"

namespace {

constexpr int32_t kItemSprites[] = {
    132,                                               // 0: as the power potion
    132, 133, 134, 135,                                // potions
    136, 137, 138, 139, 140, 141, 142, 143, 144, 145,  // point items
    146, 147, 148,                                     // sumo, 10000 points, snow
};
constexpr float kLifeTime = 7;          // seconds
constexpr float kBigPointLifeTime = 2;  // seconds, the 10000-point item
constexpr float kBigPointFloorY = 96;
constexpr float kFallSpeed = 450;  // units per second

}  // namespace

CBasicItemObject::CBasicItemObject() {
    m_pszPlistName = "zwoptex/itm_01.plist";
    m_eObjectTag = OBJECT_TAG_ITEM;
}

int32_t CBasicItemObject::GetItemSpritType(enItemType item) {
    if (item < 0 || item >= static_cast<int>(sizeof kItemSprites / sizeof kItemSprites[0])) return kItemSprites[0];
    return kItemSprites[item];
}

void CBasicItemObject::Init(const engine::Vec2& point, enDirectionState facing, enItemType item) {
    // Draws 1 to 14, so kinds 15 to 17 appear only on request; settled first because picture and
    // lifetime depend on it.
    if (item == ITEM_RANDOM) item = static_cast<enItemType>(std::rand() % 14 + 1);
    m_eItemType = item;
    CAnimationObject::Init(point, facing, GetItemSpritType(item));
    m_rtCollision = engine::Rect(-10, -15, 20, 30);
    m_nLoopMax = -1;
    m_fItemLifeTime = item == ITEM_P10000 ? kBigPointLifeTime : kLifeTime;
}

void CBasicItemObject::ItemProcess(float dt) {
    m_fLifeTime += dt;
    UpdateFrame(dt);
    engine::Vec2 position = m_ptPosition;
    // Falling uses up none of the 2 seconds. The last step may pass 96: at dt 0.02 it is 9 units,
    // so y 100 ends at 91.
    if (m_eItemType == ITEM_P10000 && position.y > kBigPointFloorY) {
        position.y -= kFallSpeed * dt;
    } else {
        m_fItemTime += dt;
    }
    SetPosition(position, false);
    // Toggled on each call, so the blink follows the frame rate.
    if (m_fItemLifeTime - m_fItemTime < 1 && m_pDefaultSprite) {
        m_pDefaultSprite->setVisible(!m_pDefaultSprite->isVisible());
    }
    if (m_fItemTime >= m_fItemLifeTime) CSingleton<CObjectManager>::GetSingleton()->AddRemoveItem(this);
}
