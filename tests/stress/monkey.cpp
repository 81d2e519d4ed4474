#include "tests/stress/monkey.h"

#include "engine/director/director.h"
#include "engine/platform/automation.h"
#include "engine/platform/runner.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/storage/key_value_store.h"
#include "engine/storage/sqlite_store.h"
#include "game/game.h"
#include "shell/game_state.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>

namespace monkey {

namespace {

const std::set<std::string> kGameKeys = {"temp",       "pizza_level", "pizza_no",   "lvl",
                                         "cutting[1]", "cutting[2]",  "cutting[3]", "set_language"};

struct Target {
    engine::Vec2 point;
    bool button;
    float area; // of its content, in design points
};

bool onScreen(engine::Vec2 p) {
    return p.x >= 0 && p.x <= 1024 && p.y >= 0 && p.y <= 768;
}

// The centre of every visible node with a size: buttons (menu items) and the
// sprites a child would grab.
void collectTargets(const engine::Node& node, std::vector<Target>& out) {
    if (!node.isVisible())
        return;
    const engine::Size size = node.getContentSize();
    if (size.width > 0 && size.height > 0 && node.getOpacity() > 0) {
        const engine::Vec2 centre = node.convertToWorldSpace({size.width / 2, size.height / 2});
        const engine::Rect box = node.getBoundingBox();
        const float area = box.size.width * box.size.height;
        // A background is no target: a touch there is the same as anywhere. Nor is a node at
        // scale 0, not shown yet: its box is one point, which no finger hits.
        if (onScreen(centre) && area > 0 && area < 1024 * 768 / 2)
            out.push_back({centre, std::string(node.kindName()) == "MenuItemImage", area});
    }
    for (const engine::Node* child : node.getChildren())
        collectTargets(*child, out);
}

std::string point(engine::Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f %.0f", double(p.x), double(p.y));
    return text;
}

// The centre of the first visible node showing `image`, if there is one.
std::optional<engine::Vec2> find(const engine::Node& node, const std::string& image) {
    if (!node.isVisible())
        return std::nullopt;
    if (node.imageName() == image) {
        const engine::Size size = node.getContentSize();
        return node.convertToWorldSpace({size.width / 2, size.height / 2});
    }
    for (const engine::Node* child : node.getChildren())
        if (const auto found = find(*child, image))
            return found;
    return std::nullopt;
}

// On the main screen and the map, the way towards stage `n`: the play button, the map's Next or
// Previous until the stage's tile is on screen, the tile. Empty elsewhere, or when the way is not
// in the tree (a panel over it, a changed screen): the play is random then.
std::string towardsStage(const engine::Scene& scene, const std::string& name, int n) {
    std::optional<engine::Vec2> to;
    if (name == "MainScreen") {
        to = find(scene, "Main_scren_Play.png");
    } else if (name == "LevelScreen") {
        to = find(scene, "level_" + std::to_string(n) + ".png");
        if (to && !onScreen(*to))
            to = find(scene, to->x > 1024 ? "Next-Button.png" : "Previous-Button.png");
    }
    return to ? "tap " + point(*to) : std::string();
}

// The next event, from the running scene's tree. `goOn`: no back key in the pizza picker, where
// it ends the game (a seed that keeps going back to a stage plays on).
std::string nextLine(std::mt19937& random, engine::Runner& runner, const std::string& sceneName, bool goOn) {
    std::vector<Target> targets;
    if (const engine::Scene* scene = runner.director().getRunningScene())
        collectTargets(*scene, targets);
    std::vector<engine::Vec2> buttons;
    for (const Target& t : targets)
        if (t.button)
            buttons.push_back(t.point);
    auto pick = [&random](const auto& list) {
        return list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(random)];
    };
    auto anywhere = [&random] {
        return engine::Vec2{float(std::uniform_int_distribution<int>(0, 1024)(random)),
                            float(std::uniform_int_distribution<int>(0, 768)(random))};
    };
    auto target = [&] { return targets.empty() ? anywhere() : pick(targets).point; };
    auto seconds = [&random](double most) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", std::uniform_real_distribution<double>(0, most)(random));
        return std::string(text);
    };

    const int roll = std::uniform_int_distribution<int>(0, 99)(random);
    if (roll < 20)
        return "tap " + point(buttons.empty() ? target() : pick(buttons));
    if (roll < 40) // many scenes hit-test their own sprites (map tiles, arrows)
        return "tap " + point(target());
    if (roll < 60) {
        // Things are dragged into containers, which are large: the end favours big targets.
        engine::Vec2 to = anywhere();
        if (!targets.empty()) {
            std::vector<float> weights;
            for (const Target& t : targets)
                weights.push_back(std::max(t.area, 1.f));
            to = targets[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(random)]
                     .point;
        }
        return "drag " + point(target()) + " " + point(to) + " " + seconds(1);
    }
    if (roll < 64)
        return "tap " + point(anywhere());
    if (roll < 70) { // touch phases out of order
        const char* verbs[] = {"down", "move", "up"};
        return std::string(pick(verbs)) + " " + point(target());
    }
    if (roll < 74)
        return goOn && sceneName == "LevelScreen_2" ? "wait 0.5" : "back";
    if (roll < 76)
        return "background";
    if (roll < 78)
        return "foreground";
    return "wait " + seconds(roll < 97 ? 1.5 : 6);
}

class Session {
public:
    explicit Session(const Options& options) : beforeLine(options.beforeLine) {
        reset_game_state();
        if (options.startLevel > 0) {
            engine::SqliteStore store((std::filesystem::path(options.dataDir) / "pizza.db").string());
            store.setIntegers({{"temp", 1}, {"pizza_level", options.startLevel}});
            highest = options.startLevel;
        }
        engine::Runner::Options o = game_runner_options();
        o.headless = true;
        o.render = false;
        o.keepRecords = false;
        o.dataDir = options.dataDir;
        o.assetDirs = {options.assetDir};
        o.deviceLanguage = "en";
        o.onEvent = [this](const std::string& line) {
            if (line.rfind("scene ", 0) == 0) {
                scene = line.substr(6);
                ++result.scenes[scene];
            }
        };
        runner = std::make_unique<engine::Runner>(o);
        runner->launch();
    }

    // Runs one line and checks the store; false once something broke.
    bool run(const std::string& line) {
        if (beforeLine)
            beforeLine(line);
        result.script.push_back(line);
        ++result.events[scene];
        std::istringstream in(line + "\n");
        std::ostringstream out, err;
        engine::ScriptRunner script(*runner, out);
        if (script.run(in, err) != 0)
            return fail("the line failed: " + err.str());
        int level = -1;
        for (const auto& [key, value] : runner->store().entries()) {
            if (!kGameKeys.count(key))
                return fail("unknown key \"" + key + "\"");
            if (key == "pizza_level")
                level = value;
        }
        if (level < 1 || level > 8)
            return fail("pizza_level is " + std::to_string(level));
        if (level < highest)
            return fail("pizza_level fell from " + std::to_string(highest) + " to " + std::to_string(level));
        highest = level;
        return true;
    }

    bool fail(const std::string& why) {
        result.ok = false;
        result.failure = why + " (after line " + std::to_string(result.script.size()) + ")";
        return false;
    }

    bool ended() const { return runner->ended(); }

    std::function<void(const std::string&)> beforeLine;
    std::unique_ptr<engine::Runner> runner;
    Result result;
    std::string scene; // the last one started
    int highest = 1;
};

} // namespace

Start startOf(unsigned seed) {
    if (seed % 2)
        return {};
    if (seed % 4 == 2)
        return {1 + int(seed / 4 % 8), 0};
    const int stage = 8 - int((seed / 4 - 1) % 8);
    return {stage, stage};
}

Result play(unsigned seed, int events, const Options& options) {
    const Start start = startOf(seed);
    Options o = options;
    o.startLevel = start.level;
    Session session(o);
    std::mt19937 random(seed);
    std::string pending; // the wait after a step towards the stage, while its page turns
    int mapsSeen = 0;
    for (int i = 0; i < events && !session.ended(); ++i) {
        std::string line = std::move(pending);
        pending.clear();
        // Nineteen events in twenty on the main screen or the map head back to the seed's stage.
        if (line.empty() && start.stage > 0 && std::uniform_int_distribution<int>(0, 19)(random) > 0) {
            const engine::Scene* scene = session.runner->director().getRunningScene();
            if (session.scene == "LevelScreen" && session.result.scenes["LevelScreen"] != mapsSeen) {
                // A new map first scrolls to the last stage's page (up to 4.5 s): a tap on Next
                // meanwhile would land on the tile passing under it.
                mapsSeen = session.result.scenes["LevelScreen"];
                line = "wait 4.5";
            } else if (scene) {
                if (line = towardsStage(*scene, session.scene, start.stage); !line.empty())
                    pending = "wait 1.2";
            }
        }
        if (line.empty())
            line = nextLine(random, *session.runner, session.scene, start.stage > 0);
        if (!session.run(line))
            break;
    }
    return session.result;
}

Result replay(const std::vector<std::string>& script, const Options& options) {
    Session session(options);
    for (const std::string& line : script)
        if (session.ended() || !session.run(line))
            break;
    return session.result;
}

} // namespace monkey
