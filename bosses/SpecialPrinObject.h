#pragma once

#include "bosses/BasicSpecialObject.h"

// A captive princess of the last stage (sheet chr#_prin). During the fight she calls for
// help or takes the god pose as the stage script says; in the ending she takes her ending
// poses step by step and hops when the player's ending walk calls her.
class CSpecialPrinObject : public CBasicSpecialObject {
public:
    CSpecialPrinObject();
    ~CSpecialPrinObject() override = default;

    using CBasicSpecialObject::Init;
    // Also keeps the point as her home point.
    void Init(const engine::Vec2& point, enDirectionState facing) override;
    void SpecialProcess(float dt) override;

    // The help pose (or idle) with the help bubble shown or hidden.
    void OnHelp(bool on);
    // The god pose and the god bubble.
    void OnGod(bool pose, bool bubble);
    // 0 before the ending, 1-4 the ending step she shows.
    int GetPatternIndex() const { return m_nPatternIndex; }
    void SetPatternIndex(int index);
    // A princess waiting at her ending step hops.
    virtual void Act_Jump();

    const engine::Vec2& GetHomePosition() const { return m_ptHome; }
    bool GetHelp() const { return m_bHelp; }
    bool GetGod() const { return m_bGod; }
    bool GetGodBubble() const { return m_bGodBubble; }

protected:
    // Shows the picture the flags ask for, restarting it only when it changes.
    void UpdatePose();

    static constexpr float kHopTime = 0.4f;
    static constexpr float kHopHeight = 24.0f;

    engine::Vec2 m_ptHome;
    bool m_bHelp = false;
    bool m_bGod = false;
    bool m_bGodBubble = false;
    int m_nPatternIndex = 0;
    float m_fHopTime = 0.0f;  // time left in a hop
    float m_fGroundY = 0.0f;  // where a hop starts and ends
};
