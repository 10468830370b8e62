/*
 * Closes an in-game pop-up through the running scene and sizes its background. Closing starts in
 * exit and goes to the scene's RemovePopUp, which calls remove here before it detaches and
 * releases the pop-up; with any other kind of scene running, both do nothing.
 */
#include "core/BasicPopUpLayer.h"

#include "core/BasicScene.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "engine/Layer.h"

void CBasicPopUpLayer::remove() {
    auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene());
    if (scene == nullptr) return;
    if (CBasicLayer* ui = scene->GetUILayer()) ui->remove();
}

void CBasicPopUpLayer::exit(engine::Ref* /*sender*/) {
    if (auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene())) scene->RemovePopUp();
}

engine::ColorLayer* CBasicPopUpLayer::AddDimmer(int tag) {
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    const engine::Size win = game->GetGameWinSize();
    // In the pop-up's points, once ScaleToView has scaled it.
    const float scale = game->GetGameViewScale().x;
    // Dividing by the scale cancels the pop-up's own: a window 960 wide at scale 2 gives a layer
    // 480 wide from -240, drawn from -480 to 480.
    engine::ColorLayer* dimmer =
        engine::ColorLayer::create(engine::Color4B(0, 0, 0, 100), win.width / scale, win.height / scale);
    dimmer->setPosition(-win.width / scale / 2, -win.height / scale / 2);
    addChild(dimmer, 0, tag);
    return dimmer;
}

void CBasicPopUpLayer::ScaleToView() {
    setAnchorPoint(engine::Vec2(0, 0));  // a layer scales about its anchor point
    setScale(CSingleton<CGameManager>::GetSingleton()->GetGameViewScale().x);
}
