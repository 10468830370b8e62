#pragma once

#include "core/GameManager.h"
#include "core/Singleton.h"

// Owns every world object of a stage and runs their per-frame update. Only the frame-loop
// entry points exist so far; the object lists and spawning come with the world objects.
class CObjectManager : public CSingleton<CObjectManager> {
public:
    CObjectManager() = default;
    ~CObjectManager() = default;

    // Starts the objects of the current stage.
    void Start();
    void ObjectProcess(float dt);
    // The script of level index 39.
    void Map40StageProcess(float dt);
    // The script of level index 49; true in the frame in which the ending is over.
    bool Map50StageProcess(float dt);
    // Bulk removal; afterwards no removal is pending.
    void RemoveAllObject(enRemoveTag tag);
};
