#pragma once

#include "bosses/BossCharObject.h"
#include "bosses/BossInfo.h"
#include "bosses/BossPattern.h"

// The boss of stage 10.
class CBoss10Object : public CBossCharObject {
public:
    CBoss10Object();
    ~CBoss10Object() override = default;

    using CBossCharObject::Init;
    // Reads the boss record of the current difficulty, then builds the boss.
    void Init(const engine::Vec2& point, enDirectionState facing, enBossType type) override;

    const sBoss10Info& GetBossInfo() const { return m_sBossInfo; }
    // Guard-spawn pattern 0-9 of the fight; an index outside gives pattern 0.
    const sBossPattern& GetPattern(int index) const;

protected:
    sBoss10Info m_sBossInfo;
    static constexpr int kPatternCount = 10;
    sBossPattern m_sPattern[kPatternCount];
};
