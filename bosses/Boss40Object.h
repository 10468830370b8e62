#pragma once

#include "bosses/BossCharObject.h"
#include "data/BossInfo.h"

// Body colour of a stage-40 boss: green, blue, pink, gray.
enum enBoss40Phase : int32_t {
    BOSS40_PHASE_NORMAL = 0,
    BOSS40_PHASE_DAMAGED = 1,
    BOSS40_PHASE_CRITICAL = 2,
    BOSS40_PHASE_DEFEATED = 3,
};

// A boss of stage 40 (two fight at once): it walks the platforms in fixed strides, throws
// fire bombs, jumps up onto platforms the map's jump queries find, walks off edges and
// turns at walls by a fixed list; beaten, it hops and falls out upside down.
class CBoss40Object : public CBossCharObject {
public:
    CBoss40Object();
    ~CBoss40Object() override = default;

    void SetCollistionRect() override;
    void HitObject(CBasicObject* other) override;
    int GetJumpHeight() const override { return kJumpHeight; }
    using CBossCharObject::Init;
    void Init(const engine::Vec2& point, enDirectionState facing, enBossType type) override;
    void preBossProcess(float dt) override;
    void afterBossProcess(float dt) override;
    void UpdateMotion(int motion) override;
    void PatternChange(int index) override;
    bool GetTileCollstion(const sTileObjectInfo* tile) const override;
    bool GetBossDead() const override;
    virtual void HitVisibleSprite(float dt);

    void ChangeBoss40Phase(enBoss40Phase phase) { ChangeBossPhase(phase); }
    // Throws a fire bomb on the one stage-40 flight.
    using CBossCharObject::SpawnGud;
    void SpawnGud(enTransType trans);

    const sBoss40Info& GetBossInfo() const { return m_sBossInfo; }
    int GetPhase() const { return m_nPhase; }
    int GetRestartIndex() const { return m_nRestartIndex; }
    int GetBombsLeft() const { return m_nBombsLeft; }
    const engine::Vec2& GetStrideStart() const { return m_ptStrideStart; }

    enum enPart { PART_GREEN = 0, PART_BLUE = 1, PART_PINK = 2, PART_GRAY = 3, PART_CENTER = 4 };

protected:
    using CBossCharObject::HitVisibleSprite;
    int Code() const { return GetBossPattern(); }

    static constexpr int kJumpHeight = 97;

    sBoss40Info m_sBossInfo;
    engine::Vec2 m_ptStrideStart;
    int m_nBombsLeft = 0;
};
