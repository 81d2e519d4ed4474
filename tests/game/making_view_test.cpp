// Stage 4, dough mixing: the layout, the fixed order of the six ingredients, the drop on first
// contact with the bowl, each bowl animation's frames and time per frame, the moves and waits after
// a drop, the hint, an ingredient let go outside the bowl, the completion and the progress rule,
// and that a whole play shows every bowl frame within the renderer's image budget.

#include "engine/director/director.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture_cache.h"
#include "shell/game_state.h"
#include "stage_test_support.h"
#include "stages/Setting_Playarea.h"
#include "stages/making_view.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::Vec2;

constexpr Vec2 waiting_place{1280, 200};
constexpr Vec2 serving_place{683, 128};
constexpr Vec2 bowl_place{480, 206};
constexpr Vec2 drop_zone{444, 160};
constexpr Vec2 empty_table{300, 480}; // away from the bowl, the ingredients and the panel

struct Pouring {
    const char* pattern;
    int frames;
    float seconds_per_frame;
    float next_arrives_after; // the wait before the next ingredient moves in
    float touch_on;           // T
};
constexpr Pouring pourings[6] = {
    {"yeast_anim_%d.png", 39, 0.1f, 5.5f, 6.5f}, {"flour_anim_%d.png", 40, 0.2f, 9.5f, 10.5f},
    {"oil_anim_%d.png", 30, 0.2f, 7.5f, 8.5f},   {"salt_anim_%d.png", 40, 0.1f, 5.5f, 6.5f},
    {"water_anim_%d.png", 40, 0.1f, 5.5f, 6.5f}, {"mixe_anim_%d.png", 60, 0.1f, 0, 6},
};

class MakingViewTest : public StageTest {
protected:
    /// Launches and opens stage 4 as the level map does (pizza_levels = 4).
    void open_stage(int saved_level = 4) {
        preset_key("temp", 1);
        preset_key("pizza_level", saved_level);
        launch();
        wait(0.1);
        pizza_levels = 4;
        runner().director().replaceScene(making_view::createScene());
        frames(1);
        built = now();
        frames(1);
        ASSERT_EQ(scene(), "making_view");
        for (int k = 1; k <= 6; ++k) {
            items[k - 1] = sprite("making_item_" + std::to_string(k) + ".png").node;
            ASSERT_NE(items[k - 1], nullptr);
        }
        bowl = sprite("Boul_1.png").node;
        hand = sprite("hand.png").node;
        clear_records();
    }

    /// Drags ingredient k from the serving place towards the bowl until it drops; returns the frame
    /// count at the drop (before the next frame runs).
    unsigned drop(int k) {
        down(serving_place.x, serving_place.y);
        frames(1);
        for (int i = 1; i <= 12; ++i) {
            const Vec2 at = serving_place + (drop_zone - serving_place) * (static_cast<float>(i) / 12);
            move(at.x, at.y);
            if (item(k)->getOpacity() == 254) {
                const unsigned dropped = now();
                up(at.x, at.y);
                return dropped;
            }
            frames(1);
        }
        ADD_FAILURE() << "ingredient " << k << " never reached the bowl";
        return now();
    }
    /// Drops ingredient k and waits until input is back (T).
    void pour(int k) {
        const unsigned dropped = drop(k);
        until(dropped, pourings[k - 1].touch_on + 0.05);
    }
    /// From the start: waits for ingredient 1 and pours ingredients 1..k in order.
    void pour_up_to(int k) {
        until(built, 2.05);
        for (int n = 1; n <= k; ++n) {
            pour(n);
        }
    }

    engine::Node* item(int k) const { return items[k - 1]; }
    Setting_Playarea* panel() const { return setting_panel_m; }

    unsigned built = 0;
    engine::Node* items[6] = {};
    engine::Node* bowl = nullptr;
    engine::Node* hand = nullptr;
};

// ---------------------------------------------------------------- the table

TEST_F(MakingViewTest, every_sprite_starts_at_its_place) {
    open_stage();
    const SpriteInfo background = sprite("Making_bg.jpg");
    EXPECT_EQ(background.position, Vec2(512, 384));
    EXPECT_FLOAT_EQ(background.scaleX, 1.0f);
    const SpriteInfo mixing_bowl = sprite("Boul_1.png");
    EXPECT_EQ(mixing_bowl.position, bowl_place);
    EXPECT_FLOAT_EQ(mixing_bowl.scaleX, 1.0f);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(item(k)->getPosition(), waiting_place) << k;
        EXPECT_FLOAT_EQ(item(k)->getScale(), 1.0f) << k;
        EXPECT_EQ(item(k)->getOpacity(), 255) << k;
        EXPECT_EQ(item(k)->getLocalZOrder(), 0) << k;
    }
    const SpriteInfo zone = sprite("red_btn.png");
    EXPECT_EQ(zone.position, drop_zone);
    EXPECT_FLOAT_EQ(zone.scaleX, 3.0f);
    EXPECT_EQ(zone.opacity, 0);
    EXPECT_EQ(hand->getPosition(), Vec2(612, 149));
    EXPECT_FLOAT_EQ(hand->getScale(), 0.4f);
    EXPECT_EQ(hand->getLocalZOrder(), 100);
    EXPECT_TRUE(hand->isFlippedX());
    EXPECT_FALSE(hand->isVisible());
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->getPosition(), Vec2(-20, 600));
    EXPECT_EQ(panel()->getLocalZOrder(), 100);
    EXPECT_EQ(setting_panel_open_mode, 3);
}

TEST_F(MakingViewTest, the_yeast_slides_in_after_a_second_and_the_hint_follows) {
    open_stage();
    until(built, 0.95);
    EXPECT_EQ(item(1)->getPosition(), waiting_place);
    until(built, 1.5);
    EXPECT_LT(item(1)->getPosition().x, waiting_place.x);
    EXPECT_GT(item(1)->getPosition().x, serving_place.x);
    until(built, 2.02);
    expect_near(item(1)->getPosition(), serving_place, "yeast at the serving place");
    EXPECT_TRUE(hand->isVisible());
    // Show, wait 1 s, move to the bowl in 1 s, wait 1.5 s, back.
    until(built, 2 + 0.95);
    expect_near(hand->getPosition(), {612, 149}, "hand waits by the serving place");
    until(built, 2 + 2.05);
    expect_near(hand->getPosition(), {389, 155}, "hand at the bowl");
    until(built, 2 + 3.45);
    expect_near(hand->getPosition(), {389, 155}, "hand waits at the bowl");
    until(built, 2 + 3.55);
    expect_near(hand->getPosition(), {612, 149}, "hand back");
    for (int k = 2; k <= 6; ++k) {
        EXPECT_EQ(item(k)->getPosition(), waiting_place) << "only the yeast is served";
    }
}

// ---------------------------------------------------------------- dropping

TEST_F(MakingViewTest, a_touch_selects_silently_and_a_drag_moves_the_ingredient_to_the_finger) {
    open_stage();
    until(built, 2.05);
    down(700, 150); // on the yeast, off its centre
    frames(1);
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(item(1)->getPosition(), serving_place);
    move(760, 300);
    EXPECT_EQ(item(1)->getPosition(), Vec2(760, 300));
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0);
    up(760, 300);
    frames(1);
    EXPECT_TRUE(logged("X=760,300"));
}

TEST_F(MakingViewTest, the_drop_happens_on_the_first_frame_the_boxes_meet) {
    open_stage();
    until(built, 2.05);
    const unsigned dropped = drop(1);
    EXPECT_FALSE(input_on());
    EXPECT_EQ(item(1)->getOpacity(), 254);
    EXPECT_FLOAT_EQ(item(1)->getScale(), 0);
    // The drop came while the ingredient was still right of the bowl's middle.
    const Vec2 at = item(1)->getPosition();
    EXPECT_GT(at.x, 560);
    // The rest of the drag is not delivered.
    move(100, 100);
    frames(1);
    EXPECT_EQ(item(1)->getPosition(), at);
    until(dropped, 0.05);
    EXPECT_EQ(bowl->imageName(), "yeast_anim_1.png");
}

TEST_F(MakingViewTest, a_drag_with_nothing_selected_moves_nothing) {
    open_stage();
    until(built, 2.05);
    down(empty_table.x, empty_table.y);
    frames(1);
    move(drop_zone.x, drop_zone.y);
    frames(1);
    up(drop_zone.x, drop_zone.y);
    frames(1);
    EXPECT_EQ(item(1)->getPosition(), serving_place);
    EXPECT_EQ(item(1)->getOpacity(), 255);
    EXPECT_TRUE(hand->isVisible()) << "a drag that moves no ingredient leaves the hint";
}

TEST_F(MakingViewTest, an_ingredient_let_go_outside_the_bowl_stays_selected_and_follows_the_next_drag) {
    open_stage();
    until(built, 2.05);
    down(serving_place.x, serving_place.y);
    frames(1);
    move(850, 420);
    frames(1);
    up(850, 420);
    wait(2);
    EXPECT_EQ(item(1)->getPosition(), Vec2(850, 420));
    // A drag that begins on empty table takes it along.
    down(empty_table.x, empty_table.y);
    frames(1);
    EXPECT_EQ(item(1)->getPosition(), Vec2(850, 420));
    move(empty_table.x + 10, empty_table.y);
    EXPECT_EQ(item(1)->getPosition(), Vec2(empty_table.x + 10, empty_table.y));
    frames(1);
    move(drop_zone.x, drop_zone.y);
    EXPECT_EQ(item(1)->getOpacity(), 254);
    EXPECT_FALSE(input_on());
}

TEST_F(MakingViewTest, a_hint_stopped_by_a_missed_drag_stays_hidden_until_the_next_drop) {
    open_stage();
    until(built, 2.05);
    ASSERT_TRUE(hand->isVisible());
    down(serving_place.x, serving_place.y);
    frames(1);
    move(800, 300);
    frames(1);
    up(800, 300);
    EXPECT_FALSE(hand->isVisible());
    wait(10);
    EXPECT_FALSE(hand->isVisible());
    // The drop schedules the hint again for when the flour has arrived.
    down(800, 300);
    frames(1);
    move(drop_zone.x, drop_zone.y);
    const unsigned dropped = now();
    up(drop_zone.x, drop_zone.y);
    until(dropped, 6.45);
    EXPECT_FALSE(hand->isVisible());
    until(dropped, 6.55);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getPosition(), Vec2(612, 149));
}

// ---------------------------------------------------------------- after each drop

class MakingDropTest : public MakingViewTest, public ::testing::WithParamInterface<int> {};

TEST_P(MakingDropTest, the_bowl_pours_the_ingredient_leaves_and_the_next_arrives_at_T) {
    const int k = GetParam();
    const Pouring& p = pourings[k - 1];
    const float length = p.seconds_per_frame * static_cast<float>(p.frames);
    open_stage();
    pour_up_to(k - 1);
    const unsigned dropped = drop(k);
    const Vec2 at = item(k)->getPosition();

    // The emptied ingredient waits invisible while the bowl's frames show it, shows again with the
    // last one (the bowl alone), then leaves to the right when the animation ends.
    until(dropped, length - p.seconds_per_frame - 0.05);
    EXPECT_FLOAT_EQ(item(k)->getScale(), 0);
    until(dropped, length - 0.05);
    EXPECT_FLOAT_EQ(item(k)->getScale(), 1);
    EXPECT_EQ(item(k)->getPosition(), at);
    if (k == 6) {
        // Input comes back at 6 s, after the mixing's last frame; no hint, nothing more to serve.
        EXPECT_FALSE(input_on());
        until(dropped, 6.05);
        EXPECT_TRUE(input_on());
        EXPECT_FALSE(hand->isVisible());
    }
    until(dropped, length + 0.05);
    EXPECT_FLOAT_EQ(item(k)->getScale(), 1);
    EXPECT_NEAR(item(k)->getPosition().x, at.x, 20); // only just set off
    until(dropped, length + 1.05);
    expect_near(item(k)->getPosition(), {1250, at.y}, "emptied ingredient gone right");

    if (k < 6) {
        engine::Node* next = item(k + 1);
        until(dropped, p.next_arrives_after - 0.05);
        EXPECT_EQ(next->getPosition(), waiting_place);
        until(dropped, p.touch_on - 0.05);
        EXPECT_FALSE(input_on());
        EXPECT_FALSE(hand->isVisible());
        EXPECT_NE(next->getPosition(), waiting_place);
        until(dropped, p.touch_on + 0.05);
        EXPECT_TRUE(input_on());
        expect_near(next->getPosition(), serving_place, "next ingredient served");
        EXPECT_FLOAT_EQ(next->getScale(), 1);
        EXPECT_TRUE(hand->isVisible());
        EXPECT_EQ(key("pizza_level"), 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Ingredients, MakingDropTest, ::testing::Range(1, 7), [](const auto& param_info) {
    return "ingredient_" + std::to_string(param_info.param);
});

class MakingFramesTest : public MakingViewTest, public ::testing::WithParamInterface<int> {};

TEST_P(MakingFramesTest, each_bowl_frame_shows_for_its_time_and_the_last_one_stays) {
    const int k = GetParam();
    const Pouring& p = pourings[k - 1];
    open_stage();
    pour_up_to(k - 1);
    const unsigned dropped = drop(k);
    const unsigned animation_start = dropped + 1;
    for (int i = 0; i < p.frames; ++i) {
        until(animation_start, (i + 0.5) * p.seconds_per_frame);
        ASSERT_EQ(bowl->imageName(), frame_image(p.pattern, i + 1)) << "frame index " << i;
    }
    until(animation_start, static_cast<float>(p.frames) * p.seconds_per_frame + 2.0);
    EXPECT_EQ(bowl->imageName(), frame_image(p.pattern, p.frames));
}

// The bowl's frames draw the container from the drop until their last one, the bowl alone: in every
// frame of the play exactly one container shows, the bowl's or the scene's own.
TEST_P(MakingFramesTest, the_container_shows_in_every_frame_of_the_hand_over) {
    const int k = GetParam();
    const Pouring& p = pourings[k - 1];
    open_stage();
    pour_up_to(k - 1);
    const unsigned dropped = drop(k);
    const std::string bowl_alone = frame_image(p.pattern, p.frames);
    const unsigned end =
        dropped + static_cast<unsigned>(std::ceil(static_cast<float>(p.frames) * p.seconds_per_frame * 60)) +
        3;
    bool handed_back = false;
    while (now() < end) {
        frames(1);
        const bool scene_shows_it = item(k)->getScale() > 0;
        ASSERT_EQ(scene_shows_it, bowl->imageName() == bowl_alone) << "frame " << now() - dropped;
        handed_back = handed_back || scene_shows_it;
    }
    EXPECT_TRUE(handed_back);
}

INSTANTIATE_TEST_SUITE_P(Ingredients, MakingFramesTest, ::testing::Range(1, 7), [](const auto& param_info) {
    const std::string pattern = pourings[param_info.param - 1].pattern;
    return pattern.substr(0, pattern.find('_'));
});

// ---------------------------------------------------------------- completion

TEST_F(MakingViewTest, all_six_poured_in_order_complete_the_stage_seven_seconds_after_the_mixing) {
    open_stage();
    pour_up_to(5);
    const unsigned dropped = drop(6);
    clear_records();
    until(dropped, 6.95);
    EXPECT_EQ(key("pizza_level"), 4);
    EXPECT_TRUE(sounds().empty());
    EXPECT_FALSE(panel()->is_open());
    until(dropped, 7.05);
    EXPECT_EQ(key("pizza_level"), 5);
    EXPECT_EQ(played("Particle_sound.mp3"), 1);
    EXPECT_TRUE(panel()->is_open());
    EXPECT_EQ(bowl->imageName(), "mixe_anim_60.png");
    // Nothing is left to pick.
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(item(k)->getOpacity(), 254) << k;
        EXPECT_GE(item(k)->getPosition().x, 1250) << k;
    }
}

TEST_F(MakingViewTest, a_panel_opened_before_completion_is_folded_back) {
    open_stage();
    pour_up_to(5);
    const unsigned dropped = drop(6);
    until(dropped, 6.05);
    tap(80, 700);
    ASSERT_TRUE(panel()->is_open());
    until(dropped, 7.05);
    EXPECT_FALSE(panel()->is_open());
}

class MakingProgressTest : public MakingViewTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(MakingProgressTest, completion_raises_the_level_only_on_the_first_pass) {
    open_stage(GetParam().saved_level);
    pour_up_to(6);
    wait(1.1);
    EXPECT_EQ(key("pizza_level"), GetParam().expected);
    EXPECT_TRUE(panel()->is_open());
}

INSTANTIATE_TEST_SUITE_P(SavedLevels, MakingProgressTest,
                         ::testing::Values(ProgressCase{4, 5}, ProgressCase{5, 5}, ProgressCase{8, 8}),
                         saved_level_name);

TEST_F(MakingViewTest, the_back_key_waits_while_pouring_then_leaves_for_the_level_map) {
    open_stage();
    until(built, 2.05);
    const unsigned dropped = drop(1);
    back();
    wait(1.5);
    EXPECT_EQ(scene(), "making_view");
    until(dropped, 6.55);
    back();
    EXPECT_EQ(incoming_scene(), "LevelScreen");
}

// ---------------------------------------------------------------- texture memory

class MakingMemoryTest : public MakingViewTest {
protected:
    void SetUp() override {
        MakingViewTest::SetUp();
        options.render = true;
    }
    engine::SdlRenderer* renderer() { return runner().renderer(); }
    std::vector<std::string> frames_on_gpu() {
        std::vector<std::string> names;
        if (renderer() != nullptr) {
            for (const std::string& name : renderer()->textureNames()) {
                if (name.find("_anim_") != std::string::npos) {
                    names.push_back(name);
                }
            }
        }
        return names;
    }
    std::size_t decoded_images() {
        auto* cache = dynamic_cast<engine::TextureCache*>(&runner().director().textures());
        return cache != nullptr ? cache->namesWithPixels().size() : 0;
    }
};

TEST_F(MakingMemoryTest, a_whole_play_stays_within_the_image_budget_and_shows_every_bowl_frame) {
    open_stage();
    engine::SdlRenderer* output = renderer();
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(frames_on_gpu().empty()) << "building the scene decodes no frame";
    until(built, 2.05);
    std::size_t most_bytes = 0, most_decoded = 0;
    std::set<std::string> shown;
    for (int k = 1; k <= 6; ++k) {
        const unsigned dropped = drop(k);
        const int wait_frames = static_cast<int>(std::lround(pourings[k - 1].touch_on * 60)) + 3;
        for (int i = static_cast<int>(now() - dropped); i < wait_frames; ++i) {
            frames(1);
            most_bytes = std::max(most_bytes, output->imageBytes());
            most_decoded = std::max(most_decoded, decoded_images());
            for (const std::string& name : frames_on_gpu()) {
                if (output->lastDrawn(name) == output->frameNumber()) {
                    shown.insert(name);
                }
            }
        }
    }
    EXPECT_LE(most_bytes, output->memoryBudget());
    // Decoded pixels wait only for what is about to show: the items waiting beside the view, the
    // button, and the next three frames of the pouring.
    EXPECT_LE(most_decoded, 10u);
    // Every one of the 249 frames was drawn, though they do not all fit in the budget together.
    EXPECT_EQ(shown.size(), 249u);
    EXPECT_TRUE(shown.count("mixe_anim_60.png"));
    EXPECT_LT(frames_on_gpu().size(), 249u);
}

} // namespace
