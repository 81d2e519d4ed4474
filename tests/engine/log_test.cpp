/*
 * Checks that formatted log lines reach the registered sinks and that format follows printf. Sinks
 * are shared by the whole process and known by an id, so each test takes its own out again to keep
 * them from hearing later tests, or from writing to locals that are gone.
 */
#include "engine/base/log.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

TEST(LogTest, EverySinkGetsTheFormattedLine) {
    std::vector<std::string> a, b;
    const int ida = addLogSink([&](std::string_view line) { a.emplace_back(line); });
    const int idb = addLogSink([&](std::string_view line) { b.emplace_back(line); });
    log("missing image: %s (%d)", "crust.png", 3);
    removeLogSink(ida);
    log("second %.1f", 2.5);
    removeLogSink(idb);
    log("nobody hears this");

    EXPECT_EQ(a, std::vector<std::string>{"missing image: crust.png (3)"});
    EXPECT_EQ(b, (std::vector<std::string>{"missing image: crust.png (3)", "second 2.5"}));
}

TEST(LogTest, WithoutSinksLoggingIsHarmless) {
    // Drops whatever was registered before, so that the next line really has no listener.
    removeAllLogSinks();
    log("%s", "dropped");
    std::vector<std::string> lines;
    const int id = addLogSink([&](std::string_view line) { lines.emplace_back(line); });
    log("kept");
    removeLogSink(id);
    EXPECT_EQ(lines, std::vector<std::string>{"kept"});
}

TEST(LogTest, SinkMayRemoveItselfWhileLogging) {
    int calls = 0;
    int id = 0;
    id = addLogSink([&](std::string_view) {
        ++calls;
        // Removes an entry while log is still calling sinks. The id is captured by reference
        // because it is assigned only after addLogSink returns.
        removeLogSink(id);
    });
    log("one");
    log("two");
    EXPECT_EQ(calls, 1);
}

TEST(FormatTest, FormatsLikePrintfAtAnyLength) {
    EXPECT_EQ(engine::format("%d-%s-%03d", 7, "x", 5), "7-x-005");
    EXPECT_EQ(engine::format("%s", ""), "");
    // Long enough that output cut to a small fixed buffer would show.
    const std::string longText(5000, 'q');
    EXPECT_EQ(engine::format("<%s>", longText.c_str()), "<" + longText + ">");
}
