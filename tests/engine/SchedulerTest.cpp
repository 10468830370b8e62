#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

std::vector<std::string> g_log;

class Ticker : public Node {
public:
    void tick(float) {
        ++ticks;
        g_log.push_back("tick");
        if (stopAfter && ticks == stopAfter) unschedule(selector(&Ticker::tick));
        if (removeSelf && ticks == 1) removeFromParent();
    }
    void slow(float dt) { slowCalls.push_back(dt); }
    int ticks = 0;
    int stopAfter = 0;
    bool removeSelf = false;
    std::vector<float> slowCalls;
};

class Scheduling : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
        scene = Scene::create();
        runScene(scene);
    }
    Scene* scene = nullptr;
};

}  // namespace

TEST_F(Scheduling, UnscheduleInsideCallbackAndNoDuplicates) {
    auto* t = new Ticker();
    t->stopAfter = 3;
    scene->addChild(t);
    t->release();
    t->schedule(Node::selector(&Ticker::tick));
    t->schedule(Node::selector(&Ticker::tick));  // a second schedule does not double the calls
    t->schedule(Node::selector(&Ticker::slow), 1);
    EXPECT_TRUE(t->isScheduled(Node::selector(&Ticker::tick)));
    frames(10);
    EXPECT_EQ(t->ticks, 3);
    EXPECT_FALSE(t->isScheduled(Node::selector(&Ticker::tick)));
    EXPECT_TRUE(t->isScheduled(Node::selector(&Ticker::slow)));  // each schedule on its own
}

TEST_F(Scheduling, IntervalPassesElapsedTime) {
    auto* t = new Ticker();
    scene->addChild(t);
    t->release();
    t->schedule(Node::selector(&Ticker::slow), 0.05f);
    frames(9);
    ASSERT_EQ(t->slowCalls.size(), 3u);  // frames 3, 6 and 9 reach 0.05 s
    EXPECT_NEAR(t->slowCalls[0], 3.f / 60, 1e-5);
}

// n frames of 1/60 s make n/60 s: an interval's call comes on the frame its time is
// reached, every time, with no drift over many intervals.
TEST_F(Scheduling, IntervalsEndOnTheFrameTheirTimeIsReached) {
    const struct {
        float interval;
        unsigned every;  // frames
    } cases[] = {{1.0f, 60}, {0.5f, 30}, {0.05f, 3}, {0.1f, 6}, {2.0f, 120}, {11.0f, 660}, {1.0f / 60, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        struct Recorder : Node {
            void call(float) { at.push_back(Director::shared().frameCount()); }
            std::vector<unsigned long> at;
        };
        auto* r = new Recorder();
        scene->addChild(r);
        r->release();
        const unsigned long start = Director::shared().frameCount();
        r->schedule(Node::selector(&Recorder::call), c.interval);
        frames(1320);
        ASSERT_EQ(r->at.size(), 1320u / c.every);
        // The frame count goes up once a frame's steps are done.
        for (std::size_t k = 0; k < r->at.size(); ++k) EXPECT_EQ(r->at[k] - start + 1, (k + 1) * c.every) << k;
        r->removeFromParent();
    }
}

TEST_F(Scheduling, NodeMayRemoveItselfInsideItsCallback) {
    auto* t = new Ticker();
    t->removeSelf = true;
    scene->addChild(t);
    t->schedule(Node::selector(&Ticker::tick));
    t->release();  // only the scene holds it now
    frames(3);
    EXPECT_EQ(g_log.size(), 1u);  // removed with cleanup: never called again, no use after free
}

TEST_F(Scheduling, NotRunningNodeIsPausedUntilItEnters) {
    auto* t = new Ticker();
    t->schedule(Node::selector(&Ticker::tick));
    frames(2);
    EXPECT_EQ(t->ticks, 0);
    scene->addChild(t);
    t->release();
    frames(2);
    EXPECT_EQ(t->ticks, 2);
}

// On the real clock the first frame after the loop starts, or after a pause, advances no
// time, however long the wait was; later frames advance by the time that passed.
TEST_F(Scheduling, TheRealClockMakesNoJumpAfterAStartOrAPause) {
    Director& d = Director::shared();
    d.setFixedStep(false);
    d.startAnimation();
    d.mainLoop();
    EXPECT_FLOAT_EQ(d.lastDelta(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    d.mainLoop();
    EXPECT_GT(d.lastDelta(), 0);
    d.pause();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    d.resume();
    d.mainLoop();
    EXPECT_FLOAT_EQ(d.lastDelta(), 0);
    d.setFixedStep(true);
}

TEST_F(Scheduling, PauseStopsSchedulesAndActionsButDrawingGoesOn) {
    auto* t = new Ticker();
    scene->addChild(t);
    t->release();
    t->schedule(Node::selector(&Ticker::tick));
    int calls = 0;
    t->runAction(Sequence::create({DelayTime::create(2.f / 60), CallFunc::create([&](Node*) { ++calls; })}));
    auto* layer = ColorLayer::create({1, 2, 3, 255}, 10, 10);
    scene->addChild(layer);

    Director::shared().pause();
    unsigned long before = Director::shared().frameCount();
    frames(5);
    EXPECT_EQ(t->ticks, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Director::shared().frameCount(), before + 5);
    EXPECT_EQ(Director::shared().renderContext().commands().size(), 1u);  // still drawn

    Director::shared().resume();
    frames(3);
    EXPECT_EQ(t->ticks, 3);
    EXPECT_EQ(calls, 1);
}

TEST_F(Scheduling, DeferredCallbackRunsAtNextFrameBeforeSchedules) {
    // A callback sequence queued during a scheduled step runs at the start of the next
    // frame, before that frame's scheduled steps.
    struct Host : Node {
        void step(float) {
            g_log.push_back("step");
            if (!queued) {
                queued = true;
                runAction(Sequence::create({CallFunc::create([](Node*) { g_log.push_back("callback"); })}));
            }
        }
        bool queued = false;
    };
    auto* h = new Host();
    scene->addChild(h);
    h->release();
    h->schedule(Node::selector(&Host::step));
    frames(3);
    EXPECT_EQ(g_log, (std::vector<std::string>{"step", "callback", "step", "step"}));
}

TEST_F(Scheduling, ActionsOfALeavingSceneAreDropped) {
    int calls = 0;
    scene->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&](Node*) { ++calls; })}));
    scene->retain();  // kept past its leaving, to look at
    auto* next = Scene::create();
    Director::shared().replaceScene(next);
    frames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(scene->numberOfRunningActions(), 0u);  // stopped, not only paused
    scene->release();
}

TEST_F(Scheduling, RepeatAndRepeatForeverRunTheirInnerAction) {
    int n = 0, forever = 0;
    auto* t = Node::create();
    scene->addChild(t);
    auto once = [&](int* c) {
        return Sequence::create({DelayTime::create(1.f / 60), CallFunc::create([c](Node*) { ++*c; })});
    };
    t->runAction(Repeat::create(once(&n), 3));
    t->runAction(RepeatForever::create(once(&forever)));
    frames(20);
    EXPECT_EQ(n, 3);
    EXPECT_GE(forever, 9);
    EXPECT_EQ(t->numberOfRunningActions(), 1u);  // the repeat is done and gone
}

namespace {

// Takes a later node's schedule away from inside its own callback.
class Remover : public Node {
public:
    void tick(float) {
        g_log.push_back("remover");
        if (victim == nullptr) return;
        if (detach) victim->removeFromParent();  // with cleanup; the scene held the only reference
        else victim->unschedule(Node::selector(&Ticker::tick));
        victim = nullptr;
    }
    Ticker* victim = nullptr;
    bool detach = false;
};

}  // namespace

TEST_F(Scheduling, AScheduleTakenAwayByAnEarlierCallbackOfTheSameFrameDoesNotRun) {
    for (const bool detach : {false, true}) {
        SetUp();
        auto* remover = new Remover();
        auto* victim = new Ticker();
        scene->addChild(remover);
        scene->addChild(victim);
        remover->release();
        victim->release();
        remover->schedule(Node::selector(&Remover::tick));
        victim->schedule(Node::selector(&Ticker::tick));  // after the remover's, so it runs later
        remover->victim = victim;
        remover->detach = detach;
        frames(3);
        EXPECT_EQ(g_log, (std::vector<std::string>{"remover", "remover", "remover"})) << "detach " << detach;
        TearDown();
    }
}

TEST_F(Scheduling, ANodeRemovedWithCleanupThatStaysAliveIsStopped) {
    for (const bool cleanup : {true, false}) {
        SetUp();
        auto* t = new Ticker();
        scene->addChild(t);
        t->schedule(Node::selector(&Ticker::tick));
        t->runAction(DelayTime::create(10));
        frames(1);
        ASSERT_EQ(t->ticks, 1);
        t->removeFromParent(cleanup);
        // Held by the test, added to the scene again: only a node removed without cleanup
        // goes on where it was.
        scene->addChild(t);
        frames(2);
        EXPECT_EQ(t->ticks, cleanup ? 1 : 3) << "cleanup " << cleanup;
        EXPECT_EQ(t->numberOfRunningActions(), cleanup ? 0u : 1u) << "cleanup " << cleanup;
        t->release();
        TearDown();
    }
}

TEST_F(Scheduling, ANodeThatRanAnActionIsFreedWithItWhenRemoved) {
    struct Watched : Node {
        explicit Watched(bool* gone) : m_gone(gone) {}
        ~Watched() override { *m_gone = true; }
        bool* m_gone;
    };
    bool gone = false;
    auto* node = new Watched(&gone);
    scene->addChild(node);
    node->release();
    auto token = std::make_shared<int>(0);  // held by the action's callback
    const std::weak_ptr<int> held = token;
    node->runAction(Sequence::create({DelayTime::create(10), CallFunc::create([token](Node*) {})}));
    token.reset();
    frames(3);
    ASSERT_FALSE(gone);
    node->removeFromParent();
    frames(1);
    EXPECT_TRUE(gone);
    EXPECT_TRUE(held.expired());
}

// Taken out without cleanup, a node is only paused; when it is then freed, nothing of its
// schedules or actions may stay behind (a later node at the same address would inherit them).
TEST_F(Scheduling, ANodeFreedWithoutCleanupLeavesNoScheduleOrActionBehind) {
    const std::size_t before = Director::shared().scheduler().entryCount();
    auto* t = new Ticker();
    scene->addChild(t);
    t->release();
    t->schedule(Node::selector(&Ticker::tick));
    t->scheduleUpdate();
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> held = token;
    t->runAction(Sequence::create({DelayTime::create(10), CallFunc::create([token](Node*) {})}));
    token.reset();
    frames(2);
    EXPECT_EQ(Director::shared().scheduler().entryCount(), before + 2);
    t->removeFromParent(false);  // the scene held the only reference
    EXPECT_EQ(Director::shared().scheduler().entryCount(), before);
    frames(1);
    EXPECT_TRUE(held.expired());
}

// A scene that ends frees every node under it, however deep.
TEST_F(Scheduling, AnEndedSceneFreesEveryNodeUnderIt) {
    struct Watched : Node {
        explicit Watched(int* gone) : m_gone(gone) {}
        ~Watched() override { ++*m_gone; }
        int* m_gone;
    };
    int gone = 0;
    Node* parent = scene;
    for (int depth = 0; depth < 3; ++depth) {
        auto* n = new Watched(&gone);
        parent->addChild(n);
        n->release();
        parent = n;
    }
    frames(1);
    Director::shared().replaceScene(Scene::create());
    frames(1);
    EXPECT_EQ(gone, 3);
}

TEST_F(Scheduling, AnActionIsFoundByItsTagOnItsOwnNodeAndStoppedAlone) {
    auto* a = new Ticker();
    auto* b = new Ticker();
    scene->addChild(a);
    scene->addChild(b);
    a->release();
    b->release();
    Action* first = a->runAction(DelayTime::create(10));
    Action* second = a->runAction(DelayTime::create(10));
    Action* other = b->runAction(DelayTime::create(10));
    first->setTag(1);
    second->setTag(2);
    other->setTag(1);
    EXPECT_EQ(a->getActionByTag(1), first);
    EXPECT_EQ(a->getActionByTag(2), second);
    EXPECT_EQ(b->getActionByTag(1), other);
    EXPECT_EQ(b->getActionByTag(2), nullptr);
    a->stopAction(first);
    EXPECT_EQ(a->getActionByTag(1), nullptr);
    EXPECT_EQ(a->numberOfRunningActions(), 1u);
    EXPECT_EQ(b->numberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(a->getActionByTag(2), second);
    EXPECT_EQ(b->getActionByTag(1), other);
    b->stopActionByTag(2);  // b has none: a's stays
    EXPECT_EQ(a->getActionByTag(2), second);
    a->stopActionByTag(2);
    EXPECT_EQ(a->numberOfRunningActions(), 0u);
    EXPECT_EQ(b->getActionByTag(1), other);
}
