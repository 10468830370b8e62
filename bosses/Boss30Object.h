#pragma once

#include "bosses/BossCharObject.h"
#include "bosses/BossInfo.h"

// The boss of stage 30.
class CBoss30Object : public CBossCharObject {
public:
    CBoss30Object();
    ~CBoss30Object() override = default;

    using CBossCharObject::Init;
    // Reads the boss record of the current difficulty, then builds the boss.
    void Init(const engine::Vec2& point, enDirectionState facing, enBossType type) override;

    const sBoss30Info& GetBossInfo() const { return m_sBossInfo; }

protected:
    sBoss30Info m_sBossInfo;
};
