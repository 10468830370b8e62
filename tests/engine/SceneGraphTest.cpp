/*
 * Follows nodes and scenes through the director: when a scene enters, leaves and is freed, which
 * nodes receive updates and back keys, how children are ordered, and how positions map between a
 * node, its parent and the world. TraceScene writes its steps to the shared g_events, which SetUp
 * empties, so a test can compare whole sequences. A scene handed to the director waits until the
 * next frame, so the tests step with frames or runScene before they expect it to run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

std::vector<std::string> g_events;

// A scene that records its enter/leave steps and what the director runs at that moment.
class TraceScene : public Scene {
public:
    explicit TraceScene(std::string name) : m_name(std::move(name)) {}
    void onEnter() override {
        Scene::onEnter();
        g_events.push_back(m_name + ".enter running=" + runningName());
    }
    void onLeave() override {
        // Recorded before the base step, while on entering it is recorded after, so each line
        // shows the state in which the scene is still, or already, fully entered.
        g_events.push_back(m_name + ".leave running=" + runningName());
        Scene::onLeave();
    }
    static std::string runningName() {
        // The cast gives null both when no scene runs and when the running one is of another type;
        // either way the name is none.
        auto* s = dynamic_cast<TraceScene*>(Director::shared().runningScene());
        return s ? s->m_name : "none";
    }
    ~TraceScene() override { g_events.push_back(m_name + ".destroyed"); }

private:
    std::string m_name;
};

class SceneGraph : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_events.clear();
    }
};

}  // namespace

TEST_F(SceneGraph, ReplaceHappensAtNextFrameOldLeavesThenNewEntersAsRunning) {
    auto* a = new TraceScene("a");
    Director::shared().runWithScene(a);
    // The director keeps its own reference, so once this one is given up the destroyed event tells
    // exactly when the director lets go.
    a->release();
    EXPECT_EQ(Director::shared().runningScene(), nullptr);  // not before the next frame
    frames(1);
    ASSERT_EQ(g_events, (std::vector<std::string>{"a.enter running=a"}));

    auto* b = new TraceScene("b");
    Director::shared().replaceScene(b);
    b->release();
    EXPECT_EQ(Director::shared().runningScene(), a);  // the old scene keeps running
    g_events.clear();
    frames(1);
    // The old scene is freed before the new one enters, so the two never overlap as entered
    // scenes, and the new one cannot count on anything that only the old one kept alive.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.leave running=a", "a.destroyed", "b.enter running=b"}));
}

TEST_F(SceneGraph, AWaitingSceneReplacedOrLeftAtTheEndIsFreedWithoutEntering) {
    auto* a = new TraceScene("a");
    Director::shared().runWithScene(a);
    a->release();
    frames(1);
    auto* b = new TraceScene("b");
    auto* c = new TraceScene("c");
    Director::shared().replaceScene(b);
    b->release();
    // Replacing the waiting scene frees it at once, without a frame in between, so b.destroyed is
    // already there at the next check.
    Director::shared().replaceScene(c);  // b never runs
    c->release();
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.enter running=a", "b.destroyed"}));
    g_events.clear();
    Director::shared().end();  // the app ends before c's first frame
    // The waiting scene goes first. Unlike at a replacement, the old scene leaves when the
    // director no longer names a running one, so leave code must not rely on it.
    EXPECT_EQ(g_events, (std::vector<std::string>{"c.destroyed", "a.leave running=none", "a.destroyed"}));
}

// The end stops what a node of the running scene had going even when something else
// keeps that node alive.
TEST_F(SceneGraph, AtTheEndANodeKeptAliveIsStopped) {
    struct Counter : Node {
        void tick(float) { ++ticks; }
        int ticks = 0;
    };
    auto* scene = Scene::create();
    auto* holder = Node::create();
    // The test keeps this reference until the last line. It is what holds the node alive after its
    // scene is gone.
    auto* kept = new Counter();
    holder->addChild(kept);
    scene->addChild(holder);
    kept->schedule(Node::selector(&Counter::tick));
    runScene(scene);
    kept->runAction(DelayTime::create(10));
    frames(1);
    // One tick came from the frame inside runScene and one from the frame after it.
    ASSERT_EQ(kept->ticks, 2);
    Director::shared().end();
    EXPECT_FALSE(kept->isScheduled(Node::selector(&Counter::tick)));
    EXPECT_EQ(kept->numberOfRunningActions(), 0u);
    // New frames have to run here, because a schedule left behind would only show by ticking
    // again.
    runScene(Scene::create());
    frames(2);
    EXPECT_EQ(kept->ticks, 2);
    kept->release();
}

namespace {

// A layer whose enter/leave steps skip the base steps, like an inert placeholder.
class InertLayer : public Layer {
public:
    void onEnter() override {}
    void onLeave() override {}
    void keyBackClicked() override { ++backs; }
    void update(float) override { ++updates; }
    int backs = 0, updates = 0;
};

class KeyLayer : public Layer {
public:
    void keyBackClicked() override { ++backs; }
    void update(float) override { ++updates; }
    int backs = 0, updates = 0;
};

}  // namespace

// Enabling the keypad and scheduling before entering is only a request; the base enter step makes
// it take effect. The inert layer skips that step and so also cuts off its child.
TEST_F(SceneGraph, OnlyLayersWhoseBaseEnterStepRanGetKeysAndSchedules) {
    auto* scene = Scene::create();
    auto* inert = new InertLayer();
    auto* live = new KeyLayer();
    for (Layer* l : {static_cast<Layer*>(inert), static_cast<Layer*>(live)}) {
        l->setKeypadEnabled(true);
        l->scheduleUpdate();
        scene->addChild(l);
        l->release();
    }
    auto* grandChild = new KeyLayer();
    grandChild->setKeypadEnabled(true);
    inert->addChild(grandChild);
    grandChild->release();

    runScene(scene);
    Director::shared().keyDispatcher().dispatchBack();
    frames(2);
    EXPECT_EQ(inert->backs, 0);
    EXPECT_EQ(inert->updates, 0);
    EXPECT_FALSE(grandChild->isRunning());  // its parent never entered its children
    EXPECT_EQ(grandChild->backs, 0);
    EXPECT_EQ(live->backs, 1);
    EXPECT_EQ(live->updates, 3);  // switch frame plus two

    // Leaving unregisters the key handler again.
    live->retain();
    live->removeFromParent();
    Director::shared().keyDispatcher().dispatchBack();
    EXPECT_EQ(live->backs, 1);
    live->release();
}

TEST_F(SceneGraph, ChildrenSortedByZStableAmongEqualZ) {
    auto* n = Node::create();
    std::vector<Node*> kids;
    // The tags number the children in the order of adding, so the z values -1, 0, 0, 2, 2 read as
    // tags 3, 1, 4, 0, 2.
    for (int z : {2, 0, 2, -1, 0}) {
        Node* c = Node::create();
        n->addChild(c, z, static_cast<int>(kids.size()));
        kids.push_back(c);
    }
    std::vector<int> tags;
    for (Node* c : n->children()) tags.push_back(c->tag());
    EXPECT_EQ(tags, (std::vector<int>{3, 1, 4, 0, 2}));
    n->reorderChild(kids[1], 2);  // goes after the existing z=2 children
    tags.clear();
    for (Node* c : n->children()) tags.push_back(c->tag());
    EXPECT_EQ(tags, (std::vector<int>{3, 4, 0, 2, 1}));
}

TEST_F(SceneGraph, BoundingBoxAndSpaceConversionFollowAnchorScaleAndParent) {
    auto* parent = Node::create();
    parent->setPosition(100, 50);
    auto* child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    child->setScale(2);
    parent->addChild(child);
    // The box is in the parent's coordinates, so the parent's position plays no part. Scaled to
    // 80x40 around (10, 10), it starts at 10 - 40 = -30 and 10 - 20 = -10.
    Rect bb = child->boundingBox();
    EXPECT_FLOAT_EQ(bb.minX(), -30);
    EXPECT_FLOAT_EQ(bb.minY(), -10);
    EXPECT_FLOAT_EQ(bb.size.width, 80);
    EXPECT_FLOAT_EQ(bb.size.height, 40);
    Vec2 local = child->convertToNodeSpace({110, 60});  // the child's anchor in the world
    // Local coordinates are unscaled and start at the lower left corner, so the centre of 40x20 is
    // (20, 10) whatever the scale.
    EXPECT_FLOAT_EQ(local.x, 20);
    EXPECT_FLOAT_EQ(local.y, 10);
    Vec2 back = child->convertToWorldSpace(local);
    EXPECT_FLOAT_EQ(back.x, 110);
    EXPECT_FLOAT_EQ(back.y, 60);
}

TEST_F(SceneGraph, RotationIsClockwiseInDegrees) {
    auto* n = Node::create();
    n->setRotation(90);
    // With y pointing up, a clockwise quarter turn takes the point on the right to the bottom,
    // from (1, 0) to (0, -1).
    Vec2 p = n->nodeToParentTransform().apply({1, 0});
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.y, -1, 1e-5);
    n->setRotation(1);  // a small turn is turned exactly, not nearly
    const Transform t = n->nodeToParentTransform();
    EXPECT_FLOAT_EQ(t.a, std::cos(3.14159265f / 180));
    EXPECT_FLOAT_EQ(t.b, -std::sin(3.14159265f / 180));
}
