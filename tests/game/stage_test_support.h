#pragma once

// What the stage tests share: a harness with frame timing, sound counts and the drag of an item
// onto a target, and the progress-rule parameters.

#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "harness.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

/// A saved level before a completion and the level expected after it.
struct ProgressCase {
    int saved_level;
    int expected;
};
/// Test names for INSTANTIATE_TEST_SUITE_P over ProgressCase: "saved_N".
inline std::string saved_level_name(const ::testing::TestParamInfo<ProgressCase>& info) {
    return "saved_" + std::to_string(info.param.saved_level);
}

/// `pattern` with its "%d" replaced by `n`.
inline std::string frame_image(const char* pattern, int n) {
    std::string name = pattern;
    name.replace(name.find("%d"), 2, std::to_string(n));
    return name;
}

inline void expect_near(engine::Vec2 actual, engine::Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

class StageTest : public GameHarness {
protected:
    unsigned now() { return runner().director().frameCount(); }
    /// Steps until `seconds` have passed since the frame count `since`.
    void until(unsigned since, double seconds) {
        const int target = static_cast<int>(std::lround(seconds * 60));
        const int done = static_cast<int>(now() - since);
        if (target > done) {
            frames(target - done);
        }
    }
    /// Touches `from`, moves straight to `to` and lets go there, then one frame.
    void drag_onto(engine::Vec2 from, engine::Vec2 to) {
        down(from.x, from.y);
        move(to.x, to.y);
        up(to.x, to.y);
        frames(1);
    }
    /// Rows 1..6 whose tick box (at `tick_boxes[row - 1]`) shows the tick, in order.
    std::vector<int> ticked_rows_at(const engine::Vec2 (&tick_boxes)[6]) const {
        std::vector<int> rows;
        for (const SpriteInfo& s : sprites("shopping_list_3.png")) {
            for (int row = 1; row <= 6; ++row) {
                if (s.position == tick_boxes[row - 1]) {
                    rows.push_back(row);
                }
            }
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    int played(const std::string& file) const {
        const std::vector<std::string> all = sounds();
        return static_cast<int>(std::count(all.begin(), all.end(), file));
    }
    bool input_on() { return runner().director().eventDispatcher().isEnabled(); }
};
