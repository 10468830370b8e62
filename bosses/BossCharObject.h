#pragma once

#include "world/BasicCharObject.h"

// Base of the five bosses. The bosses' patterns and motions come with the bosses; the
// stage flow only walks the boss list.
class CBossCharObject : public CBasicCharObject {
public:
    CBossCharObject() = default;
    ~CBossCharObject() override = default;
};
