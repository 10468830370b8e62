#pragma once

#include "bosses/BossCharObject.h"
#include "bosses/BossInfo.h"

// The boss of stage 20.
class CBoss20Object : public CBossCharObject {
public:
    CBoss20Object();
    ~CBoss20Object() override = default;

    using CBossCharObject::Init;
    // Reads the boss record of the current difficulty, then builds the boss.
    void Init(const engine::Vec2& point, enDirectionState facing, enBossType type) override;

    const sBoss20Info& GetBossInfo() const { return m_sBossInfo; }

protected:
    sBoss20Info m_sBossInfo;
};
