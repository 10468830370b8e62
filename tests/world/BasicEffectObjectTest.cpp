/*
 * Checks the life of a one-off effect: placing, sounds, blinking, the end of its animation,
 * removal and the handles that point to it. Most tests build an effect directly and drive it with
 * EffectProcess, while the last one spawns it through the object manager, whose RemoveEffect takes
 * finished effects out. Removal callbacks run in a later frame, so those tests must advance frames
 * before they look at the result.
 */
#include <gtest/gtest.h>

#include "tests/world/WorldFixture.h"
#include "world/BasicEffectObject.h"
#include "world/ObjectHandle.h"

namespace {

constexpr int32_t kChrOut = 107;        // plays once, a start sound
constexpr int32_t kBoomFire02 = 125;    // endless
constexpr int32_t kSnowballWhite = 99;  // held, with start, event and end sounds

class TestEffect : public CBasicEffectObject {
public:
    int Loops() const { return m_nLoopCount; }
    float Delay() const { return m_fFrameDelay; }
};

class BasicEffectObjectTest : public worldtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_NE(Sheet("zwoptex/fx_01.plist"), nullptr);
        // Play counts start from here, so sounds recorded during set-up cannot upset them.
        audio().clear();
    }
    TestEffect* Effect(int32_t type, bool autoDelete, EffectRemoveCallback callback = nullptr) {
        auto* effect = Make<TestEffect>();
        effect->Init(engine::Vec2(200, 300), DIRECTION_RIGHT, type, autoDelete, callback);
        return effect;
    }
};

TEST_F(BasicEffectObjectTest, InitPutsTheEffectExactlyAtThePointWithItsRecord) {
    TestEffect* effect = Effect(kSnowballWhite, false);
    // The point given is the position itself; no corner offset is added.
    EXPECT_EQ(effect->GetPosition(), engine::Vec2(200, 300));
    EXPECT_EQ(effect->GetDefaultSprite()->position(), engine::Vec2(200, 300));
    EXPECT_TRUE(effect->GetDefaultSprite()->isFlipX());
    EXPECT_EQ(effect->GetObjectTag(), OBJECT_TAG_FX_01);
    EXPECT_EQ(effect->GetRemoveSkipTag(), REMOVE_NONE);
    EXPECT_EQ(effect->GetEffectData().sEventSound, "Sounds/fx_snow_hit_01.wav");
}

TEST_F(BasicEffectObjectTest, TheStartSoundPlaysOnTheFirstUpdateAndTheEndSoundAtDestruction) {
    TestEffect* effect = Effect(kSnowballWhite, false);
    EXPECT_EQ(Played("Sounds/fx_snow_kick_01.wav"), 0);
    // Five updates must still give one start sound, so it is tied to the first update and not to
    // each one.
    for (int i = 0; i < 5; ++i) effect->EffectProcess(1.0f / 60);
    EXPECT_EQ(Played("Sounds/fx_snow_kick_01.wav"), 1);
    EXPECT_EQ(Played("Sounds/fx_snow_boom_01.wav"), 0);
    Destroy(effect);
    EXPECT_EQ(Played("Sounds/fx_snow_boom_01.wav"), 1);

    // A record without sounds plays none.
    TestEffect* quiet = Effect(kBoomFire02, true);
    quiet->EffectProcess(1.0f / 60);
    Destroy(quiet);
    // A sound missing from the record must be skipped, not sent to the audio layer as a play call
    // with an empty path.
    for (const engine::AudioCall& call : audio().calls()) EXPECT_FALSE(call.name == "playEffect" && call.path.empty());
}

TEST_F(BasicEffectObjectTest, EndlessAndHeldEffectsNeverEndEvenWithAutoDelete) {
    for (int32_t type : {kBoomFire02, kSnowballWhite}) {
        SCOPED_TRACE(type);
        TestEffect* effect = Effect(type, true);
        // Ten seconds of updates. Auto-delete waits for the animation's end, which a held or
        // endless picture does not reach by itself.
        for (int i = 0; i < 600; ++i) effect->EffectProcess(1.0f / 60);
        EXPECT_FALSE(effect->GetAnmationEvent());
    }
}

TEST_F(BasicEffectObjectTest, BlinkingTogglesBackOnlyForAutoDeleteEffects) {
    TestEffect* blinking = Effect(kBoomFire02, true);
    blinking->SetVisibleTime(0.5f);
    EXPECT_FALSE(blinking->GetDefaultSprite()->isVisible());
    // Half a second is 30 frames, so after 29 the sprite must still be hidden.
    for (int i = 0; i < 29; ++i) blinking->EffectProcess(1.0f / 60);
    EXPECT_FALSE(blinking->GetDefaultSprite()->isVisible());
    // Two updates cover the thirtieth frame, because 30 float steps of 1/60 need not add up to
    // exactly 0.5.
    blinking->EffectProcess(1.0f / 60);
    blinking->EffectProcess(1.0f / 60);
    EXPECT_TRUE(blinking->GetDefaultSprite()->isVisible());
    for (int i = 0; i < 60; ++i) blinking->EffectProcess(1.0f / 60);
    EXPECT_TRUE(blinking->GetDefaultSprite()->isVisible());

    TestEffect* kept = Effect(kBoomFire02, false);
    kept->SetVisibleTime(0.5f);
    // Two seconds is four times the set interval, yet without auto-delete the sprite stays hidden.
    for (int i = 0; i < 120; ++i) kept->EffectProcess(1.0f / 60);
    EXPECT_FALSE(kept->GetDefaultSprite()->isVisible());
}

TEST_F(BasicEffectObjectTest, TheRemovalCallbackRunsOnTheObjectManagerNextFrameAfterTheEffectIsGone) {
    // The flag serves only as a visible trace of the callback: End clears it, so it shows whether
    // End has run.
    game()->SetPumpkin(true);
    TestEffect* effect = Effect(kChrOut, true, &CObjectManager::End);
    // The call is scheduled on the object manager, not on the effect, so it can still run after
    // the effect is destroyed on the next line.
    effect->RemoveEvent();
    Destroy(effect);  // flushed before the callback runs
    EXPECT_TRUE(game()->GetPumpkin());
    frames(2);
    EXPECT_FALSE(game()->GetPumpkin());

    // Without a callback nothing is scheduled.
    TestEffect* plain = Effect(kChrOut, true);
    game()->SetPumpkin(true);
    plain->RemoveEvent();
    frames(2);
    EXPECT_TRUE(game()->GetPumpkin());
}

TEST_F(BasicEffectObjectTest, AHandleReadsNullOnceItsEffectIsDestroyed) {
    TestEffect* effect = Effect(kBoomFire02, false);
    CObjectHandle<CBasicEffectObject> handle(effect);
    CObjectHandle<CBasicEffectObject> copy = handle;
    EXPECT_EQ(handle.Get(), effect);
    EXPECT_TRUE(copy);
    Destroy(effect);
    // Both the handle and its copy must notice the destruction; the raw pointer must not be used
    // from here on.
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_FALSE(copy);
    CObjectHandle<CBasicEffectObject> none;
    EXPECT_EQ(none.Get(), nullptr);
}

TEST_F(BasicEffectObjectTest, AnAutoDeleteEffectLeavesOneDelayAfterItsLastFrameAndItsHandleGoesNull) {
    // Spawned through the object manager so that the effect is in the list that RemoveEffect goes
    // through and GetEffect returns.
    CBasicEffectObject* effect =
        objects()->SpawnEffectOfType(engine::Vec2(200, 300), DIRECTION_LEFT, kChrOut, true, nullptr);
    ASSERT_NE(effect, nullptr);
    CObjectHandle<CBasicEffectObject> handle(effect);
    const float delay =
        CResourceManager::GetSingleton()->GetPlistInfo("zwoptex/fx_01.plist")->GetSpriteFrameDelay(kChrOut);
    // The picture has three frames, so two delays lead from frame 0 to frame 2. The last frame has
    // not had its own delay yet, and the removal below must leave the effect in place.
    for (int frame = 0; frame < 2; ++frame) effect->EffectProcess(delay);  // frames 1 and 2 shown
    objects()->RemoveEffect();
    EXPECT_EQ(objects()->GetEffect()->count(), 1u);
    effect->EffectProcess(delay);  // one delay after the last frame
    objects()->RemoveEffect();
    // The count and the handle are read one frame after the removal.
    frames(1);
    EXPECT_EQ(objects()->GetEffect()->count(), 0u);
    EXPECT_EQ(handle.Get(), nullptr);
}

}  // namespace
