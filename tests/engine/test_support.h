#pragma once

// Shared by the engine tests: a texture source backed by a table, and a
// fixture that gives every case a fresh director on the headless clock.

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/render/renderer.h"
#include "engine/scene/texture_source.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine::test {

/// A parameterised case's name from its description: gtest takes letters, digits and '_' only.
inline std::string caseName(std::string what) {
    std::replace_if(
        what.begin(), what.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return what;
}

/// Keeps every log line of a case, and leaves the director as it found it.
class LogLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_logSink = addLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        removeLogSink(m_logSink);
        Director::instance().reset();
    }

    std::vector<std::string> logLines;

private:
    int m_logSink = -1;
};

/// Image sizes from a table; an unknown name logs "missing image: NAME" once.
class FakeTextureSource final : public TextureSource {
public:
    FakeTextureSource() = default;
    FakeTextureSource(std::initializer_list<std::pair<const std::string, Size>> images) : m_sizes(images) {}

    void add(const std::string& name, Size size) { m_sizes[name] = size; }
    void remove(const std::string& name) { m_sizes.erase(name); }

    std::optional<Size> imageSize(const std::string& name) override {
        m_queries.push_back(name);
        auto it = m_sizes.find(name);
        if (it != m_sizes.end())
            return it->second;
        if (m_reported.insert(name).second)
            engine::log("missing image: %s", name.c_str());
        return std::nullopt;
    }

    /// Every name asked for, in order (repeats included).
    const std::vector<std::string>& queries() const { return m_queries; }
    void clearQueries() { m_queries.clear(); }

private:
    std::map<std::string, Size> m_sizes;
    std::set<std::string> m_reported;
    std::vector<std::string> m_queries;
};

/// One headless frame.
inline constexpr float kFrame = 1.0f / 60;

/// A fresh director per case: the fake texture source, a no-op renderer, a
/// 1024 × 768 view whose design size equals its frame, and the log captured.
class EngineTest : public ::testing::Test {
protected:
    static constexpr Size kWinSize{1024, 768};

    void SetUp() override {
        Director& d = Director::instance();
        d.reset();
        AutoreleasePool::shared().drain();
        d.setTextureSource(&textures);
        d.setRenderer(&renderer);
        auto view = std::make_unique<View>("test", kWinSize);
        view->setDesignResolutionSize(kWinSize.width, kWinSize.height, ScalePolicy::ExactFit);
        d.setOpenGLView(std::move(view));
        m_sink = addLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    }

    void TearDown() override {
        removeLogSink(m_sink);
        Director& d = Director::instance();
        d.reset();
        AutoreleasePool::shared().drain();
        d.setOpenGLView(nullptr);
    }

    Director& director() { return Director::instance(); }

    /// Advances n frames of exactly 1/60 s.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i)
            Director::instance().stepFrame(kFrame);
    }

    /// Touches at design points (origin bottom-left), fed through the view.
    Vec2 toView(Vec2 design) const { return Director::instance().getOpenGLView()->designToView(design); }
    void touchDown(Vec2 p, int id = 0) { director().eventDispatcher().touchBegan(id, toView(p)); }
    void touchMove(Vec2 p, int id = 0) { director().eventDispatcher().touchMoved(id, toView(p)); }
    void touchUp(Vec2 p, int id = 0) { director().eventDispatcher().touchEnded(id, toView(p)); }
    void touchCancel(Vec2 p, int id = 0) { director().eventDispatcher().touchCancelled(id, toView(p)); }
    void tap(Vec2 p, int id = 0) {
        touchDown(p, id);
        touchUp(p, id);
    }

    bool logged(std::string_view line) const {
        return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
    }
    int countLogged(std::string_view line) const {
        return static_cast<int>(std::count(logLines.begin(), logLines.end(), line));
    }

    FakeTextureSource textures;
    NullRenderer renderer;
    std::vector<std::string> logLines;

private:
    int m_sink = -1;
};

/// Sets (or, with no value, unsets) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

} // namespace engine::test
