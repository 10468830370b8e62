#pragma once

#include "core/Singleton.h"
#include "engine/Containers.h"

// Owner of the loaded sprite sheets: their frame tables and batch nodes, by sheet path.
class CResourceManager : public CSingleton<CResourceManager> {
public:
    CResourceManager();
    ~CResourceManager();
    CResourceManager(const CResourceManager&) = delete;
    CResourceManager& operator=(const CResourceManager&) = delete;

    // Preloads what the current scene needs.
    void LoadResourceCache();
    // Unloads every sheet; safe with nothing loaded.
    void RemoveResource();

private:
    engine::Dictionary* m_pPlistInfos;  // sheet path -> SpritePListInfo
    engine::Dictionary* m_pBatchNodes;  // sheet path -> batch node wrapper
};
