#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/desktop_host.h"
#include "engine/platform/recording_host.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::DesktopHost;
using engine::HostMethod;
using engine::RecordingHost;

constexpr const char* kClass = "org/example/kitchen/AppActivity";

DesktopHost::Options options(float scale, bool dialogs = true, std::vector<std::string> missing = {}) {
    DesktopHost::Options o;
    o.scaleLevel = scale;
    o.dialogs = dialogs;
    o.missing = std::move(missing);
    return o;
}

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        sink = engine::addLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        engine::removeLogSink(sink);
        engine::Director::instance().reset();
    }

    std::vector<std::string> logLines;
    int sink = -1;
};

TEST_F(HostTest, aFoundMethodIsFilledInAndCalled) {
    RecordingHost host;
    std::vector<std::string> handled;
    host.setCallHandler([&](const std::string& name) { handled.push_back(name); });

    HostMethod method;
    ASSERT_TRUE(host.getStaticMethodInfo(method, kClass, "showFullAd", "()V"));
    EXPECT_EQ(method.classPath, kClass);
    EXPECT_EQ(method.name, "showFullAd");
    EXPECT_EQ(method.signature, "()V");
    host.callStaticVoidMethod(method);
    host.deleteLocalRef(method);
    EXPECT_EQ(method.classRef, nullptr);

    EXPECT_EQ(handled, std::vector<std::string>{"showFullAd"});
    EXPECT_EQ(host.calls(), std::vector<std::string>{"showFullAd"});
    EXPECT_TRUE(logLines.empty());
}

TEST_F(HostTest, aMissingMethodLogsItsFullNameAndIsNotCalled) {
    RecordingHost host;
    host.setMissing("getScaleLevel");
    HostMethod method;
    method.classRef = &method; // stale state from an earlier call must not survive

    EXPECT_FALSE(host.getStaticMethodInfo(method, kClass, "getScaleLevel", "()F"));
    EXPECT_EQ(logLines, std::vector<std::string>{
                            "host method not found: org/example/kitchen/AppActivity.getScaleLevel ()F"});
    EXPECT_EQ(method.classRef, nullptr);
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(HostTest, everyRequestIsRecordedAndReportedFoundOrNot) {
    RecordingHost host;
    host.setMissing("rateUs");
    std::vector<std::string> heard;
    host.setListener(
        [&](const RecordingHost::Request& r) { heard.push_back(r.name + (r.found ? "+" : "-")); });

    HostMethod method;
    for (const char* name : {"shareApp", "rateUs", "shareApp"})
        host.getStaticMethodInfo(method, kClass, name, "()V");

    ASSERT_EQ(host.requests().size(), 3u);
    EXPECT_EQ(host.requests()[1].name, "rateUs");
    EXPECT_FALSE(host.requests()[1].found);
    EXPECT_TRUE(host.requests()[2].found);
    EXPECT_EQ(heard, (std::vector<std::string>{"shareApp+", "rateUs-", "shareApp+"}));

    host.clear();
    EXPECT_TRUE(host.requests().empty());
    host.setKeepRecords(false);
    host.getStaticMethodInfo(method, kClass, "moreGames", "()V");
    host.callStaticVoidMethod(method);
    EXPECT_TRUE(host.requests().empty());
    EXPECT_TRUE(host.calls().empty());
    EXPECT_EQ(heard.back(), "moreGames+");
}

TEST_F(HostTest, floatMethodsAnswerFromTheTableOrOne) {
    RecordingHost host;
    host.setAnswer("getScaleLevel", 0.8f);
    HostMethod method;
    ASSERT_TRUE(host.getStaticMethodInfo(method, kClass, "getScaleLevel", "()F"));
    EXPECT_FLOAT_EQ(host.callStaticFloatMethod(method), 0.8f);
    ASSERT_TRUE(host.getStaticMethodInfo(method, kClass, "otherLevel", "()F"));
    EXPECT_FLOAT_EQ(host.callStaticFloatMethod(method), 1.0f);
    EXPECT_EQ(host.calls(), (std::vector<std::string>{"getScaleLevel", "otherLevel"}));
}

TEST_F(HostTest, desktopHostAnswersTheScaleLevel) {
    struct Case {
        DesktopHost::Options options;
        float expected;
    };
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
    DesktopHost host(options(1.0f, true, {"getScaleLevel", "showFullAd"}));
    std::vector<std::string> asked;
    host.setListener([&](const RecordingHost::Request& r) { asked.push_back(r.name); });
    HostMethod method;
    EXPECT_FALSE(host.getStaticMethodInfo(method, kClass, "getScaleLevel", "()F"));
    EXPECT_FALSE(host.getStaticMethodInfo(method, kClass, "showFullAd", "()V"));
    EXPECT_TRUE(host.getStaticMethodInfo(method, kClass, "rateUs", "()V"));
    EXPECT_EQ(asked, (std::vector<std::string>{"getScaleLevel", "showFullAd", "rateUs"}));
    EXPECT_EQ(logLines.size(), 2u);
}

TEST_F(HostTest, desktopHostWithDialogsOffStaysOnTheExitDialog) {
    DesktopHost host(options(1.0f, false));
    bool asked = false;
    host.setExitConfirmation([&] { return asked = true; });
    HostMethod method;
    ASSERT_TRUE(host.getStaticMethodInfo(method, kClass, "extiDialog", "()V"));
    host.callStaticVoidMethod(method);
    EXPECT_FALSE(asked);
    EXPECT_FALSE(engine::Director::instance().hasEnded());
    EXPECT_EQ(host.calls(), std::vector<std::string>{"extiDialog"});
}

TEST_F(HostTest, desktopHostEndsTheGameOnlyWhenLeavingIsConfirmed) {
    DesktopHost host;
    bool leave = false;
    int asked = 0;
    host.setExitConfirmation([&] {
        ++asked;
        return leave;
    });
    HostMethod method;
    ASSERT_TRUE(host.getStaticMethodInfo(method, kClass, "extiDialog", "()V"));
    host.callStaticVoidMethod(method);
    EXPECT_FALSE(engine::Director::instance().hasEnded());
    leave = true;
    host.callStaticVoidMethod(method);
    EXPECT_TRUE(engine::Director::instance().hasEnded());
    EXPECT_EQ(asked, 2);

    // Nothing else asks anything or ends anything.
    for (const char* name :
         {"showFullAd", "rateUs", "shareApp", "MORE_GAME_BUTTON", "moreGames", "AppLovin_FullAd"}) {
        engine::Director::instance().reset();
        ASSERT_TRUE(host.getStaticMethodInfo(method, kClass, name, "()V"));
        host.callStaticVoidMethod(method);
        EXPECT_FALSE(engine::Director::instance().hasEnded()) << name;
    }
    EXPECT_EQ(asked, 2);
}

} // namespace
