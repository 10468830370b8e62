#include "menus/StageViewLayer.h"

#include <cstdio>

#include "core/AnimationSprite.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "core/LevelRules.h"
#include "core/StageScene.h"
#include "data/DBManager.h"

namespace {

// Slots: 0 map background, 1 normal art, 2 frame edge (both shown on the level pages too),
// 3 hard art, 4-8 normal and 9-13 hard world pictures, 14-17 normal and 18-21 hard covers of
// worlds 2-5, 22-26 clear badges, 27-31 markers of worlds 1-5, 32-33 the page stripes.
constexpr int kMapBackground = 0;
constexpr int kNormalArt = 1;
constexpr int kHardArt = 3;
constexpr int kNormalWorld = 4;
constexpr int kHardWorld = 9;
constexpr int kNormalCover = 14;
constexpr int kHardCover = 18;
constexpr int kBadge = 22;
constexpr int kMarker = 27;

bool WorldCleared(int world, enLevelDifficulty difficulty) {
    const int slot = GetStarRatingSlot(difficulty, GetWorldBossLevel(world));
    return CSingleton<CDBManager>::GetSingleton()->GetSaveData(slot) > 0;
}

enSelectMode RunningSelectMode(bool& found) {
    auto* scene = dynamic_cast<CStageScene*>(GetRunningScene());
    found = scene != nullptr;
    return found ? scene->GetSelectmode() : SELECT_MODE_NONE;
}

}  // namespace

CStageViewLayer::~CStageViewLayer() {
    ReleaseAnimationSprites(m_pAnimationSprite);
}

void CStageViewLayer::onEnter() {
    engine::Layer::onEnter();
    char names[kSlotCount][64] = {};
    std::snprintf(names[kMapBackground], 64, "Ui/stage/ui_map_bg.png");
    std::snprintf(names[kNormalArt], 64, "Ui/stage/ui_sc_ori_bg.png");
    std::snprintf(names[2], 64, "Ui/stage/ui_sc_img_edge.png");
    std::snprintf(names[kHardArt], 64, "Ui/stage/ui_sc_had_bg.png");
    static const char* const kCovers[] = {"02", "03", "04", "05"};
    for (int w = 0; w < kWorldCount; ++w) {
        std::snprintf(names[kNormalWorld + w], 64, "Ui/stage/ui_sc_ori_st%02d_bg01.png", w + 1);
        std::snprintf(names[kHardWorld + w], 64, "Ui/stage/ui_sc_had_st%02d_bg01.png", w + 1);
        std::snprintf(names[kBadge + w], 64, "Ui/stage/ui_sc_img_star07.png");
        std::snprintf(names[kMarker + w], 64, "Ui/stage/ui_sc_ori_stg0%d_01.png", w == 0 ? 0 : w);
    }
    for (int w = 0; w < kWorldCount - 1; ++w) {
        std::snprintf(names[kNormalCover + w], 64, "Ui/stage/ui_sc_ori_stg%s_clo.png", kCovers[w]);
        std::snprintf(names[kHardCover + w], 64, "Ui/stage/ui_sc_had_stg%s_clo.png", kCovers[w]);
    }
    std::snprintf(names[32], 64, "Ui/stage/ui_sc_img_page01.png");
    std::snprintf(names[33], 64, "Ui/stage/ui_sc_img_page02.png");

    for (int slot = 0; slot < kSlotCount; ++slot) {
        auto* sprite = new CAnimationSprite();
        m_pAnimationSprite[slot] = sprite;
        sprite->AddSprite(names[slot], engine::Vec2(0, 0));
        sprite->SetFrameDelay(0.2f);
        sprite->SetPlay(false);
        addChild(sprite, slot, slot);
    }
    ChangeSelectMode();
    schedule(selector(&CStageViewLayer::Update));
    const engine::Size view = CSingleton<CGameManager>::GetSingleton()->GetGameViewSize();
    setPosition(-view.width / 2, -view.height / 2);
}

void CStageViewLayer::onLeave() {
    unschedule(selector(&CStageViewLayer::Update));
    engine::Layer::onLeave();
}

void CStageViewLayer::ShowSlot(int slot, bool shown) {
    if (CAnimationSprite* sprite = GetSlot(slot)) sprite->setVisible(shown);
}

void CStageViewLayer::ChangeSelectMode() {
    bool found = false;
    const enSelectMode mode = RunningSelectMode(found);
    if (!found) return;
    if (mode == SELECT_MODE_WORLD) {
        for (int slot = 0; slot < kSlotCount; ++slot) ShowSlot(slot, slot < 32);
        ChangeLevelDifficulty();
        return;
    }
    for (int slot = 0; slot < kSlotCount; ++slot) ShowSlot(slot, slot == 0 || slot == 2);
}

void CStageViewLayer::ChangeLevelDifficulty() {
    bool found = false;
    if (RunningSelectMode(found) != SELECT_MODE_WORLD) return;
    const enLevelDifficulty difficulty = CSingleton<CGameManager>::GetSingleton()->GetLeveLDifficulty();
    const bool hard = difficulty == DIFFICULTY_HARD;
    ShowSlot(kNormalArt, !hard);
    ShowSlot(kHardArt, hard);
    int firstOpen = 0;
    for (int w = 0; w < kWorldCount; ++w) {
        ShowSlot(kNormalWorld + w, !hard);
        ShowSlot(kHardWorld + w, hard);
        const bool cleared = WorldCleared(w, difficulty);
        ShowSlot(kBadge + w, cleared);
        if (cleared) firstOpen = w + 1 < kWorldCount ? w + 1 : w;
    }
    // The cover of a world goes once the world before it is cleared.
    for (int w = 1; w < kWorldCount; ++w) {
        const bool open = WorldCleared(w - 1, difficulty);
        ShowSlot(kNormalCover + w - 1, !hard && !open);
        ShowSlot(kHardCover + w - 1, hard && !open);
    }
    for (int w = 0; w < kWorldCount; ++w) ShowSlot(kMarker + w, w == firstOpen);
}

void CStageViewLayer::Update(float dt) {
    for (CAnimationSprite* sprite : m_pAnimationSprite) {
        if (sprite != nullptr) sprite->process(dt);
    }
}
