#pragma once

#include "core/BasicUILayer.h"

class CStoreLayer;

namespace engine {
class LabelAtlas;
class Ref;
}

// The title's menu layer: new game, continue, help, get credits and the sound switch, the
// credit counter with the daily gift, and the hidden credit store.
class CMainUILayer : public CBasicUILayer {
public:
    CMainUILayer() = default;
    ~CMainUILayer() override = default;

    void onEnter() override;
    void Init() override {}

    void play(engine::Ref* sender);
    void continueGame(engine::Ref* sender);
    void help(engine::Ref* sender);
    void moreGames(engine::Ref* sender);
    void btnSound(engine::Ref* sender);

    // A one-coin run from the first level; the callers have tested the credits.
    void playNewGame();
    void playContinueGame();
    static void gotoGameScene();
    static void gotoHelp();

    void createStore();
    void openStore();
    void closeStore();
    void setCoinStringLabel();
    void enableMainMenu();

private:
    void StartRun(int level);

    engine::LabelAtlas* m_pCoinLabel = nullptr;  // a child
    CStoreLayer* m_pStoreLayer = nullptr;        // a child
};
