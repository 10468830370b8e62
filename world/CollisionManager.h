#pragma once

#include "core/Singleton.h"

// The per-frame collision pass over the world objects; it holds no state.
class CCollisionManager : public CSingleton<CCollisionManager> {
public:
    CCollisionManager() = default;
    ~CCollisionManager() = default;

    // Tests every pair in a fixed order, then flushes the removal queues.
    void CollisionProcess();
};
