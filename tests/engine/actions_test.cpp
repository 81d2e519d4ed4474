/*
 * Runs engine actions on a node or sprite in frames of 1/60 s and compares the resulting state
 * with values worked out by hand. The fixtures hold a retained target, and step() from the base
 * fixture advances time, so 15 frames stand for 0.25 s and 60 for 1 s. Many tests check the frame
 * before an expected end as well as the end itself, which pins down timing and not just the final
 * value. The second half does the same for frame animation, using registered textures, a record of
 * image look-ups and the log.
 */
#include "engine/action/action_manager.h"
#include "engine/action/actions.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "test_support.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using engine::test::EngineTest;

namespace {

// A snapshot of what the actions change. The defaults match the fixture node, so a table row for a
// pure move can give the position alone.
struct State {
    Vec2 position;
    float scaleX = 1, scaleY = 1, rotation = 0;
};

State stateOf(const Node* n) {
    return {n->getPosition(), n->getScaleX(), n->getScaleY(), n->getRotation()};
}

// Uses EXPECT rather than ASSERT, so one failure still reports the other components. The tolerance
// absorbs float error gathered over many small steps.
void expectState(const State& actual, const State& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.position.x, expected.position.x, tolerance);
    EXPECT_NEAR(actual.position.y, expected.position.y, tolerance);
    EXPECT_NEAR(actual.scaleX, expected.scaleX, tolerance);
    EXPECT_NEAR(actual.scaleY, expected.scaleY, tolerance);
    EXPECT_NEAR(actual.rotation, expected.rotation, tolerance);
}

void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Holds a node at (100, 100), away from the origin, so that absolute and relative actions give
// different results.
class ActionsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        node = Node::create();
        // The test needs its own reference, because stepping drains the pool that would otherwise
        // release the new node. TearDown() gives it back before the base fixture shuts down.
        node->retain();
        node->setPosition(100, 100);
    }
    void TearDown() override {
        node->release();
        EngineTest::TearDown();
    }
    int running() const { return node->getNumberOfRunningActions(); }

    Node* node = nullptr;
};

// Known values of the back curves, as a check on the curve shape rather than
// a copy of the formula.
constexpr float kBackOutAtQuarter = 0.8174097f;
// Above 1, so the curve is already past the target halfway through and comes back to it from
// beyond.
constexpr float kBackOutAtHalf = 1.0876975f;
constexpr float kBackInOutAtQuarter = -0.0996818f;
// The in-out curve is symmetric about its middle, so the values at one quarter and three quarters
// add up to 1.
constexpr float kBackInOutAtThreeQuarters = 1.0996818f;

} // namespace

// Samples each action at frames 15, 30, 59, 60 and 70. Frame 59 must still find it running and
// frame 60 must find it gone, so an action that ends a frame early or late fails.
TEST_F(ActionsTest, EachActionAtItsMidpointAndEnd) {
    // Every action lasts 1 s on a node at (100, 100), scale 1, rotation 0.
    struct Case {
        const char* name;
        // A factory instead of a ready action: an action made with the table would have no owner
        // when the steps of earlier cases drain the pool.
        std::function<FiniteTimeAction*()> make;
        State quarter, half, end;
    } const cases[] = {
        {"MoveTo",
         [] {
             return MoveTo::create(1, {300, 0});
         },
         {{150, 75}},
         {{200, 50}},
         {{300, 0}}},
        {"MoveBy",
         [] {
             return MoveBy::create(1, {-40, 80});
         },
         {{90, 120}},
         {{80, 140}},
         {{60, 180}}},
        {"ScaleTo uniform",
         [] { return ScaleTo::create(1, 3); },
         {{100, 100}, 1.5f, 1.5f},
         {{100, 100}, 2, 2},
         {{100, 100}, 3, 3}},
        {"ScaleTo x/y",
         [] { return ScaleTo::create(1, 0, 2); },
         {{100, 100}, 0.75f, 1.25f},
         {{100, 100}, 0.5f, 1.5f},
         {{100, 100}, 0, 2}},
        {"ScaleBy",
         [] { return ScaleBy::create(1, 3); },
         {{100, 100}, 1.5f, 1.5f},
         {{100, 100}, 2, 2},
         {{100, 100}, 3, 3}},
        {"RotateTo",
         [] { return RotateTo::create(1, 120); },
         {{100, 100}, 1, 1, 30},
         {{100, 100}, 1, 1, 60},
         {{100, 100}, 1, 1, 120}},
        {"RotateBy",
         [] { return RotateBy::create(1, -720); },
         {{100, 100}, 1, 1, -180},
         {{100, 100}, 1, 1, -360},
         {{100, 100}, 1, 1, -720}},
        // One hop of height 40: the top of the parabola at the middle.
        {"JumpBy",
         [] {
             // At a quarter, x is 100 + 25 and y is 100 + 5 of the rise plus 30 of the hop, as the
             // parabola 4 x 40 x 0.25 x 0.75 gives 30.
             return JumpBy::create(1, {100, 20}, 40, 1);
         },
         {{125, 135}},
         {{150, 150}},
         {{200, 120}}},
        // Two hops: back on the ground line at the middle.
        {"JumpTo",
         [] {
             // With two hops, the quarter point is the top of the first one, hence the full height
             // of 40.
             return JumpTo::create(1, {300, 100}, 40, 2);
         },
         {{150, 140}},
         {{200, 100}},
         {{300, 100}}},
        // Control points pull the curve; at t = 0.5 it is (p0 + 3 c1 + 3 c2 + p3) / 8.
        {"BezierTo",
         [] {
             // The start point (100, 100) is p0. At t = 0.25 the weights are 27, 27, 9 and 1 over
             // 64, which gives (131.25, 212.5).
             return BezierTo::create(1, {100, 300}, {300, 300}, {300, 100});
         },
         {{131.25f, 212.5f}},
         {{200, 250}},
         {{300, 100}}},
        {"EaseBackOut",
         [] {
             // Halfway through, the node stands at about 208.8, beyond its end at 200.
             return EaseBackOut::create(MoveBy::create(1, {100, 0}));
         },
         {{100 + 100 * kBackOutAtQuarter, 100}},
         {{100 + 100 * kBackOutAtHalf, 100}},
         {{200, 100}}},
        {"EaseBackInOut",
         [] {
             // At a quarter, the node is at about 90, behind its start, because the curve begins
             // by backing off.
             return EaseBackInOut::create(MoveTo::create(1, {200, 100}));
         },
         {{100 + 100 * kBackInOutAtQuarter, 100}},
         {{150, 100}},
         {{200, 100}}},
        {"Spawn",
         [] {
             // A spawn lasts as long as its longest child. The scale is done at the half and must
             // hold at 2 while the move goes on.
             return Spawn::create(MoveBy::create(1, {100, 0}), ScaleTo::create(0.5f, 2));
         },
         {{125, 100}, 1.5f, 1.5f},
         {{150, 100}, 2, 2},
         {{200, 100}, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one node, so whatever a failed case left running must not reach the next
        // one, and the state goes back to the start values.
        node->stopAllActions();
        node->setPosition(100, 100);
        node->setScale(1);
        node->setRotation(0);
        FiniteTimeAction* action = c.make();
        // Checked before any step, while the pointer is certain to be valid; the test keeps no
        // reference of its own.
        EXPECT_FLOAT_EQ(action->duration(), 1);
        node->runAction(action);
        step(15);
        expectState(stateOf(node), c.quarter);
        step(15);
        expectState(stateOf(node), c.half);
        step(29);
        EXPECT_EQ(running(), 1);
        step(1);
        expectState(stateOf(node), c.end);
        EXPECT_EQ(running(), 0);
        // Ten more frames show that a finished action no longer touches the node.
        step(10);
        expectState(stateOf(node), c.end);
    }
}

// At frame 45, three quarters through, the node should be near 109.97, past the target of 100.
TEST_F(ActionsTest, BackEaseCurvesOvershoot) {
    node->setPosition(0, 0);
    node->runAction(EaseBackInOut::create(MoveTo::create(1, {100, 0})));
    step(45);
    EXPECT_NEAR(node->getPosition().x, 100 * kBackInOutAtThreeQuarters, 1e-3f);
    EXPECT_GT(node->getPosition().x, 100);
}

// The turn is the difference brought within half a circle: 0 to 270 goes back by 90, so its middle
// is -45, and 720 to 30 goes on by 30 to a middle of 735. A tie, as from 0 to 180, turns in the
// positive direction.
TEST_F(ActionsTest, RotateToGoesTheShortWay) {
    struct Case {
        float from, to, half;
    } const cases[] = {
        {0, 90, 45},  {0, 270, -45},    {350, 10, 360}, {10, 350, 0},
        {0, 180, 90}, {-90, 180, -135}, {720, 30, 735},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        node->setRotation(c.from);
        node->runAction(RotateTo::create(1, c.to));
        step(30);
        EXPECT_NEAR(node->getRotation(), c.half, 1e-3f);
        step(30);
        // The end must be the requested angle itself, not an equivalent one: 0 to 270 travels
        // towards -90 but finishes at 270.
        EXPECT_FLOAT_EQ(node->getRotation(), c.to);
    }
}

TEST_F(ActionsTest, StartStateIsReadWhenTheActionStarts) {
    MoveTo* move = MoveTo::create(1, {200, 100});
    move->retain();
    node->setPosition(0, 100); // after creation, before running
    node->runAction(move);
    step(30);
    // Halfway from 0 to 200 is 100. Had the start been read at creation, when x was 100, this
    // would be 150.
    EXPECT_NEAR(node->getPosition().x, 100, 1e-3f);
    move->release();
}

TEST_F(ActionsTest, SequenceChildReadsStartStateWhenItsTurnComes) {
    node->runAction(Sequence::create({DelayTime::create(0.5f), MoveTo::create(0.5f, {300, 100})}));
    step(15);
    node->setPosition(200, 100); // moved while the delay runs
    step(30);                    // 0.25 s into the move
    // Halfway from 200 to 300. A start taken when the sequence began would give 200 instead.
    EXPECT_NEAR(node->getPosition().x, 250, 1e-3f);
    step(15);
    EXPECT_NEAR(node->getPosition().x, 300, 1e-3f);
}

// At 60 units a second, one frame must move the node by 1; the first step is not spent on merely
// starting the action.
TEST_F(ActionsTest, FirstStepAdvancesByItsFullTime) {
    node->setPosition(0, 0);
    node->runAction(MoveBy::create(1, {60, 0}));
    step();
    EXPECT_NEAR(node->getPosition().x, 1, 1e-4f);
}

TEST_F(ActionsTest, DurationZeroActionsCompleteOnTheirFirstStep) {
    int calls = 0;
    // The three are started side by side, not in a sequence, so each one has to finish in the same
    // single step.
    node->runAction(Hide::create());
    node->runAction(MoveTo::create(0, {5, 6}));
    node->runAction(CallFunc::create([&] { ++calls; }));
    EXPECT_TRUE(node->isVisible()); // nothing happens before the first step
    step();
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(running(), 0);
    node->runAction(Show::create());
    step();
    EXPECT_TRUE(node->isVisible());
    // Further frames must not call the finished function again.
    step(10);
    EXPECT_EQ(calls, 1);
}

// Sixty steps of 1/60 s have to add up to the full second: a rounding shortfall in either half
// would push the call into the next frame.
TEST_F(ActionsTest, SequenceOfHalvesEndsExactlyOnFrameSixty) {
    std::vector<unsigned> callFrames;
    node->runAction(
        Sequence::create({MoveBy::create(0.5f, {30, 0}), MoveBy::create(0.5f, {0, 30}),
                          CallFunc::create([&] { callFrames.push_back(director().frameCount()); })}));
    step(30);
    expectNear(node->getPosition(), {130, 100});
    step(29);
    EXPECT_TRUE(callFrames.empty());
    EXPECT_EQ(running(), 1);
    step();
    expectNear(node->getPosition(), {130, 130});
    EXPECT_EQ(callFrames, std::vector<unsigned>{59}); // counted from 0 during the 60th frame
    EXPECT_EQ(running(), 0);
}

TEST_F(ActionsTest, LeftoverTimeCarriesIntoTheNextAction) {
    node->setPosition(0, 0);
    // The 10 ms delay ends inside the first frame; the rest of that frame
    // (1/60 - 0.01 s) already moves the node.
    node->runAction(Sequence::create({DelayTime::create(0.01f), MoveBy::create(0.1f, {100, 0})}));
    step();
    // About 0.0067 s is left of the frame, which at 1000 units a second comes to roughly 6.67
    // units.
    EXPECT_NEAR(node->getPosition().x, (1.f / 60 - 0.01f) / 0.1f * 100, 1e-2f);
    // Total 0.11 s: finished within the 7th frame (0.1167 s), not later.
    step(5);
    EXPECT_EQ(running(), 1);
    step();
    EXPECT_EQ(running(), 0);
    EXPECT_NEAR(node->getPosition().x, 100, 1e-3f);
}

// The second callback records the visibility it finds, so "b-" proves that Hide took effect
// between the two calls within the same step.
TEST_F(ActionsTest, InstantActionsOfASequenceRunInOrderInOneStep) {
    std::vector<std::string> order;
    node->runAction(
        Sequence::create({CallFunc::create([&] { order.push_back("a"); }), Hide::create(),
                          CallFunc::create([&] { order.push_back(node->isVisible() ? "b+" : "b-"); })}));
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b-"}));
    EXPECT_EQ(running(), 0);
}

// The inner sequence and the rotation both take 0.5 s, so at frame 30 the spawn is complete and
// the scale has not begun. The call must still land on frame 60 despite the nesting.
TEST_F(ActionsTest, NestedSequencesAndSpawnsKeepExactTime) {
    int calls = 0;
    auto* inner = Sequence::create({MoveBy::create(0.25f, {10, 0}), MoveBy::create(0.25f, {10, 0})});
    node->runAction(Sequence::create({Spawn::create(inner, RotateBy::create(0.5f, 90)),
                                      ScaleTo::create(0.5f, 2), CallFunc::create([&] { ++calls; })}));
    step(30);
    expectState(stateOf(node), {{120, 100}, 1, 1, 90});
    step(29);
    EXPECT_EQ(calls, 0);
    step();
    expectState(stateOf(node), {{120, 100}, 2, 2, 90});
    EXPECT_EQ(calls, 1);
}

// Each round doubles the scale it finds, giving 1, 2, 4 and 8. Rereading the original start would
// leave every round ending at 2.
TEST_F(ActionsTest, RepeatRestartsAndRereadsStartState) {
    node->runAction(Repeat::create(ScaleBy::create(0.5f, 2), 3));
    step(30);
    EXPECT_NEAR(node->getScale(), 2, 1e-4f);
    step(15);
    EXPECT_NEAR(node->getScale(), 3, 1e-4f); // halfway from 2 to 4
    step(45);
    EXPECT_NEAR(node->getScale(), 8, 1e-4f);
    EXPECT_EQ(running(), 0);
}

// A round of 0.1 s takes 6 frames, so the calls fall in the 6th, 12th and 18th frames, which
// frameCount() numbers from 0. Stepping on to 60 would reveal a fourth call.
TEST_F(ActionsTest, RepeatOfASequenceCallsOncePerRound) {
    std::vector<unsigned> frames;
    node->runAction(Repeat::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] {
                                                         frames.push_back(director().frameCount());
                                                     })}),
                                   3));
    step(60);
    EXPECT_EQ(frames, (std::vector<unsigned>{5, 11, 17}));
}

TEST_F(ActionsTest, RepeatForeverKeepsGoing) {
    node->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    // 150 frames are 2.5 s, two full turns of 90 degrees and half of a third: 225.
    step(150);
    EXPECT_NEAR(node->getRotation(), 225, 1e-2f);
    step(30);
    EXPECT_NEAR(node->getRotation(), 270, 1e-2f);
    EXPECT_EQ(running(), 1);

    int calls = 0;
    RefPtr<Node> other(Node::create());
    other->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    step(5);
    EXPECT_EQ(calls, 5); // an instant action repeats once a frame, never in a loop
}

TEST_F(ActionsTest, RepeatForeverOfASequenceLoopsWithoutDrift) {
    node->setPosition(0, 0);
    node->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(0.5f, {50, 0}), MoveBy::create(0.5f, {-50, 0})})));
    // Twenty rounds of 1 s should bring the node back to 0. Time lost or gained at the loop's
    // joint would add up and show here as an offset.
    step(60 * 20);
    EXPECT_NEAR(node->getPosition().x, 0, 1e-2f);
    step(30);
    EXPECT_NEAR(node->getPosition().x, 50, 1e-2f);
}

// Relative moves must add their own change to the current position. If each wrote its start plus
// its progress, the one stepping last would wipe out the others. The later pair starts at frame
// 30, while the first move is still halfway.
TEST_F(ActionsTest, OverlappingRelativeMovesAddUp) {
    node->runAction(MoveBy::create(1, {100, 0}));
    node->runAction(MoveBy::create(0.5f, {0, 50}));
    step(30);
    expectNear(node->getPosition(), {150, 150});
    node->runAction(MoveBy::create(1, {60, 0}));
    node->runAction(JumpBy::create(0.5f, {0, -20}, 30, 1));
    step(15);
    // 75 + 15 + 0 of x, 50 - 10 + the hop's top (30) of y.
    expectNear(node->getPosition(), {100 + 75 + 15, 100 + 50 - 10 + 30});
    // This reaches frame 90, when the move begun at frame 30 ends. The hop's height is gone by
    // then, and only its offset of -20 remains.
    step(45);
    expectNear(node->getPosition(), {100 + 100 + 60, 100 + 50 - 20});
    EXPECT_EQ(running(), 0);
}

TEST_F(ActionsTest, RelativeMoveKeepsAMoveMadeByTheGame) {
    node->runAction(MoveBy::create(1, {100, 0}));
    step(30);
    // The game's own shift in mid-move has to survive: a move that wrote absolute positions would
    // put y back to 100 on its next step.
    node->setPosition(node->getPosition() + Vec2{0, 40});
    step(30);
    expectNear(node->getPosition(), {200, 140});
}

TEST_F(ActionsTest, CallFuncCallsOnce) {
    int calls = 0;
    CallFunc* call = CallFunc::create([&] { ++calls; });
    node->runAction(call);
    step(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionsTest, ActionStartedDuringUpdateFirstStepsInTheNextUpdate) {
    node->setPosition(0, 0);
    node->runAction(CallFunc::create([this] { node->runAction(MoveBy::create(1, {60, 0})); }));
    step();
    EXPECT_EQ(node->getPosition().x, 0);
    // The call has finished and the move it started is counted, but it has not stepped yet.
    // Stepping it in the same update would already have put x at 1.
    EXPECT_EQ(running(), 1);
    step();
    EXPECT_NEAR(node->getPosition().x, 1, 1e-4f);
}

// The stop comes in the 6th frame, at 0.1 s, from inside the very sequence it ends. The callback
// after it is due in that same step, so a sequence that carried on regardless would raise the
// counter.
TEST_F(ActionsTest, StoppingActionsFromInsideAnActionIsSafe) {
    node->setPosition(0, 0);
    int after = 0;
    node->runAction(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([this] { node->stopAllActions(); }),
                          CallFunc::create([&] { ++after; })}));
    node->runAction(MoveBy::create(1, {60, 0})); // steps after the sequence in each frame
    step(6);
    EXPECT_EQ(running(), 0);
    EXPECT_EQ(after, 0);
    const float x = node->getPosition().x;
    EXPECT_NEAR(x, 5, 1e-3f); // the stop came before the move's 6th step
    step(10);
    EXPECT_EQ(node->getPosition().x, x);
}

TEST_F(ActionsTest, NodeDestroyedByItsOwnActionStopsTheRest) {
    Node* parent = Node::create();
    // Only the parent is retained. The child removes itself in about the 3rd frame, and the test
    // must not touch its pointer after that.
    parent->retain();
    Node* child = Node::create();
    parent->addChild(child);
    int after = 0;
    child->runAction(
        Sequence::create({DelayTime::create(0.05f), CallFunc::create([child] { child->removeFromParent(); }),
                          MoveBy::create(1, {10, 0}), CallFunc::create([&] { ++after; })}));
    // Two seconds are enough for the remaining 1 s move and the last callback to have run, so a
    // count of 0 means they were dropped and not merely pending.
    step(120);
    EXPECT_TRUE(parent->getChildren().empty());
    EXPECT_EQ(after, 0);
    parent->release();
}

TEST_F(ActionsTest, FinishedOrStoppedActionsAreReleased) {
    RefPtr<Action> finishing(MoveBy::create(0.1f, {1, 0}));
    RefPtr<Action> stopped(RepeatForever::create(RotateBy::create(1, 10)));
    node->runAction(finishing.get());
    node->runAction(stopped.get());
    step(); // drains the pool: the manager and the test hold them
    EXPECT_EQ(finishing->referenceCount(), 2);
    EXPECT_EQ(stopped->referenceCount(), 2);
    // Seven frames in total, about 0.117 s, take the 0.1 s move past its end. The manager then
    // lets go, leaving the test's reference, and clears the target so that the action does not
    // point at a node it no longer runs on.
    step(6);
    EXPECT_EQ(finishing->referenceCount(), 1);
    EXPECT_EQ(finishing->target(), nullptr);
    // An endless action has no end of its own, so stopping it is what makes the manager drop its
    // reference, and it does so at once, without another step.
    node->stopAction(stopped.get());
    EXPECT_EQ(stopped->referenceCount(), 1);
    EXPECT_EQ(running(), 0);
}

TEST_F(ActionsTest, StopAllActionsStopsOnlyThatNode) {
    Node* other = Node::create();
    other->retain();
    node->runAction(MoveBy::create(1, {60, 0}));
    node->runAction(RotateBy::create(1, 60));
    other->runAction(MoveBy::create(1, {60, 0}));
    step(10);
    node->stopAllActions();
    EXPECT_EQ(running(), 0);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1);
    // Taken after the stop, so the comparison ten frames later catches any action still acting on
    // this node, while the other node goes on from 10 to 20.
    const State frozen = stateOf(node);
    step(10);
    expectState(stateOf(node), frozen);
    EXPECT_NEAR(other->getPosition().x, 20, 1e-3f);
    other->release();
}

TEST_F(ActionsTest, StopActionStopsOnlyThatAction) {
    // runAction() hands back the action, which serves as the key for stopping it alone. The
    // rotation stays at 10 degrees, while the move runs on to 100 + 20.
    Action* rotate = node->runAction(RotateBy::create(1, 60));
    node->runAction(MoveBy::create(1, {60, 0}));
    step(10);
    node->stopAction(rotate);
    step(10);
    EXPECT_NEAR(node->getRotation(), 10, 1e-3f);
    EXPECT_NEAR(node->getPosition().x, 120, 1e-3f);
    EXPECT_EQ(running(), 1);
}

// --- Frame animation ----------------------------------------------------------

namespace {

// Holds a sprite and a set of textures of different widths, so that the content size tells which
// image is shown. walk3.png is left out on purpose, as the missing image.
class AnimateTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        textures.add("idle.png", {10, 10});
        textures.add("walk1.png", {20, 30});
        textures.add("walk2.png", {22, 30});
        textures.add("walk4.png", {24, 30});
        textures.add("walk5.png", {26, 30});
        sprite = Sprite::create("idle.png");
        sprite->retain();
        // Creating the sprite may look up idle.png, so the record is emptied to leave only the
        // look-ups that the animation makes.
        textures.clearQueries();
    }
    void TearDown() override {
        sprite->release();
        EngineTest::TearDown();
    }
    Sprite* sprite = nullptr;
};

} // namespace

// At 0.1 s an image lasts 6 frames, and the next one shows from the step that completes them:
// frame 5 still has walk1.png, frame 6 has walk2.png.
TEST_F(AnimateTest, ShowsEachFrameInTurnAndKeepsTheLast) {
    // A repeated frame, a skipped number and a frame whose image is missing.
    const std::vector<std::string> frames{"walk1.png", "walk2.png", "walk2.png",
                                          "walk4.png", "walk3.png", "walk5.png"};
    Animate* animate = Animate::create(frames, 0.1f);
    // Six names of 0.1 s each: the repeated and the missing image take up their time like the
    // others.
    EXPECT_NEAR(animate->duration(), 0.6f, 1e-6f);
    sprite->runAction(animate);
    EXPECT_EQ(sprite->getTexture(), "idle.png");

    struct Expect {
        int frame; // frames of 1/60 s since the start
        const char* image;
        bool hasImage;
    } const timeline[] = {
        {1, "walk1.png", true},  {5, "walk1.png", true},  {6, "walk2.png", true},   {11, "walk2.png", true},
        {12, "walk2.png", true}, {18, "walk4.png", true}, {24, "walk3.png", false}, {29, "walk3.png", false},
        {30, "walk5.png", true}, {36, "walk5.png", true}, {90, "walk5.png", true},
    };
    int at = 0;
    for (const Expect& e : timeline) {
        // The timeline gives frames since the start, so only the difference from the last checked
        // frame is stepped.
        step(e.frame - at);
        at = e.frame;
        SCOPED_TRACE("frame " + std::to_string(at));
        EXPECT_EQ(sprite->getTexture(), e.image);
        EXPECT_EQ(sprite->hasImage(), e.hasImage);
    }
    // The width of 26 belongs to walk5.png, so the size has recovered from the missing image and
    // the last frame stays on after the action has ended.
    EXPECT_EQ(sprite->getContentSize(), Size(26, 30));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);
    // The missing image stays current for 6 frames but must be reported once, not on each step.
    EXPECT_EQ(countLogged("missing image: walk3.png"), 1);
}

// Every image lasts 30 frames, so frames 1, 31 and 61 each fall just inside a new one. A missing
// image must therefore go unreported until its turn comes.
TEST_F(AnimateTest, LooksImagesUpOnlyWhenShown) {
    sprite->runAction(Animate::create({"walk1.png", "walk2.png", "nothing.png"}, 0.5f));
    step();
    EXPECT_EQ(textures.queries(), std::vector<std::string>{"walk1.png"});
    step(30);
    EXPECT_EQ(textures.queries(), (std::vector<std::string>{"walk1.png", "walk2.png"}));
    EXPECT_FALSE(logged("missing image: nothing.png"));
    step(30);
    EXPECT_TRUE(logged("missing image: nothing.png"));
    // With no image behind it, the sprite shrinks to an empty size rather than keeping that of
    // walk2.png.
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
}

// One round is 2 x 15 frames. At frame 30 the first image must be back at once, with no extra
// frame of walk2.png at the joint.
TEST_F(AnimateTest, RepeatedAnimationStartsOverAtTheFirstFrame) {
    sprite->runAction(RepeatForever::create(Animate::create({"walk1.png", "walk2.png"}, 0.25f)));
    struct Expect {
        int frame;
        const char* image;
    } const timeline[] = {
        {1, "walk1.png"}, {15, "walk2.png"}, {29, "walk2.png"}, {30, "walk1.png"}, {45, "walk2.png"}};
    int at = 0;
    for (const Expect& e : timeline) {
        step(e.frame - at);
        at = e.frame;
        EXPECT_EQ(sprite->getTexture(), e.image) << "frame " << at;
    }
}

// The action still runs out its 0.1 s and is removed, but on a plain node it must not even look an
// image up.
TEST_F(AnimateTest, OnANodeThatIsNoSpriteDoesNothing) {
    RefPtr<Node> plain(Node::create());
    plain->runAction(Animate::create({"walk1.png"}, 0.1f));
    step(10);
    EXPECT_TRUE(textures.queries().empty());
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0);
}
