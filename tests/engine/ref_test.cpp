/*
 * Pins down the ownership rules of reference counting: a new object starts with one reference, the
 * last release deletes it, and autorelease leaves that first reference for the pool to drop at a
 * drain. Destruction is seen through a caller's bool, since the object can't be read afterwards.
 * The pool is shared, so the fixture drains it round each test, and the size checks rely on that.
 */
#include "engine/base/ref.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Probe : public RefCounted {
public:
    explicit Probe(bool* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~Probe() override {
        if (m_destroyed)
            *m_destroyed = true;
    }
    // makeAutoreleased passes its arguments here, so a test can make the creation fail by passing
    // false.
    bool init(bool ok = true) { return ok; }

private:
    bool* m_destroyed;
};

// A destructor that hands another object to the pool while the pool drains.
class Chained : public RefCounted {
public:
    explicit Chained(bool* lastDestroyed) : m_last(lastDestroyed) {}
    ~Chained() override { (new Probe(m_last))->autorelease(); }

private:
    bool* m_last;
};

class RefTest : public ::testing::Test {
protected:
    void SetUp() override { AutoreleasePool::shared().drain(); }
    void TearDown() override { AutoreleasePool::shared().drain(); }
};

} // namespace

TEST_F(RefTest, NewObjectHasOneReferenceAndLastReleaseDeletes) {
    bool destroyed = false;
    auto* p = new Probe(&destroyed);
    EXPECT_EQ(p->referenceCount(), 1);
    p->retain();
    EXPECT_EQ(p->referenceCount(), 2);
    p->release();
    EXPECT_FALSE(destroyed);
    p->release();
    EXPECT_TRUE(destroyed);
}

TEST_F(RefTest, AutoreleasedObjectLivesUntilTheDrain) {
    bool destroyed = false;
    auto* p = new Probe(&destroyed);
    p->autorelease();
    EXPECT_EQ(AutoreleasePool::shared().size(), 1u);
    EXPECT_EQ(p->referenceCount(), 1);
    AutoreleasePool::shared().drain();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(AutoreleasePool::shared().size(), 0u);
}

TEST_F(RefTest, RetainedObjectSurvivesTheDrain) {
    bool destroyed = false;
    {
        RefPtr<Probe> owner;
        {
            Probe* p = makeAutoreleased<Probe>();
            ASSERT_NE(p, nullptr);
            owner = RefPtr<Probe>(new Probe(&destroyed));
            owner->autorelease();
            // The RefPtr added its own reference to the one from new, which now waits in the pool;
            // the drain takes the count to 1.
            EXPECT_EQ(owner->referenceCount(), 2);
        }
        AutoreleasePool::shared().drain();
        EXPECT_FALSE(destroyed);
        EXPECT_EQ(owner->referenceCount(), 1);
    }
    EXPECT_TRUE(destroyed);
}

TEST_F(RefTest, FactoryReturnsNullAndLeavesPoolAloneWhenInitFails) {
    EXPECT_EQ(makeAutoreleased<Probe>(false), nullptr);
    EXPECT_EQ(AutoreleasePool::shared().size(), 0u);
}

TEST_F(RefTest, DrainReleasesObjectsAutoreleasedByDestructors) {
    bool lastDestroyed = false;
    (new Chained(&lastDestroyed))->autorelease();
    // A single call must go on until the pool is empty, including the Probe that the destructor
    // adds midway.
    AutoreleasePool::shared().drain();
    EXPECT_TRUE(lastDestroyed);
    EXPECT_EQ(AutoreleasePool::shared().size(), 0u);
}

TEST_F(RefTest, RefPtrCopiesAndMovesKeepTheCountRight) {
    bool destroyed = false;
    auto* raw = new Probe(&destroyed);
    {
        RefPtr<Probe> a(raw);
        raw->release(); // a is now the only owner
        RefPtr<Probe> b = a;
        EXPECT_EQ(raw->referenceCount(), 2);
        // The move hands b's reference to c and empties b, so the count stays at 2.
        RefPtr<Probe> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(raw->referenceCount(), 2);
        c = RefPtr<Probe>();
        EXPECT_EQ(raw->referenceCount(), 1);
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed);
}
