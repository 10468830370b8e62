/*
 * Checks the notification centre: observers are kept by target and name, a post calls those of its
 * name in the order they were added, and posted names are recorded. Callbacks push short marks
 * into seen, which shows who was called and in what order. The centre is one shared object that
 * outlives the fixture, so observers and recorded names have to be cleared between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Containers.h"
#include "engine/Notification.h"

using namespace engine;

namespace {

// Fresh observers per test; the targets are plain engine objects.
class NotificationTest : public testing::Test {
public:
    void SetUp() override { center().clearPostedNames(); }
    void TearDown() override {
        // The callbacks capture the fixture and the targets are its members, so an observer left
        // behind would later run against a destroyed object.
        for (Ref* t : {&a, &b, &c}) center().removeAllObservers(t);
        center().clearPostedNames();
    }
    static NotificationCenter& center() { return NotificationCenter::shared(); }
    NotificationCenter::Callback note(const std::string& who) {
        return [this, who](Ref*) { seen.push_back(who); };
    }

    String a{"a"}, b{"b"}, c{"c"};
    std::vector<std::string> seen;
};

TEST_F(NotificationTest, PostReachesObserversOfThatNameInOrderWithTheObject) {
    Ref* received = nullptr;
    center().addObserver(
        &a,
        [&](Ref* obj) {
            received = obj;
            seen.push_back("a");
        },
        "event_come_to_foreground");
    center().addObserver(&b, note("b"), "other");
    center().addObserver(&c, note("c"), "event_come_to_foreground");
    String payload("payload");
    center().post("event_come_to_foreground", &payload);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(received, &payload);

    // received still points at the payload here, so finding null afterwards shows that the
    // observer ran again, this time without an object.
    center().post("event_come_to_foreground");
    EXPECT_EQ(received, nullptr);
    center().post("nobody listens");
    // A name is recorded even if nobody observes it, and repeats are kept.
    EXPECT_EQ(center().postedNames(),
              (std::vector<std::string>{"event_come_to_foreground", "event_come_to_foreground", "nobody listens"}));
}

TEST_F(NotificationTest, AddingAgainReplacesTheCallback) {
    center().addObserver(&a, note("first"), "n");
    center().addObserver(&a, note("second"), "n");
    center().post("n");
    EXPECT_EQ(seen, (std::vector<std::string>{"second"}));
}

TEST_F(NotificationTest, RemovalByNameAndByTarget) {
    center().addObserver(&a, note("a1"), "one");
    center().addObserver(&a, note("a2"), "two");
    center().addObserver(&b, note("b1"), "one");
    // This drops one pairing of target and name: a still hears "two", and b still hears "one".
    center().removeObserver(&a, "one");
    center().post("one");
    center().post("two");
    EXPECT_EQ(seen, (std::vector<std::string>{"b1", "a2"}));
    seen.clear();
    center().removeAllObservers(&a);
    center().post("one");
    center().post("two");
    EXPECT_EQ(seen, (std::vector<std::string>{"b1"}));
}

// During a post, a removal acts at once and an addition waits for the next post. When a's callback
// removes b, b is skipped in the running post. A replacement counts as an addition: "a2" is not
// called in the running post and goes to the end of the list, so the next post gives b, c, a2.
TEST_F(NotificationTest, ObserversMayChangeTheListWhileBeingCalled) {
    struct Case {
        const char* what;
        std::function<void(NotificationTest&)> firstObserverDoes;
        std::vector<std::string> duringPost;
        std::vector<std::string> nextPost;
    } cases[] = {
        {"removes itself",
         [](NotificationTest& t) { center().removeObserver(&t.a, "n"); },
         {"a", "b", "c"},
         {"b", "c"}},
        {"removes all of its target",
         [](NotificationTest& t) { center().removeAllObservers(&t.a); },
         {"a", "b", "c"},
         {"b", "c"}},
        {"removes a later one",
         [](NotificationTest& t) { center().removeObserver(&t.b, "n"); },
         {"a", "c"},
         {"a", "c"}},
        {"replaces itself",
         [](NotificationTest& t) { center().addObserver(&t.a, t.note("a2"), "n"); },
         {"a", "b", "c"},
         {"b", "c", "a2"}},
        {"adds a new one",
         [](NotificationTest& t) { center().addObserver(&t.c, t.note("c2"), "n"); },
         {"a", "b"},
         {"a", "b", "c2"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (Ref* t : {&a, &b, &c}) center().removeAllObservers(t);
        seen.clear();
        // The first observer's callback owns captured state, so running it after it was
        // dropped from the list would show up under the address sanitizer.
        auto action = std::make_shared<std::function<void(NotificationTest&)>>(k.firstObserverDoes);
        center().addObserver(
            &a,
            [this, action](Ref*) {
                seen.push_back("a");
                (*action)(*this);
            },
            "n");
        center().addObserver(&b, note("b"), "n");
        // In that case c must not be listening yet, or adding it would replace an observer
        // instead.
        if (std::string(k.what) != "adds a new one") center().addObserver(&c, note("c"), "n");
        center().post("n");
        EXPECT_EQ(seen, k.duringPost);
        seen.clear();
        *action = [](NotificationTest&) {};
        // The registered callback shares action through its pointer. With action emptied just
        // above, this post shows the list as the first change left it, without changing it again.
        center().post("n");
        EXPECT_EQ(seen, k.nextPost);
    }
}

TEST_F(NotificationTest, ObserverMayPostAnotherName) {
    center().addObserver(
        &a,
        [&](Ref*) {
            seen.push_back("outer");
            center().post("inner");
        },
        "outer");
    center().addObserver(&b, note("inner"), "inner");
    // The post of "inner" runs inside this one. As "outer" still comes first in postedNames(), a
    // name is recorded before its observers are called.
    center().post("outer");
    EXPECT_EQ(seen, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_EQ(center().postedNames(), (std::vector<std::string>{"outer", "inner"}));
}

}  // namespace
