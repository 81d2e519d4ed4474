/*
 * Runs the game inside a gtest fixture. SetUp prepares a new data folder and default options,
 * launch builds a runner from them, and from then on the verbs forward to that runner while the
 * queries read its scene tree, store and recorded sounds. Verbs and most queries dereference the
 * runner, so launch must come first; saved keys and option changes belong between SetUp and
 * launch. A second launch keeps the same folder and log, so it acts as a restart over the saved
 * data.
 */
#include "tests/game/harness.h"

#include "engine/audio/recording_audio.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/recording_host.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/storage/sqlite_store.h"
#include "game/game.h"
#include "shell/game_state.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

constexpr const char* store_file = "pizza.db";

// create_directory returns true only when it made the folder, so a name already taken leads to
// another draw and two test processes never share a folder. Other failures throw, which keeps the
// loop from spinning on an unwritable disk.
std::string fresh_temp_dir() {
    const auto base = std::filesystem::temp_directory_path();
    std::random_device random;
    for (;;) {
        const auto dir = base / ("pizza-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(dir)) {
            return dir.string();
        }
    }
}

// Names a scene by its first child, not by the scene node itself. A null or childless scene gives
// an empty string, so a loop polling for a name just keeps waiting.
std::string class_of(const engine::Scene* scene) {
    if (scene == nullptr || scene->getChildren().empty()) {
        return {};
    }
    return scene->getChildren().front()->kindName();
}

// Walks the tree depth first, a parent before its children. Visibility is and-ed on the way down:
// a sprite under a hidden parent is still listed, but with visible false.
void collect(engine::Node* node, const std::string& image, bool visible, std::vector<SpriteInfo>& out) {
    visible = visible && node->isVisible();
    if (node->imageName() == image) {
        SpriteInfo info;
        info.image = image;
        info.position = node->getPosition();
        // A node's position is in its parent's space, so the parent does the conversion; a root
        // has none and its position is used as it stands.
        info.world = node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                                       : node->getPosition();
        info.scaleX = node->getScaleX();
        info.scaleY = node->getScaleY();
        info.rotation = node->getRotation();
        info.z = node->getLocalZOrder();
        info.tag = node->getTag();
        info.opacity = node->getOpacity();
        info.visible = visible;
        info.node = node;
        out.push_back(info);
    }
    for (engine::Node* child : node->childrenInDrawOrder()) {
        collect(child, image, visible, out);
    }
}

} // namespace

void GameHarness::SetUp() {
    reset_game_state();
    data_dir = fresh_temp_dir();
    // Replaces the whole struct, so the overrides below have to follow it.
    options = game_runner_options();
    desktop = desktop::DesktopParts::Options{};
    options.headless = true;
    // Pixels only when a test asks for them: logic tests need no renderer.
    options.render = false;
    options.dataDir = data_dir;
    options.assetDirs = {PIZZA_ASSET_DIR};
    options.deviceLanguage = "en";
    // The sink captures this fixture, so TearDown must remove it before the fixture dies. Each
    // line is copied into a string because the view may not outlive the call.
    m_sink = engine::addLogSink([this](std::string_view line) { m_log.emplace_back(line); });
}

void GameHarness::TearDown() {
    // The runner goes before the desktop parts attached to it, and both before their data folder
    // is deleted.
    m_runner.reset();
    m_desktop.reset();
    if (m_sink >= 0) {
        engine::removeLogSink(m_sink);
        m_sink = -1;
    }
    m_log.clear();
    reset_game_state();
    // With an error code, a failed delete does not throw out of the teardown.
    std::error_code error;
    std::filesystem::remove_all(data_dir, error);
}

void GameHarness::launch() {
    m_runner.reset();
    m_desktop.reset();
    // Attaching works on a copy, so the host it sets does not stay in options and make the next
    // launch skip the desktop parts.
    engine::Runner::Options o = options;
    if (!o.host) {
        m_desktop = std::make_unique<desktop::DesktopParts>(desktop);
        m_desktop->attach(o);
    }
    m_runner = std::make_unique<engine::Runner>(o);
    m_runner->launch();
}

void GameHarness::preset_key(const std::string& key, int value) {
    // This store lives only for the call, and the flush writes the value out before launch opens
    // the file.
    engine::SqliteStore store((std::filesystem::path(data_dir) / store_file).string());
    store.setInteger(key, value);
    store.flush();
}

void GameHarness::wait(double seconds) {
    m_runner->advance(seconds);
}
void GameHarness::frames(int n) {
    m_runner->stepFrames(n);
}
void GameHarness::tap(float x, float y) {
    m_runner->tap({x, y});
}
void GameHarness::down(float x, float y) {
    m_runner->touchDown({x, y});
}
void GameHarness::move(float x, float y) {
    m_runner->touchMove({x, y});
}
void GameHarness::up(float x, float y) {
    m_runner->touchUp({x, y});
}
void GameHarness::drag(float x1, float y1, float x2, float y2, double seconds) {
    m_runner->drag({x1, y1}, {x2, y2}, seconds);
}
void GameHarness::back() {
    m_runner->backKey();
}
void GameHarness::background() {
    m_runner->enterBackground();
}
void GameHarness::foreground() {
    m_runner->enterForeground();
}

std::string GameHarness::scene() const {
    return class_of(m_runner->director().getRunningScene());
}

std::string GameHarness::incoming_scene() const {
    const engine::TransitionState* transition = m_runner->director().transition();
    return transition ? class_of(transition->incoming) : std::string();
}

bool GameHarness::in_transition() const {
    return m_runner->director().transition() != nullptr;
}

std::vector<SpriteInfo> GameHarness::sprites(const std::string& image) const {
    std::vector<SpriteInfo> found;
    if (engine::Scene* running = m_runner->director().getRunningScene()) {
        collect(running, image, true, found);
    }
    return found;
}

SpriteInfo GameHarness::sprite(const std::string& image) const {
    std::vector<SpriteInfo> found = sprites(image);
    // A wrong count fails the test but does not stop it: with no match the caller gets a default
    // SpriteInfo whose node is null, with several the first one.
    EXPECT_EQ(found.size(), 1u) << "sprites showing " << image;
    return found.empty() ? SpriteInfo{} : found.front();
}

int GameHarness::key(const std::string& name) const {
    return m_runner->store().getInteger(name);
}

std::vector<std::pair<std::string, int>> GameHarness::all_keys() const {
    return m_runner->store().entries();
}

std::vector<std::string> GameHarness::sounds() const {
    std::vector<std::string> files;
    for (const auto& played : m_runner->recordingAudio()->played()) {
        files.push_back(played.file);
    }
    return files;
}

// Walks the same records as sounds(), so entry i here belongs to file i there.
std::vector<float> GameHarness::sound_volumes() const {
    std::vector<float> volumes;
    for (const auto& played : m_runner->recordingAudio()->played()) {
        volumes.push_back(played.effectsVolume);
    }
    return volumes;
}

std::vector<std::string> GameHarness::host_calls() const {
    std::vector<std::string> names;
    const engine::RecordingHost* host = m_desktop ? &m_desktop->host() : m_runner->host();
    for (const auto& request : host ? host->requests() : std::vector<engine::RecordingHost::Request>{}) {
        names.push_back(request.name);
    }
    return names;
}

std::vector<std::string> GameHarness::log_lines() const {
    return m_log;
}

bool GameHarness::logged(const std::string& line) const {
    return std::find(m_log.begin(), m_log.end(), line) != m_log.end();
}

void GameHarness::clear_records() {
    // Before launch there is no runner, and only the log is cleared.
    if (m_runner) {
        m_runner->recordingAudio()->clear();
        if (m_desktop)
            m_desktop->host().clear();
        else if (m_runner->host())
            m_runner->host()->clear();
    }
    m_log.clear();
}

// Keeps the lines between one containing <<SCRIPT and one that is exactly SCRIPT, leaving out both
// markers. Blank and comment lines stay, so callers must skip them. A file that cannot be opened
// gives an empty list.
std::vector<std::string> stages_1_to_4_play() {
    std::ifstream in(std::string(PIZZA_SOURCE_DIR) + "/tests/e2e/lib/stages_1_to_4.bash");
    std::vector<std::string> lines;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line.find("<<SCRIPT") != std::string::npos) {
            inside = true;
        } else if (line == "SCRIPT") {
            inside = false;
        } else if (inside && line.rfind("screenshot", 0) != 0) {
            lines.push_back(line);
        }
    }
    return lines;
}
