#pragma once

#include "core/BasicUILayer.h"

class CStoreLayer;

namespace engine {
class LabelAtlas;
class Ref;
}  // namespace engine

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
    // A one-coin run from the continue point (the first level when it is no level).
    void playContinueGame();
    static void gotoGameScene();
    static void gotoHelp();
    static void gotoStage();
    void openfeint(engine::Ref* sender);
    void kakaotalk(engine::Ref* /*sender*/) {}
    void facebook(engine::Ref* /*sender*/) {}
    void tweeter(engine::Ref* /*sender*/) {}

    void createStore();
    void openStore();
    void closeStore();
    void setCoinStringLabel();
    // After the advertisement: the title menu takes touches again unless the store is open.
    void enableMainMenu();
    // The activity gave the game back without a purchase: the store's packs take taps again.
    void EndPurchase();

    CStoreLayer* GetStoreLayer() const { return m_pStoreLayer; }

private:
    void AddTitleMenu();
    void AddCoinPictures();
    void GiveDailyGift();
    void AddCoinLabel();
    void StartRun(int level);
    bool StoreShown() const;

    engine::LabelAtlas* m_pCoinLabel = nullptr;  // a child
    CStoreLayer* m_pStoreLayer = nullptr;        // a child
};
