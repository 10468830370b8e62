#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "bosses/BossMotion.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "data/DBManager.h"
#include "world/BasicCharObject.h"
#include "world/ObjectHandle.h"
#include "world/ObjectManager.h"

class CBasicEffectObject;

// Base of the five bosses. A boss runs a list of pattern codes one at a time, shows itself
// through part pictures under its display sprite whose frames its motions set, moves its
// own working position, and answers hits: a snow shot only flashes it, a rolling snowball
// costs a hit point. GetBossDead tells that it is beaten, the dead flag that its defeat
// has played out (which is what clears a boss stage).
class CBossCharObject : public CBasicCharObject {
public:
    CBossCharObject();
    // Each boss passes its sheet name (also its character-record name), its sheet path and its tag.
    CBossCharObject(const char* sheetName, const char* plistName, enObjectTag tag);
    ~CBossCharObject() override;

    // A shot passes null, a rolling snowball itself. The base does nothing.
    void HitObject(CBasicObject* /*other*/) override {}
    // Puts a falling boss on top of a plain tile it crosses with the lower half of a side.
    void CollisionObjectAndTile(const sTileObjectInfo* tile) override;
    // Back inside the screen, with the left or right contact flag set.
    void CollisionObjectAndWall(const engine::Rect& screen) override;
    // An enemy walking into the boss while facing it is asked to turn.
    void CollisionObjectAndEnemy(CBasicObject* other) override;
    // Turns the display sprite and the parts that turn with it.
    void SetDirectionState(enDirectionState facing) override;

    // -- the boss's own operations, in slot order --
    using CBasicCharObject::Init;
    // Builds the boss at point; the base builds nothing.
    virtual void Init(const engine::Vec2& point, enDirectionState facing, enBossType type);
    // Shows or hides the hit pictures by the hit-flash timer.
    virtual void HitVisibleSprite() {}
    // A live boss kills the player on contact.
    virtual void CollisionObjectAndPlayer(CBasicCharObject* player);
    virtual void preBossProcess(float /*dt*/) {}
    virtual void afterBossProcess(float /*dt*/) {}
    // Records the motion as current and shows the frame of its current step.
    virtual void UpdateMotion(int /*motion*/) {}
    // Restarts a motion: timer, step and passes 0.
    virtual void StateChange(int motion);
    // The next step of the motion, counting a pass at its end.
    virtual void MotionChange(int motion);
    // Enters the code at index.
    virtual void PatternChange(int /*index*/) {}
    // One index on; at the wrap point back to the restart index. Returns the new index.
    virtual int NextPattern();
    virtual void SpawnGud(int /*record*/, int /*floor*/, int /*type*/) {}
    // Whether a tile counts for the tile test.
    virtual bool GetTileCollstion(const sTileObjectInfo* /*tile*/) const { return true; }
    virtual bool GetBossDead() const { return false; }

    // The code at the pattern index; 0 for an empty list.
    int GetBossPattern() const;

    enBossType GetBossType() const { return m_eBossType; }
    int GetHP() const { return m_nHP; }
    int GetPatternIndex() const { return m_nPatternIndex; }
    int GetPatternCount() const { return static_cast<int>(m_vPattern.size()); }
    int GetCurrentMotion() const { return m_nCurrentMotion; }
    int GetMotionFrameIndex() const { return m_nMotionFrameIndex; }
    int GetMotionLoopCount() const { return m_nMotionLoopCount; }
    float GetHitFlashTime() const { return m_fHitFlashTime; }
    float GetIntroTime() const { return m_fIntroTime; }
    const engine::Vec2& GetCenterPoint() const { return m_ptCenter; }
    // Part n in the order the boss made them; null outside.
    CAnimationObject* GetPart(int n) const;

protected:
    struct ReleaseRef {
        void operator()(engine::Ref* ref) const { ref->release(); }
    };
    using PartPtr = std::unique_ptr<CAnimationObject, ReleaseRef>;

    // Fills a boss record of the current difficulty; the hit points come from it.
    template <class Info>
    void ReadRecord(void (CDBManager::*read)(Info&, int) const, Info& info) {
        (CSingleton<CDBManager>::GetSingleton()->*read)(info,
                                                        CSingleton<CGameManager>::GetSingleton()->GetLeveLDifficulty());
        m_nHP = info.hp;
    }
    // The sheet's frame tables and the display sprite from frame 0 of type, with the centre
    // point; false (nothing built) when the sheet is not loaded.
    bool InitDisplaySprite(int32_t type);
    // A part on the boss's sheet, its picture hung under the display sprite at the centre
    // point (z-order z, tag tag). The base owns it.
    CAnimationObject* AddPart(int32_t type, int z, int tag, enDirectionState facing, bool visible);
    // The four colour parts (types[0-3], shown only the first) that turn with the boss,
    // and the centre part types[4] over them.
    void AddColourParts(const int32_t (&types)[5]);
    // Motion clock, frame and loop back to the start, no gravity, and the intro time.
    void StartMotions(float introTime);
    // An effect of the second effect sheet at the boss, hidden and stopped.
    CBasicEffectObject* AddEffect(int32_t type, bool autoDelete, enRemoveTag skip);
    void AddMotionFrame(int motion, int frame, float delay, enTransType trans);
    const sBossMotion& GetMotion(int motion) const;
    const sBossMotionFrame& GetMotionFrame() const { return GetMotion(m_nCurrentMotion).GetFrame(m_nMotionFrameIndex); }
    // Steps the current motion in the frame its step's timer reaches the step's length (the
    // float sum's error allowed, engine::timeReached); true when it stepped.
    bool StepMotion();
    // The start of every pre step: the working position and the frame-start rectangle are
    // taken, and the motion's clock runs on.
    void BeginFrame(float dt);
    // Hit flash of bosses 10 and 20: starts only when none is running.
    void StartHitFlash();
    // Bosses 30 to 50: when every boss is beaten, the music stops and the arena is cleared.
    static void DefeatCheck();
    static bool AllBossesDefeated();
    // Whether the object manager has a player now.
    static bool HasPlayer();
    // The end of the entrance: the boss music starts and the stage's colour picture flashes.
    static void BeginFight();
    static void PlayEffect(enEffect sound);

    // Bosses 30 and 40: their colour parts by phase. A change of phase first flashes the
    // next colour over the current one (three times, or once when it repeats the pending one).
    void ChangeBossPhase(int phase);
    // One pre step of the flashes; defeatedColour is the part shown steadily in phase 3,
    // or -1 to leave the pictures as they are then.
    void PhaseFlash(float dt, int defeatedColour);
    // Bosses 30-50, touched: starts the hit flash; a touch without a snowball (other null)
    // only sounds the laser while the boss stands. Answers whether a hit point goes, and
    // whether the boss was already beaten before the touch.
    bool TakeHit(const CBasicObject* other, bool& beaten);
    // Bosses 30 and 40, after a hit point went to a rolling snowball: two left or fewer,
    // the critical phase; four left, damaged; none (and not beaten before the hit), the
    // defeat with its points and sound, the second-to-last pattern and the defeated phase.
    void HitPointLost(bool beatenBefore, int defeatScore, enEffect defeatSound);

    static constexpr int kPhaseDamaged = 1;
    static constexpr int kPhaseCritical = 2;
    static constexpr int kPhaseDefeated = 3;
    static constexpr float kHitFlashTime = 0.075f;
    static constexpr float kIntroTime = 2.0f;
    static constexpr float kFieldWidth = 672.0f;
    static constexpr float kFieldHeight = 672.0f;
    static constexpr float kFieldMiddle = 336.0f;

    float m_fIntroTime = 0.0f;
    float m_fIdleTime = 0.0f;
    float m_fHitFlashTime = 0.0f;
    int m_nPatternIndex = 0;
    std::vector<int> m_vPattern;
    int m_nMotionFrameIndex = 0;
    int m_nMotionLoopCount = 0;
    std::vector<sBossMotion> m_vMotion;
    float m_fMotionTime = 0.0f;
    int m_nCurrentMotion = 0;
    // NextPattern: wraps once the index is at list size - m_nWrapFromEnd, to m_nRestartIndex.
    int m_nWrapFromEnd = 1;
    int m_nRestartIndex = 1;

    enBossType m_eBossType = BOSS_TYPE_10;
    int m_nHP = 0;
    engine::Vec2 m_ptCenter;
    std::vector<PartPtr> m_vParts;
    // Bosses 30 to 50: the parts that turn with the boss (owned by m_vParts).
    std::vector<CAnimationObject*> m_vFacingParts;
    CAnimationObject* m_pColour[4] = {};
    int m_nPhase = 0;
    int m_nPendingPhase = 0;
    int m_nFlashCount = 0;
};
