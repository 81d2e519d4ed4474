// A whole play from a fresh install through the eight stages with the moves of the whole-game end to
// end script: where the player ends up, and a hash of everything observable on the way (each event
// with its frame number, the node tree in the middle of animations and at the end, every saved key)
// compared with a known value. The play runs twice in one process, so state that outlives a run or a
// read of the wall clock shows up as well.

#include "engine/director/director.h"
#include "engine/platform/automation.h"
#include "engine/scene/scene.h"
#include "harness.h"
#include "shell/game_state.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::Vec2;

// The hash of the committed game's record. A change to what the play shows or to its timing changes
// it; when that change is intended, put the new value printed by the failure here.
constexpr std::uint64_t expected_hash = 0x72e826eb94c9a972ull;

struct Step {
    enum Kind { Wait, Tap, Drag, Tree } kind;
    Vec2 from, to;
    double seconds;
};
constexpr Step wait_for(double seconds) {
    return {Step::Wait, {}, {}, seconds};
}
constexpr Step tap_on(float x, float y) {
    return {Step::Tap, {x, y}, {}, 0};
}
constexpr Step drag_to(float x1, float y1, float x2, float y2) {
    return {Step::Drag, {x1, y1}, {x2, y2}, 0.5};
}
/// The running scene's node tree goes into the record; taken where the end to end script takes its
/// screenshots (in the middle of animations) and on each completion.
constexpr Step tree() {
    return {Step::Tree, {}, {}, 0};
}

// clang-format off
constexpr Step play[] = {
    wait_for(0.5), tap_on(695, 225), wait_for(1.5), // the main screen's play button
    // Stage 1: the six spices into the trolley, then home from the settings panel.
    tap_on(495, 400), wait_for(1.5),
    drag_to(990, 198, 565, 259), drag_to(155, 110, 565, 259), drag_to(863, 128, 565, 259),
    drag_to(257, 482, 565, 259), drag_to(56, 201, 565, 259), drag_to(151, 359, 565, 259),
    wait_for(4), tree(), tap_on(150, 720), wait_for(2.5),
    // Stage 2: the six vegetables into the basket.
    tap_on(495, 400), wait_for(1.5),
    drag_to(280, 339, 284, 223), drag_to(140, 545, 284, 223), drag_to(484, 338, 284, 223),
    drag_to(478, 542, 284, 223), drag_to(98, 341, 284, 223), drag_to(310, 541, 284, 223),
    wait_for(6.5), tree(), tap_on(794, 100), wait_for(4),
    // Stage 3: the tomato, cheese, red chili, egg, green chili and onion; the knife ones are cut.
    tap_on(495, 400), wait_for(1.5),
    tap_on(450, 533), wait_for(5.1), drag_to(141, 125, 511, 141), wait_for(0.5), tree(), wait_for(5.6),
    tap_on(913, 520), wait_for(6.5), tree(), wait_for(4.6),
    tap_on(605, 522), wait_for(5.1), drag_to(300, 400, 511, 141), wait_for(6.1),
    tap_on(678, 460), wait_for(5.5), tree(), wait_for(5.6),
    tap_on(756, 525), wait_for(5.1), drag_to(149, 125, 511, 141), wait_for(6.1),
    tap_on(536, 476), wait_for(5.1), drag_to(149, 125, 511, 141), wait_for(5), tree(), wait_for(4),
    tap_on(180, 700), wait_for(3.5),
    // Stage 4: the yeast, flour, oil, salt and water into the bowl, then the mixing.
    tap_on(495, 400), wait_for(3.5),
    drag_to(683, 128, 444, 160), wait_for(2), tree(), wait_for(4.6),
    drag_to(683, 128, 444, 160), wait_for(4), tree(), wait_for(6.6),
    drag_to(683, 128, 444, 160), wait_for(3), tree(), wait_for(5.6),
    drag_to(683, 128, 444, 160), wait_for(2), tree(), wait_for(4.6),
    drag_to(683, 128, 444, 160), wait_for(2), tree(), wait_for(4.6),
    drag_to(683, 128, 444, 160), wait_for(2.5), tree(), wait_for(5.5), tree(),
    tap_on(180, 700),
    // Long enough for the map to come in and scroll to the last page played.
    wait_for(5), tree(),
    // Stage 5: every page of the picker, back to pizzas 3 and 4, pizza 4 picked.
    tap_on(495, 400), wait_for(1.5), tree(),
    tap_on(960, 250), wait_for(1.1), tap_on(960, 250), wait_for(1.1), tap_on(960, 250), wait_for(1.1), tree(),
    tap_on(75, 250), wait_for(1.1), tap_on(75, 250), wait_for(1.1), tap_on(734, 260),
    // Stage 6: the dough onto the board, rolled, cut, and the Next button.
    wait_for(4.5), tree(), drag_to(280, 223, 666, 262), wait_for(2.1), tree(),
    tap_on(672, 272), wait_for(4), tree(), wait_for(6.5), tree(), wait_for(0.7),
    tap_on(957, 452), wait_for(1.6), tree(), tap_on(512, 536),
    wait_for(5), tree(),
    // Stage 7: the eight toppings, then the board and the cloth (the ninth tap asks for the ad).
    tap_on(495, 400), wait_for(1.5),
    tap_on(144, 219), tap_on(196, 371), tap_on(309, 470), tap_on(469, 516), wait_for(0.3), tree(),
    tap_on(645, 507), tap_on(783, 468), tap_on(892, 373), tap_on(921, 246), wait_for(0.3), tree(),
    tap_on(144, 219), tap_on(954, 100), tap_on(133, 63), wait_for(3.5), tree(), tap_on(200, 650),
    wait_for(5), tree(),
    // Stage 8: the door opened, the pizza in, baked, taken out, and the Next button.
    wait_for(1), tap_on(495, 400), wait_for(1.5), tree(),
    tap_on(649, 568), wait_for(1.1), tap_on(529, 205), wait_for(1.1), tree(),
    tap_on(890, 551), wait_for(2), tree(), wait_for(7), tree(), wait_for(8.2),
    tap_on(898, 493), wait_for(1.1), tap_on(669, 555), wait_for(2.6), tree(), tap_on(900, 650),
    wait_for(5), tree(),
};
// clang-format on

const std::vector<std::string> scenes_visited = {
    "MainScreen",   "LevelScreen", "Shopping_masala", "LevelScreen", "Shopping_vagetable", "LevelScreen",
    "Cutting_view", "LevelScreen", "making_view",     "LevelScreen", "LevelScreen_2",      "pizza_base",
    "LevelScreen",  "dress_up",    "LevelScreen",     "Oven_view",   "LevelScreen",
};

// FNV-1a, 64 bits: the same value on every platform.
std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
    return hash;
}

std::string hex(std::uint64_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%016llxull", static_cast<unsigned long long>(value));
    return text;
}

/// Where two records part, for a failure message.
std::string first_difference(const std::string& a, const std::string& b) {
    std::istringstream in_a(a), in_b(b);
    std::string line_a, line_b;
    for (int n = 1;; ++n) {
        const bool more_a = static_cast<bool>(std::getline(in_a, line_a));
        const bool more_b = static_cast<bool>(std::getline(in_b, line_b));
        if (!more_a && !more_b) {
            return "none";
        }
        if (!more_a || !more_b || line_a != line_b) {
            return "line " + std::to_string(n) + ": \"" + (more_a ? line_a : "(end)") + "\" then \"" +
                   (more_b ? line_b : "(end)") + "\"";
        }
    }
}

/// What one play leaves behind: the hashed record and the scenes it went through.
struct Record {
    std::string text;
    std::vector<std::string> scenes;
};

class DeterminismTest : public GameHarness {
protected:
    /// Plays from a fresh install, in a data folder of its own.
    Record play_once(const std::string& name) {
        reset_game_state();
        options.dataDir = (std::filesystem::path(data_dir) / name).string();
        // Each run writes to its own record, so nothing the previous runner says on its way out counts.
        auto record = std::make_shared<Record>();
        options.onEvent = [record](const std::string& line) {
            record->text += std::to_string(engine::Director::instance().frameCount()) + " " + line + "\n";
            if (line.starts_with("scene ")) {
                record->scenes.push_back(line.substr(6));
            }
        };
        launch();
        for (const Step& step : play) {
            switch (step.kind) {
            case Step::Wait:
                wait(step.seconds);
                break;
            case Step::Tap:
                tap(step.from.x, step.from.y);
                break;
            case Step::Drag:
                drag(step.from.x, step.from.y, step.to.x, step.to.y, step.seconds);
                break;
            case Step::Tree:
                record->text += std::to_string(runner().director().frameCount()) + " tree\n" +
                                engine::dumpTree(*runner().director().getRunningScene());
                break;
            }
        }
        record->text += std::to_string(runner().director().frameCount()) + " keys\n";
        for (const auto& [key, value] : all_keys()) {
            record->text += key + " " + std::to_string(value) + "\n";
        }
        return *record;
    }

    /// The player's view at the end: the map on tile 8's page, every tile open, and the pizza picked.
    void expect_end_state(const Record& record) {
        EXPECT_EQ(record.scenes, scenes_visited);
        EXPECT_EQ(scene(), "LevelScreen");
        EXPECT_FALSE(in_transition());
        EXPECT_EQ(key("pizza_level"), 8);
        EXPECT_EQ(key("pizza_no"), 4);
        EXPECT_NEAR(sprite("level_8.png").world.x, 495, 0.01f) << "tile 8 is on the page shown";
        for (int n = 1; n <= 8; ++n) {
            EXPECT_EQ(sprite("level_" + std::to_string(n) + ".png").opacity, 255) << "tile " << n;
        }
    }
};

TEST_F(DeterminismTest, whole_play_of_the_eight_stages_ends_on_a_known_state_every_time) {
    const Record first = play_once("first");
    expect_end_state(first);
    const Record second = play_once("second");
    expect_end_state(second);

    // For comparing two builds or two versions of the game: PIZZA_DETERMINISM_RECORD=FILE keeps it.
    if (const char* file = std::getenv("PIZZA_DETERMINISM_RECORD")) {
        std::ofstream(file) << first.text;
    }
    EXPECT_EQ(fnv1a(first.text), fnv1a(second.text))
        << "two runs of the same play differ in one process, first at "
        << first_difference(first.text, second.text);
    EXPECT_EQ(fnv1a(first.text), expected_hash)
        << "the play's hash is now " << hex(fnv1a(first.text)) << ". If the change to the play is intended, "
        << "set expected_hash in tests/game/determinism_test.cpp to it; PIZZA_DETERMINISM_RECORD=FILE writes "
        << "the record hashed, to compare with the previous version's.";
}

} // namespace
