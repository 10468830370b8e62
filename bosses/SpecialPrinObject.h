#pragma once

#include "bosses/BasicSpecialObject.h"
#include "world/ObjectHandle.h"

class CBasicEffectObject;

// A captive princess of the last stage. Two seconds in she is lowered 210 points; during
// the fight the stage script sways her and has her call for help or pray, with speech
// bubbles beside her. In the ending she comes down to the floor by her ending steps and
// hops when the player's ending walk calls her.
class CSpecialPrinObject : public CBasicSpecialObject {
public:
    CSpecialPrinObject();
    ~CSpecialPrinObject() override = default;

    using CBasicSpecialObject::Init;
    // Also makes her help and god bubbles.
    void Init(const engine::Vec2& point, enDirectionState facing) override;
    // Nothing collides with her: her rectangle stays empty.
    void SetCollistionRect() override {}
    // The base move; her bubbles sit beside her.
    void SetPosition(const engine::Vec2& point, bool cornerGiven) override;
    void SpecialProcess(float dt) override;
    void HitVisibleSprite(float /*dt*/) {}

    // The help pose and bubble (on), or the idle picture; every call restarts the picture.
    void OnHelp(bool on);
    // The god pose (pose) and the god bubble (bubble).
    void OnGod(bool pose, bool bubble);
    // 0 before the ending; 1-3 her ending steps, 4 a hop.
    int GetPatternIndex() const { return m_nPatternIndex; }
    void SetPatternIndex(int index);
    // A princess standing at step 3 hops.
    virtual void Act_Jump();

    // Her spawn point, around whose x the stage script sways her.
    const engine::Vec2& GetHomePosition() const { return m_ptStart; }
    bool GetLowered() const { return m_bLowered; }
    // What the stage script asked for last: the help pose, the god pose, the god bubble.
    bool GetHelp() const { return m_bHelp; }
    bool GetGod() const { return m_bGod; }
    bool GetGodBubble() const { return m_bGodBubble; }
    CBasicEffectObject* GetHelpEffect() const { return m_pHelp.Get(); }
    CBasicEffectObject* GetGodEffect() const { return m_pGod.Get(); }

protected:
    static constexpr float kIntroTime = 2.0f;
    static constexpr float kSpeed = 100.0f;
    static constexpr float kLowerDepth = 210.0f;

    engine::Vec2 m_ptCurPosition;
    float m_fIntroTime = 0.0f;
    bool m_bLowered = false;
    CObjectHandle<CBasicEffectObject> m_pHelp;
    CObjectHandle<CBasicEffectObject> m_pGod;
    int m_nPatternIndex = 0;
    engine::Vec2 m_ptStart;
    bool m_bHelp = false;
    bool m_bGod = false;
    bool m_bGodBubble = false;
};
