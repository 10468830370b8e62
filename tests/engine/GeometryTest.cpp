/*
 * Checks the 2D transform and the reference-counted containers. The container tests build a few
 * objects, then read order and reference counts to see who still holds what. An object made with
 * new starts with one reference that the test must release itself, while one made with create()
 * loses its first reference when the shared pool drains.
 */
#include <gtest/gtest.h>

#include "engine/Containers.h"
#include "engine/Geometry.h"

using namespace engine;

TEST(Transform, InverseUndoesComposedTransform) {
    Transform move = Transform::translation(10, -4);
    Transform scale;
    scale.a = 2;
    scale.d = 3;
    // The right-hand factor acts first: (1, 1) is scaled to (2, 3), then moved to (12, -1). The
    // other order would give (22, -9).
    Transform t = move * scale;
    Vec2 p = t.apply({1, 1});
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, -1);
    Vec2 back = t.inverse().apply(p);
    EXPECT_FLOAT_EQ(back.x, 1);
    EXPECT_FLOAT_EQ(back.y, 1);
}

TEST(Autorelease, PoolDropsCreationReferenceAtDrain) {
    auto* arr = Array::create();
    auto* s = String::create("x");
    arr->add(s);
    // This reference keeps the array alive through the drain. Without it the array's count would
    // reach zero there, and the checks below would read a destroyed object.
    arr->retain();
    EXPECT_EQ(s->refCount(), 2u);
    AutoreleasePool::shared().drain();
    EXPECT_EQ(s->refCount(), 1u);  // only the array holds it now
    EXPECT_EQ(arr->refCount(), 1u);
    arr->release();
}

TEST(Containers, ArrayHoldsItsItemsInOrderAndLetsGoOfRemovedOnes) {
    auto* arr = new Array();
    String* s[4] = {new String("a"), new String("b"), new String("c"), new String("d")};
    arr->add(s[0]);
    arr->add(s[1]);
    arr->insert(s[2], 0);
    arr->insert(s[3], 99);  // past the end: appended
    auto order = [&] {
        std::string out;
        for (std::size_t i = 0; i < arr->count(); ++i) out += static_cast<String*>(arr->objectAt(i))->text();
        return out;
    };
    EXPECT_EQ(order(), "cabd");
    EXPECT_EQ(arr->indexOf(s[1]), 2);
    EXPECT_EQ(s[1]->refCount(), 2u);
    EXPECT_TRUE(arr->remove(s[1]));
    EXPECT_EQ(s[1]->refCount(), 1u);
    EXPECT_EQ(arr->indexOf(s[1]), -1);
    EXPECT_FALSE(arr->remove(s[1]));
    EXPECT_TRUE(arr->remove(s[2]));  // the first item
    EXPECT_EQ(order(), "ad");
    // The list goes from "ad" to "acd", and swapping its ends gives "dca".
    arr->insert(s[2], 1);
    arr->removeAt(3);  // out of range: nothing
    arr->exchange(0, 2);
    arr->exchange(0, 3);  // out of range: nothing
    EXPECT_EQ(order(), "dca");
    arr->removeAt(0);
    EXPECT_EQ(order(), "ca");
    EXPECT_EQ(s[3]->refCount(), 1u);
    arr->removeAll();
    EXPECT_EQ(arr->count(), 0u);
    for (String* each : s) {
        EXPECT_EQ(each->refCount(), 1u);
        each->release();
    }
    arr->release();
}

TEST(Containers, TextReadsAsTrueWhenItSaysSoOrIsANumberOtherThanZero) {
    const struct {
        const char* text;
        bool value;
    } cases[] = {{"true", true}, {"YES", true}, {"1", true},    {"2.5", true}, {"-1", true},
                 {"", false},    {"0", false},  {"0.0", false}, {"no", false}, {"false", false}};
    for (const auto& c : cases) EXPECT_EQ(String(c.text).boolValue(), c.value) << c.text;
}

TEST(Containers, DictionaryReplacesAndReleases) {
    auto* d = new Dictionary();
    auto* a = new String("a");
    auto* b = new String("b");
    d->setObject(a, "k");
    d->setObject(b, "k");
    // Storing took this count from 1 to 2, and being replaced under the same key brought it back
    // to 1.
    EXPECT_EQ(a->refCount(), 1u);
    EXPECT_EQ(stringForKey(d, "k")->text(), "b");
    EXPECT_EQ(stringForKey(d, "missing"), nullptr);
    d->release();
    EXPECT_EQ(b->refCount(), 1u);
    a->release();
    b->release();
}
