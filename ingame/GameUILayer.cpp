#include "ingame/GameUILayer.h"

#include "core/BasicScene.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/Menu.h"

void CGameUILayer::SetBarItemsEnabled(int firstTag, int lastTag, bool enabled) {
    engine::Node* menu = getChildByTag(TAG_BAR_MENU);
    if (menu == nullptr) return;
    for (int tag = firstTag; tag <= lastTag; ++tag) {
        if (auto* item = dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tag))) item->setEnabled(enabled);
    }
}

void CGameUILayer::onEnter() {
    rotionView();
    engine::Layer::onEnter();
}

void CGameUILayer::remove() { SetBarItemsEnabled(3, 6, true); }

void CGameUILayer::rotionView() {
    const engine::Vec2 scale = CSingleton<CGameManager>::GetSingleton()->GetGameViewScale();
    setScaleX(scale.x);
    setScaleY(scale.y);
}

void CGameUILayer::ShowPause() {
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    if (game->GetGameOver() || !game->GetGameCounter()) return;
    auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene());
    if (scene == nullptr || scene->GetPopUpLayer() != nullptr) return;
    scene->AddPopUp(POPUP_MENU);
    SetBarItemsEnabled(4, 6, false);
    game->SetPause(true);
    GetDirector()->pause();
    CSingleton<CSoundManager>::GetSingleton()->pauseBackgroundMusic();
}
