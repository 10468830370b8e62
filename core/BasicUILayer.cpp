/*
 * Switches an interface layer's menu on or off, refreshes its credit label and asks the game
 * manager for the game scene.
 */
#include "core/BasicUILayer.h"

#include <cstdio>

#include "core/CoinManager.h"
#include "core/GameManager.h"
#include "engine/Label.h"
#include "engine/Menu.h"

void CBasicUILayer::setMenuEnable(bool enable) {
    if (m_pMenu == nullptr) return;
    m_pMenu->setEnabled(enable);
}

void CBasicUILayer::setCoinString() {
    char text[20];
    // A new player's stored 3 is shown as 2.
    std::snprintf(text, sizeof text, "%d", CSingleton<CCoinManager>::GetSingleton()->getCoin() - 1);
    if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(TAG_COIN_LABEL))) label->setString(text);
}

void CBasicUILayer::test(engine::Ref* /*sender*/) { CSingleton<CGameManager>::GetSingleton()->CreateScene(SCENE_GAME); }
