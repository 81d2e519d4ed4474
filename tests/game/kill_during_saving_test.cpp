// A whole play of stages 1 to 4, with the process killed at each moment the
// store touches its files: a child process runs the real game and ends itself
// (as a kill would: no clean-up) at its N-th write, sync or truncate, for every
// N from the first start to the last saved stage. Each killed store must pass
// SQLite's integrity check, hold the first-run keys all or none, and start a
// game in which every stage the child saw unlocked is still unlocked.

#include "engine/platform/automation.h"
#include "engine/storage/key_value_store.h"
#include "tests/game/harness.h"

#include <climits>
#include <fstream>
#include <sqlite3.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// --- A file system that dies at its N-th write -------------------------------

int g_budget = INT_MAX; // writes, syncs and truncates left
int g_used = 0;
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_killer;
sqlite3_io_methods g_methods;

struct KillerFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<KillerFile*>(f)->real;
}

void tick() {
    ++g_used;
    if (g_budget-- == 0) {
        _exit(137);
    }
}

int open_file(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* out_flags) {
    auto* f = reinterpret_cast<KillerFile*>(file);
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    const int rc = g_real->xOpen(g_real, name, f->real, flags, out_flags);
    const sqlite3_io_methods* m = f->real->pMethods;
    if (m == nullptr) {
        f->base.pMethods = nullptr;
        return rc;
    }
    g_methods = *m; // every file of the default file system has the same methods
    g_methods.xClose = [](sqlite3_file* x) { return real(x)->pMethods->xClose(real(x)); };
    g_methods.xRead = [](sqlite3_file* x, void* b, int n, sqlite3_int64 o) {
        return real(x)->pMethods->xRead(real(x), b, n, o);
    };
    g_methods.xWrite = [](sqlite3_file* x, const void* b, int n, sqlite3_int64 o) {
        tick();
        return real(x)->pMethods->xWrite(real(x), b, n, o);
    };
    g_methods.xTruncate = [](sqlite3_file* x, sqlite3_int64 size) {
        tick();
        return real(x)->pMethods->xTruncate(real(x), size);
    };
    g_methods.xSync = [](sqlite3_file* x, int how) {
        tick();
        return real(x)->pMethods->xSync(real(x), how);
    };
    g_methods.xFileSize = [](sqlite3_file* x, sqlite3_int64* s) {
        return real(x)->pMethods->xFileSize(real(x), s);
    };
    g_methods.xLock = [](sqlite3_file* x, int l) { return real(x)->pMethods->xLock(real(x), l); };
    g_methods.xUnlock = [](sqlite3_file* x, int l) { return real(x)->pMethods->xUnlock(real(x), l); };
    g_methods.xCheckReservedLock = [](sqlite3_file* x, int* r) {
        return real(x)->pMethods->xCheckReservedLock(real(x), r);
    };
    g_methods.xFileControl = [](sqlite3_file* x, int op, void* a) {
        return real(x)->pMethods->xFileControl(real(x), op, a);
    };
    g_methods.xSectorSize = [](sqlite3_file* x) { return real(x)->pMethods->xSectorSize(real(x)); };
    g_methods.xDeviceCharacteristics = [](sqlite3_file* x) {
        return real(x)->pMethods->xDeviceCharacteristics(real(x));
    };
    g_methods.xShmMap = [](sqlite3_file* x, int p, int s, int e, void volatile** out) {
        return real(x)->pMethods->xShmMap(real(x), p, s, e, out);
    };
    g_methods.xShmLock = [](sqlite3_file* x, int o, int n, int fl) {
        return real(x)->pMethods->xShmLock(real(x), o, n, fl);
    };
    g_methods.xShmBarrier = [](sqlite3_file* x) { real(x)->pMethods->xShmBarrier(real(x)); };
    g_methods.xShmUnmap = [](sqlite3_file* x, int d) { return real(x)->pMethods->xShmUnmap(real(x), d); };
    g_methods.xFetch = [](sqlite3_file* x, sqlite3_int64 o, int n, void** p) {
        return real(x)->pMethods->xFetch(real(x), o, n, p);
    };
    g_methods.xUnfetch = [](sqlite3_file* x, sqlite3_int64 o, void* p) {
        return real(x)->pMethods->xUnfetch(real(x), o, p);
    };
    f->base.pMethods = &g_methods;
    return rc;
}

void install_killer(int budget) {
    g_real = sqlite3_vfs_find(nullptr);
    g_killer = *g_real;
    g_killer.zName = "killer";
    g_killer.szOsFile = int(sizeof(KillerFile)) + g_real->szOsFile;
    g_killer.xOpen = open_file;
    sqlite3_vfs_register(&g_killer, 1);
    g_budget = budget;
}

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
            install_killer(budget);
            launch();
            std::ostringstream out, err;
            engine::ScriptRunner script(runner(), out);
            for (const std::string& line : play) {
                std::istringstream in(line + "\n");
                script.run(in, err);
                const Message m{0, runner().store().getInteger("pizza_level")};
                (void)!write(fds[1], &m, sizeof m);
            }
            const Message m{1, g_used};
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

} // namespace
