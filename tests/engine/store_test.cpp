/*
 * Exercises the in-memory and SQLite key-value stores through one shared fixture, from plain reads
 * and writes to damaged files, planted SQL, killed processes and a full disk. The fixture gives
 * each test its own temporary folder, a store path inside it and a captured copy of the log. Most
 * SQLite tests first bring the file into some state, let that store or stream go out of scope so
 * that it closes, and then open a new store on the same path. The result is judged by the values
 * read back, the text of problem(), the captured log lines and what lies in the folder. Two tests
 * fork real child processes, which leave through _exit so that they never run the parent's
 * cleanup.
 */
#include "engine/base/log.h"
#include "engine/storage/memory_store.h"
#include "engine/storage/sqlite_store.h"
#include "tests/engine/faulty_files.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <signal.h>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::MemoryStore;
using engine::SqliteStore;
using Entries = std::vector<std::pair<std::string, int>>;

// Owns the folder and the log sink for one test. Stores declared in a test body are destroyed
// before TearDown runs, so they are closed by the time the folder is deleted.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Typed suites have a slash in their name, which would otherwise act as a folder
        // separator: "StoreContract/0" becomes "StoreContract_0".
        std::replace(name.begin(), name.end(), '/', '_');
        // The process id keeps two simultaneous runs of the same test out of each other's folder.
        // Since ids are reused, a leftover folder of that name is removed first.
        dir = fs::temp_directory_path() / ("store_" + name + "_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "save.db").string();
        // The lambda captures this, so the sink has to be removed before the fixture is destroyed;
        // TearDown does that.
        sink = engine::addLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        engine::removeLogSink(sink);
        // Passing an error_code selects the overload that reports a failed removal instead of
        // throwing, so a cleanup problem does not fail the test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Asks SQLite itself, past the store class, whether the file is sound. Returns "ok" for a
    // sound database, otherwise the first row of findings or an error message. It opens read-only,
    // so a missing file yields "cannot open" and is not created.
    static std::string integrityCheck(const std::string& file) {
        sqlite3* db = nullptr;
        std::string result = "cannot open";
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
            // If the prepare failed, s is still null, the step does not return a row and the error
            // message is taken instead. Either text is copied into result here, because SQLite's
            // own buffers do not outlive the finalize and close below.
            result = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0))
                                                   : sqlite3_errmsg(db);
            sqlite3_finalize(s);
        }
        // Also needed after a failed open, since SQLite usually hands back a handle even then.
        sqlite3_close(db);
        return result;
    }

    /// Files in the folder whose names mark a store moved aside.
    std::vector<fs::path> movedAside() const {
        // Matches names such as save.db.corrupt-20240102-030405 or the same with .1 added. The
        // whole name must match, so the store and its side files are not counted.
        static const std::regex name(R"(save\.db\.corrupt-\d{8}-\d{6}(\.\d+)?)");
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir))
            if (std::regex_match(entry.path().filename().string(), name))
                found.push_back(entry.path());
        return found;
    }

    fs::path dir;
    // Only a name at first: SetUp creates the folder, and no file exists here until a test writes
    // one or opens a store.
    std::string path;
    // Filled by the sink during the test. Many tests take an empty list as proof that the store
    // had nothing to complain about.
    std::vector<std::string> logLines;
    int sink = -1;
};

// The contract every backend keeps.
template <typename Store> class StoreContract : public StoreTest {
protected:
    // Returns the backend through the common interface, so the contract tests cannot lean on
    // anything only one of them offers. The memory store has no use for path.
    std::unique_ptr<KeyValueStore> make() {
        if constexpr (std::is_same_v<Store, SqliteStore>)
            return std::make_unique<SqliteStore>(path);
        else
            return std::make_unique<MemoryStore>();
    }
};
using Backends = ::testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(StoreContract, Backends);

TYPED_TEST(StoreContract, absentKeysReadZeroAndWritesReadBack) {
    // The base class depends on the template parameter, so its members are found only when written
    // with this->.
    auto store = this->make();
    EXPECT_EQ(store->getInteger("pizza"), 0);
    EXPECT_TRUE(store->entries().empty());

    store->setInteger("pizza", 3);
    store->setInteger("Pizza", -7); // keys are case-sensitive
    store->setInteger("pizza", 4);  // overwrite
    store->setInteger("", 1);
    store->flush();
    EXPECT_EQ(store->getInteger("pizza"), 4);
    EXPECT_EQ(store->getInteger("Pizza"), -7);
    EXPECT_EQ(store->getInteger(""), 1);
    // A prefix of a stored key must not match it.
    EXPECT_EQ(store->getInteger("pizz"), 0);
    EXPECT_TRUE(this->logLines.empty());
}

TYPED_TEST(StoreContract, entriesAreSortedByKey) {
    auto store = this->make();
    // The keys are picked to tell byte order from other orders: "Zeta" sorts before "a b" because
    // capitals come first, and "cutting[10]" before "cutting[2]" because '1' is less than '2'. The
    // lowest int is written as a subtraction because 2147483648 does not fit an int literal.
    const Entries written = {{"lvl", 2},         {"cutting[2]", 1},       {"temp", 1},
                             {"Zeta", 9},        {"cutting[10]", 5},      {"a b", -1},
                             {"pizza_level", 8}, {"INT_MAX", 2147483647}, {"INT_MIN", -2147483647 - 1}};
    for (const auto& [key, value] : written)
        store->setInteger(key, value);
    Entries sorted = written;
    // Pairs compare by key first, and no key occurs twice here, so the values never decide the
    // order.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(store->entries(), sorted);
}

TEST_F(StoreTest, memoryStoreCountsWritesAndFlushes) {
    MemoryStore store;
    store.setInteger("a", 1);
    store.setInteger("a", 2);
    store.flush();
    // Counts calls, not distinct keys: the overwrite of "a" is a second write.
    EXPECT_EQ(store.writes(), 2);
    EXPECT_EQ(store.flushes(), 1);
}

TEST_F(StoreTest, reopeningKeepsEveryValue) {
    {
        SqliteStore store(path);
        store.setInteger("pizza_level", 5);
        store.setInteger("set_language", 3);
        store.setInteger("pizza_level", 6);
    } // no flush: each write is already committed
    {
        SqliteStore store(path);
        EXPECT_EQ(store.entries(), (Entries{{"pizza_level", 6}, {"set_language", 3}}));
        store.setInteger("temp", 1);
        store.flush();
    }
    SqliteStore store(path);
    EXPECT_EQ(store.getInteger("temp"), 1);
    EXPECT_EQ(store.getInteger("pizza_level"), 6);
    EXPECT_TRUE(logLines.empty());
    EXPECT_EQ(store.problem(), "");
    EXPECT_EQ(integrityCheck(path), "ok");
}

TEST_F(StoreTest, theCommitListenerHearsEachCommittedWriteOnce) {
    SqliteStore store(path);
    int commits = 0;
    store.setCommitListener([&commits] { ++commits; });
    store.setInteger("a", 1);
    // A batch is one commit however many pairs it holds, so the count goes from 1 to 2, not 3. The
    // flush after it has nothing new to commit and leaves the count alone.
    store.setIntegers({{"b", 2}, {"c", 3}});
    EXPECT_EQ(commits, 2);
    store.flush();
    EXPECT_EQ(commits, 2);
}

TEST_F(StoreTest, aMissingFolderIsCreated) {
    const std::string nested = (dir / "a" / "b" / "save.db").string();
    {
        SqliteStore store(nested);
        store.setInteger("k", 1);
    }
    SqliteStore store(nested);
    EXPECT_EQ(store.getInteger("k"), 1);
    EXPECT_EQ(store.path(), nested);
}

// A child writes a stream of keys and reports each write after it returned;
// it is killed mid-stream. Every reported write must be in the reopened store.
TEST_F(StoreTest, everyReturnedWriteSurvivesAKill) {
    // The kill comes after 300 reports, far below the 200000 writes the child may make, so it
    // lands mid-stream. The upper bound ends the child if the kill never comes.
    constexpr int kKillAfter = 300;
    constexpr int kMaxWrites = 200000;
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        SqliteStore store(path);
        for (int i = 1; i <= kMaxWrites; ++i) {
            char key[32];
            std::snprintf(key, sizeof key, "key%06d", i);
            store.setInteger(key, i);
            store.setInteger("counter", i);
            // Sent only after both writes returned, so a number in the pipe vouches for its key
            // and for the counter. A pipe write this small is atomic, so the parent never reads
            // half an int.
            if (::write(pipeFds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i))
                ::_exit(3);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);

    int reported = 0, value = 0;
    bool killed = false;
    // Goes on reading after the kill to drain the reports still in the pipe, and ends at end of
    // file. That end comes only because the parent closed its own copy of the write end above.
    while (::read(pipeFds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
        reported = value;
        if (!killed && reported >= kKillAfter) {
            ASSERT_EQ(::kill(child, SIGKILL), 0);
            killed = true;
        }
    }
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Rules out a child that finished its writes or left with status 3, which would prove nothing
    // about a kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own: " << status;
    ASSERT_GE(reported, kKillAfter);

    // Checked before a store opens the file again, so it judges what the kill left behind.
    EXPECT_EQ(integrityCheck(path), "ok");
    SqliteStore store(path);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
    int lost = 0;
    for (int i = 1; i <= reported; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "key%06d", i);
        if (store.getInteger(key) != i)
            ++lost;
    }
    EXPECT_EQ(lost, 0) << "of " << reported << " reported writes";
    // Not an equality: the child may have committed a further counter value and been killed before
    // reporting it.
    EXPECT_GE(store.getInteger("counter"), reported);
    EXPECT_EQ(integrityCheck(path), "ok");
}

// Reads the bytes unchanged; a file that is missing or empty gives an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(StoreTest, aGarbageFileIsMovedAsideAndReplacedByAnEmptyStore) {
    const std::string garbage(5000, 'x');
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the store opens it.
    std::ofstream(path, std::ios::binary) << garbage;

    SqliteStore store(path);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("save.db"), std::string::npos) << logLines[0];
    const auto aside = movedAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(logLines[0].find(aside[0].filename().string()), std::string::npos) << logLines[0];
    EXPECT_EQ(readFile(aside[0]), garbage);

    EXPECT_TRUE(store.entries().empty());
    store.setInteger("temp", 1);
    EXPECT_EQ(store.getInteger("temp"), 1);
    EXPECT_EQ(integrityCheck(path), "ok");
}

TEST_F(StoreTest, aDatabaseWithDamagedPagesIsMovedAside) {
    {
        SqliteStore store(path);
        for (int i = 0; i < 2000; ++i)
            store.setInteger("key" + std::to_string(i), i);
        store.flush();
    }
    // The damage covers bytes 4096 to 12287, so the file must be longer than 12288 bytes for the
    // noise to overwrite existing pages instead of extending the file.
    ASSERT_GT(fs::file_size(path), 3 * 4096u);
    {
        // Scribble over the second and third pages, leaving the header intact.
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(4096);
        const std::string noise(2 * 4096, '\x5a');
        file.write(noise.data(), static_cast<std::streamsize>(noise.size()));
    }
    // Confirms that SQLite notices the damage; without this the test could pass on a file that was
    // still readable.
    ASSERT_NE(integrityCheck(path), "ok");

    SqliteStore store(path);
    EXPECT_EQ(logLines.size(), 1u);
    EXPECT_EQ(movedAside().size(), 1u);
    EXPECT_TRUE(store.entries().empty());
}

TEST_F(StoreTest, repeatedFailuresKeepEveryCopy) {
    for (int i = 0; i < 3; ++i) {
        // Opening the stream truncates the fresh database the previous round left at this path.
        // The rounds follow each other quickly, so the copies may differ only in their numeric
        // suffix, and none may replace another.
        std::ofstream(path, std::ios::binary) << "garbage " << i << std::string(600, '!');
        SqliteStore store(path);
    }
    EXPECT_EQ(movedAside().size(), 3u);
    EXPECT_EQ(logLines.size(), 3u);
}

TEST_F(StoreTest, aStoreThatCannotBeCreatedStillWorksInMemory) {
    // A regular file in the place of the parent folder means the folder cannot be made.
    const fs::path blocker = dir / "file";
    std::ofstream(blocker) << "a file where a folder should be";
    SqliteStore store((blocker / "save.db").string());
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("memory"), std::string::npos) << logLines[0];
    store.setInteger("k", 2);
    EXPECT_EQ(store.getInteger("k"), 2);
    EXPECT_EQ(readFile(blocker), "a file where a folder should be");
    // Whoever must know that nothing lasts (the parents' tools) hears why.
    EXPECT_NE(store.problem(), "");
}

// ---- hostile stores and unlucky machines ----------------------------------------------------

/// Runs `sql` on the store file as another program would.
void plant(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper only, not from the calling test.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// A store file is outside input: a trigger or a view planted in it must never run.
TEST_F(StoreTest, sqlPlantedInTheStoreNeverRuns) {
    { SqliteStore(path).setInteger("pizza_level", 1); }
    plant(path, "CREATE TABLE planted (n INTEGER);"
                "CREATE TRIGGER rewrite AFTER UPDATE ON kv BEGIN UPDATE kv SET value = 1 WHERE key = "
                "'pizza_level'; INSERT INTO planted VALUES (1); END;"
                "CREATE TRIGGER grows AFTER INSERT ON kv BEGIN INSERT INTO kv VALUES (new.key || 'x', 1); "
                "END;");
    {
        SqliteStore store(path);
        EXPECT_EQ(store.problem(), "");
        store.setInteger("pizza_level", 2); // an update: the first trigger would undo it
        store.setInteger("new", 3);         // an insert: the second would recurse without end
        EXPECT_EQ(store.getInteger("pizza_level"), 2);
        EXPECT_EQ(store.entries(), (Entries{{"new", 3}, {"pizza_level", 2}}));
    }
    // The planted table is out of reach through the store's interface, so it is read with SQLite
    // directly. A row there would show that a trigger ran even if the stored values looked right.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM planted", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 0) << "the trigger wrote into its own table";
    sqlite3_finalize(s);
    sqlite3_close(db);
}

// Only a regular file is a store: a FIFO would block the open for good, a device is no store.
TEST_F(StoreTest, aStoreThatIsNoRegularFileIsMovedAsideAtOnce) {
    // Nothing ever opens the other end of this FIFO, so an ordinary blocking open for reading
    // would hang the test.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    SqliteStore store(path); // must not block
    EXPECT_EQ(store.problem(), "");
    store.setInteger("k", 4);
    EXPECT_EQ(store.getInteger("k"), 4);
    EXPECT_TRUE(fs::is_regular_file(path));
    ASSERT_EQ(movedAside().size(), 1u);
    EXPECT_TRUE(fs::is_fifo(movedAside()[0]));
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("not a regular file"), std::string::npos) << logLines[0];
}

// Values beyond 32 bits are no value the game can hold: read as text is, 0.
TEST_F(StoreTest, aValueBeyondThirtyTwoBitsReadsZero) {
    { SqliteStore(path).setInteger("k", 1); }
    // The two numbers lie one past either end of the int range. Setting k to -5 shows that a
    // negative value within the range still comes through.
    plant(path, "INSERT INTO kv VALUES ('big', 2147483648), ('small', -2147483649), ('text', 'x');"
                "UPDATE kv SET value = -5 WHERE key = 'k'");
    SqliteStore store(path);
    EXPECT_EQ(store.getInteger("big"), 0);
    EXPECT_EQ(store.getInteger("small"), 0);
    EXPECT_EQ(store.getInteger("text"), 0);
    EXPECT_EQ(store.getInteger("k"), -5);
    // Unusable rows are still listed, with the value 0, and not dropped.
    EXPECT_EQ(store.entries(), (Entries{{"big", 0}, {"k", -5}, {"small", 0}, {"text", 0}}));
}

// SQLite takes paths of up to 512 bytes: a longer one is reached through its open folder, and
// keeps the progress as any other; one that even the system refuses is said in so many words.
TEST_F(StoreTest, aPathTooLongForSqliteStillKeepsTheProgress) {
    fs::path deep = dir;
    // Each round adds 61 characters, a separator and 60 letters, until there are at least 520; the
    // file name then takes the path past 528. Each single folder name stays well within the usual
    // limit of 255.
    while (deep.string().size() < 520)
        deep /= std::string(60, 'd');
    const std::string file = (deep / "save.db").string();
    {
        SqliteStore store(file);
        EXPECT_EQ(store.problem(), "");
        store.setInteger("k", 2);
        SqliteStore other(file); // a second game at once shares it
        other.setInteger("j", 3);
        EXPECT_EQ(store.entries(), (Entries{{"j", 3}, {"k", 2}}));
    }
    EXPECT_TRUE(logLines.empty()) << logLines[0];
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_FALSE(fs::exists(file + "-wal")) << "closed cleanly, as at a short path";
    EXPECT_EQ(SqliteStore(file).entries(), (Entries{{"j", 3}, {"k", 2}}));

    // Read-only there: its values are still read, through the same short name.
    fs::permissions(file, fs::perms::owner_read);
    // Root may write despite the permission bits, so the read-only part is skipped when the file
    // is still writable.
    if (::access(file.c_str(), W_OK) != 0) {
        SqliteStore store(file);
        EXPECT_NE(store.problem(), "");
        EXPECT_EQ(store.getInteger("k"), 2);
    }
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(StoreTest, aPathLongerThanTheSystemTakesIsSaidSo) {
    fs::path deep = dir;
    // Folder names of 200 characters are acceptable one by one, so it is the length of the whole
    // path that the system refuses.
    while (deep.string().size() < PATH_MAX + 100)
        deep /= std::string(200, 'd');
    SqliteStore store((deep / "save.db").string());
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(
        logLines[0].find("(its folder cannot be made: File name too long); keeping values in memory only"),
        std::string::npos)
        << logLines[0];
    store.setInteger("k", 2);
    EXPECT_EQ(store.getInteger("k"), 2);
}

// Four games starting at once on a new folder: each waits for the others and keeps its store.
TEST_F(StoreTest, severalFirstStartsAtOnceAllKeepTheFile) {
    // The race depends on timing, so it is run five times, each in a folder that does not exist
    // yet.
    for (int round = 0; round < 5; ++round) {
        const std::string fresh = (dir / ("fresh" + std::to_string(round)) / "save.db").string();
        std::vector<pid_t> children;
        for (int i = 0; i < 4; ++i) {
            const pid_t child = fork();
            if (child == 0) {
                SqliteStore store(fresh);
                store.setInteger("child" + std::to_string(i), 1);
                if (!store.problem().empty())
                    fprintf(stderr, "child %d: %s\n", i, store.problem().c_str());
                // Leaving by _exit skips the store's destructor, so the write must already be
                // committed by now. It also keeps the child from running TearDown, which would
                // delete the folder the others are using.
                _exit(store.problem().empty() && store.getInteger("child" + std::to_string(i)) == 1 ? 0 : 1);
            }
            children.push_back(child);
        }
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        // Each child wrote a key of its own, so four entries mean that no child replaced another's
        // file or lost its write.
        EXPECT_EQ(SqliteStore(fresh).entries().size(), 4u) << "round " << round;
    }
}

// A write that fails (a full disk) keeps its value for the rest of the run, and the next commit
// writes it again.
TEST_F(StoreTest, aFailedWriteIsKeptAndWrittenAgainAtTheNextCommit) {
    {
        faulty_files::install(INT_MAX); // the store's files go through the faulty file system
        SqliteStore store(path);
        store.setInteger("pizza_level", 1);
        faulty_files::install(0, faulty_files::Fault::DiskFull); // full from now on
        store.setInteger("pizza_level", 2);
        faulty_files::heal();
        // Healing the disk writes nothing by itself: the value is still only in memory and
        // problem() still reports it until the next write succeeds.
        EXPECT_EQ(store.getInteger("pizza_level"), 2) << "kept in memory";
        EXPECT_NE(store.problem(), "");
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find("kept in memory"), std::string::npos) << logLines[0];
        store.setInteger("lvl", 3); // the next commit point
        EXPECT_EQ(store.problem(), "");
        EXPECT_EQ(store.getInteger("pizza_level"), 2);
    }
    // The first store and its memory are gone, so a 2 read here must have reached the file along
    // with the later write of "lvl".
    SqliteStore again(path);
    EXPECT_EQ(again.entries(), (Entries{{"lvl", 3}, {"pizza_level", 2}}));
}

} // namespace
