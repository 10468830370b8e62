#include "menus/StageUILayer.h"

#include <cstdio>

#include "core/AnimationSprite.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "core/LevelRules.h"
#include "core/SceneManager.h"
#include "core/SoundManager.h"
#include "core/StageScene.h"
#include "data/DBManager.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace {

CStageScene* RunningStageScene() { return dynamic_cast<CStageScene*>(GetRunningScene()); }

}  // namespace

CStageUILayer::~CStageUILayer() {
    ReleaseAnimationSprites(m_pAnimationSprite);
}

void CStageUILayer::onEnter() {
    engine::Layer::onEnter();
    auto handler = [this](void (CStageUILayer::*fn)(engine::Ref*)) {
        return [this, fn](engine::Ref* sender) { (this->*fn)(sender); };
    };

    const char* const kDifficultyPictures[] = {"Ui/btn/ui_sc_btn_eage_01.png", "Ui/btn/ui_sc_btn_normal_01.png",
                                               "Ui/btn/ui_sc_btn_hard_01.png"};
    const enLevelDifficulty kDifficulties[] = {DIFFICULTY_EASY, DIFFICULTY_NORMAL, DIFFICULTY_HARD};
    std::vector<engine::MenuItem*> switches;
    for (int i = 0; i < 3; ++i) {
        engine::MenuItemImage* item =
            engine::MenuItemImage::create(kDifficultyPictures[i], kDifficultyPictures[i], handler(&CStageUILayer::btnDifficulty));
        item->setTag(kDifficulties[i]);
        item->setAnchorPoint(engine::Vec2(0, 1));
        item->setPosition(380.0f + 86.0f * static_cast<float>(i), 937);
        switches.push_back(item);
    }
    const char* back = "Ui/btn/ui_sc_btn_back.png";
    engine::MenuItemImage* backItem = engine::MenuItemImage::create(back, back, handler(&CStageUILayer::btnBack));
    backItem->setAnchorPoint(engine::Vec2(0, 1));
    backItem->setPosition(20, 937);
    switches.push_back(backItem);
    addChild(engine::Menu::createWithArray(switches), 0, kTagDifficulty);

    std::vector<engine::MenuItem*> worlds;
    for (int w = 0; w < kPageCount; ++w) {
        char picture[64];
        std::snprintf(picture, sizeof picture, "Ui/stage/ui_sc_ori_st%02d_bg01.png", w + 1);
        engine::MenuItemImage* item = engine::MenuItemImage::create(picture, picture, handler(&CStageUILayer::btnWorld));
        item->setTag(w);
        item->setPosition(120.0f + 100.0f * static_cast<float>(w), 480);
        worlds.push_back(item);
    }
    addChild(engine::Menu::createWithArray(worlds), 0, kTagWorlds);

    std::vector<engine::MenuItem*> levels;
    for (int level = 0; level < kLevelCount; ++level) {
        char picture[64];
        std::snprintf(picture, sizeof picture, "Ui/btn/ui_sc_btn_stg_%02d.png", GetLevelStage(level));
        engine::MenuItemImage* item = engine::MenuItemImage::create(picture, picture, handler(&CStageUILayer::btnLevel));
        item->setTag(level);
        const int page = GetLevelWorld(level) - 1;
        const int index = GetLevelStage(level) - 1;
        item->setAnchorPoint(engine::Vec2(0, 1));
        item->setPosition(kPageWidth * static_cast<float>(page) + 40.0f + 120.0f * static_cast<float>(index % 5),
                          700.0f - 220.0f * static_cast<float>(index / 5));
        levels.push_back(item);
    }
    addChild(engine::Menu::createWithArray(levels), 0, kTagPages);

    engine::Node* arrows = engine::Node::create();
    for (const char* picture : {"Ui/stage/ui_sc_img_side_l.png", "Ui/stage/ui_sc_img_side_r.png"}) {
        if (engine::Sprite* arrow = engine::Sprite::create(picture)) {
            arrow->setAnchorPoint(engine::Vec2(0, 1));
            arrow->setPosition(arrows->childrenCount() == 0 ? 0.0f : 622.0f, 859);
            arrows->addChild(arrow);
        }
    }
    addChild(arrows, 0, kTagArrows);

    for (int page = 0; page < kPageCount; ++page) {
        auto* sprite = new CAnimationSprite();
        m_pAnimationSprite[page] = sprite;
        sprite->AddSprite("Ui/stage/ui_sc_img_unha_01.png", engine::Vec2(0, 0));
        sprite->AddSprite("Ui/stage/ui_sc_img_unha_02.png", engine::Vec2(0, 0));
        sprite->SetFrameDelay(0.2f);
        sprite->SetPlay(false);
        sprite->setPosition(280.0f + 20.0f * static_cast<float>(page), 40);
        addChild(sprite, 50 + page, 50 + page);
    }
    if (engine::LabelAtlas* score = engine::LabelAtlas::create("0", "Ui/ui_title_coinnum.png", 18, 26, '0')) {
        score->setPosition(440, 792);
        addChild(score, 0, kTagPageScore);
    }

    ChangeSelectMode();
    ChangeLevelDifficulty();
    if (CSingleton<CSceneManager>::GetSingleton()->GetPreSceneState() == SCENE_GAME)
        MoveToPage(CSingleton<CGameManager>::GetSingleton()->GetCurrentLevel() / kLevelsPerWorld);
    schedule(selector(&CStageUILayer::Update));
    const engine::Size view = CSingleton<CGameManager>::GetSingleton()->GetGameViewSize();
    setPosition(-view.width / 2, -view.height / 2);
}

void CStageUILayer::onLeave() {
    unschedule(selector(&CStageUILayer::Update));
    engine::Layer::onLeave();
}

void CStageUILayer::SetSpritesVisible(bool visible) {
    for (CAnimationSprite* sprite : m_pAnimationSprite) {
        if (sprite != nullptr) sprite->setVisible(visible);
    }
    if (engine::Node* score = getChildByTag(kTagPageScore)) score->setVisible(visible);
}

void CStageUILayer::ChangeSelectMode() {
    CStageScene* scene = RunningStageScene();
    if (scene == nullptr) return;
    auto show = [this](int tag, bool shown) {
        if (engine::Node* child = getChildByTag(tag)) child->setVisible(shown);
    };
    switch (scene->GetSelectmode()) {
    case SELECT_MODE_WORLD:
        show(kTagDifficulty, true);
        show(kTagWorlds, true);
        show(kTagArrows, true);
        show(kTagPages, false);
        SetSpritesVisible(false);
        setTouchEnabled(false);
        break;
    case SELECT_MODE_LEVEL:
        show(kTagDifficulty, true);
        show(kTagPages, true);
        show(kTagArrows, true);
        show(kTagWorlds, false);
        SetSpritesVisible(true);
        setTouchEnabled(true);
        ChangeLevelDifficulty();
        break;
    default:
        show(kTagDifficulty, true);
        show(kTagWorlds, false);
        show(kTagPages, false);
        show(kTagArrows, false);
        SetSpritesVisible(false);
        setTouchEnabled(false);
        break;
    }
}

void CStageUILayer::ChangeLevelDifficulty() {
    // The page score: the best scores of the current page's levels on this difficulty.
    const enLevelDifficulty difficulty = CSingleton<CGameManager>::GetSingleton()->GetLeveLDifficulty();
    int total = 0;
    for (int i = 0; i < kLevelsPerWorld; ++i) {
        const int slot = GetBestScoreSlot(difficulty, m_nCurrentPage * kLevelsPerWorld + i);
        total += CSingleton<CDBManager>::GetSingleton()->GetSaveData(slot);
    }
    char text[20];
    std::snprintf(text, sizeof text, "%d", total);
    if (auto* score = dynamic_cast<engine::Label*>(getChildByTag(kTagPageScore))) score->setString(text);
}

void CStageUILayer::MoveToPage(int page) {
    if (page < 0) page = 0;
    if (page >= kPageCount) page = kPageCount - 1;
    m_nCurrentPage = page;
    m_nTargetPage = page;
    if (engine::Node* pages = getChildByTag(kTagPages)) pages->setPosition(-kPageWidth * static_cast<float>(page), 0);
    for (int i = 0; i < kPageCount; ++i) {
        if (m_pAnimationSprite[i] != nullptr) m_pAnimationSprite[i]->SetDisplayFrame(i == page ? 1 : 0);
    }
    ChangeLevelDifficulty();
}

void CStageUILayer::Update(float dt) {
    for (CAnimationSprite* sprite : m_pAnimationSprite) {
        if (sprite != nullptr) sprite->process(dt);
    }
}

void CStageUILayer::btnDifficulty(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    CStageScene* scene = RunningStageScene();
    if (item == nullptr || scene == nullptr) return;
    CSingleton<CSoundManager>::GetSingleton()->playEffectType(FX_BUTTON);
    scene->ChangeLevelDifficulty(static_cast<enLevelDifficulty>(item->tag()));
}

void CStageUILayer::btnWorld(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    CStageScene* scene = RunningStageScene();
    if (item == nullptr || scene == nullptr) return;
    CSingleton<CSoundManager>::GetSingleton()->playEffectType(FX_BUTTON);
    scene->SetSelectMode(SELECT_MODE_LEVEL);
    MoveToPage(item->tag());
}

void CStageUILayer::btnLevel(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    CStageScene* scene = RunningStageScene();
    if (item == nullptr || scene == nullptr || scene->GetSelectmode() != SELECT_MODE_LEVEL) return;
    CSingleton<CSoundManager>::GetSingleton()->playEffectType(FX_BUTTON);
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    game->SetGameMode(GAME_MODE_STAGE);
    game->SetCurrentLevel(item->tag());
    CSingleton<CDBManager>::GetSingleton()->SetSaveData(SAVE_SLOT_DIFFICULTY, game->GetLeveLDifficulty());
    scene->SetSceneFade(SCENE_FADE_OUT, &CStageUILayer::gotoGameScene);
}

void CStageUILayer::btnBack(engine::Ref* /*sender*/) {
    CStageScene* scene = RunningStageScene();
    if (scene == nullptr) return;
    CSingleton<CSoundManager>::GetSingleton()->playEffectType(FX_BUTTON);
    if (scene->GetSelectmode() == SELECT_MODE_LEVEL)
        scene->SetSelectMode(SELECT_MODE_WORLD);
    else
        scene->SetSceneFade(SCENE_FADE_OUT, &CStageUILayer::gotoMain);
}

void CStageUILayer::gotoMain() { CSingleton<CGameManager>::GetSingleton()->CreateScene(SCENE_MENU); }

void CStageUILayer::gotoGameScene() {
    CSingleton<CSoundManager>::GetSingleton()->stopBGM(true);
    CSingleton<CGameManager>::GetSingleton()->CreateScene(SCENE_GAME);
}
