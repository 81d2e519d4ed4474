// The desktop program's host: what it answers, what it lacks, and what goes through the gate.

#include "app/desktop_host.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "tests/engine/test_support.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using desktop::DesktopHost;
using engine::HostMethod;
using engine::RecordingHost;

constexpr const char* kClass = "org/example/kitchen/AppActivity";

// Every host built through this helper has a page address, so a test that needs a host without one
// must default-construct DesktopHost instead.
DesktopHost::Options options(float scale, std::vector<std::string> missing = {}) {
    DesktopHost::Options o;
    o.scaleLevel = scale;
    o.missing = std::move(missing);
    o.pageUrl = "https://example.org/kitchen";
    return o;
}

using HostTest = engine::test::LogLinesTest;

TEST_F(HostTest, desktopHostAnswersTheScaleLevel) {
    struct Case {
        DesktopHost::Options options;
        float expected;
    };
    // The empty options pin the default of 1.0, and the 0.0 case shows that zero is passed on as
    // given, not taken to mean unset.
    const Case cases[] = {{{}, 1.0f}, {options(0.8f), 0.8f}, {options(0.0f), 0.0f}};
    for (const Case& c : cases) {
        DesktopHost host(c.options);
        HostMethod method;
        ASSERT_TRUE(host.getStaticMethodInfo(method, kClass, "getScaleLevel", "()F"));
        EXPECT_FLOAT_EQ(host.callStaticFloatMethod(method), c.expected);
    }
    DesktopHost host;
    host.setScaleLevel(0.5f);
    HostMethod method;
    host.getStaticMethodInfo(method, kClass, "getScaleLevel", "()F");
    EXPECT_FLOAT_EQ(host.callStaticFloatMethod(method), 0.5f);
}

TEST_F(HostTest, desktopHostLacksTheMethodsItIsToldToLack) {
    DesktopHost host(options(1.0f, {"getScaleLevel", "showFullAd"}));
    std::vector<std::string> asked;
    // The listener hears of refused lookups as well as granted ones, which is why all three names
    // are expected below, in the order asked.
    host.setListener([&](const RecordingHost::Request& r) { asked.push_back(r.name); });
    HostMethod method;
    EXPECT_FALSE(host.getStaticMethodInfo(method, kClass, "getScaleLevel", "()F"));
    EXPECT_FALSE(host.getStaticMethodInfo(method, kClass, "showFullAd", "()V"));
    EXPECT_TRUE(host.getStaticMethodInfo(method, kClass, "rateUs", "()V"));
    EXPECT_EQ(asked, (std::vector<std::string>{"getScaleLevel", "showFullAd", "rateUs"}));
    // Two lookups are refused and two lines are expected, so the granted rateUs must log nothing.
    EXPECT_EQ(logLines.size(), 2u);
}

// ASSERT_TRUE needs a function returning void and leaves only this helper: after a failed lookup
// the method is not called, but the calling test runs on.
void call(DesktopHost& host, const char* name) {
    HostMethod method;
    ASSERT_TRUE(host.getStaticMethodInfo(method, kClass, name, "()V"));
    host.callStaticVoidMethod(method);
}

TEST_F(HostTest, desktopHostWithoutAGateNeverLeaves) {
    // A page address is set here, so an empty list of opened pages comes from the missing gate and
    // not from a missing page.
    DesktopHost host(options(1.0f));
    std::vector<std::string> opened;
    host.setPageOpener([&](const std::string& url) { opened.push_back(url); });
    for (const char* name : {"extiDialog", "rateUs", "shareApp", "MORE_GAME_BUTTON"})
        call(host, name);
    host.requestQuit();
    EXPECT_FALSE(engine::Director::instance().hasEnded());
    EXPECT_TRUE(opened.empty());
    // Calls are recorded even when they have no effect, while requestQuit adds no entry because it
    // is not a host method call.
    EXPECT_EQ(host.calls(),
              (std::vector<std::string>{"extiDialog", "rateUs", "shareApp", "MORE_GAME_BUTTON"}));
}

// What each method asks the gate, and what a yes does.
TEST_F(HostTest, desktopHostAsksTheGateAndActsOnlyOnAYes) {
    struct Case {
        const char* method; ///< null: the window's close button
        // Empty means the gate must not be consulted at all, whatever it would answer.
        std::optional<DesktopHost::Leave> asks;
    };
    using Leave = DesktopHost::Leave;
    const Case cases[] = {
        {"extiDialog", Leave::Quit},
        {nullptr, Leave::Quit},
        {"rateUs", Leave::OpenPage},
        {"shareApp", Leave::OpenPage},
        {"MORE_GAME_BUTTON", Leave::OpenPage},
        // The main screen's own "moreGames" is no button a child pressed; ads do nothing.
        {"moreGames", std::nullopt},
        {"showFullAd", std::nullopt},
        {"AppLovin_FullAd", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method ? c.method : "close button");
        for (bool yes : {false, true}) {
            // The Director is shared by the whole process: without the reset, the yes to
            // extiDialog would leave it ended and fail the close button's "no" round.
            engine::Director::instance().reset();
            DesktopHost host(options(1.0f));
            std::vector<Leave> asked;
            std::vector<std::string> opened;
            // On a no, the request is still noted but allow is dropped uncalled, so asking and
            // acting are checked separately.
            host.setGate([&](Leave leave, std::function<void()> allow) {
                asked.push_back(leave);
                if (yes)
                    allow();
            });
            host.setPageOpener([&](const std::string& url) { opened.push_back(url); });
            if (c.method)
                call(host, c.method);
            else
                host.requestQuit();
            EXPECT_EQ(asked, c.asks ? std::vector<Leave>{*c.asks} : std::vector<Leave>{});
            // An empty optional equals neither value, so both flags stay false for the ads. For
            // rateUs with a yes, quits is false and opens is true.
            const bool quits = yes && c.asks == Leave::Quit, opens = yes && c.asks == Leave::OpenPage;
            EXPECT_EQ(engine::Director::instance().hasEnded(), quits);
            EXPECT_EQ(opened, opens ? std::vector<std::string>{"https://example.org/kitchen"}
                                    : std::vector<std::string>{});
        }
    }
}

TEST_F(HostTest, desktopHostWithoutAPageOpensNothingAndAsksNothing) {
    // Default options carry no page. The gate below would say yes, so a count of zero shows that
    // the missing page stops the request before the gate is reached.
    DesktopHost host;
    int asked = 0;
    host.setGate([&](DesktopHost::Leave, std::function<void()> allow) {
        ++asked;
        allow();
    });
    call(host, "rateUs");
    EXPECT_EQ(asked, 0);
}

} // namespace
