#pragma once

#include <cstdint>

#include "bosses/BossCharObject.h"
#include "data/BossInfo.h"

class CBasicEffectObject;

// A boss of the last stage (two stand in the bottom corners). Its body never moves: a face
// rises inside it, launches one to three rideable bubbles and sinks back, and a fire wall
// burns beside it until both are beaten. Beaten, the face rises once more and sinks away;
// the ending starts once every boss is really dead (GetRealDead: its last sink has ended).
class CBoss50Object : public CBossCharObject {
public:
    CBoss50Object();
    ~CBoss50Object() override = default;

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
    virtual void HitVisibleSprite(float dt);

    // Draws the launch path of the next bubble of this volley (never one used in it).
    enTransType SpawnGudTransType();
    // Launches a bubble on that path from the launch point.
    using CBossCharObject::SpawnGud;
    void SpawnGud(enTransType trans);
    void SetVisibleFireWallEffect(bool shown);
    // The ending fade: every picture the boss shows. The display sprite stays clear.
    void SetOpacity(uint8_t opacity);

    const sBoss50Info& GetBossInfo() const { return m_sBossInfo; }
    int GetVolleyPattern() const { return m_nVolleyPattern; }
    int GetVolleyCounter() const { return m_nVolleyCounter; }
    int GetFlashCount() const { return m_nFlashCount; }
    int GetFlashTally() const { return m_nFlashTally; }
    bool GetRoared() const { return m_bRoared; }
    float GetWaitTime() const { return m_fWaitTime; }
    CAnimationObject* GetFace() const { return m_pFace; }
    CAnimationObject* GetFaceHit() const { return m_pFaceHit; }
    CAnimationObject* GetFaceOut() const { return m_pFaceOut; }
    CAnimationObject* GetJaw() const { return m_pJaw; }
    // Damage flame 0-2 and the fire wall; null once removed.
    CBasicEffectObject* GetFlame(int n) const;
    CBasicEffectObject* GetFireWall() const { return m_pFireWall.Get(); }

protected:
    using CBossCharObject::HitVisibleSprite;
    int Code() const { return GetBossPattern(); }
    // On leaving an attack: the volley counter on, the used paths and shots cleared and
    // how many bubbles the next volley brings drawn.
    void NewVolley();
    void LightFlame(int n);

    static constexpr float kDamageX = 40.0f;

    CAnimationObject* m_pFace = nullptr;  // the five parts are owned by the base's list
    CAnimationObject* m_pFaceHit = nullptr;
    CAnimationObject* m_pFaceOut = nullptr;
    CAnimationObject* m_pJaw = nullptr;
    CAnimationObject* m_pCenter = nullptr;
    CObjectHandle<CBasicEffectObject> m_pFlame[3];
    CObjectHandle<CBasicEffectObject> m_pFireWall;
    sBoss50Info m_sBossInfo;
    bool m_bRoared = false;
    int m_nFlashTally = 0;
    float m_fWaitTime = 0.0f;
    bool m_bKindUsed[6] = {};
    int m_nVolleyPattern = 1;
    bool m_bShotA = false;
    bool m_bShotB = false;
    bool m_bShotC = false;
    int m_nVolleyCounter = 2;
};
