#pragma once

#include "enemies/BasicEnemyObject.h"

// The plainest walker: patrols, then chases by jumping up to higher platforms. Pattern 2
// climbs a platform stack, pattern 4 slides down slopes (its attacking state).
class CEnemyBignoObject : public CBasicEnemyObject {
public:
    CEnemyBignoObject();
    ~CEnemyBignoObject() override = default;

protected:
    void afterSlope(float dt) override;
    void preMove(float dt) override;
    void preAtk(float dt) override;
    void afterAtk(float dt) override;
};
