#pragma once

#include "world/BasicCharObject.h"

// Base of the five bosses. The bosses' patterns and motions come with the bosses; so far it
// holds what the stage flow and the collision pass call.
class CBossCharObject : public CBasicCharObject {
public:
    CBossCharObject() = default;
    ~CBossCharObject() override = default;

    // Hurts the player on contact while the boss is not dead.
    virtual void CollisionObjectAndPlayer(CBasicCharObject* player);
};
