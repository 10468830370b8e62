#pragma once

#include "core/GameManager.h"
#include "core/Singleton.h"
#include "engine/Containers.h"
#include "engine/Geometry.h"
#include "world/BasicObject.h"

class CBasicCharObject;

// Owns every world object of a stage and runs their per-frame update. So far it holds the
// player and boss lists that the stage flow reads, the ending flag, and the stage start and
// end; the other lists, spawning and the per-frame update come with the world objects.
class CObjectManager : public CSingleton<CObjectManager> {
public:
    CObjectManager();
    ~CObjectManager();
    CObjectManager(const CObjectManager&) = delete;
    CObjectManager& operator=(const CObjectManager&) = delete;

    // Starts the objects of the current stage.
    void Start();
    // Closes a normal stage before the map scrolls on.
    void End();
    void ObjectProcess(float dt);
    // The script of level index 39.
    void Map40StageProcess(float dt);
    // The script of level index 49; true in the frame in which the ending is over.
    bool Map50StageProcess(float dt);
    // Bulk removal; afterwards no removal is pending.
    void RemoveAllObject(enRemoveTag tag);
    // Takes the player out at once; nothing when there is none.
    void RemovePlayer(bool withDeath);
    void SpawnPlayer(const engine::Vec2& point, enDirectionState facing);

    // The player added last, or null.
    CBasicCharObject* GetPlayer() const;
    engine::Array* GetBoss() const { return m_pBoss; }

    // Set by the stage flow once every boss of the last stage is finally dead.
    bool m_bEnding = false;

private:
    engine::Array* m_pPlayer;
    engine::Array* m_pBoss;
};
