#include <gtest/gtest.h>

#include "bosses/SpecialPrinObject.h"
#include "core/AnimationSprite.h"
#include "core/GameScene.h"
#include "core/MenuScene.h"
#include "ingame/GameViewLayer.h"
#include "tests/core/GameFixture.h"
#include "world/BasicCharObject.h"

namespace {

constexpr float kStep = 1.0f / 60;

// The game scene's loop on the two levels with a script of their own, and on others.
class GameSceneScriptTest : public GameTest {
protected:
    void Play(int level) {
        game()->SetCurrentLevel(level);
        game()->SetCheat(true);  // nothing on the field ends the run meanwhile
        Enter(SCENE_GAME);
        for (int i = 0; i < 3 && CObjectManager::GetSingleton()->GetBoss()->empty(); ++i) frames(1);
    }
    static int Tagged(const engine::Array* list, enObjectTag tag) {
        int n = 0;
        for (engine::Ref* entry : *list) n += static_cast<CBasicObject*>(entry)->GetObjectTag() == tag;
        return n;
    }
    static CGameViewLayer* View() {
        auto* scene = Running<CGameScene>();
        return scene ? dynamic_cast<CGameViewLayer*>(scene->GetViewLayer()) : nullptr;
    }
};

TEST_F(GameSceneScriptTest, OnlyLevelThirtyNineSendsGuardWaves) {
    for (int level : {39, 29}) {
        Play(level);
        for (int i = 0; i < 120; ++i) frames(1);  // 2 s
        EXPECT_EQ(Tagged(CObjectManager::GetSingleton()->GetEnemy(), OBJECT_TAG_GUD40), level == 39 ? 2 : 0)
            << level;
        director().reset();
        DestroyManagers();
        testsupport::LoadGameDatabases();
    }
}

TEST_F(GameSceneScriptTest, OnLevelFortyNineThePrincessesSway) {
    Play(49);
    auto* princess = dynamic_cast<CSpecialPrinObject*>(CObjectManager::GetSingleton()->GetSpecial()->objectAt(1));
    ASSERT_NE(princess, nullptr);
    const float home = princess->GetHomePosition().x;
    for (int i = 0; i < 30; ++i) frames(1);
    EXPECT_GT(princess->GetPosition().x, home + 3.0f);
}

TEST_F(GameSceneScriptTest, TheEndingPlaysItsPicturesThenTheTitleFollows) {
    Play(49);
    ASSERT_NE(View(), nullptr);
    CObjectManager::GetSingleton()->m_bEnding = true;
    float t = 0;
    float thanks = -1.0f;
    bool music = false;
    for (; t < 40.0f && Running<CGameScene>() != nullptr; t += kStep) {
        frames(1);
        if (thanks < 0 && View() && View()->GetAnimationSprite(TAG_ENDING_THANKS)->isVisible()) thanks = t;
        for (const engine::AudioCall& call : audio().calls())
            music |= call.name == "playMusic" && call.path == CDBManager::GetSingleton()->GetBgmName(BGM_ENDING);
    }
    ASSERT_GT(thanks, 0.0f);
    // 1 s wait, fade out, 1 s, fade in, the sunrise to y 550, the sun's fade, 2 s, the thanks, 2 s.
    EXPECT_NEAR(t - thanks, 2.0f, 0.1f);
    EXPECT_GT(thanks, 1.0f + 1.275f + 1.0f + 1.275f + 1.275f + 2.0f);
    EXPECT_TRUE(music);
    for (int i = 0; i < 3 && Running<CMenuScene>() == nullptr; ++i) frames(1);
    EXPECT_NE(Running<CMenuScene>(), nullptr);
    EXPECT_EQ(CObjectManager::GetSingleton()->GetPlayer(), nullptr);
}

}  // namespace
