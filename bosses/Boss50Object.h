#pragma once

#include "bosses/BossCharObject.h"

// The boss of the last stage. The stage flow starts the ending once every one of them
// reports its defeat finished.
class CBoss50Object : public CBossCharObject {
public:
    CBoss50Object() = default;
    ~CBoss50Object() override = default;

    bool GetRealDead() const { return m_bRealDead; }

protected:
    bool m_bRealDead = false;
};
