/*
 * Checks how the director runs, replaces and releases scenes, including transitions, pausing,
 * reset and its default services. The tests advance time in frames of 1/60 s with step and watch
 * the result through a renderer that counts its calls, a hook that lists started scenes, and
 * scenes that report their destruction. Much of what is expected depends on the order inside a
 * frame: timers run first, then a queued scene change is applied, then the frame is drawn.
 */
#include "engine/action/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/platform/host_bridge.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/storage/key_value_store.h"
#include "test_support.h"

#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

/// A scene that tells when it is destroyed.
class TrackedScene : public Scene {
public:
    // The scene is autoreleased, so it lives past the pool drain only if something else keeps it,
    // such as the director. The flag is attached after init and must stay valid as long as the
    // scene does.
    static TrackedScene* create(bool* destroyed) {
        auto* s = new TrackedScene();
        s->init();
        s->m_destroyed = destroyed;
        s->autorelease();
        return s;
    }
    ~TrackedScene() override {
        if (m_destroyed)
            *m_destroyed = true;
    }

private:
    bool* m_destroyed = nullptr;
};

// Draws nothing; it counts frames and releases, and notes for the latest frame whether a
// transition was active at the moment of drawing.
class CountingRenderer final : public Renderer {
public:
    void drawFrame(Director& d) override {
        ++draws;
        inTransitionWhenDrawn = d.transition() != nullptr;
    }
    bool screenshot(const std::string&) override { return false; }
    void releaseUnused() override { ++releases; }
    int draws = 0, releases = 0;
    bool inTransitionWhenDrawn = false;
};

class DirectorTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        director().setRenderer(&counting);
        // Lists the scenes in the order in which they are reported as started; a scene coming in
        // through a transition is expected here when the transition ends.
        director().setSceneStartedHook([this](Scene* s) { started.push_back(s); });
    }

    /// A "destroyed" flag that outlives the test body: a scene still running
    /// at its end dies in TearDown and writes to it then.
    bool& flag() { return flags.emplace_back(false); }
    // A deque keeps references to its elements valid when more are added at the end, so the
    // references handed out by flag() stay good. A std::vector<bool> could not give a bool& at
    // all.
    std::deque<bool> flags;

    /// A scene with one every-frame callback on a child node, counted in `ticks`.
    TrackedScene* sceneWithTicker(bool* destroyed, int* ticks) {
        // The callback sits on a child rather than on the scene, so the counts show that updates
        // reach the nodes below it. `ticks` must outlive the scene's last update.
        TrackedScene* scene = TrackedScene::create(destroyed);
        Node* child = Node::create();
        scene->addChild(child);
        child->schedule([ticks](float) { ++*ticks; }, "tick");
        return scene;
    }

    CountingRenderer counting;
    // The pointers are compared but not followed, as a scene in this list may already be gone.
    std::vector<Scene*> started;
};

TEST_F(DirectorTest, RunWithSceneStartsAtOnce) {
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    EXPECT_EQ(director().getRunningScene(), scene);
    EXPECT_EQ(started, std::vector<Scene*>{scene});
    step(2); // the director keeps it past the pool drain
    EXPECT_EQ(director().getRunningScene(), scene);
    EXPECT_EQ(counting.draws, 2);
}

TEST_F(DirectorTest, ReplaceWithoutTransitionAppliesAtTheEndOfTheFrame) {
    bool &oldGone = flag(), &newGone = flag();
    int oldTicks = 0, newTicks = 0;
    director().runWithScene(sceneWithTicker(&oldGone, &oldTicks));
    step();
    Scene* next = sceneWithTicker(&newGone, &newTicks);
    director().replaceScene(next);
    EXPECT_NE(director().getRunningScene(), next); // queued

    step();
    EXPECT_EQ(director().getRunningScene(), next);
    EXPECT_TRUE(oldGone);
    EXPECT_FALSE(newGone);
    // Unused resources are released once for the change of scene, not once a frame.
    EXPECT_EQ(counting.releases, 1);
    EXPECT_EQ(started.back(), next);
    const int oldTicksAtSwitch = oldTicks;
    step(10);
    EXPECT_EQ(oldTicks, oldTicksAtSwitch);
    // One tick in the frame that applied the change plus ten after it: the new scene's callback
    // already runs in the frame at whose end it takes over.
    EXPECT_EQ(newTicks, 11);
}

TEST_F(DirectorTest, LastReplaceOfAFrameWins) {
    bool &firstGone = flag(), &secondGone = flag();
    int firstTicks = 0, secondTicks = 0;
    director().runWithScene(Scene::create());
    Scene* first = sceneWithTicker(&firstGone, &firstTicks);
    Scene* second = sceneWithTicker(&secondGone, &secondTicks);
    // The later request replaces this one completely, including its Fade, so the first scene is
    // left without an owner.
    director().replaceScene(first, {TransitionKind::Fade, 1});
    director().replaceScene(second);
    step();
    EXPECT_EQ(director().getRunningScene(), second);
    EXPECT_EQ(director().transition(), nullptr); // the winner came without a transition
    EXPECT_TRUE(firstGone);
    // The scene from runWithScene and the winner; the overridden one is never reported as started.
    EXPECT_EQ(started.size(), 2u);
    step(5);
    EXPECT_EQ(firstTicks, 0); // overridden before any frame: its callbacks never ran
    EXPECT_EQ(secondTicks, 6);
}

TEST_F(DirectorTest, TransitionKeepsBothScenesUpdatingWithInputOff) {
    bool &oldGone = flag(), &newGone = flag();
    int oldTicks = 0, newTicks = 0;
    TrackedScene* old = sceneWithTicker(&oldGone, &oldTicks);
    director().runWithScene(old);
    Sprite* mover = Sprite::create();
    old->addChild(mover);
    // 120 units in 2 s are 60 a second, or exactly 1 unit a frame, so the position tells how many
    // frames the action has run.
    mover->runAction(MoveBy::create(2, {120, 0}));
    step();

    TrackedScene* next = sceneWithTicker(&newGone, &newTicks);
    director().replaceScene(next, {TransitionKind::CrossFade, 1});
    step(); // the request is applied at the end of this frame
    ASSERT_NE(director().transition(), nullptr);
    EXPECT_EQ(director().transition()->outgoing, old);
    EXPECT_EQ(director().transition()->incoming, next);
    EXPECT_EQ(director().transition()->transition.kind, TransitionKind::CrossFade);
    // Until the transition ends, the outgoing scene still counts as the running one.
    EXPECT_EQ(director().getRunningScene(), old);
    EXPECT_FALSE(director().eventDispatcher().isEnabled());
    // Seen in the same frame that applied the request, so drawing comes after the change is
    // applied.
    EXPECT_TRUE(counting.inTransitionWhenDrawn);

    const int oldTicksAtStart = oldTicks, newTicksAtStart = newTicks;
    step(59);
    ASSERT_NE(director().transition(), nullptr);
    // The frame that started the transition adds nothing to its progress; the 59 frames after it
    // make 59/60.
    EXPECT_NEAR(director().transition()->progress(), 59.f / 60, 1e-4);
    EXPECT_EQ(oldTicks - oldTicksAtStart, 59);
    EXPECT_EQ(newTicks - newTicksAtStart, 59);
    // One frame before the request, one that applied it and 59 during the transition make 61
    // units.
    EXPECT_NEAR(mover->getPosition().x, 61 * 1.0f, 1e-2); // the outgoing scene's actions keep running
    EXPECT_FALSE(oldGone);
    // Release and the started hook both wait for the end, as the outgoing scene is still being
    // drawn.
    EXPECT_EQ(counting.releases, 0);
    EXPECT_EQ(started.size(), 1u);

    step(); // the 60th frame of 1/60 s ends the 1 s transition
    EXPECT_EQ(director().transition(), nullptr);
    EXPECT_EQ(director().getRunningScene(), next);
    EXPECT_TRUE(oldGone);
    EXPECT_TRUE(director().eventDispatcher().isEnabled());
    EXPECT_EQ(counting.releases, 1);
    EXPECT_EQ(started.back(), next);
    const int oldTicksAtEnd = oldTicks;
    step(3);
    EXPECT_EQ(oldTicks, oldTicksAtEnd);
    EXPECT_FALSE(newGone);
}

TEST_F(DirectorTest, InputStaysOffForTheWholeTransition) {
    director().runWithScene(Scene::create());
    Scene* next = Scene::create();
    int touches = 0;
    TouchListener counter;
    // Counts the touch and returns false so as not to claim it; the count alone shows whether
    // input got through.
    counter.onBegan = [&](const Touch&) {
        ++touches;
        return false;
    };
    director().eventDispatcher().addTouchListener(director().getRunningScene(), std::move(counter));
    director().replaceScene(next, {TransitionKind::Fade, 0.5f});
    step();
    // A timer of the outgoing scene switching input back on cannot open it early.
    director().eventDispatcher().setEnabled(true);
    tap({10, 10});
    EXPECT_EQ(touches, 0);
    // 0.5 s are 30 frames, so the transition is over after this step although setEnabled was
    // called in the middle.
    step(30);
    EXPECT_EQ(director().getRunningScene(), next);
}

TEST_F(DirectorTest, ReplaceRequestedDuringTransitionWaitsForItsEnd) {
    director().runWithScene(Scene::create());
    Scene* middle = Scene::create();
    director().replaceScene(middle, {TransitionKind::RadialClockwise, 0.5f});
    step();
    Scene* last = Scene::create();
    director().replaceScene(last);
    // 29 of the 30 frames of a 0.5 s transition, so it is one frame short of its end and the
    // request must still be waiting.
    step(29);
    EXPECT_NE(director().transition(), nullptr);
    // The 30th frame both ends the transition and applies the waiting request, so `last` is
    // running without a further frame.
    step();
    EXPECT_EQ(director().getRunningScene(), last);
    // The middle scene is reported as started even though it is replaced within the same frame.
    EXPECT_EQ(started, (std::vector<Scene*>{started.front(), middle, last}));
}

TEST_F(DirectorTest, RunWithSceneOverridesQueuedRequestsAndTransitions) {
    bool &outgoingGone = flag(), &incomingGone = flag(), &queuedGone = flag();
    int ticks = 0;
    director().runWithScene(TrackedScene::create(&outgoingGone));
    director().replaceScene(sceneWithTicker(&incomingGone, &ticks), {TransitionKind::Fade, 1});
    step();
    ASSERT_NE(director().transition(), nullptr);
    // Now three scenes are held in three ways: outgoing, incoming and queued. The call to
    // runWithScene below has to let go of them all.
    director().replaceScene(TrackedScene::create(&queuedGone));

    Scene* now = Scene::create();
    director().runWithScene(now);
    EXPECT_EQ(director().getRunningScene(), now);
    EXPECT_EQ(director().transition(), nullptr);
    EXPECT_TRUE(director().eventDispatcher().isEnabled());
    // Gives the pool time to drain before the flags are checked, and shows that the queued scene
    // does not come back.
    step(2);
    EXPECT_EQ(director().getRunningScene(), now);
    EXPECT_TRUE(outgoingGone);
    EXPECT_TRUE(incomingGone);
    EXPECT_TRUE(queuedGone);
    // The single tick is from the frame that began the transition; the incoming scene gets no
    // update after it is dropped.
    EXPECT_EQ(ticks, 1);
}

TEST_F(DirectorTest, PauseStopsActionsTimersAndTimeButNotDrawing) {
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    Sprite* sprite = Sprite::create();
    scene->addChild(sprite);
    // 60 units in 1 s make 1 unit a frame, so x equals the number of frames that were not paused.
    sprite->runAction(MoveBy::create(1, {60, 0}));
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "tick");
    step(10);

    director().pause();
    EXPECT_TRUE(director().isPaused());
    step(30);
    EXPECT_EQ(ticks, 10);
    EXPECT_NEAR(sprite->getPosition().x, 10, 1e-3);
    EXPECT_NEAR(director().time(), 10 * test::kFrame, 1e-6);
    // 10 frames before the pause and 30 during it are all drawn.
    EXPECT_EQ(counting.draws, 40);

    director().resume();
    step(5);
    // Goes on from 10 with the 5 new frames; the 30 paused ones are not made up for.
    EXPECT_EQ(ticks, 15);
    EXPECT_NEAR(sprite->getPosition().x, 15, 1e-3);
}

TEST_F(DirectorTest, EndAndReset) {
    director().runWithScene(Scene::create());
    // Paused as well as ended, so that reset has two states to clear.
    director().pause();
    director().end();
    EXPECT_TRUE(director().hasEnded());
    director().reset();
    EXPECT_FALSE(director().hasEnded());
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(director().renderer(), nullptr);
    EXPECT_EQ(director().getOpenGLView(), nullptr);
    EXPECT_EQ(director().getWinSize(), Size{});
    EXPECT_EQ(director().time(), 0);
    // The fixture's own textures must no longer be handed out after a reset.
    EXPECT_NE(&director().textures(), &textures);
}

TEST_F(DirectorTest, ServicesThatWereNotSetAreHarmless) {
    director().reset();
    EXPECT_EQ(director().textures().imageSize("pizza.png"), std::nullopt);
    director().audio().playEffect("chack.mp3");
    director().audio().setEffectsVolume(0.5f);
    EXPECT_FLOAT_EQ(director().audio().effectsVolume(), 0.5f);

    KeyValueStore& store = director().store();
    EXPECT_EQ(store.getInteger("pizza_level"), 0);
    store.setInteger("pizza_level", 3);
    EXPECT_EQ(store.getInteger("pizza_level"), 3);
    director().reset();
    // Asks the director for its store again instead of using the reference taken before the reset.
    EXPECT_EQ(director().store().getInteger("pizza_level"), 0); // reset forgets it

    // Without a host, looking up a method has to report false so that the caller can do without
    // it.
    HostMethod method;
    EXPECT_FALSE(director().host().getStaticMethodInfo(method, "org/example/App", "getScaleLevel", "()F"));
}

TEST_F(DirectorTest, ViewFactoryAndWindowSize) {
    EXPECT_EQ(director().getWinSize(), (Size{1024, 768}));
    auto plain = director().createView("Pizza");
    EXPECT_EQ(plain->frameSize(), (Size{1024, 768}));
    EXPECT_EQ(plain->title(), "Pizza");
    director().setViewFactory([](const std::string& title) {
        return std::make_unique<View>(title, Size{800, 600});
    });
    EXPECT_EQ(director().createView("x")->frameSize(), (Size{800, 600}));

    // The frame is twice the design size in each direction, which makes it possible to tell which
    // of the two sizes the director returns.
    auto view = std::make_unique<View>("big", Size{2048, 1536});
    view->setDesignResolutionSize(1024, 768, ScalePolicy::ExactFit);
    // Ownership passes to the director and `view` is null from here on, so the sizes are read
    // through the director.
    director().setOpenGLView(std::move(view));
    EXPECT_EQ(director().getWinSize(), (Size{1024, 768}));
    EXPECT_EQ(director().getVisibleSize(), (Size{1024, 768}));
}

TEST(TransitionKindTest, Names) {
    const std::pair<TransitionKind, const char*> cases[] = {
        {TransitionKind::Fade, "Fade"},
        {TransitionKind::CrossFade, "CrossFade"},
        {TransitionKind::ProgressInOut, "ProgressInOut"},
        {TransitionKind::ProgressOutIn, "ProgressOutIn"},
        {TransitionKind::RadialClockwise, "RadialClockwise"},
        {TransitionKind::RadialCounterClockwise, "RadialCounterClockwise"},
    };
    // Compares the characters and not the addresses of the two C strings.
    for (auto [kind, name] : cases)
        EXPECT_STREQ(transitionKindName(kind), name);
}

} // namespace
} // namespace engine
