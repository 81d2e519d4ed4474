// Playing without a mouse: the arrow keys move a hand over the picture and Space or Return is the
// finger, so the same play that fingers make works with keys alone; a gamepad does the same with
// its stick and A button. The hand shows on top of every scene while it is used and hides when
// the mouse comes back.

#include "app/parental_gate.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/desktop_loop.h"
#include "engine/platform/hand_pointer.h"
#include "engine/platform/window_frames.h"
#include "engine/scene/scene.h"
#include "harness.h"

#include <SDL.h>
#include <cmath>
#include <sstream>

namespace {

using engine::HandPointer;
using engine::Vec2;

constexpr Vec2 kPlay{695, 225}; // the main screen's play button
constexpr float kNear = 3;      // how close a player steers the hand before pressing

class HandPointerTest : public GameHarness {
protected:
    const HandPointer& hand() { return runner().pointer(); }
    void key_down(int code) { runner().keyEvent(code, true); }
    void key_up(int code) { runner().keyEvent(code, false); }

    /// Steers the hand to `to` with the arrow keys, as a player does: holds the keys towards it,
    /// a frame at a time, and lets go of each once the hand is there.
    void steer_to(Vec2 to) {
        int held_x = 0, held_y = 0;
        auto hold = [this](int& held, int wanted) {
            if (held == wanted)
                return;
            if (held)
                key_up(held);
            if (wanted)
                key_down(wanted);
            held = wanted;
        };
        for (int frame = 0; frame < 600; ++frame) {
            const Vec2 at = hand().position();
            hold(held_x, to.x > at.x + kNear   ? engine::kKeyRight
                         : to.x < at.x - kNear ? engine::kKeyLeft
                                               : 0);
            hold(held_y, to.y > at.y + kNear ? engine::kKeyUp : to.y < at.y - kNear ? engine::kKeyDown : 0);
            if (!held_x && !held_y)
                return;
            frames(1);
        }
        ADD_FAILURE() << "the hand did not reach " << to.x << "," << to.y;
    }
    void key_tap(Vec2 at) {
        steer_to(at);
        key_down(engine::kKeySpace);
        frames(1);
        key_up(engine::kKeySpace);
        frames(1);
    }
    void key_drag(Vec2 from, Vec2 to) {
        steer_to(from);
        key_down(engine::kKeySpace);
        frames(1);
        steer_to(to);
        key_up(engine::kKeySpace);
        frames(1);
    }
    /// The hand's sprite in the running scene, or null.
    engine::Node* hand_sprite() {
        for (const SpriteInfo& s : sprites("hand.png"))
            if (s.node->getParent() == runner().director().getRunningScene())
                return s.node;
        return nullptr;
    }
};

// The play that the e2e test makes with touches, every tap and drag made with keys instead.
TEST_F(HandPointerTest, stages_1_to_4_are_played_with_the_keyboard_alone) {
    launch();
    for (const std::string& line : stages_1_to_4_play()) {
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (verb == "wait") {
            double seconds = 0;
            words >> seconds;
            wait(seconds);
        } else if (verb == "tap") {
            words >> x1 >> y1;
            key_tap({x1, y1});
        } else if (verb == "drag") {
            words >> x1 >> y1 >> x2 >> y2;
            key_drag({x1, y1}, {x2, y2});
        } else {
            ASSERT_TRUE(verb.empty() || verb[0] == '#') << "a play line this test cannot make: " << line;
        }
    }
    EXPECT_EQ(scene(), "LevelScreen");
    EXPECT_EQ(key("pizza_level"), 5);
}

TEST_F(HandPointerTest, the_hand_shows_on_top_of_every_scene_from_the_first_key_until_the_mouse) {
    launch();
    wait(0.5);
    EXPECT_EQ(hand_sprite(), nullptr) << "no hand before a key is used";
    key_down(engine::kKeyRight);
    frames(1);
    ASSERT_NE(hand_sprite(), nullptr);
    EXPECT_TRUE(hand_sprite()->isVisible());
    EXPECT_EQ(hand_sprite()->getLocalZOrder(), std::numeric_limits<int>::max());
    key_up(engine::kKeyRight);
    EXPECT_GT(hand().position().x, 512);

    key_tap(kPlay);
    wait(1.5);
    ASSERT_EQ(scene(), "LevelScreen");
    ASSERT_NE(hand_sprite(), nullptr) << "the new scene has the hand too";
    EXPECT_EQ(hand_sprite()->getPosition(), hand().position());

    runner().hidePointer();
    frames(1);
    EXPECT_FALSE(hand().shown());
    EXPECT_FALSE(hand_sprite()->isVisible());
}

TEST_F(HandPointerTest, the_mouse_taking_over_lifts_a_press_in_progress) {
    launch();
    wait(0.5);
    steer_to(kPlay);
    key_down(engine::kKeySpace);
    frames(1);
    EXPECT_TRUE(hand().pressed());
    runner().hidePointer(); // the button was pressed under the hand: lifting it there is a tap
    key_up(engine::kKeySpace);
    wait(1.5);
    EXPECT_FALSE(hand().pressed());
    EXPECT_EQ(scene(), "LevelScreen");
}

TEST_F(HandPointerTest, a_held_key_speeds_up_and_the_hand_stays_on_the_picture) {
    launch();
    wait(0.5);
    key_down(engine::kKeyLeft);
    frames(1);
    const float first_step = 512 - hand().position().x;
    EXPECT_NEAR(first_step, HandPointer::kStartSpeed / 60, 0.01f) << "a tap of a key moves a few points";
    wait(0.5);
    EXPECT_LT(hand().position().x, 512 - 0.5f * HandPointer::kStartSpeed) << "held, it goes faster";
    wait(2);
    EXPECT_EQ(hand().position().x, 0);
    key_up(engine::kKeyLeft);
    key_down(engine::kKeyUp);
    wait(3);
    EXPECT_EQ(hand().position().y, 768);
}

// With the grown-ups' board open, Return answers the sum, and the hand taps its keys.
TEST_F(HandPointerTest, the_hand_types_on_the_grown_ups_board) {
    desktop.gateWhenHeadless = true;
    desktop.gateSeed = 7;
    launch();
    wait(0.5);
    back(); // the main screen's back key asks to leave
    ASSERT_NE(gate(), nullptr);
    ASSERT_TRUE(gate()->isOpen());
    const std::string answer = std::to_string(gate()->sum().answer());
    for (char digit : answer)
        key_tap(desktop::ParentalGate::keyPoint(digit - '0'));
    key_down(engine::kKeyEnter);
    key_up(engine::kKeyEnter);
    frames(1);
    EXPECT_FALSE(gate()->isOpen());
    EXPECT_TRUE(runner().ended()) << "the right answer, typed with the hand, quits";
}

// --- A gamepad -------------------------------------------------------------------------------
// SDL's virtual joystick stands in for a gamepad. The window's frames run on the wall clock, so
// the stick is steered as a player steers it: pushed towards the target until the hand is there.

class WindowedHandTest : public HandPointerTest {
protected:
    void SetUp() override {
        HandPointerTest::SetUp();
        options.headless = false;
        options.sound = false;
    }
    void TearDown() override {
        m_frames.reset();
        if (m_joystick)
            SDL_JoystickClose(m_joystick);
        if (m_device >= 0)
            SDL_JoystickDetachVirtual(m_device);
        HandPointerTest::TearDown();
    }
    /// Opens the window and plugs the gamepad in; false when this machine has neither.
    bool plug_in() {
        launch();
        if (!runner().window() || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0)
            return false;
        // SDL drops a gamepad's events while no window of the program has the keyboard's focus,
        // and an offscreen window never gets it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        m_device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                             SDL_CONTROLLER_BUTTON_MAX, 0);
        if (m_device < 0)
            return false;
        m_joystick = SDL_JoystickOpen(m_device);
        m_frames = std::make_unique<engine::WindowFrames>(runner());
        // The first frame takes the gamepad's arrival.
        m_frames->runFrame();
        return m_joystick != nullptr;
    }
    void run_frame() { ASSERT_NE(m_frames->runFrame(), engine::WindowFrames::Result::Stopped); }
    void stick(float x, float y) {
        SDL_JoystickSetVirtualAxis(m_joystick, SDL_CONTROLLER_AXIS_LEFTX, Sint16(x * 32767));
        SDL_JoystickSetVirtualAxis(m_joystick, SDL_CONTROLLER_AXIS_LEFTY, Sint16(-y * 32767));
    }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(m_joystick, b, down ? 1 : 0);
        run_frame();
    }
    void steer_stick_to(Vec2 to) {
        for (int frame = 0; frame < 5000; ++frame) {
            const Vec2 d = to - hand().position();
            const float distance = std::hypot(d.x, d.y);
            if (hand().shown() && distance < kNear) {
                stick(0, 0);
                run_frame();
                return;
            }
            // Full push far away, gentle near: the hand slows as a player's thumb eases off.
            const float push = std::min(1.0f, 0.3f + distance / 200);
            stick(d.x / std::max(distance, 1.0f) * push, d.y / std::max(distance, 1.0f) * push);
            run_frame();
        }
        ADD_FAILURE() << "the hand did not reach " << to.x << "," << to.y;
    }
    /// Frames until the running scene is `name` (the wall clock runs its transition).
    bool until_scene(const std::string& name) {
        for (int frame = 0; frame < 2000 && scene() != name; ++frame) {
            run_frame();
            SDL_Delay(2);
        }
        return scene() == name;
    }

    int m_device = -1;
    SDL_Joystick* m_joystick = nullptr;
    std::unique_ptr<engine::WindowFrames> m_frames;
};

TEST_F(WindowedHandTest, the_stick_and_a_press_of_a_open_the_map_and_b_goes_back) {
    if (!plug_in())
        GTEST_SKIP() << "no window or no virtual gamepad here: " << SDL_GetError();
    ASSERT_TRUE(until_scene("MainScreen"));
    steer_stick_to(kPlay);
    button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(hand().pressed());
    button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_TRUE(until_scene("LevelScreen")) << "A on the play button opens the map";
    button(SDL_CONTROLLER_BUTTON_B, true);
    button(SDL_CONTROLLER_BUTTON_B, false);
    EXPECT_TRUE(until_scene("MainScreen")) << "B is the back key";
}

TEST_F(WindowedHandTest, the_d_pad_moves_the_hand_as_the_arrows_do) {
    if (!plug_in())
        GTEST_SKIP() << "no window or no virtual gamepad here: " << SDL_GetError();
    const float start = hand().position().x;
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    for (int frame = 0; frame < 2000 && hand().position().x <= start; ++frame)
        run_frame();
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    EXPECT_TRUE(hand().shown());
    EXPECT_GT(hand().position().x, start);
}

// The window's own keys and mouse: the arrows and Space are the hand's, a mouse that moves hides it.
TEST_F(WindowedHandTest, the_keyboard_moves_the_hand_and_a_moving_mouse_hides_it) {
    if (!plug_in())
        GTEST_SKIP() << "no window here: " << SDL_GetError();
    auto push_key = [](Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    };
    const float start = hand().position().y;
    push_key(SDL_KEYDOWN, SDLK_DOWN);
    for (int frame = 0; frame < 2000 && hand().position().y >= start; ++frame)
        run_frame();
    push_key(SDL_KEYUP, SDLK_DOWN);
    push_key(SDL_KEYDOWN, SDLK_SPACE);
    run_frame();
    EXPECT_LT(hand().position().y, start);
    EXPECT_TRUE(hand().pressed());

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = 3;
    SDL_PushEvent(&motion);
    run_frame();
    EXPECT_FALSE(hand().shown());
    EXPECT_FALSE(hand().pressed()) << "the mouse lifts the hand's press";
    push_key(SDL_KEYUP, SDLK_SPACE);
    run_frame();
}

} // namespace
