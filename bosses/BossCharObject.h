#pragma once

#include <cstdint>

#include "core/GameManager.h"
#include "data/DBManager.h"
#include "world/BasicCharObject.h"
#include "world/ObjectManager.h"

// Base of the five bosses. As it stands a boss holds its place, flashes when a shot hits
// it, loses a hit point to every rolling snowball, turns enemies that walk into it, hurts
// the player on contact and is beaten when its hit points are gone; each boss's patterns
// and motions come on top of this.
class CBossCharObject : public CBasicCharObject {
public:
    // plist: the sheet path (kept, not copied); bodySprite: the part shown as the boss.
    CBossCharObject(const char* plist, enObjectTag tag, int32_t bodySprite);
    ~CBossCharObject() override = default;

    // A shot passes null: the boss only flashes. A rolling snowball costs one hit point.
    void HitObject(CBasicObject* other) override;
    // Bosses do not move onto tiles in this form.
    void CollisionObjectAndTile(const sTileObjectInfo* tile) override;
    // Back inside the screen, with the left or right contact flag set.
    void CollisionObjectAndWall(const engine::Rect& screen) override;
    // An enemy walking into the boss is asked to turn.
    void CollisionObjectAndEnemy(CBasicObject* other) override;
    void SetCollistionRect() override;

    // -- the boss's own operations --
    // Builds the boss with its lower-left corner at point; each boss reads its record first.
    virtual void Init(const engine::Vec2& point, enDirectionState facing, enBossType type);
    virtual void preBossProcess(float dt);
    virtual void afterBossProcess(float dt);
    // Hurts the player on contact while the boss is not beaten.
    virtual void CollisionObjectAndPlayer(CBasicCharObject* player);

    enBossType GetBossType() const { return m_eBossType; }
    int GetHP() const { return m_nHP; }

protected:
    using CBasicCharObject::Init;
    // Fills a boss record of the current difficulty; the hit points come from it.
    template <class Info>
    void ReadRecord(void (CDBManager::*read)(Info&, int) const, Info& info) {
        (CSingleton<CDBManager>::GetSingleton()->*read)(info, CSingleton<CGameManager>::GetSingleton()->GetLeveLDifficulty());
        m_nHP = info.hp;
    }
    // Called once when the last hit point goes.
    virtual void OnDefeated() {}

    static constexpr float kFlashTime = 0.1f;
    static constexpr float kFieldHeight = 672.0f;
    static constexpr float kEnterSpeed = 200.0f;

    enBossType m_eBossType = BOSS_TYPE_10;
    int32_t m_nBodySprite = 0;
    int m_nHP = 1;
    float m_fFlashTime = 0.0f;  // the body shows tinted while above 0
};
