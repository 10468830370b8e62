#include "data/ResourceManager.h"

#include "engine/Log.h"
#include "engine/SpriteFrame.h"

CResourceManager::CResourceManager()
    : m_pPlistInfos(new engine::Dictionary()), m_pBatchNodes(new engine::Dictionary()) {}

CResourceManager::~CResourceManager() {
    m_pPlistInfos->release();
    m_pBatchNodes->release();
}

void CResourceManager::LoadResourceCache() {
    // Sounds, stage-selection pictures and the game scene's sheets are not preloaded yet.
}

void CResourceManager::RemoveResource() {
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    engine::engineLog("@@@ count plist %d", static_cast<int>(m_pPlistInfos->count()));
    engine::engineLog("@@@ count node %d", static_cast<int>(m_pBatchNodes->count()));
    m_pPlistInfos->removeAll();
    m_pBatchNodes->removeAll();
    engine::engineLog("@@@ count plist %d", static_cast<int>(m_pPlistInfos->count()));
    engine::engineLog("@@@ count node %d", static_cast<int>(m_pBatchNodes->count()));
}
