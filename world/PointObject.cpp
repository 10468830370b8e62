/*
 * Gives a score picture its sprite and place, then lifts it at a steady speed until, after 1.5 s
 * and about 60 units, it hands itself to the manager's AddRemovePoint.
 */
#include "world/PointObject.h"

#include "world/ObjectManager.h"

namespace {
constexpr float kRiseSpeed = 40;   // units per second
constexpr float kShowTime = 1.5f;  // seconds
}  // namespace

void CPointObject::Init(const engine::Vec2& point, engine::Sprite* picture) {
    SetDefaultSprite(picture);
    if (picture) addChild(picture);
    CBasicObject::Init(point, DIRECTION_LEFT);
}

void CPointObject::PointProcess(float dt) {
    m_fLifeTime += dt;
    SetPosition(engine::Vec2(m_ptPosition.x, m_ptPosition.y + kRiseSpeed * dt), false);
    if (m_fLifeTime > kShowTime) CSingleton<CObjectManager>::GetSingleton()->AddRemovePoint(this);
}
