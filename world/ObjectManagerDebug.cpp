// The collision debug overlay of the object manager.
#include "core/GameHelper.h"
#include "engine/DrawPrimitives.h"
#include "world/BasicCharObject.h"
#include "world/ObjectManager.h"

namespace {

// Outlines of objects whose contact flag is set and of the others.
const engine::Color3B kContactColour(255, 0, 0);
const engine::Color3B kFreeColour(0, 255, 0);

// The object's world collision rectangle, moved by offset, at line width 3.
void DrawObject(const CBasicObject* object, const engine::Vec2& offset) {
    // GetRect's result is held in a local copy, so shifting its origin below moves the outline and
    // leaves the object's own rectangle as it was.
    engine::Rect rect = object->GetRect(false);
    rect.origin = AddPoints(rect.origin, offset);
    DrawRectOutline(rect, object->GetCollision() ? kContactColour : kFreeColour, 3.0f);
}

// A character's four side zones at line width 2.
void DrawZones(const CBasicCharObject* character, const engine::Vec2& offset) {
    // The zones come from the character's own collision rectangle and are drawn whether or not its
    // contact flag is set. They use the default draw colour state, as no colour is passed here.
    for (const auto& zone : character->GetCollisionRect().GetZones()) {
        const int side = zone->GetDirect();
        // A zone whose side code falls outside the range from BLOCK_DIRECT_LEFT to
        // BLOCK_DIRECT_DOWN is passed over. The test relies on those two being the ends of the
        // range, so a side code added beyond them would stay undrawn.
        if (side < BLOCK_DIRECT_LEFT || side > BLOCK_DIRECT_DOWN) continue;
        // Each corner is shifted by the same offset as the rectangle in DrawObject, which keeps
        // both outlines aligned. With a left edge at 100 and offset.x at 20, the line runs at x
        // 120.
        const engine::Vec2 lt(zone->Left() + offset.x, zone->Top() + offset.y);
        const engine::Vec2 rt(zone->Right() + offset.x, zone->Top() + offset.y);
        const engine::Vec2 rb(zone->Right() + offset.x, zone->Bottom() + offset.y);
        const engine::Vec2 lb(zone->Left() + offset.x, zone->Bottom() + offset.y);
        engine::setLineWidth(2.0f);
        engine::drawLine(lt, rt);
        engine::drawLine(rt, rb);
        engine::drawLine(rb, lb);
        engine::drawLine(lb, lt);
    }
}

// Every object of the list in order, up to an empty entry.
void DrawList(const engine::Array* list, const engine::Vec2& offset, bool zones) {
    if (list == nullptr) return;
    for (engine::Ref* entry : *list) {
        const auto* object = static_cast<const CBasicObject*>(entry);
        if (object == nullptr) return;
        DrawObject(object, offset);
        // The downcast holds only for lists of CBasicCharObject entries, so a caller may pass
        // zones as true for such a list alone. DebugEnemy is the one that does.
        if (zones) DrawZones(static_cast<const CBasicCharObject*>(object), offset);
    }
}

}  // namespace

// Ghosts, effects and points get no outline here. The second point is merely handed through to the
// parts, which ignore it.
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

void CObjectManager::DebugEnemy(const engine::Vec2& offset, const engine::Vec2&) { DrawList(GetEnemy(), offset, true); }

// The player is fetched directly instead of through DrawList. Between a death and the respawn
// there is none, and nothing is drawn.
void CObjectManager::DebugPlayer(const engine::Vec2& offset, const engine::Vec2&) {
    if (const CBasicCharObject* player = GetPlayer()) {
        DrawObject(player, offset);
        DrawZones(player, offset);
    }
}

void CObjectManager::DebugBullet(const engine::Vec2& offset, const engine::Vec2&) {
    DrawList(GetBullet(), offset, false);
}

void CObjectManager::DebugEnemyBullet(const engine::Vec2& offset, const engine::Vec2&) {
    DrawList(GetEnemyBullet(), offset, false);
}

void CObjectManager::DebugSnowBall(const engine::Vec2& offset, const engine::Vec2&) {
    DrawList(GetSnowBall(), offset, false);
}

void CObjectManager::DebugItem(const engine::Vec2& offset, const engine::Vec2&) { DrawList(GetItem(), offset, false); }

void CObjectManager::DebugBoss(const engine::Vec2& offset, const engine::Vec2&) { DrawList(GetBoss(), offset, false); }

void CObjectManager::DebugBubbleBall(const engine::Vec2& offset, const engine::Vec2&) {
    DrawList(GetBubbleBall(), offset, false);
}

void CObjectManager::DebugSpecial(const engine::Vec2& offset, const engine::Vec2&) {
    DrawList(GetSpecial(), offset, false);
}
