#include <gtest/gtest.h>

#include <string>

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
    // The opacity a picture of frames shows (its frames are its children).
    static int Opacity(const CAnimationSprite* picture) {
        return picture->children().empty() ? -1 : picture->children().front()->opacity();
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
        EXPECT_EQ(Tagged(CObjectManager::GetSingleton()->GetEnemy(), OBJECT_TAG_GUD40), level == 39 ? 2 : 0) << level;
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
    CObjectManager::GetSingleton()->BeginEnding();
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

TEST_F(GameSceneScriptTest, TheEndingScriptRunsItsStepsInTurnAndAnswersTrueExactlyOnce) {
    Play(49);
    ASSERT_NE(View(), nullptr);
    // The scene's own loop held, so that only the test steps the script.
    game()->SetPause(true);
    CObjectManager* objects = CObjectManager::GetSingleton();
    objects->BeginEnding();
    CAnimationSprite* background = View()->GetAnimationSprite(TAG_ENDING_BG);
    CAnimationSprite* sun = View()->GetAnimationSprite(TAG_ENDING_SUN);
    CAnimationSprite* thanks = View()->GetAnimationSprite(TAG_ENDING_THANKS);
    ASSERT_TRUE(background && sun && thanks);
    const float sunStart = View()->GetSunPostion().y;
    ASSERT_LT(sunStart, 550.0f);
    const std::string endingMusic = CDBManager::GetSingleton()->GetBgmName(BGM_ENDING);
    audio().clear();

    // The time each step is first seen done, counted from the ending flag.
    float fadedIn = -1, music = -1, risen = -1, sunGone = -1, thanked = -1, over = -1;
    int trues = 0;
    float t = 0;
    for (int frame = 1; frame <= 60 * 60; ++frame) {
        t = frame * kStep;
        const bool done = objects->Map50StageProcess(kStep);
        if (done) {
            ++trues;
            if (over < 0) over = t;
        }
        if (fadedIn < 0 && background->isVisible() && Opacity(background) == 255) fadedIn = t;
        if (music < 0)
            for (const engine::AudioCall& call : audio().calls())
                if (call.name == "playMusic" && call.path == endingMusic) music = t;
        if (risen < 0 && View()->GetSunPostion().y >= 550.0f) risen = t;
        if (sunGone < 0 && risen > 0 && Opacity(sun) == 0) sunGone = t;
        if (thanked < 0 && thanks->isVisible()) thanked = t;
    }
    const float fades = 255.0f / 200.0f;
    // 1 s, the fade-out of the stage, 1 s, the fade-in of the ending pictures.
    EXPECT_NEAR(fadedIn, 1.0f + fades + 1.0f + fades, 3 * kStep);
    EXPECT_NEAR(music, fadedIn, kStep / 2) << "the ending music comes with the end of the fade-in";
    // The sun rises at 20 a second to 550 and stops there.
    EXPECT_NEAR(risen, fadedIn + (550.0f - sunStart) / 20.0f, 3 * kStep);
    EXPECT_FLOAT_EQ(View()->GetSunPostion().y, 550.0f);
    EXPECT_TRUE(sun->isVisible());
    EXPECT_TRUE(View()->GetAnimationSprite(TAG_ENDING_MEDAL)->isVisible());
    EXPECT_NEAR(sunGone, risen + fades, 3 * kStep);
    EXPECT_NEAR(thanked, sunGone + 2.0f, 3 * kStep);
    EXPECT_NEAR(over, thanked + 2.0f, 3 * kStep);
    EXPECT_EQ(trues, 1);
}

}  // namespace
