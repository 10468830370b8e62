#pragma once

#include <cstdint>

#include "core/GameManager.h"
#include "world/AnimationObject.h"

// A dropped item: waits (a 10000-point item first falls), blinks in its last second and
// vanishes unless the player takes it.
class CBasicItemObject : public CAnimationObject {
public:
    CBasicItemObject();
    ~CBasicItemObject() override = default;

    using CAnimationObject::Init;
    // Item 0 becomes a random kind 1-14.
    virtual void Init(const engine::Vec2& point, enDirectionState facing, enItemType item);

    void ItemProcess(float dt);
    enItemType GetItemType() const { return m_eItemType; }
    // The picture (sprite type) of an item kind.
    static int32_t GetItemSpritType(enItemType item);

protected:
    enItemType m_eItemType = ITEM_RANDOM;
    float m_fItemLifeTime = 0;  // how long the item stays
    float m_fItemTime = 0;      // time counted toward it
};
