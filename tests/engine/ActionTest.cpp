#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

// A running scene with one sprite showing `still`, and four pictures to animate. Frames
// here are 1/64 s, so that the times of the animations add up exactly.
class Actions : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("engine/test_sheet.plist"));
        auto& cache = SpriteFrameCache::shared();
        still = cache.spriteFrameByName("test_blue_0001.png");
        moving = {cache.spriteFrameByName("test_red_0001.png"), cache.spriteFrameByName("test_red_0002.png"),
                  cache.spriteFrameByName("test_green_0001.png"), cache.spriteFrameByName("test_ball_0001.png")};
        ASSERT_NE(still, nullptr);
        for (SpriteFrame* f : moving) ASSERT_NE(f, nullptr);
        scene = Scene::create();
        sprite = Sprite::createWithSpriteFrame(still);
        scene->addChild(sprite);
        runScene(scene);
    }
    static void step(int n = 1) {
        for (int i = 0; i < n; ++i) Director::shared().stepFrame(1.f / 64);
    }
    // Four frames on each picture.
    Animation* animation(unsigned loops = 1, bool restore = false) {
        Animation* a = Animation::create(moving, 4.f / 64, loops);
        a->setRestoreOriginalFrame(restore);
        return a;
    }
    // Which picture the sprite shows: -1 the still one, else the index in `moving`.
    int shown() const {
        for (int i = 0; i < 4; ++i)
            if (sprite->displayFrame() == moving[static_cast<std::size_t>(i)]) return i;
        return sprite->displayFrame() == still ? -1 : -2;
    }
    // The picture shown in each of the next n frames.
    std::vector<int> film(int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            step();
            out.push_back(shown());
        }
        return out;
    }
    Scene* scene = nullptr;
    Sprite* sprite = nullptr;
    SpriteFrame* still = nullptr;
    std::vector<SpriteFrame*> moving;
};

}  // namespace

TEST_F(Actions, AnAnimationShowsEachPictureInTurnForItsLoops) {
    const std::vector<int> twice = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 0,
                                    0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3};
    struct Case {
        unsigned loops;
        unsigned repeats;       // 0: not wrapped in a repeat
        std::vector<int> film;  // the first frame shows the first picture at once
    } cases[] = {
        {1, 0, {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3}},
        {2, 0, twice},
        {0, 0, {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3}},  // no loops count is one
        {1, 2, twice},  // the second run starts on the frame the first ends
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loops << " loops, " << c.repeats << " repeats");
        sprite->setDisplayFrame(still);
        Animate* once = Animate::create(animation(c.loops));
        Action* a = sprite->runAction(c.repeats ? static_cast<Action*>(Repeat::create(once, c.repeats)) : once);
        a->retain();
        EXPECT_EQ(film(static_cast<int>(c.film.size())), c.film);
        EXPECT_EQ(sprite->numberOfRunningActions(), 0u);  // the last picture stays
        EXPECT_EQ(a->target(), nullptr);
        a->release();
    }
}

// Actions of no length finish on their first frame, whole.
TEST_F(Actions, ActionsOfNoLengthFinishAtOnce) {
    for (const unsigned times : {0u, 1u, 3u}) {
        SCOPED_TRACE(times);
        unsigned calls = 0;
        sprite->runAction(Repeat::create(CallFunc::create([&](Node*) { ++calls; }), times));
        Animation* quick = animation();
        quick->setDelayPerUnit(0);
        sprite->setDisplayFrame(still);
        sprite->runAction(Animate::create(quick));
        step();
        EXPECT_EQ(calls, times);
        EXPECT_EQ(shown(), 3);  // the last picture
        EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    }
    EXPECT_FLOAT_EQ(Repeat::create(nullptr, 4)->duration(), 0);  // a repeat of nothing takes no time
}

TEST_F(Actions, AnAnimationRepeatedForeverStaysInStepAfterALongFrame) {
    sprite->runAction(RepeatForever::create(Animate::create(animation())));
    const std::vector<int> loop = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    EXPECT_EQ(film(16), loop);
    EXPECT_EQ(film(16), loop);
    // A frame of 20/64 s from a loop's start ends 4/64 s into the next loop: its second picture.
    step();
    ASSERT_EQ(shown(), 0);
    Director::shared().stepFrame(20.f / 64);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(sprite->numberOfRunningActions(), 1u);
}

// An animation that gives the picture back shows the one it found again when it ends,
// however it is wrapped and however it is stopped; another leaves its last picture.
TEST_F(Actions, AnAnimationThatGivesThePictureBackDoesSoWhenItEndsOrIsStopped) {
    using Make = std::function<Action*(Animate*)>;
    using Stop = std::function<void(Action*)>;
    const Make alone = [](Animate* a) { return a; };
    const Make thenWait = [](Animate* a) { return Sequence::create({a, DelayTime::create(1)}); };
    const Make twice = [](Animate* a) { return Repeat::create(a, 2); };
    const Make forever = [](Animate* a) { return RepeatForever::create(a); };
    const Stop none = nullptr;
    const Stop all = [this](Action*) { sprite->stopAllActions(); };
    const Stop one = [this](Action* a) { sprite->stopAction(a); };
    const Stop byTag = [this](Action* a) {
        a->setTag(7);
        sprite->stopActionByTag(7);
    };
    struct Case {
        const char* what;
        Make make;
        Stop stop;  // after 6 frames; none: 40 frames more
    } cases[] = {
        {"alone, to its end", alone, none},      {"then a wait, into the wait", thenWait, none},
        {"twice, to the end", twice, none},      {"alone, all stopped", alone, all},
        {"then a wait, stopped", thenWait, one}, {"twice, stopped by tag", twice, byTag},
        {"forever, stopped", forever, all},
    };
    for (const Case& c : cases) {
        for (const bool restore : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (restore ? ", gives back" : ", keeps"));
            sprite->setDisplayFrame(still);
            Action* action = sprite->runAction(c.make(Animate::create(animation(1, restore))));
            action->retain();
            step(6);
            ASSERT_EQ(shown(), 1);
            if (c.stop) c.stop(action);
            else step(40);
            EXPECT_EQ(shown(), restore ? -1 : (c.stop ? 1 : 3));
            sprite->stopAllActions();
            EXPECT_EQ(action->target(), nullptr) << "a stopped action lets go of its node";
            action->release();
        }
    }
}

// A callback that removes its own node (an effect ending its life) ends the action there:
// nothing later in it runs, also when it is repeated.
TEST_F(Actions, ACallbackThatRemovesItsNodeEndsItsAction) {
    using Wrap = std::function<Action*(FiniteTimeAction*)>;
    struct Case {
        const char* what;
        Wrap wrap;
    } cases[] = {
        {"sequence", [](FiniteTimeAction* a) { return a; }},
        {"repeat", [](FiniteTimeAction* a) { return Repeat::create(a, 3); }},
        {"forever", [](FiniteTimeAction* a) { return RepeatForever::create(static_cast<IntervalAction*>(a)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* effect = Node::create();
        scene->addChild(effect);
        int ended = 0, after = 0;
        auto* body = Sequence::create({DelayTime::create(2.f / 60), CallFunc::create([&](Node* n) {
                                           ++ended;
                                           n->removeFromParent();
                                       }),
                                       CallFunc::create([&](Node*) { ++after; })});
        Action* action = effect->runAction(c.wrap(body));
        action->retain();
        frames(20);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(after, 0);
        EXPECT_EQ(action->target(), nullptr);
        action->release();
    }
}

TEST_F(Actions, AFinishedActionIsFreedWithWhatItsCallbackHolds) {
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> held = token;
    int calls = 0;
    sprite->runAction(
        Sequence::create({DelayTime::create(2.f / 60), CallFunc::create([token, &calls](Node*) { ++calls; })}));
    token.reset();
    frames(2);
    EXPECT_FALSE(held.expired());
    frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(held.expired());
}
