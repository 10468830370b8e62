/*
 * Drives a picture animation with hand-picked time steps and checks which picture shows and when
 * the end event comes. Added pictures become children tagged from 0 up, and the tests read the
 * current frame back from which child is visible. process adds up time and moves on one frame when
 * the delay is reached; the loop limit decides whether the last frame wraps to the first or ends
 * the animation.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/AnimationSprite.h"
#include "engine/Sprite.h"
#include "tests/support/EngineFixture.h"

namespace {

const char* const kPicture = "engine/test_picture.png";

class AnimationSpriteTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        for (CAnimationSprite* a : m_owned) a->release();
        m_owned.clear();
        EngineTest::TearDown();
    }
    // Owned here like an owner's table entry; frames is the number of pictures added.
    CAnimationSprite* Make(int frames, float delay, int loopMax) {
        auto* a = new CAnimationSprite();
        // Keeps the reference that new gave; TearDown releases it before the engine is torn down,
        // so a test must not release it too.
        m_owned.push_back(a);
        for (int i = 0; i < frames; ++i) a->AddSprite(kPicture, {0.5f, 0.5f});
        a->SetFrameDelay(delay);
        a->SetLoopMax(loopMax);
        return a;
    }
    // Index of the one visible frame; -1 when none or more than one is visible.
    static int Shown(const CAnimationSprite* a) {
        // -1 also stands for two visible frames, so a test that expects an index proves the other
        // frames hidden.
        int shown = -1;
        for (engine::Node* child : a->children()) {
            if (!child->isVisible()) continue;
            if (shown != -1) return -1;
            shown = child->tag();
        }
        return shown;
    }
    std::vector<CAnimationSprite*> m_owned;
};

TEST_F(AnimationSpriteTest, FramesAreTaggedChildrenAndOnlyTheFirstShows) {
    CAnimationSprite* a = Make(3, 0.1f, -1);
    ASSERT_EQ(a->childrenCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        engine::Node* frame = a->getChildByTag(i);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->zOrder(), 0);
        EXPECT_EQ(frame->anchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_EQ(frame->position(), engine::Vec2(0, 0));
    }
    EXPECT_EQ(Shown(a), 0);
}

TEST_F(AnimationSpriteTest, OnePassEndsOnTheLastFrameWithTheEvent) {
    CAnimationSprite* a = Make(3, 0.1f, 1);
    // Surplus time is dropped: 0.06 is short of 0.1, 0.12 moves on and counting restarts from 0,
    // so a frame lasts two steps. The sixth step uses up the third frame's time, which raises the
    // event and leaves frame 2 showing.
    const int expected[] = {0, 1, 1, 2, 2, 2, 2, 2};  // after each 0.06 s step
    for (int step = 0; step < 8; ++step) {
        a->process(0.06f);
        EXPECT_EQ(Shown(a), expected[step]) << "step " << step + 1;
        EXPECT_EQ(a->GetAnmationEvent(), step >= 5) << "step " << step + 1;
    }
    a->SetPlay(true);  // the end event is final
    a->process(1.0f);
    EXPECT_EQ(Shown(a), 2);
}

TEST_F(AnimationSpriteTest, LoopsForeverWithoutEvent) {
    CAnimationSprite* a = Make(2, 0.1f, -1);
    std::vector<int> seen;
    for (int step = 0; step < 5; ++step) {
        a->process(0.1f);
        seen.push_back(Shown(a));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 1, 0, 1}));
    EXPECT_FALSE(a->GetAnmationEvent());
}

TEST_F(AnimationSpriteTest, LoopMaxZeroNeverAdvances) {
    // A limit of 0 wins even over a zero delay, which would otherwise advance at each step.
    CAnimationSprite* a = Make(3, 0.0f, 0);
    for (int step = 0; step < 4; ++step) a->process(1.0f);
    EXPECT_EQ(Shown(a), 0);
    EXPECT_FALSE(a->GetAnmationEvent());
}

TEST_F(AnimationSpriteTest, LongStepAdvancesOneFrameAndDropsTheRest) {
    CAnimationSprite* a = Make(3, 0.1f, -1);
    // Five delays' worth of time still moves on by a single frame.
    a->process(0.5f);
    EXPECT_EQ(Shown(a), 1);
    a->process(0.09f);  // the surplus of the long step was not kept
    EXPECT_EQ(Shown(a), 1);
    a->process(0.01f);
    EXPECT_EQ(Shown(a), 2);
}

TEST_F(AnimationSpriteTest, ZeroDelayAdvancesEveryStep) {
    CAnimationSprite* a = Make(3, 0.0f, -1);
    a->process(0.0f);
    EXPECT_EQ(Shown(a), 1);
    a->process(0.0f);
    EXPECT_EQ(Shown(a), 2);
}

TEST_F(AnimationSpriteTest, StoppedKeepsFrameAndAccumulatedTime) {
    CAnimationSprite* a = Make(3, 0.1f, -1);
    a->process(0.06f);
    a->SetPlay(false);
    EXPECT_FALSE(a->GetPlay());
    a->process(1.0f);
    EXPECT_EQ(Shown(a), 0);
    a->SetPlay(true);
    a->process(0.05f);  // 0.06 + 0.05 reaches the delay
    EXPECT_EQ(Shown(a), 1);
}

TEST_F(AnimationSpriteTest, SetDisplayFrameClamps) {
    CAnimationSprite* a = Make(3, 0.1f, -1);
    a->SetDisplayFrame(99);
    EXPECT_EQ(Shown(a), 2);
    a->SetDisplayFrame(-5);
    EXPECT_EQ(Shown(a), 0);
    a->SetDisplayFrame(0);
    EXPECT_EQ(Shown(a), 0);
}

TEST_F(AnimationSpriteTest, FailedPictureTakesNoIndex) {
    auto* a = Make(1, 0.1f, -1);
    a->AddSprite("engine/no_such_picture.png", {0, 0});
    // The failed picture leaves no gap: this one gets tag 1, not 2.
    a->AddSprite(kPicture, {0, 1});
    ASSERT_EQ(a->childrenCount(), 2u);
    ASSERT_NE(a->getChildByTag(1), nullptr);
    EXPECT_EQ(a->getChildByTag(1)->anchorPoint(), engine::Vec2(0, 1));
}

TEST_F(AnimationSpriteTest, WithoutFramesStillCountsPasses) {
    // With nothing to show, each full delay counts as a pass, so the second one reaches the limit
    // of 2. Picking a frame beforehand changes nothing.
    CAnimationSprite* a = Make(0, 0.1f, 2);
    a->SetDisplayFrame(1);
    a->process(0.1f);
    EXPECT_FALSE(a->GetAnmationEvent());
    a->process(0.1f);
    EXPECT_TRUE(a->GetAnmationEvent());
    EXPECT_EQ(a->childrenCount(), 0u);
}

TEST_F(AnimationSpriteTest, OpacityReachesEveryFrame) {
    CAnimationSprite* a = Make(2, 0.1f, -1);
    a->SetOpacity(40);
    for (engine::Node* child : a->children()) EXPECT_EQ(child->opacity(), 40);
}

TEST_F(AnimationSpriteTest, DestroyingTheNodeDetachesFramesHeldElsewhere) {
    // Not made by Make, because the test gives up the last reference itself and TearDown would
    // release it a second time.
    auto* a = new CAnimationSprite();
    a->AddSprite(kPicture, {0, 0});
    // Clears any reference the pool still holds, so the count left at the end is exactly the one
    // taken by retain below.
    engine::AutoreleasePool::shared().drain();
    engine::Node* frame = a->getChildByTag(0);
    frame->retain();
    a->release();
    EXPECT_EQ(frame->parent(), nullptr);
    EXPECT_EQ(frame->refCount(), 1u);
    frame->release();
}

}  // namespace
