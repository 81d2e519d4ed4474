/*
 * Checks in which frames timers run and what elapsed time they are given. The first fixture drives
 * a bare Scheduler with fixed frames of a sixtieth of a second, so a delay becomes a frame number:
 * 2.5 s is frame 150. A timer is identified by its target's address together with its key. The
 * last tests go through nodes and the director, where a timer must also end with its node.
 */
#include "engine/director/scheduler.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

using test::kFrame;

// Frames (1-based) on which a callback ran.
struct Runs {
    std::vector<int> frames;
    std::vector<float> dts;
    // The fixture raises this before each update, so a callback records the frame it runs in.
    int frame = 0;
    Scheduler::Callback callback() {
        // The callback keeps a pointer to this Runs, which must therefore stay where it is while a
        // timer can still fire. Several timers may share one Runs.
        return [this](float dt) {
            frames.push_back(frame);
            dts.push_back(dt);
        };
    }
};

class SchedulerTest : public ::testing::Test {
protected:
    void step(int n) {
        for (int i = 0; i < n; ++i) {
            ++runs.frame;
            scheduler.update(kFrame);
        }
    }
    Scheduler scheduler;
    Runs runs;
    const int target = 0; // any address will do as a target
};

TEST_F(SchedulerTest, OnceFiresExactlyOnTheFrameItsDelayIsReached) {
    scheduler.scheduleOnce(&target, "closed", runs.callback(), 2.5f);
    // One frame short: 149 / 60 is about 2.483 s. The delay has to be met in frame 150 itself, so
    // rounding in the summed frame times must not push the run to the next frame.
    step(149);
    EXPECT_TRUE(runs.frames.empty());
    step(1);
    EXPECT_EQ(runs.frames, std::vector<int>{150});
    EXPECT_NEAR(runs.dts[0], 2.5f, 1e-4);
    step(200);
    EXPECT_EQ(runs.frames.size(), 1u);
    EXPECT_FALSE(scheduler.isScheduled(&target, "closed"));
}

// The first request stands, with its callback and its due frame 60. The later ones, made after
// frame 30, would have run at frame 90 and frame 36 had either of them replaced it.
TEST_F(SchedulerTest, OnceRequestForPendingKeyIsNeitherPostponedNorDoubled) {
    int other = 0;
    scheduler.scheduleOnce(&target, "particles", runs.callback(), 1.0f);
    step(30);
    scheduler.scheduleOnce(
        &target, "particles", [&](float) { ++other; }, 1.0f);
    scheduler.scheduleOnce(
        &target, "particles", [&](float) { ++other; }, 0.1f);
    step(100);
    EXPECT_EQ(runs.frames, std::vector<int>{60});
    EXPECT_EQ(other, 0);

    // Once it has run, the key is free again.
    scheduler.scheduleOnce(&target, "particles", runs.callback(), 0.5f);
    // 130 frames have passed by now, so a delay of 30 more ends at frame 160.
    step(30);
    EXPECT_EQ(runs.frames, (std::vector<int>{60, 160}));
}

TEST_F(SchedulerTest, SameKeyOnAnotherTargetIsIndependent) {
    int other = 0;
    scheduler.scheduleOnce(&target, "closed", runs.callback(), 0.5f);
    scheduler.scheduleOnce(&other, "closed", runs.callback(), 1.0f);
    step(60);
    EXPECT_EQ(runs.frames, (std::vector<int>{30, 60}));
}

TEST_F(SchedulerTest, DelayZeroRunsAtTheNextUpdate) {
    scheduler.scheduleOnce(&target, "cutting", runs.callback(), 0);
    EXPECT_TRUE(runs.frames.empty());
    step(3);
    EXPECT_EQ(runs.frames, std::vector<int>{1});
}

TEST_F(SchedulerTest, EveryFrameGetsTheFrameTime) {
    scheduler.schedule(&target, "tick", runs.callback(), 0);
    step(5);
    EXPECT_EQ(runs.frames, (std::vector<int>{1, 2, 3, 4, 5}));
    for (float dt : runs.dts)
        EXPECT_FLOAT_EQ(dt, kFrame);
}

TEST_F(SchedulerTest, IntervalRunsHandTheTimeSinceTheLastRun) {
    scheduler.schedule(&target, "poll", runs.callback(), 0.5f);
    step(150);
    EXPECT_EQ(runs.frames, (std::vector<int>{30, 60, 90, 120, 150}));
    for (float dt : runs.dts)
        EXPECT_NEAR(dt, 0.5f, 1e-4);
}

TEST_F(SchedulerTest, RepeatAndInitialDelay) {
    // Three runs in all, the first after 1 s, then every 0.25 s.
    scheduler.schedule(&target, "blink", runs.callback(), 0.25f, 2, 1.0f);
    step(200);
    EXPECT_EQ(runs.frames, (std::vector<int>{60, 75, 90}));
    EXPECT_NEAR(runs.dts[0], 1.0f, 1e-4);
    EXPECT_NEAR(runs.dts[1], 0.25f, 1e-4);
}

TEST_F(SchedulerTest, Unschedule) {
    scheduler.schedule(&target, "tick", runs.callback(), 0);
    scheduler.scheduleOnce(&target, "later", runs.callback(), 0.5f);
    step(2);
    scheduler.unschedule(&target, "tick");
    scheduler.unschedule(&target, "later");
    EXPECT_FALSE(scheduler.isScheduled(&target, "tick"));
    step(60);
    EXPECT_EQ(runs.frames, (std::vector<int>{1, 2}));
}

// `other` was added second, so `self` removes it in frame 1 before its turn comes. It must not run
// even though that update is already under way.
TEST_F(SchedulerTest, CallbackMayUnscheduleItselfAndOthers) {
    int other = 0;
    scheduler.schedule(
        &target, "self",
        [&](float) {
            runs.frames.push_back(runs.frame);
            scheduler.unschedule(&target, "self");
            scheduler.unschedule(&target, "other");
        },
        0);
    scheduler.schedule(
        &target, "other", [&](float) { ++other; }, 0);
    step(5);
    EXPECT_EQ(runs.frames, std::vector<int>{1});
    EXPECT_EQ(other, 0);
}

TEST_F(SchedulerTest, TimersAddedDuringUpdateStartWithTheNextUpdate) {
    scheduler.scheduleOnce(
        &target, "first",
        [&](float) {
            scheduler.schedule(&target, "tick", runs.callback(), 0);
            // A once-timer may schedule its own key again from its own run.
            scheduler.scheduleOnce(&target, "first", runs.callback(), 0);
        },
        0);
    step(3);
    // Frame 1 created both; each first ran in frame 2.
    EXPECT_EQ(runs.frames, (std::vector<int>{2, 2, 3}));
    for (float dt : runs.dts)
        EXPECT_FLOAT_EQ(dt, kFrame);
}

TEST_F(SchedulerTest, ClearDropsEverything) {
    scheduler.schedule(&target, "tick", runs.callback(), 0);
    scheduler.clear();
    step(2);
    EXPECT_TRUE(runs.frames.empty());
}

// Through nodes and the director.
class NodeSchedulingTest : public test::EngineTest {};

TEST_F(NodeSchedulingTest, CallbacksEndWithTheirNode) {
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    Node* removed = Node::create();
    Node* destroyed = Node::create();
    scene->addChild(removed);
    int removedRuns = 0, destroyedRuns = 0, onceRuns = 0;
    removed->schedule([&](float) { ++removedRuns; }, "tick");
    // Due at frame 30, but the node leaves the scene after frame 2, so this pending run must be
    // dropped.
    removed->scheduleOnce([&](float) { ++onceRuns; }, "later", 0.5f);
    destroyed->schedule([&](float) { ++destroyedRuns; }, "tick");
    step(2); // `destroyed` was never added: the pool frees it after the first frame
    EXPECT_EQ(destroyedRuns, 1);
    EXPECT_EQ(removedRuns, 2);

    removed->removeFromParent();
    step(60);
    EXPECT_EQ(removedRuns, 2);
    EXPECT_EQ(onceRuns, 0);
    EXPECT_EQ(destroyedRuns, 1);
}

TEST_F(NodeSchedulingTest, NodeOnceRequestIsNotPostponed) {
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    int runs = 0;
    // Requests made while one is pending change nothing. After the run in frame 30 the key is
    // free, the next pass asks again, and that request ends at frame 60.
    for (int frame = 0; frame < 120; ++frame) {
        // A request every frame, as a touch-move handler would make.
        scene->scheduleOnce([&](float) { ++runs; }, "closed", 0.5f);
        step();
    }
    // Runs at 0.5 s, then 0.5 s after each earlier run: frames 30, 60, 90, 120.
    EXPECT_EQ(runs, 4);
}

} // namespace
} // namespace engine
