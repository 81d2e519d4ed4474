// A whole play of stages 1 to 4, with the process killed at each moment the
// store touches its files: a child process runs the real game and ends itself
// (as a kill would: no clean-up) at its N-th write, sync or truncate, for every
// N from the first start to the last saved stage. Each killed store must pass
// SQLite's integrity check, hold the first-run keys all or none, and start a
// game in which every stage the child saw unlocked is still unlocked.

#include "engine/platform/automation.h"
#include "engine/storage/key_value_store.h"
#include "shell/parents.h"
#include "tests/engine/faulty_files.h"
#include "tests/game/harness.h"

#include <climits>
#include <fstream>
#include <sqlite3.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// --- The play ------------------------------------------------------------------

struct Message {
    int kind; // 0: "pizza_level" seen after a line; 1: store file operations used by the whole play
    int value;
};

class KillDuringSavingTest : public GameHarness {
protected:
    // Runs the play in a child that dies at its `budget`-th file operation;
    // returns the levels it saw, and the operations a whole play needs.
    std::vector<int> run_child(int budget, int* used = nullptr) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            faulty_files::install(budget);
            launch();
            std::ostringstream out, err;
            engine::ScriptRunner script(runner(), out);
            for (const std::string& line : play) {
                std::istringstream in(line + "\n");
                script.run(in, err);
                const Message m{0, runner().store().getInteger("pizza_level")};
                (void)!write(fds[1], &m, sizeof m);
            }
            const Message m{1, faulty_files::used()};
            (void)!write(fds[1], &m, sizeof m);
            _exit(0);
        }
        close(fds[1]);
        std::vector<int> levels;
        Message m{};
        while (read(fds[0], &m, sizeof m) == sizeof m) {
            if (m.kind == 0) {
                levels.push_back(m.value);
            } else if (used != nullptr) {
                *used = m.value;
            }
        }
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status)) << "the child crashed: " << status;
        return levels;
    }

    // The first column of the first row; "" without one (no store, no table).
    std::string query(const char* sql) const {
        sqlite3* db = nullptr;
        std::string answer;
        if (sqlite3_open_v2((data_dir + "/pizza.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
                answer = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            }
            sqlite3_finalize(s);
        }
        sqlite3_close(db);
        return answer;
    }
    std::string integrity() const { return query("PRAGMA integrity_check"); }
    int query_int(const char* sql) const {
        const std::string answer = query(sql);
        return answer.empty() ? -1 : std::stoi(answer);
    }

    std::vector<std::string> play = stages_1_to_4_play();
};

TEST_F(KillDuringSavingTest, a_kill_at_any_write_keeps_the_store_whole_and_every_unlocked_stage) {
    ASSERT_GT(play.size(), 50u);
    int needed = 0;
    const std::vector<int> whole = run_child(INT_MAX, &needed);
    ASSERT_FALSE(whole.empty());
    ASSERT_EQ(whole.back(), 5) << "the play unlocks stage 5";
    ASSERT_GT(needed, 5);

    for (int budget = 0; budget < needed; ++budget) {
        SCOPED_TRACE("killed at file operation " + std::to_string(budget + 1) + " of " +
                     std::to_string(needed));
        TearDown();
        SetUp();
        const std::vector<int> seen = run_child(budget);
        const int unlocked = seen.empty() ? 0 : *std::max_element(seen.begin(), seen.end());
        ASSERT_EQ(integrity(), "ok");

        // The store as the kill left it: the first-run keys all there or none.
        const int present = query_int("SELECT count(*) FROM kv WHERE key IN ('cutting[1]', 'cutting[2]', "
                                      "'cutting[3]', 'lvl', 'pizza_level', 'pizza_no', 'temp')");
        EXPECT_TRUE(present <= 0 || present == 7) << present << " of the 7 first-run keys";

        // The next start: every stage seen unlocked is still open, and the map opens tile 1 at least.
        launch();
        EXPECT_GE(key("pizza_level"), std::max(unlocked, 1));
        EXPECT_EQ(key("temp"), 1);
    }
}

// The parents' reset, killed at each of its writes and syncs, on a store at stage 8 with the
// cutting done: the progress is forgotten whole or kept whole, never half.
TEST_F(KillDuringSavingTest, a_kill_during_the_reset_leaves_the_progress_whole_or_forgotten) {
    const auto prepare = [this] {
        TearDown();
        SetUp();
        for (const char* k : {"temp", "pizza_no", "lvl", "cutting[1]", "cutting[2]", "cutting[3]"}) {
            preset_key(k, 1);
        }
        preset_key("pizza_level", 8);
        preset_key("set_language", 3);
    };
    const auto reset_in_child = [this](int budget) {
        const pid_t child = fork();
        if (child == 0) {
            faulty_files::install(budget);
            launch();
            reset_progress();
            const int used = faulty_files::used();
            runner().store().flush();
            _exit(used < 100 ? used : 100);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    };
    prepare();
    const int whole = reset_in_child(INT_MAX);
    ASSERT_TRUE(WIFEXITED(whole));
    const int needed = WEXITSTATUS(whole);
    ASSERT_GT(needed, 0);
    for (int budget = 0; budget < needed + 2; ++budget) {
        SCOPED_TRACE("killed at file operation " + std::to_string(budget + 1));
        prepare();
        reset_in_child(budget);
        ASSERT_EQ(integrity(), "ok");
        const int zeros = query_int("SELECT count(*) FROM kv WHERE value = 0");
        EXPECT_TRUE(zeros == 0 || zeros == 7) << zeros << " of 7 values cleared";
        EXPECT_EQ(query_int("SELECT value FROM kv WHERE key = 'set_language'"), 3);
    }
}

} // namespace
