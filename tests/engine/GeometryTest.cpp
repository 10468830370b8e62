#include <gtest/gtest.h>

#include "engine/Containers.h"
#include "engine/Geometry.h"

using namespace engine;

TEST(Transform, InverseUndoesComposedTransform) {
    Transform move = Transform::translation(10, -4);
    Transform scale;
    scale.a = 2;
    scale.d = 3;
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
    arr->retain();
    EXPECT_EQ(s->refCount(), 2u);
    AutoreleasePool::shared().drain();
    EXPECT_EQ(s->refCount(), 1u);  // only the array holds it now
    EXPECT_EQ(arr->refCount(), 1u);
    arr->release();
}

TEST(Containers, DictionaryReplacesAndReleases) {
    auto* d = new Dictionary();
    auto* a = new String("a");
    auto* b = new String("b");
    d->setObject(a, "k");
    d->setObject(b, "k");
    EXPECT_EQ(a->refCount(), 1u);
    EXPECT_EQ(stringForKey(d, "k")->text(), "b");
    EXPECT_EQ(stringForKey(d, "missing"), nullptr);
    d->release();
    EXPECT_EQ(b->refCount(), 1u);
    a->release();
    b->release();
}
