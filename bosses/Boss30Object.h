#pragma once

#include "bosses/BossCharObject.h"
#include "data/BossInfo.h"

// Body colour of a stage-30 boss: yellow, pink, blue, and the defeated phase.
enum enBoss30Phase : int32_t {
    BOSS30_PHASE_NORMAL = 0,
    BOSS30_PHASE_DAMAGED = 1,
    BOSS30_PHASE_CRITICAL = 2,
    BOSS30_PHASE_DEFEATED = 3,
};

// A boss of stage 30 (two fight at once): it drops to the floor, then waits turned to the
// arena's middle, rises, throws three guards, pauses and glides down, turning at walls. A
// snowball in the air knocks it down; beaten, it flies up and across the arena.
class CBoss30Object : public CBossCharObject {
public:
    CBoss30Object();
    ~CBoss30Object() override = default;

    void SetCollistionRect() override;
    void HitObject(CBasicObject* other) override;
    using CBossCharObject::Init;
    void Init(const engine::Vec2& point, enDirectionState facing, enBossType type) override;
    void preBossProcess(float dt) override;
    void afterBossProcess(float dt) override;
    void UpdateMotion(int motion) override;
    void PatternChange(int index) override;
    bool GetTileCollstion(const sTileObjectInfo* tile) const override;
    bool GetBossDead() const override;
    // The phases' flashes and body colour, every pre step.
    virtual void HitVisibleSprite(float dt);

    void ChangeBoss30Phase(enBoss30Phase phase) { ChangeBossPhase(phase); }
    // Throws a guard on kind 26-31 toward the boss's facing.
    using CBossCharObject::SpawnGud;
    void SpawnGud(enTransType trans);

    const sBoss30Info& GetBossInfo() const { return m_sBossInfo; }
    int GetPhase() const { return m_nPhase; }
    int GetFlashCount() const { return m_nFlashCount; }
    int GetMoveSet() const { return m_nMoveSet; }
    int GetThrowsLeft() const { return m_nThrowsLeft; }
    float GetWaitLength() const { return m_fWaitLength; }

    enum enPart { PART_YELLOW = 0, PART_PINK = 1, PART_BLUE = 2, PART_GRAY = 3, PART_CENTER = 4 };

protected:
    using CBossCharObject::HitVisibleSprite;
    int Code() const { return GetBossPattern(); }
    bool TouchesSide() const { return m_bCollLeft || m_bCollRight; }

    sBoss30Info m_sBossInfo;
    int m_nMoveSet = 0;
    int m_nThrowsLeft = 0;
    float m_fXSpeed = 0.0f;
    float m_fYSpeed = 0.0f;
    float m_fWaitTime = 0.0f;
    float m_fWaitLength = 0.0f;
};
