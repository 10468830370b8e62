#pragma once

#include <vector>

#include "bosses/Boss10PartFrame.h"
#include "bosses/BossCharObject.h"
#include "data/BossInfo.h"
#include "data/BossPattern.h"

class CBasicEffectObject;

// Numbers the stage-10 boss's part-frame tables (0-3) and motions (0-4).
enum enBoss10State : int32_t {
    BOSS10_STATE_IDLE = 0,
    BOSS10_STATE_JUMP = 1,
    BOSS10_STATE_PROVOKE = 2,
    BOSS10_STATE_HIGH_JUMP = 3,
    BOSS10_STATE_OUT = 4,
};

// The boss of stage 10: five body parts changing frames together. It drops in, taunts,
// jumps on the spot and between two floors of its arena, throwing guards at fixed heights;
// beaten, it topples over in three one-second steps.
class CBoss10Object : public CBossCharObject {
public:
    CBoss10Object();
    ~CBoss10Object() override = default;

    void SetCollistionRect() override;
    void HitObject(CBasicObject* other) override;
    using CBossCharObject::Init;
    void Init(const engine::Vec2& point, enDirectionState facing, enBossType type) override;
    void HitVisibleSprite() override;
    void preBossProcess(float dt) override;
    void afterBossProcess(float dt) override;
    void UpdateMotion(int state) override;
    void MotionChange(int state) override;
    void PatternChange(int index) override;
    void SpawnGud(int record, int floor, int type) override;
    bool GetTileCollstion(const sTileObjectInfo* tile) const override;
    bool GetBossDead() const override;

    // Appends a row to the part-frame table of states 0-3; other states are ignored.
    void AddBossFrameIndex(enBoss10State state, int horn, int body, int leg, int jaw, int head);
    // Appends a motion of five rows, each shown for length seconds.
    void AddBossMotion(const int (&rows)[5], float length);

    const sBoss10Info& GetBossInfo() const { return m_sBossInfo; }
    // Throw record 0-9; an index outside gives record 0.
    const sBossPattern& GetPattern(int index) const;
    float GetDriftSpeed() const { return m_fDriftSpeed; }
    int GetThrowCount() const { return m_nThrowCount; }
    // Damage picture 0-2 (the one at (-25, 165), (20, 130), (10, 40)); null once removed.
    CBasicEffectObject* GetDamagePicture(int n) const;

    enum enPart {
        PART_HORN = 0,
        PART_BODY = 1,
        PART_LEG = 2,
        PART_JAW = 3,
        PART_HEAD = 4,
        PART_OUT = 5,
        PART_HIT_FIRST = 6,  // 6-10: the hit pictures of parts 0-4
        PART_OUT_HIT = 11,
        PART_FIRE = 12,
        PART_COUNT = 13,
    };

protected:
    // Code of the current pattern.
    int Code() const { return GetBossPattern(); }
    // The throw test of codes 4-7, at most one throw a frame.
    void ThrowTest();
    // Shows a damage picture and starts its animation.
    void ShowDamage(int n);

    static constexpr int kPatternCount = 10;
    static constexpr float kRisingHeight = 384.0f;

    CObjectHandle<CBasicEffectObject> m_pDamage[3];
    std::vector<sBoss10PartFrame> m_vPartFrame[4];
    float m_fDriftSpeed = 0.0f;
    int m_nThrowCount = 0;
    sBoss10Info m_sBossInfo;
    sBossPattern m_sPattern[kPatternCount];
    float m_fRisingHeight = 0.0f;
};
