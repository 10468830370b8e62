/*
 * Shows a numbered stage list and switches the running game to the stage picked. Init builds the
 * heading and a menu whose entries all call stage, each carrying its number as a tag. stage turns
 * the tag back into a level index and, for a new level, clears the old objects and maps before
 * adding the new map. The maps are started before the objects.
 */
#include "ingame/StagePopUpLayer.h"

#include <cstdio>

#include "core/BasicScene.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "core/LevelRules.h"
#include "core/MenuHandler.h"
#include "data/DBManager.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "map/MapManager.h"
#include "world/ObjectManager.h"

void CStagePopUpLayer::Init() {
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    const engine::Size win = game->GetGameWinSize();
    const engine::Vec2 scale = game->GetGameViewScale();
    const engine::Size view = game->GetGameViewSize();

    if (engine::LabelText* heading =
            engine::LabelText::create("Stage PopUp", "Arial", scale.x * 45, engine::Color3B(255, 0, 0))) {
        heading->setPosition(win.width / 2, win.height - win.height / 4);
        addChild(heading);
    }
    std::vector<engine::MenuItem*> entries;
    // Whole points only: a scale of 1.5 gives 67.5, cut to 67.
    const float fontSize = static_cast<float>(static_cast<int>(scale.x * 45));
    for (int k = 0; k < kLevelCount; ++k) {
        char text[8];
        std::snprintf(text, sizeof text, "%d", k + 1);
        engine::MenuItemLabel* entry = engine::MenuItemLabel::create(
            engine::LabelText::create(text, engine::MenuItemLabel::defaultFontName(), fontSize),
            MenuHandler(this, &CStagePopUpLayer::stage));
        // Ten entries to a row: k = 23 shows 24 in column 3 of row 2, both counted from 0.
        const int column = k % 10, row = k / 10;
        entry->setPosition(win.width / 4 + win.width / 20 + static_cast<float>(column) * win.width / 20,
                           win.height - win.height / 4 - scale.y * 50 - static_cast<float>(row) * scale.y * 50);
        entry->setTag(k + 1);
        entries.push_back(entry);
    }
    engine::Menu* menu = engine::Menu::createWithArray(entries);
    menu->setPosition(-view.width / 2, -view.height / 2);
    addChild(menu);
}

void CStagePopUpLayer::stage(engine::Ref* sender) {
    auto* entry = dynamic_cast<engine::Node*>(sender);
    if (entry == nullptr) return;
    // Tags count from 1 and levels from 0, so entry 5 loads level 4.
    const int level = entry->tag() - 1;
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    // Picking the stage already being played closes the pop-up and reloads nothing.
    if (level == game->GetCurrentLevel()) {
        if (auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene())) scene->RemovePopUp();
        return;
    }
    // Reloaded in place behind the open pop-up, so the game loop stays halted.
    game->SetCurrentLevel(level);
    sCharacterData& carry = CSingleton<CDBManager>::GetSingleton()->m_sCarryData;
    // Cleared before the objects start again, so these three flags do not pass from the old stage
    // to the new one.
    carry.bPower = false;
    carry.bRange = false;
    carry.bSpeed = false;
    CSingleton<CObjectManager>::GetSingleton()->RemoveAllObject(REMOVE_ALL);
    CMapManager* maps = CSingleton<CMapManager>::GetSingleton();
    maps->RemoveAllMap();
    maps->RemoveAllMapTexture();
    maps->AddMap(level);
    // As at a stage start: a jump made while the last stage waited after its clear must not
    // clear the new level at once.
    game->SetStateClear(false);
    maps->Start();
    CSingleton<CObjectManager>::GetSingleton()->Start();
}
