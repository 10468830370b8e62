#pragma once

#include <string>

#include "core/Singleton.h"
#include "engine/Containers.h"

class CSpriteBatchNode;
class SpritePListInfo;

// Owner of the loaded sprite sheets: their frame tables and batch nodes, keyed by the
// sheet path exactly as the caller spells it. A sheet loads on first use and stays until
// RemoveResource.
class CResourceManager : public CSingleton<CResourceManager> {
public:
    // Seconds per frame of the animations rebuilt by AllPlistToFrameCacheAndAnimation.
    static constexpr float kRebuiltFrameDelay = 0.2f;

    CResourceManager();
    ~CResourceManager();
    CResourceManager(const CResourceManager&) = delete;
    CResourceManager& operator=(const CResourceManager&) = delete;

    // The sheet's batch holder, loading the sheet first; null (with one log line) when the
    // sheet or its picture cannot be loaded.
    CSpriteBatchNode* GetBatchNode(const char* path);
    // The frame tables of a loaded sheet, or null.
    SpritePListInfo* GetPlistInfo(const char* path) const;

    // Preloads what the current scene needs: sounds and the stage-selection pictures on
    // the loading scene, the common and the current world's sheets on the game scene.
    void LoadResourceCache();
    // Puts the sheet's batch into the play field under the tag (also its z-order), unless
    // the play field already has a child with that tag.
    void LoadBatchNode(const char* path, int tag);
    // Unloads every sheet; each batch leaves the play field.
    void RemoveResource();
    // Loads every loaded sheet's frames into the frame cache again and rebuilds each
    // table's animation at kRebuiltFrameDelay; the tables' stored delays stay.
    void AllPlistToFrameCacheAndAnimation();
    void RemoveResourceCache() {}

private:
    bool AddPlistInfo(const std::string& path);
    bool CreateBatchNode(const std::string& path);
    void PlistToFrameCacheAndAnimation(const std::string& path);
    void RemoveFrameCache();
    void LoadGameSceneSheets();

    engine::Dictionary* m_pPlistInfos;  // sheet path -> SpritePListInfo
    engine::Dictionary* m_pBatchNodes;  // sheet path -> CSpriteBatchNode
};
