#pragma once

#include "enemies/BasicEnemyObject.h"

class CBasicCharObject;

// Patrols, then roams between platforms: climbs high ledges, jumps up and down at random
// and rushes at its second walk speed whenever it lands level with the player.
class CEnemyBeastObject : public CBasicEnemyObject {
public:
    CEnemyBeastObject();
    ~CEnemyBeastObject() override = default;

    using CBasicEnemyObject::Init;
    void Init(const engine::Vec2& point, enPatternType pattern, enDirectionState facing, enCharacterState state,
              bool exact) override;
    void preCharacterProcess(float dt) override;
    void HitDamage(CBasicBulletObject* shot) override;
    bool GetRush() const { return m_bRush; }

    // After a landing: rush when level with the player, else look around.
    void findRushTarget();
    void rushTarget(CBasicCharObject* player);

protected:
    void UpdateLoopMax() override;
    void afterSlope(float dt) override;
    void SpriteChangeOfType(int state) override;
    void preFindTarget(float dt) override;
    void preChangeDirectionProcess(float dt) override;
    void preMove(float dt) override;
    void preClimb(float dt) override;
    void preJpup(float dt) override;
    void preJpdn(float dt) override;
    void preFall(float dt) override;
    void preTrs(float dt) override;
    void afterMove(float dt) override;
    void afterClimb(float dt) override;
    void afterJpdn(float dt) override;

private:
    // Walk speed and frame delay of the rush (sprite type 5) or of walking (4).
    void SetRush(bool on);
    // Steps 7 and 8 of the walking hook, once the chase has begun.
    bool ReactToSurroundings();
    void RandomAction(float dt);

    int m_nLookTurns = 0;        // turns on the spot still to make
    int m_nEdgeDecision = 0;     // reacted to the current platform end
    float m_fTurnPause = 0.0f;   // standing at a patrol bound before the turn
    float m_fActionTime = 0.0f;  // since the last random action
    bool m_bRush = false;        // walking at nMvSpd2
    bool m_bInitClimb = true;    // the first high climb of patterns 7 and 8 is done
};
