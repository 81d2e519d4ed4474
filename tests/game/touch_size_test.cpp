// Every image the player touches is at least a fingertip big on screen (60 points, assets/STYLE.md)
// in each direction where its layout leaves room, and no two of them share a point. Where a
// neighbour stands too close for 60 points the image may be smaller; those are listed below, so a
// new one shows up here. Each screen is visited as the player meets it, at rest.

#include "engine/director/director.h"
#include "engine/scene/node.h"
#include "harness.h"
#include "shell/game_state.h"
#include "shell/scene_links.h"
#include "tests/engine/test_support.h"

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::Rect;
using engine::Vec2;

constexpr float fingertip = 60;
constexpr float slack = 0.5f; // sizes are image pixels times a float scale

struct Target {
    std::string image;
    Rect box; // in design points
};

bool overlap(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

/// The node's box in design points (its parent may be a scaled or moved layer).
Rect world_box(const engine::Node* node) {
    const Rect local = node->getBoundingBox();
    const engine::Node* parent = node->getParent();
    if (parent == nullptr) {
        return local;
    }
    const Vec2 a = parent->convertToWorldSpace(local.origin);
    const Vec2 b = parent->convertToWorldSpace({local.maxX(), local.maxY()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

/// "N" of "prefixN.png", for names that are numbered.
std::vector<std::string> numbered(const std::string& prefix, int first, int last) {
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n) {
        names.push_back(prefix + std::to_string(n) + ".png");
    }
    return names;
}

struct Screen {
    const char* name;
    /// From a fresh launch, in the automation script's verbs: "wait S", "tap X Y", and "stage N"
    /// for stage N opened as the level map opens it.
    std::vector<std::string> reach;
    std::vector<std::string> images; // what the player touches there
    /// Sprites of those images that are only pictures (a shopping list's copies).
    std::function<bool(const SpriteInfo&)> picture_only = [](const SpriteInfo&) { return false; };
};

const std::vector<Screen>& screens() {
    static const std::vector<Screen> all = {
        {"main screen",
         {"wait 0.5"},
         {"Main_scren_Play.png", "Language_title_3.png", "Multi_Button.png", "Setting_Setting.png"}},
        {"main screen, settings fanned out",
         {"wait 0.5", "tap 100 100", "wait 1.5"},
         {"Main_scren_Play.png", "Language_title_3.png", "Multi_Button.png", "Setting_Setting.png",
          "Setting_Rate-Us.png", "Setting_Sound-On.png", "Setting_More.png", "Setting_Share.png"}},
        {"language picker",
         {"wait 0.5", "tap 955 700", "wait 2.2"},
         [] {
             std::vector<std::string> images = numbered("Language_", 1, 11);
             images.push_back("PopUp_Close.png");
             return images;
         }()},
        {"level map",
         {"wait 0.5", "tap 695 225", "wait 2"},
         {"level_1.png", "Next-Button.png", "Previous-Button.png", "Setting_Home.png"}},
        {"stage 1",
         {"wait 0.1", "stage 1", "wait 1.5"},
         [] {
             std::vector<std::string> images = numbered("shopping_list_masala_", 1, 8);
             images.push_back("Setting_Setting.png");
             return images;
         }(),
         [](const SpriteInfo& s) { return s.position.x == 490; }}, // the list's column
        {"stage 2",
         {"wait 0.1", "stage 2", "wait 1.5"},
         [] {
             std::vector<std::string> images = numbered("shopping_list_vagetables_", 1, 6);
             images.push_back("Setting_Setting.png");
             return images;
         }(),
         [](const SpriteInfo& s) { return s.scaleX == 0.4f; }}, // the list's rows
        {"stage 3",
         {"wait 0.1", "stage 3", "wait 1.5"},
         [] {
             std::vector<std::string> images = numbered("Boul_item_", 1, 6);
             images.push_back("Setting_Setting.png");
             return images;
         }()},
        {"stage 4", {"wait 0.1", "stage 4", "wait 1.5"}, {"making_item_1.png", "Setting_Setting.png"}},
        {"stage 5",
         {"wait 0.1", "stage 5", "wait 1.5"},
         [] {
             std::vector<std::string> images = numbered("frame_", 1, 7);
             for (const char* button : {"Setting_Home.png", "next_bnt.png", "prev_bnt.png"}) {
                 images.push_back(button);
             }
             return images;
         }()},
        {"stage 6", {"wait 0.1", "stage 6", "wait 4.5"}, {"Pizza_roll_anim_1.png", "Setting_Setting.png"}},
        {"stage 7",
         {"wait 0.1", "stage 7", "wait 1.5"},
         [] {
             std::vector<std::string> images = numbered("button_", 1, 10);
             images.push_back("Setting_Setting.png");
             return images;
         }()},
        {"stage 8",
         {"wait 0.1", "stage 8", "wait 1.5"},
         {"oven_1.png", "pizza_deco_1.png", "Setting_Setting.png"}},
    };
    return all;
}

class TouchSizeTest : public GameHarness, public ::testing::WithParamInterface<Screen> {
protected:
    void reach() {
        for (const std::string& line : GetParam().reach) {
            std::istringstream in(line);
            std::string verb;
            float a = 0, b = 0;
            in >> verb >> a >> b;
            if (verb == "wait") {
                wait(a);
            } else if (verb == "tap") {
                tap(a, b);
            } else if (verb == "stage") {
                pizza_levels = static_cast<int>(a);
                runner().director().replaceScene(create_stage_scene(pizza_levels));
            } else {
                FAIL() << "unknown step " << line;
            }
        }
    }

    std::vector<Target> targets() const {
        std::vector<Target> found;
        for (const std::string& image : GetParam().images) {
            for (const SpriteInfo& s : sprites(image)) {
                if (s.visible && s.opacity > 0 && !GetParam().picture_only(s)) {
                    found.push_back({image, world_box(s.node)});
                }
            }
        }
        return found;
    }
};

/// "screen: image width|height" for the images under a fingertip because their layout puts a
/// neighbour too close.
const std::set<std::string> too_close_for_a_fingertip = {
    // The right shelf stands the copies of a kind 52 to 59 points apart, the far ones at 0.8.
    "stage 1: shopping_list_masala_1.png width",
    "stage 1: shopping_list_masala_3.png width",
    "stage 1: shopping_list_masala_7.png width",
    "stage 1: shopping_list_masala_8.png width",
    // The top left shelf: 81 points between the two nearest copies, the farthest at 0.7.
    "stage 1: shopping_list_masala_4.png width",
};

/// "screen: image / image" (in name order) for boxes that the layout itself makes overlap, where
/// the scene serves one of the two first, so a touch on the shared part still goes where it looks
/// to go.
const std::set<std::string> overlapping_by_layout = {
    // The language button is a menu item: it takes its touches before the title sees them.
    "main screen: Language_title_3.png / Multi_Button.png",
    "main screen, settings fanned out: Language_title_3.png / Multi_Button.png",
    // The close button sits on the popup's corner, over the top right button's corner; the
    // language buttons' menus come later, so they are served first.
    "language picker: Language_3.png / PopUp_Close.png",
    // The bowls stand in a cluster; the scene tries bowl 1 to 5, then the egg tray.
    "stage 3: Boul_item_1.png / Boul_item_5.png",
    "stage 3: Boul_item_2.png / Boul_item_5.png",
    "stage 3: Boul_item_2.png / Boul_item_6.png",
    "stage 3: Boul_item_3.png / Boul_item_6.png",
    // Round buttons in square boxes: the arc brings two corners a point over each other, outside
    // both circles; the scene tries the buttons in kind order.
    "stage 7: button_7.png / button_8.png",
    // The oven fills the top of the screen: the settings button (a menu) is served before the
    // scene, and the plate's pizza sits over the oven's foot, where the scene tries the oven first
    // only while the oven is the step to take (the other one is dimmed).
    "stage 8: Setting_Setting.png / oven_1.png",
    "stage 8: oven_1.png / pizza_deco_1.png",
};

std::set<std::string> entries_of(const std::set<std::string>& all, const std::string& screen) {
    std::set<std::string> mine;
    for (const std::string& entry : all) {
        if (entry.rfind(screen + ": ", 0) == 0) {
            mine.insert(entry);
        }
    }
    return mine;
}

TEST_P(TouchSizeTest, each_target_is_a_fingertip_big_where_its_neighbours_leave_room) {
    launch();
    reach();
    const std::string screen = GetParam().name;
    const std::vector<Target> all = targets();
    for (const std::string& image : GetParam().images) {
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const Target& t) { return t.image == image; }))
            << image << " is not on screen";
    }

    std::set<std::string> overlapping;
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            if (overlap(all[i].box, all[j].box)) {
                const std::string& a = std::min(all[i].image, all[j].image);
                const std::string& b = std::max(all[i].image, all[j].image);
                overlapping.insert(screen + ": " + a + " / " + b);
            }
        }
    }
    EXPECT_EQ(overlapping, entries_of(overlapping_by_layout, screen)) << "touch boxes that overlap";

    // An image's copies all grow together: grown until its smallest copy is a fingertip in one
    // direction, does any copy reach a neighbour?
    std::set<std::string> limited;
    std::set<std::string> images;
    for (const Target& t : all) {
        images.insert(t.image);
    }
    for (const std::string& image : images) {
        for (const bool across : {true, false}) {
            float smallest = 1e9f;
            for (const Target& t : all) {
                if (t.image == image) {
                    smallest = std::min(smallest, across ? t.box.size.width : t.box.size.height);
                }
            }
            if (smallest >= fingertip - slack) {
                continue;
            }
            const float grow = fingertip / smallest;
            std::vector<Rect> grown;
            for (const Target& t : all) {
                Rect r = t.box;
                if (t.image == image) {
                    const float w = across ? r.size.width * grow : r.size.width;
                    const float h = across ? r.size.height : r.size.height * grow;
                    r = {r.midX() - w / 2, r.midY() - h / 2, w, h};
                }
                grown.push_back(r);
            }
            bool blocked = false;
            for (std::size_t i = 0; i < all.size(); ++i) {
                for (std::size_t j = i + 1; j < all.size(); ++j) {
                    const bool involved = all[i].image == image || all[j].image == image;
                    blocked = blocked ||
                              (involved && overlap(grown[i], grown[j]) && !overlap(all[i].box, all[j].box));
                }
            }
            const std::string entry = screen + ": " + image + (across ? " width" : " height");
            if (blocked) {
                limited.insert(entry);
            } else {
                ADD_FAILURE() << entry << " is " << smallest << " points on screen and has room for "
                              << fingertip;
            }
        }
    }
    EXPECT_EQ(limited, entries_of(too_close_for_a_fingertip, screen))
        << "the images under " << fingertip << " points for want of room";
}

std::string screen_name(const ::testing::TestParamInfo<Screen>& info) {
    return engine::test::caseName(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(Screens, TouchSizeTest, ::testing::ValuesIn(screens()), screen_name);

} // namespace
