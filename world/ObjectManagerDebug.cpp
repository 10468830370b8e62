#include "world/ObjectManager.h"

void CObjectManager::DebugDraw(const engine::Vec2& offset, const engine::Vec2& unused) {
    DebugEnemy(offset, unused);
    DebugPlayer(offset, unused);
    DebugBullet(offset, unused);
    DebugEnemyBullet(offset, unused);
    DebugSnowBall(offset, unused);
    DebugItem(offset, unused);
    DebugBoss(offset, unused);
    DebugBubbleBall(offset, unused);
    DebugSpecial(offset, unused);
}

void CObjectManager::DebugEnemy(const engine::Vec2&, const engine::Vec2&) {}
void CObjectManager::DebugPlayer(const engine::Vec2&, const engine::Vec2&) {}
void CObjectManager::DebugBullet(const engine::Vec2&, const engine::Vec2&) {}
void CObjectManager::DebugEnemyBullet(const engine::Vec2&, const engine::Vec2&) {}
void CObjectManager::DebugSnowBall(const engine::Vec2&, const engine::Vec2&) {}
void CObjectManager::DebugItem(const engine::Vec2&, const engine::Vec2&) {}
void CObjectManager::DebugBoss(const engine::Vec2&, const engine::Vec2&) {}
void CObjectManager::DebugBubbleBall(const engine::Vec2&, const engine::Vec2&) {}
void CObjectManager::DebugSpecial(const engine::Vec2&, const engine::Vec2&) {}
