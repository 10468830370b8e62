#pragma once

#include "tests/support/AutoplayerCore.h"

namespace testsupport {
namespace autoplay {

// A normal stage: go to the nearest enemy's floor (jumping up through platforms above,
// walking off edges to the ones below), face the enemy, throw until it is a full snowball,
// then walk into the ball and kick it. When the last enemy is gone, pick up the items left
// lying (the stage waits for them).
class StagePlay : public Play {
public:
    const Stance& GetStance() const override;
    Intent Decide(const Core& core) override;

protected:
    // An enemy worth going for.
    virtual bool Targets(const Core& core, const Foe& foe) const;
    // Face to face with the target.
    virtual Intent FightTarget(const Core& core, const Foe& target) const;
    // The nearest dropped item lying on a floor once no enemy is left; false when there is none.
    virtual bool ChooseItem(const Core& core, engine::Rect& at) const;

private:
    const Foe* ChooseTarget(const Core& core);

    const CBasicEnemyObject* m_pTarget = nullptr;  // only compared, never followed
    int m_nTargetFrames = 0;
};

}  // namespace autoplay
}  // namespace testsupport
