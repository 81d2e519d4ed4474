// The game's calls into the host activity and the host's two native methods.

#include "bridge/AdmobHelper.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/host_bridge.h"
#include "engine/storage/memory_store.h"
#include "shell/game_state.h"
#include "tests/game/harness.h"

#ifdef ENGINE_HAVE_JNI
#include <jni.h>
// Declared by hand so the test can call the entry points as plain functions. C linkage gives them
// unmangled names, so the linker cannot check the parameters: these must be kept in step with the
// definitions.
extern "C" JNIEXPORT void JNICALL Java_org_pizzakitchen_game_AppActivity_callCppMethod(JNIEnv*, jobject);
extern "C" JNIEXPORT void JNICALL Java_org_pizzakitchen_game_AppActivity_TimerStart(JNIEnv*, jobject);
#else
// Without the JNI headers both parameters are plain pointers, so the same call with two nulls
// compiles in either build.
extern "C" void Java_org_pizzakitchen_game_AppActivity_callCppMethod(void*, void*);
extern "C" void Java_org_pizzakitchen_game_AppActivity_TimerStart(void*, void*);
#endif

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// A host that shows how it was asked: class, name and signature of each
// lookup, each call and each released class reference.
class ProbeHost final : public engine::HostBridge {
public:
    struct Lookup {
        std::string classPath, name, signature;
    };
    // Holds failed lookups too, so a test can tell "asked for and not found" from "never asked
    // for".
    std::vector<Lookup> lookups;
    std::vector<std::string> calls; ///< "void NAME" / "float NAME"
    int released = 0;
    // Method names to report as not found; the class path and signature play no part in the match.
    std::set<std::string> missing;
    float level = 1.0f;

    void callStaticVoidMethod(engine::HostMethod& m) override { calls.push_back("void " + m.name); }
    float callStaticFloatMethod(engine::HostMethod& m) override {
        calls.push_back("float " + m.name);
        return level;
    }
    // Counting here lets a test check that a found method's class reference is released once and a
    // missing method's not at all.
    void deleteLocalRef(engine::HostMethod& m) override {
        ++released;
        m.classRef = nullptr;
    }

protected:
    // The lookup is recorded before the answer is given, so a missing method still leaves its
    // entry in lookups while calls stays empty.
    bool findStaticMethod(engine::HostMethod& m) override {
        lookups.push_back({m.classPath, m.name, m.signature});
        return missing.count(m.name) == 0;
    }
};

class HostBridgeTest : public ::testing::Test {
protected:
    // The director is a singleton that outlives each test, and it is handed pointers to members of
    // this fixture. It is reset first so that nothing from an earlier test is left in it.
    void SetUp() override {
        reset_game_state();
        engine::Director::instance().reset();
        engine::Director::instance().setHost(&host);
        engine::Director::instance().setStore(&store);
        sink = engine::addLogSink([this](std::string_view line) { log.emplace_back(line); });
    }
    // The sink captures this and writes to log, so it is removed first. The director is then reset
    // while host and store still exist, as they are destroyed only after TearDown.
    void TearDown() override {
        engine::removeLogSink(sink);
        engine::Director::instance().reset();
        reset_game_state();
    }

    ProbeHost host;
    engine::MemoryStore store;
    std::vector<std::string> log;
    int sink = -1;
};

// One row ties a game function to what the host must see. The two names are kept apart because
// they can differ: showAdFullScreen asks for "showFullAd".
struct Operation {
    const char* name;
    void (*call)();
    const char* host_method;
    const char* signature;
    const char* log_line; ///< written whether or not the host has the method; empty: none
};

// The host names are compared exactly, spelling included: exitDialog must look up "extiDialog".
const Operation void_operations[] = {
    {"MORE_GAME_BUTTON", &AdmobHelper::MORE_GAME_BUTTON, "MORE_GAME_BUTTON", "()V", ""},
    {"showAdFullScreen", &AdmobHelper::showAdFullScreen, "showFullAd", "()V", "Android full screen called"},
    {"shareApp", &AdmobHelper::shareApp, "shareApp", "()V", ""},
    {"rateUs", &AdmobHelper::rateUs, "rateUs", "()V", ""},
    {"moreGames", &AdmobHelper::moreGames, "moreGames", "()V", ""},
    {"exitDialog", &AdmobHelper::exitDialog, "extiDialog", "()V", ""},
    {"AppLovin_FullAd", &AdmobHelper::AppLovin_FullAd, "AppLovin_FullAd", "()V", "AppLovin_FullAd CALLED"},
};

TEST_F(HostBridgeTest, each_operation_calls_its_host_method_on_the_activity_class) {
    for (const Operation& op : void_operations) {
        SCOPED_TRACE(op.name);
        host.lookups.clear();
        host.calls.clear();
        host.released = 0;
        log.clear();
        op.call();
        // An ASSERT rather than an EXPECT, since the lines below read lookups[0], which an empty
        // list does not have.
        ASSERT_EQ(host.lookups.size(), 1u);
        EXPECT_EQ(host.lookups[0].classPath, "org/pizzakitchen/game/AppActivity");
        EXPECT_EQ(host.lookups[0].name, op.host_method);
        EXPECT_EQ(host.lookups[0].signature, op.signature);
        // Comparing with a one-element list checks the name and also that there was no second
        // call.
        EXPECT_EQ(host.calls, std::vector<std::string>{std::string("void ") + op.host_method});
        EXPECT_EQ(host.released, 1) << "the class reference is let go";
        // An empty log_line expects an empty log, so a row without a line also fails if the
        // function writes something.
        EXPECT_EQ(log, *op.log_line ? std::vector<std::string>{op.log_line} : std::vector<std::string>{});
    }
}

TEST_F(HostBridgeTest, a_missing_method_is_skipped_and_only_the_always_lines_are_logged) {
    for (const Operation& op : void_operations) {
        SCOPED_TRACE(op.name);
        // Names pile up in missing from row to row; that does no harm, as each row only needs its
        // own to be there.
        host.missing.insert(op.host_method);
        host.calls.clear();
        host.released = 0;
        log.clear();
        op.call();
        EXPECT_TRUE(host.calls.empty());
        // A lookup that failed yields no class reference, so there is nothing to release.
        EXPECT_EQ(host.released, 0);
        // The bridge reports the missing method itself; the game adds only its always-written line.
        std::vector<std::string> expected = {
            std::string("host method not found: org/pizzakitchen/game/AppActivity.") + op.host_method +
            " ()V"};
        if (*op.log_line) {
            expected.emplace_back(op.log_line);
        }
        // The lists are compared in order: the bridge's report comes first, then the game's own
        // line.
        EXPECT_EQ(log, expected);
    }
}

TEST_F(HostBridgeTest, scale_level_is_stored_unchanged_and_logged) {
    // The values -2 and 0 would show up a clamp or a fallback to a default, and 0.8 a rounding.
    for (float level : {0.8f, 1.0f, 1.5f, -2.0f, 0.0f}) {
        SCOPED_TRACE(level);
        host.level = level;
        log.clear();
        host.lookups.clear();
        AdmobHelper::getScale_View(scale_view);
        ASSERT_EQ(host.lookups.size(), 1u);
        EXPECT_EQ(host.lookups[0].name, "getScaleLevel");
        EXPECT_EQ(host.lookups[0].signature, "()F");
        // Exact float comparison is right here: the value is only passed along, so both sides hold
        // the same bits.
        EXPECT_EQ(scale_view, level) << "no range check";
        // The expected line is built with the engine's own formatter, so the digits of %f match
        // for each level.
        EXPECT_EQ(log, std::vector<std::string>{engine::format("Get Scale Height %f", level)});
    }
}

TEST_F(HostBridgeTest, without_getScaleLevel_the_level_stays_1_and_nothing_is_logged_by_the_game) {
    host.missing.insert("getScaleLevel");
    AdmobHelper::getScale_View(scale_view);
    EXPECT_EQ(scale_view, 1.0f);
    // The probe would also have answered 1.0, so it is this empty list that shows the value did
    // not come from the host.
    EXPECT_TRUE(host.calls.empty());
    ASSERT_EQ(log.size(), 1u);
    // rfind with position 0 finds the text only at the very start, which makes it a "starts with"
    // test.
    EXPECT_EQ(log[0].rfind("host method not found:", 0), 0u);
}

TEST_F(HostBridgeTest, native_entry_points_change_nothing) {
    // The store and both globals get values of their own before the calls, so that a reset as well
    // as a write would be noticed.
    store.setInteger("pizza_level", 3);
    scale_view = 0.75f;
    pizza_levels = 2;
    // Both arguments are null, so the entry points must not use the environment or the object they
    // are given.
    Java_org_pizzakitchen_game_AppActivity_callCppMethod(nullptr, nullptr);
    Java_org_pizzakitchen_game_AppActivity_TimerStart(nullptr, nullptr);
    EXPECT_EQ(store.entries(), (std::vector<std::pair<std::string, int>>{{"pizza_level", 3}}));
    // The one write is the setInteger above; a second would mean an entry point had saved
    // something, even the same value.
    EXPECT_EQ(store.writes(), 1);
    EXPECT_EQ(scale_view, 0.75f);
    EXPECT_EQ(pizza_levels, 2);
    EXPECT_TRUE(host.lookups.empty());
    EXPECT_TRUE(log.empty());
}

// A Java app hands the runner its JNI host; the game's calls must reach that
// host and not a desktop one.
class RunnerHostTest : public GameHarness {
protected:
    ProbeHost probe; // outlives the runner, which TearDown ends
};

TEST_F(RunnerHostTest, a_host_given_to_the_runner_gets_the_games_calls) {
    options.host = &probe;
    launch();
    frames(3);
    // Later lookups are allowed; only the first two and their order are fixed, and the ASSERT
    // guards the indexing below.
    ASSERT_GE(probe.lookups.size(), 2u);
    EXPECT_EQ(probe.lookups[0].name, "moreGames");
    EXPECT_EQ(probe.lookups[1].name, "getScaleLevel");
    EXPECT_EQ(probe.calls.front(), "void moreGames");
    EXPECT_EQ(runner().host(), nullptr) << "no desktop host is built";
}

} // namespace
