#pragma once

#include <cstdint>

#include "bosses/BossCharObject.h"
#include "bosses/BossInfo.h"

// The boss of the last stage. The stage flow starts the ending once every one of them
// reports its defeat finished.
class CBoss50Object : public CBossCharObject {
public:
    CBoss50Object();
    ~CBoss50Object() override = default;

    using CBossCharObject::Init;
    // Reads the boss record of the current difficulty, then builds the boss.
    void Init(const engine::Vec2& point, enDirectionState facing, enBossType type) override;

    const sBoss50Info& GetBossInfo() const { return m_sBossInfo; }
    bool GetRealDead() const { return m_bRealDead; }
    // The ending fade: the body and every part sprite.
    void SetOpacity(uint8_t opacity);

protected:
    void OnDefeated() override { m_bRealDead = true; }

    sBoss50Info m_sBossInfo;
    bool m_bRealDead = false;
};
