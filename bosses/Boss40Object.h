#pragma once

#include "bosses/BossCharObject.h"
#include "bosses/BossInfo.h"

// The boss of stage 40.
class CBoss40Object : public CBossCharObject {
public:
    CBoss40Object();
    ~CBoss40Object() override = default;

    using CBossCharObject::Init;
    // Reads the boss record of the current difficulty, then builds the boss.
    void Init(const engine::Vec2& point, enDirectionState facing, enBossType type) override;

    const sBoss40Info& GetBossInfo() const { return m_sBossInfo; }

protected:
    sBoss40Info m_sBossInfo;
};
