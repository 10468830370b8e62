#include "map/MapManager.h"

#include "core/BasicLayer.h"
#include "core/BasicScene.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "core/Log.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace {

// The running scene's view layer, or null.
engine::Node* ViewLayer() {
    CBasicScene* scene = dynamic_cast<CBasicScene*>(GetRunningScene());
    return scene ? scene->GetViewLayer() : nullptr;
}

}  // namespace

CMapManager::CMapManager() : m_pMapDict(new engine::Dictionary()), m_pMapTextureDict(new engine::Dictionary()) {}

CMapManager::~CMapManager() {
    RemoveAllMap();
    RemoveAllMapTexture();
    m_pMapDict->release();
    m_pMapTextureDict->release();
}

void CMapManager::MapProcess(float dt) {
    (void)dt;  // no stage map is loaded yet, so there is no stage flow to run
}

void CMapManager::RemoveAllMap() {
    for (const auto& entry : *m_pMapDict) {
        engine::Node* node = static_cast<engine::Node*>(entry.second);
        if (node->parent() != nullptr) {
            node->removeFromParent(true);
            engine::engineLog("### %s -- Success [ Map Name %s ]", "RemoveAllMap", "");
        } else {
            engine::engineLog("### %s -- Fail [ Map Name %s ]", "RemoveAllMap", "");
        }
    }
    m_pMapDict->removeAll();
}

void CMapManager::RemoveAllMapTexture() {
    for (const auto& entry : *m_pMapTextureDict) {
        engine::Node* picture = static_cast<engine::Node*>(entry.second);
        const char* result = picture->parent() != nullptr ? "Success" : "Fail";
        if (picture->parent() != nullptr) picture->removeFromParent(true);
        engine::engineLog("### %s -- %s [ Map Name %s ]", "RemoveAllMapTexture", result, "");
        CLog::GetSingleton()->Log("### %s -- %s [ Map Name %s ]", "RemoveAllMapTexture", result, "");
    }
    m_pMapTextureDict->removeAll();
}

void CMapManager::SetVisibleColorMap(bool visible) {
    engine::Node* view = ViewLayer();
    if (view == nullptr) return;
    const int level = CGameManager::GetSingleton()->GetCurrentLevel();
    if (engine::Node* picture = view->getChildByTag(TAG_COLOUR_PICTURE + level)) picture->setVisible(visible);
}
