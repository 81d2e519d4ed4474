/*
 * Exercises RecordingHost, through which static host methods are looked up by class, name and
 * signature and then called. A successful getStaticMethodInfo fills in a HostMethod, which is the
 * handle for the call that follows; a failed one logs the full name and leaves no class reference.
 * Lookups and calls are recorded apart, in requests() and calls(), and a lookup alone adds nothing
 * to calls(). The fixture collects log lines in logLines, so a test can also show that nothing was
 * logged.
 */
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/recording_host.h"
#include "tests/engine/test_support.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::HostMethod;
using engine::RecordingHost;

constexpr const char* kClass = "org/example/kitchen/AppActivity";

using HostTest = engine::test::LogLinesTest;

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
    // Comes after the call, which still needs the handle; releasing it also resets classRef to
    // null.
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
    // The repeated name shows that requests are kept one by one in order, with no merging of
    // duplicates.
    for (const char* name : {"shareApp", "rateUs", "shareApp"})
        host.getStaticMethodInfo(method, kClass, name, "()V");

    // Stops the test on a wrong count, because the lines below index into the list.
    ASSERT_EQ(host.requests().size(), 3u);
    EXPECT_EQ(host.requests()[1].name, "rateUs");
    EXPECT_FALSE(host.requests()[1].found);
    EXPECT_TRUE(host.requests()[2].found);
    EXPECT_EQ(heard, (std::vector<std::string>{"shareApp+", "rateUs-", "shareApp+"}));

    host.clear();
    EXPECT_TRUE(host.requests().empty());
    // Turns off only the record keeping: the lookup still succeeds and the listener still hears of
    // it, as the last check shows.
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
    // No answer was set for this name, yet the lookup succeeds and the call falls back to 1.0.
    ASSERT_TRUE(host.getStaticMethodInfo(method, kClass, "otherLevel", "()F"));
    EXPECT_FLOAT_EQ(host.callStaticFloatMethod(method), 1.0f);
    EXPECT_EQ(host.calls(), (std::vector<std::string>{"getScaleLevel", "otherLevel"}));
}

} // namespace
