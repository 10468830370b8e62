/*
 * Drives the director's touch dispatcher with synthetic touches and checks which handlers hear
 * them, in what order and for how long they stay registered. Layers append a line to one shared
 * log for each call they get, and most tests compare that log with an expected sequence. Others
 * check reference counts, to show that the dispatcher lets go of touches and handlers. The fixture
 * empties the log and starts a new scene before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

// Shared by all the layers of a test, so the order of entries is the order of delivery across
// them.
std::vector<std::string> g_calls;

class Claimer : public Layer {
public:
    Claimer(std::string name, bool claim) : m_name(std::move(name)), m_claim(claim) {
        setTouchMode(TouchMode::OneByOne);
    }
    bool touchBegan(Touch*) override {
        g_calls.push_back(m_name + ".began");
        // Runs after the call is logged and before the claim is returned, so a test can change
        // registrations while the dispatcher is still delivering this touch.
        if (onBegan) onBegan();
        return m_claim;
    }
    void touchMoved(Touch*) override { g_calls.push_back(m_name + ".moved"); }
    void touchEnded(Touch*) override { g_calls.push_back(m_name + ".ended"); }
    std::function<void()> onBegan;

private:
    std::string m_name;
    bool m_claim;
};

// Logs the size of the touch set as well, so one finger going down gives "std.began1".
class Watcher : public Layer {
public:
    void touchesBegan(const TouchSet& t) override { g_calls.push_back("std.began" + std::to_string(t.size())); }
    void touchesEnded(const TouchSet& t) override { g_calls.push_back("std.ended" + std::to_string(t.size())); }
};

class Touches : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
        scene = Scene::create();
        runScene(scene);
    }
    // Priority and swallowing are set before touch is enabled and the layer enters the scene. The
    // release gives up the reference from new, which leaves the scene as owner: the returned
    // pointer is good only while something still holds the layer.
    template <class L>
    L* add(L* layer, int priority, bool swallow = true) {
        layer->setTouchPriority(priority);
        layer->setSwallowsTouches(swallow);
        layer->setTouchEnabled(true);
        scene->addChild(layer);
        layer->release();
        return layer;
    }
    TouchDispatcher& td() { return Director::shared().touchDispatcher(); }
    Scene* scene = nullptr;
};

}  // namespace

TEST_F(Touches, PriorityOrderAndSwallowing) {
    struct Case {
        bool firstClaims, firstSwallows;
        std::vector<std::string> expected;
    };
    // A claim with swallowing ends the delivery at "hi". Without swallowing, "lo" and the watcher
    // also hear the touch, but "lo" refuses it and so gets no end. In the last case swallowing has
    // no effect, because "hi" did not claim the touch.
    const Case cases[] = {
        {true, true, {"hi.began", "hi.ended"}},
        {true, false, {"hi.began", "lo.began", "std.began1", "hi.ended", "std.ended1"}},
        {false, true, {"hi.began", "lo.began", "std.began1", "std.ended1"}},
    };
    for (const Case& c : cases) {
        // Gives each case an empty log and a scene without the layers of the case before.
        SetUp();
        add(new Claimer("lo", false), 10);
        add(new Claimer("hi", c.firstClaims), -5, c.firstSwallows);  // registered later, runs first
        add(new Watcher(), 0);
        td().touchBegan(1, {5, 5});
        td().touchEnded(1, {5, 5});
        EXPECT_EQ(g_calls, c.expected) << "claims=" << c.firstClaims << " swallows=" << c.firstSwallows;
        TearDown();
    }
}

TEST_F(Touches, RegisteringAndUnregisteringDuringDispatchTakesEffectAfterIt) {
    // Not passed through add(), because it must be registered inside the callback. Priority -100
    // puts it ahead of "first", so the next touch shows whether it was registered.
    auto* late = new Claimer("late", true);
    late->setTouchPriority(-100);
    Claimer* first = add(new Claimer("first", false), 0);
    Claimer* victim = add(new Claimer("victim", true), 1);
    first->onBegan = [&] {
        victim->setTouchEnabled(false);  // removed during dispatch: gets no further call
        late->setTouchEnabled(true);
        scene->addChild(late);  // added during dispatch: waits for the next touch
        late->release();
        // Kept as the last statement, since the assignment destroys the running lambda along with
        // its captures.
        first->onBegan = nullptr;
    };
    td().touchBegan(1, {0, 0});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first.began"}));
    g_calls.clear();
    // Logs nothing: "first" refused touch 1 and "victim" is gone. The "late.began" below therefore
    // comes from touch 2 alone.
    td().touchEnded(1, {0, 0});
    td().touchBegan(2, {0, 0});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.began"}));
}

TEST_F(Touches, GlobalSwitchStopsEveryTouch) {
    add(new Claimer("a", true), 0);
    td().setDispatchEvents(false);
    td().touchBegan(1, {0, 0});
    td().touchEnded(1, {0, 0});
    EXPECT_TRUE(g_calls.empty());
    td().setDispatchEvents(true);
    // Uses a new finger, so the result does not depend on the touch that was dropped while
    // dispatching was off.
    td().touchBegan(2, {0, 0});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.began"}));
}

TEST_F(Touches, LayerThatLeavesIsUnregistered) {
    Claimer* a = add(new Claimer("a", true), 0);
    Watcher* all = add(new Watcher(), 1);
    a->removeFromParent();
    all->removeFromParent();
    td().touchBegan(1, {0, 0});
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(td().isRegistered(static_cast<TargetedTouchDelegate*>(a)));
    EXPECT_FALSE(td().isRegistered(static_cast<StandardTouchDelegate*>(all)));
}

TEST_F(Touches, WindowLocationConvertsToPointsWithYUp) {
    // x is unchanged and y is counted from the bottom edge instead of the top: 100 down becomes
    // 860 up, the two adding up to 960.
    Vec2 p = Director::shared().convertToGL({10, 100});
    EXPECT_FLOAT_EQ(p.x, 10);
    EXPECT_FLOAT_EQ(p.y, 860);
}

TEST_F(Touches, EqualPrioritiesAnswerInTheOrderTheyRegistered) {
    for (const bool swallow : {true, false}) {
        SetUp();
        add(new Claimer("first", true), 3, swallow);
        add(new Claimer("second", true), 3, swallow);
        add(new Claimer("third", true), 3, swallow);
        td().touchBegan(1, {5, 5});
        // With swallowing, only the earliest registered layer hears the touch; without it, all
        // three do, which shows the whole order.
        const std::vector<std::string> expected =
            swallow ? std::vector<std::string>{"first.began"}
                    : std::vector<std::string>{"first.began", "second.began", "third.began"};
        EXPECT_EQ(g_calls, expected) << "swallow " << swallow;
        td().touchEnded(1, {5, 5});
        TearDown();
    }
}

// A touch kept by a handler is held by it alone once the finger lifts, or touches again.
TEST_F(Touches, AFinishedTouchIsHeldOnlyByWhoKeptIt) {
    std::vector<Touch*> kept;
    // Replaces the logging touchBegan with one that retains each touch, so the pointers can still
    // be read after the dispatcher has finished with them.
    struct Keeper : Claimer {
        explicit Keeper(std::vector<Touch*>* into) : Claimer("keeper", true), m_into(into) {}
        bool touchBegan(Touch* t) override {
            t->retain();
            m_into->push_back(t);
            return true;
        }
        std::vector<Touch*>* m_into;
    };
    add(new Keeper(&kept), 0);
    td().touchBegan(1, {0, 0});
    td().touchEnded(1, {0, 0});
    td().touchBegan(2, {0, 0});
    td().touchBegan(2, {5, 5});  // the same finger again: the first touch of it is over
    td().touchCancelled(2, {5, 5});
    // Three touches, each finished in a different way: ended, replaced by a new touch of the same
    // finger, and cancelled.
    ASSERT_EQ(kept.size(), 3u);
    for (Touch* t : kept) {
        // The one reference left is the retain made in touchBegan, which the release below
        // balances.
        EXPECT_EQ(t->refCount(), 1u) << t->id();
        t->release();
    }
}

// Everything removed while a touch is handled takes also the handlers added meanwhile.
TEST_F(Touches, RemovingEveryHandlerDuringATouchTakesThoseAddedMeanwhile) {
    auto* late = new Claimer("late", true);
    Claimer* a = add(new Claimer("a", false), 0);
    a->onBegan = [&] {
        // Added in the middle of a dispatch, so this registration is still waiting when everything
        // is removed; it must be dropped with the active ones.
        td().addTargetedDelegate(late, late, 0, true);
        td().removeAllDelegates();
    };
    td().touchBegan(1, {0, 0});
    EXPECT_FALSE(td().isRegistered(static_cast<TargetedTouchDelegate*>(late)));
    EXPECT_FALSE(td().isRegistered(static_cast<TargetedTouchDelegate*>(a)));
    g_calls.clear();
    td().touchBegan(2, {0, 0});
    EXPECT_TRUE(g_calls.empty());
    // Only the reference from new remains, so the cancelled registration holds nothing.
    EXPECT_EQ(late->refCount(), 1u);
    late->release();
}

// A handler registered by hand (as the game's input is, outside any layer's enter step)
// is let go when the engine ends, so the next run starts with no one listening.
TEST_F(Touches, AHandlerRegisteredByHandIsLetGoAtTheEnd) {
    auto* input = new Claimer("input", true);
    td().addTargetedDelegate(input, input, 0, true);
    // One reference from new and one taken by the registration.
    EXPECT_EQ(input->refCount(), 2u);
    Director::shared().end();
    EXPECT_EQ(input->refCount(), 1u);
    td().touchBegan(1, {0, 0});
    EXPECT_TRUE(g_calls.empty());
    input->release();
}
