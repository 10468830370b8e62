/*
 * Moves the black cover's opacity each frame, runs a callback when the fade ends and looks after
 * the single open pop-up. A finished fade goes to PlayCallFunc, which queues the callback as an
 * action and resets the fade through SetSceneFade. Touch dispatch belongs to the director, not to
 * the scene, so it outlives a scene change: it is off during a fade and stays off after a fade-out
 * with a callback, until the next scene's first step. A pop-up is held twice, by the scene graph
 * and by the stored pointer, and each reference is given back separately.
 */
#include "core/BasicScene.h"

#include <utility>

#include "core/BasicLayer.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "core/SceneManager.h"
#include "data/DBManager.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "ingame/KeyPopUpLayer.h"
#include "ingame/MenuPopUpLayer.h"
#include "ingame/StagePopUpLayer.h"

CBasicScene::CBasicScene() = default;

CBasicScene::~CBasicScene() { engine::safeRelease(m_pPopUpLayer); }

CBasicLayer* CBasicScene::GetViewLayer() const { return dynamic_cast<CBasicLayer*>(getChildByTag(TAG_VIEW_LAYER)); }

CBasicLayer* CBasicScene::GetUILayer() const { return dynamic_cast<CBasicLayer*>(getChildByTag(TAG_UI_LAYER)); }

CBasicLayer* CBasicScene::GetInputLayer() const { return dynamic_cast<CBasicLayer*>(getChildByTag(TAG_INPUT_LAYER)); }

CBasicPopUpLayer* CBasicScene::GetPopUpLayer() const {
    return dynamic_cast<CBasicPopUpLayer*>(getChildByTag(TAG_POPUP_LAYER));
}

engine::ColorLayer* CBasicScene::GetFadeLayer() const {
    return dynamic_cast<engine::ColorLayer*>(getChildByTag(TAG_FADE_LAYER));
}

void CBasicScene::SceneProcess(float dt) {
    // The opacity is whole-numbered every frame: at 1/60 s a fade-in falls by 9 a frame
    // and a fade-out rises by 8.
    if (engine::ColorLayer* cover = GetFadeLayer()) {
        if (m_eSceneFade == SCENE_FADE_IN) {
            float value = static_cast<float>(cover->opacity()) - dt * kFadeRate;
            // Must come before the cast. At 1/60 s the opacity goes 255, 246 and so on down to 3;
            // then 3 - 8.5 = -5.5 would be cut to -5 and wrap to 251, so the fade would never end.
            if (value <= 0.0f) value = 0.0f;
            cover->setOpacity(static_cast<uint8_t>(static_cast<int>(value)));
            if (cover->opacity() == 0) PlayCallFunc();
        } else if (m_eSceneFade == SCENE_FADE_OUT) {
            float value = static_cast<float>(cover->opacity()) + dt * kFadeRate;
            // The same guard at the top: the rise reaches 248, and 248 + 8.5 = 256.5 would wrap to
            // 0 without it.
            if (value >= 255.0f) value = 255.0f;
            cover->setOpacity(static_cast<uint8_t>(static_cast<int>(value)));
            if (cover->opacity() == 255) PlayCallFunc();
        }
    }
    if (!m_bSceneStart) {
        // Touches as the scene's own fade wants them, whatever the scene before left.
        GetDirector()->touchDispatcher().setDispatchEvents(!IsFading());
        SceneStart();
        m_bSceneStart = true;
    }
    // Runs after SceneStart on the first step. SetLoadResource(false) makes a later step run the
    // hook again.
    if (!m_bLoadResource) {
        LoadResource();
        m_bLoadResource = true;
    }
}

void CBasicScene::SetSceneFade(enSceneFade fade, FadeCallback callback) {
    const bool hasCover = GetFadeLayer() != nullptr;
    // The cover's opacity is left as it is, so a fade begun midway continues from there.
    if (hasCover && fade != m_eSceneFade) m_eSceneFade = fade;
    GetDirector()->touchDispatcher().setDispatchEvents(!IsFading());
    // Replaces a callback still waiting for its fade, even with none, so the earlier one will not
    // run.
    m_pCallback = std::move(callback);
    // No cover, no fade to end: run the callback as the end of one would.
    if (!hasCover && m_pCallback) PlayCallFunc();
}

void CBasicScene::PlayCallFunc() {
    // Read now, because both the callback and the fade state are cleared below.
    const bool leaving = m_eSceneFade == SCENE_FADE_OUT && m_pCallback;
    if (m_pCallback) {
        // The action keeps its own copy, so the member is free for another fade before the
        // callback runs.
        FadeCallback callback = std::move(m_pCallback);
        runAction(engine::Sequence::create({engine::CallFunc::create([callback](engine::Node*) { callback(); })}));
    }
    // A moved-from std::function may still hold something. Once it is cleared, and null is passed
    // on, SetSceneFade cannot call back into this method when there is no cover.
    m_pCallback = nullptr;
    SetSceneFade(SCENE_FADE_NONE, nullptr);
    // A fade-out hands over to the next scene a frame or two later: a tap meanwhile would
    // start a second run here. The next scene's first step switches touches on again.
    if (leaving) GetDirector()->touchDispatcher().setDispatchEvents(false);
}

void CBasicScene::AddPopUp(enPopUpLayerTag kind) {
    // The open pop-up is looked up among the children, not through the stored pointer, so one that
    // was detached elsewhere does not block a new one.
    if (GetPopUpLayer() != nullptr) return;
    CBasicPopUpLayer* popUp = nullptr;
    int z = 0;
    switch (kind) {
        case POPUP_STAGE:
            popUp = new CStagePopUpLayer();
            z = 0;
            break;
        case POPUP_MENU:
            popUp = new CMenuPopUpLayer();
            z = 2;
            break;
        case POPUP_KEY:
            popUp = new CKeyPopUpLayer();
            z = 2;
            break;
        default: return;
    }
    // No pop-up is attached at this point, so a pointer still stored is from one detached
    // elsewhere. Its reference is given back before the pointer is overwritten.
    engine::safeRelease(m_pPopUpLayer);
    m_pPopUpLayer = popUp;  // keeps the creation reference
    popUp->SetPopUpLayerTag(kind);
    // Init comes before the add, so the pop-up is fully built when its enter step runs.
    popUp->Init();
    addChild(popUp, z, TAG_POPUP_LAYER);
}

void CBasicScene::RemovePopUp() {
    if (CBasicPopUpLayer* popUp = m_pPopUpLayer) {
        // Called while the pop-up is still stored and this scene still runs, since it reaches the
        // interface layer through the running scene.
        popUp->remove();
        // Drops the scene graph's reference. The stored one keeps the pop-up alive until the
        // release below.
        if (popUp->parent() != nullptr) popUp->parent()->removeChild(popUp, true);
        m_pPopUpLayer = nullptr;
        popUp->release();
    }
    // The pause is lifted even when no pop-up was stored.
    CSingleton<CGameManager>::GetSingleton()->SetPause(false);
}

void CBasicScene::FadeInFromCover() {
    // The cover has to exist first, because SetSceneFade does not change the fade state without
    // one.
    AddFadeCover();
    SetSceneFade(SCENE_FADE_IN);
}

void CBasicScene::StartSceneProcess(enSceneState state) {
    schedule(selector(&CBasicScene::SceneProcess));
    CSingleton<CSceneManager>::GetSingleton()->SetPreSceneState(state);
}

void CBasicScene::LeaveScene() {
    unschedule(selector(&CBasicScene::SceneProcess));
    // Names the engine's step directly, because this class's own onLeave is empty.
    engine::Node::onLeave();
}

void CBasicScene::FitToWindow() {
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    const engine::Vec2 scale = game->GetGameViewScale();
    setAnchorPoint(engine::Vec2(0, 0));  // a scene scales about its anchor point: keep the origin at the centre
    setScaleX(scale.x);
    setScaleY(scale.y);
    const engine::Size win = game->GetGameWinSize();
    setPosition(win.width / 2, win.height / 2);
}

void CBasicScene::RestoreSavedDifficulty() {
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    game->SetLeveLDifficulty(
        static_cast<enLevelDifficulty>(CSingleton<CDBManager>::GetSingleton()->GetSaveData(SAVE_SLOT_DIFFICULTY)));
    if (game->GetLeveLDifficulty() < DIFFICULTY_NORMAL || game->GetLeveLDifficulty() > DIFFICULTY_HARD)
        game->SetLeveLDifficulty(DIFFICULTY_EASY);
}

void CBasicScene::AddFadeCover() {
    const engine::Size view = CSingleton<CGameManager>::GetSingleton()->GetGameViewSize();
    engine::ColorLayer* cover = engine::ColorLayer::create(engine::Color4B(0, 0, 0, 255), view.width, view.height);
    cover->setPosition(-view.width / 2, -view.height / 2);
    // Depth 5 puts the cover above the pop-ups, which are added at 0 and 2.
    addChild(cover, 5, TAG_FADE_LAYER);
    cover->setOpacity(255);
}

void CBasicScene::DebugDraw() {
    DebugViewLayerDraw();
    DebugUILayerDraw();
    DebugInputLayerDraw();
    DebugPopUpLayerDraw();
}

void CBasicScene::DebugViewLayerDraw() { DebugLayerDraw(TAG_VIEW_LAYER); }

void CBasicScene::DebugUILayerDraw() { DebugLayerDraw(TAG_UI_LAYER); }

void CBasicScene::DebugInputLayerDraw() { DebugLayerDraw(TAG_INPUT_LAYER); }

void CBasicScene::DebugPopUpLayerDraw() { DebugLayerDraw(TAG_POPUP_LAYER); }

void CBasicScene::DebugLayerDraw(int tag) {
    if (engine::Node* layer = getChildByTag(tag))
        DrawRectOutline(layer->boundingBox(), engine::Color3B(255, 0, 0), 3.0f);
}
