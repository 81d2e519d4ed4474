#include "engine/storage/sqlite_store.h"

#include "engine/base/log.h"

#include <cctype>
#include <chrono>
#include <climits>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sqlite3.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

// SQLite keeps a database's recent commits in these companion files; a store
// moved aside takes them along so that they never replay onto the fresh one.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// Several games may start at once on a new folder: each waits this long for the others' locks.
constexpr int kBusyMilliseconds = 5000;

// Whether something other than a regular file stands at `path`. Opened without blocking, so that
// a FIFO answers at once instead of waiting for a writer for good.
bool notARegularFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno != ENOENT && errno != EACCES && exists(path) && !fs::is_regular_file(path);
    struct stat st {};
    const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return !regular;
}

// SQLite's own file system, except that it takes a name as it is given: a path too long for
// SQLite is opened as "/proc/self/fd/N/NAME" through its open folder, and SQLite would otherwise
// follow that link back to the long path and refuse it.
constexpr const char* kShortNamesVfs = "short-names";

int keepName(sqlite3_vfs*, const char* name, int size, char* out) {
    const std::size_t length = std::strlen(name);
    if (length >= std::size_t(size))
        return SQLITE_CANTOPEN;
    std::memcpy(out, name, length + 1);
    return SQLITE_OK;
}

bool shortNamesVfsReady() {
    static sqlite3_vfs vfs{};
    static const bool ready = [] {
        const sqlite3_vfs* own = sqlite3_vfs_find("unix");
        if (!own)
            return false;
        vfs = *own; // its methods find their locking style in pAppData, which comes along
        vfs.pNext = nullptr;
        vfs.zName = kShortNamesVfs;
        vfs.xFullPathname = keepName;
        return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    }();
    return ready;
}

// The store file is outside input: only the game's own statements run on it. Triggers and views
// planted in the file stay inert, and defensive mode forbids writes to the schema.
void runOnlyOurSql(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}

// A stored value the game can hold: 64 bits are read, and what does not fit an int counts as
// no value, as text does.
int readValue(sqlite3_stmt* s, int column) {
    const sqlite3_int64 value = sqlite3_column_int64(s, column);
    return value < INT_MIN || value > INT_MAX ? 0 : int(value);
}

} // namespace

struct SqliteStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* all = nullptr;

    ~Impl() {
        close();
        releaseFolder();
    }

    void close() {
        for (sqlite3_stmt* s : {get, set, all})
            sqlite3_finalize(s);
        get = set = all = nullptr;
        sqlite3_close(db); // the last connection checkpoints and removes the WAL
        db = nullptr;
    }

    // The store's folder, open while SQLite may reach the store through it (a long path).
    int folder = -1;
    void releaseFolder() {
        if (folder >= 0)
            ::close(folder);
        folder = -1;
    }
    // The VFS that `name` needs, null for SQLite's default.
    const char* vfs = nullptr;

    // The name SQLite can open `path` by: the path itself, or, when it is longer than SQLite
    // takes, a short one through the open folder. Empty, with `error` saying why, when neither.
    std::string nameFor(const std::string& path, std::string& error) {
        vfs = nullptr;
        const int limit = sqlite3_vfs_find(nullptr)->mxPathname;
        std::error_code ec;
        const fs::path full = fs::absolute(path, ec);
        if (full.string().size() + std::strlen("-journal") <= std::size_t(limit))
            return path;
        if (folder < 0)
            folder = ::open(full.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const std::string through = format("/proc/self/fd/%d", folder);
        if (folder < 0 || ::access(through.c_str(), F_OK) != 0 || !shortNamesVfsReady()) {
            failure = SQLITE_CANTOPEN;
            error = format("its path is longer than the %d bytes SQLite accepts", limit);
            return {};
        }
        vfs = kShortNamesVfs;
        return through + "/" + full.filename().string();
    }

    // The primary result code of the last failure; SQLITE_CORRUPT for a failed check.
    int failure = SQLITE_OK;
    // Why writes do not reach the file; empty while they do.
    std::string problem;
    std::function<void()> committed;
    void notifyCommitted() const {
        if (committed)
            committed();
    }

    bool exec(const char* sql, std::string& error) {
        char* message = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK)
            return true;
        failure = sqlite3_errcode(db) & 0xff;
        error = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        return false;
    }

    // Opens `path` as open() does, waiting for other games that start at the same moment: while a
    // new store turns to WAL, SQLite answers "locked" at once to some of them, without waiting.
    bool openWaiting(const std::string& path, std::string& error) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyMilliseconds);
        while (!open(path, error)) {
            const bool busy = failure == SQLITE_BUSY || failure == SQLITE_LOCKED;
            if (!busy || std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // Opens `path` and checks it; on failure `error` and `failure` say why and nothing stays open.
    bool open(const std::string& path, std::string& error) {
        failure = SQLITE_OK;
        std::string name = path;
        if (path != ":memory:") {
            // SQLite refuses longer names with no more than "unable to open database file".
            name = nameFor(path, error);
            if (name.empty())
                return false;
            if (notARegularFile(path)) {
                failure = SQLITE_NOTADB; // moved aside, as a damaged file is
                error = "it is not a regular file";
                return false;
            }
        }
        int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
        if (rc != SQLITE_OK) {
            failure = rc & 0xff;
            error = db ? sqlite3_errmsg(db) : "out of memory";
            close();
            return false;
        }
        runOnlyOurSql(db);
        sqlite3_busy_timeout(db, kBusyMilliseconds);
        // A garbage file is only noticed on the first read, so the journal mode goes first.
        if (!exec("PRAGMA journal_mode=WAL", error) || !exec("PRAGMA synchronous=FULL", error) ||
            !integrityOk(error) || !setUp(error)) {
            close();
            return false;
        }
        // SQLite quietly opens a write-protected file read-only; every write would then fail.
        if (sqlite3_db_readonly(db, "main") == 1) {
            failure = SQLITE_READONLY;
            error = "it is read-only";
            close();
            return false;
        }
        return true;
    }

    // The table is made in a transaction of its own that waits for the write lock: a game
    // starting at the same moment finds it whole or not at all.
    bool setUp(std::string& error) {
        if (!exec("BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value "
                  "INTEGER NOT NULL); COMMIT",
                  error)) {
            std::string ignored;
            exec("ROLLBACK", ignored);
            return false;
        }
        return prepare(error);
    }

    // Values whose write failed (a full disk, a lost lock): the run goes on with them, and every
    // later commit point tries to write them again.
    std::map<std::string, int> unsaved;

    // Writes `values` and whatever is still unsaved, in one transaction when there is more than
    // one; on failure they all stay in memory.
    void commit(const std::vector<std::pair<std::string, int>>& values) {
        if (!set)
            return;
        for (const auto& [key, value] : values)
            unsaved[key] = value;
        if (unsaved.empty())
            return;
        std::string error;
        bool ok;
        if (unsaved.size() == 1) {
            // Autocommit: the statement is its own transaction, synced before step returns.
            ok = write(unsaved.begin()->first, unsaved.begin()->second, error);
        } else {
            ok = exec("BEGIN IMMEDIATE", error);
            for (auto it = unsaved.begin(); ok && it != unsaved.end(); ++it)
                ok = write(it->first, it->second, error);
            ok = ok && exec("COMMIT", error);
            if (!ok) {
                std::string ignored;
                exec("ROLLBACK", ignored);
            }
        }
        if (ok) {
            unsaved.clear();
            notifyCommitted();
            if (!problem.empty() && !readOnly) {
                log("save store: the values kept in memory are written now");
                problem.clear();
            }
        } else if (problem.empty()) {
            problem = "writing failed (" + error + ")";
            log("save store: %s; the values are kept in memory and written again at the next save",
                problem.c_str());
        }
    }

    // Set when the store is a copy in memory of one that cannot be written: it never recovers.
    bool readOnly = false;

    bool write(const std::string& key, int value, std::string& error) {
        sqlite3_bind_text(set, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(set, 2, value);
        const bool ok = sqlite3_step(set) == SQLITE_DONE;
        if (!ok)
            error = sqlite3_errmsg(db);
        sqlite3_reset(set);
        sqlite3_clear_bindings(set);
        return ok;
    }

    bool integrityOk(std::string& error) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) != SQLITE_OK) {
            failure = sqlite3_errcode(db) & 0xff;
            error = sqlite3_errmsg(db);
            return false;
        }
        int rc = sqlite3_step(check);
        bool ok = rc == SQLITE_ROW &&
                  std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
        if (!ok) {
            failure = rc == SQLITE_ROW ? SQLITE_CORRUPT : sqlite3_errcode(db) & 0xff;
            error = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                                     : sqlite3_errmsg(db);
        }
        sqlite3_finalize(check);
        return ok;
    }

    bool prepare(std::string& error) {
        const std::pair<const char*, sqlite3_stmt**> statements[] = {
            {"SELECT value FROM kv WHERE key = ?1", &get},
            {"INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
             "excluded.value",
             &set},
            {"SELECT key, value FROM kv ORDER BY key", &all},
        };
        for (auto [sql, statement] : statements) {
            if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK) {
                failure = sqlite3_errcode(db) & 0xff;
                error = sqlite3_errmsg(db);
                return false;
            }
        }
        return true;
    }

    // A store this process may read but not write (a read-only file or
    // folder): its values are copied into memory, where the run keeps its
    // changes. A WAL store in a read-only folder cannot make its shared-memory
    // file, so the second try reads the main file as it stands.
    bool openReadOnlyCopy(const std::string& path, std::string& error) {
        const std::string name = nameFor(path, error);
        if (name.empty())
            return false;
        std::string uri = "file:";
        for (const char ch : name) {
            const auto c = static_cast<unsigned char>(ch);
            const bool plain = std::isalnum(c) || (ch != 0 && std::strchr("/._-", ch));
            uri += plain ? std::string(1, ch) : format("%%%02X", c);
        }
        for (const char* query : {"?mode=ro", "?immutable=1"}) {
            sqlite3* source = nullptr;
            const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
            bool copied = sqlite3_open_v2((uri + query).c_str(), &source, flags, vfs) == SQLITE_OK;
            if (copied) {
                runOnlyOurSql(source);
                std::swap(db, source);
                copied = integrityOk(error);
                std::swap(db, source);
            }
            if (copied) {
                sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr);
                if (db)
                    runOnlyOurSql(db);
                sqlite3_backup* backup = db ? sqlite3_backup_init(db, "main", source, "main") : nullptr;
                copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
                sqlite3_backup_finish(backup);
                copied = copied && setUp(error);
                if (!copied)
                    close();
            } else if (source) {
                error = sqlite3_errmsg(source);
            }
            sqlite3_close(source);
            if (copied)
                break;
        }
        releaseFolder(); // the copy lives in memory
        return db != nullptr;
    }

    // Renames the store and its companions aside; returns the new name, or empty.
    static std::string moveAside(const std::string& path) {
        std::string aside = path + ".corrupt-" + timestamp();
        for (int n = 1; exists(aside); ++n) // two failures within one second
            aside = path + ".corrupt-" + timestamp() + "." + std::to_string(n);
        std::error_code ec;
        fs::rename(path, aside, ec);
        if (ec)
            return {};
        for (const char* suffix : kCompanions) {
            if (exists(path + suffix))
                fs::rename(path + suffix, aside + suffix, ec);
        }
        return aside;
    }
};

SqliteStore::SqliteStore() : m_impl(std::make_unique<Impl>()) {}

std::unique_ptr<SqliteStore> SqliteStore::inMemoryOnly(const std::string& why) {
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    store->keepInMemory(why);
    return store;
}

SqliteStore::SqliteStore(const std::string& path) : m_impl(std::make_unique<Impl>()), m_path(path) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::create_directories(parent, ec) && ec) {
        keepInMemory("its folder cannot be made: " + ec.message());
        return;
    }

    std::string error;
    if (m_impl->openWaiting(path, error))
        return;
    // A store another process holds is healthy: it must not be moved aside.
    bool inUse = m_impl->failure == SQLITE_BUSY || m_impl->failure == SQLITE_LOCKED;
    const bool damaged = m_impl->failure == SQLITE_CORRUPT || m_impl->failure == SQLITE_NOTADB;
    if (!inUse && !damaged && exists(path)) {
        std::string readOnlyError;
        if (m_impl->openReadOnlyCopy(path, readOnlyError)) {
            log("save store %s cannot be written (%s); its values are used and changes kept in memory only",
                path.c_str(), error.c_str());
            m_impl->problem = error;
            m_impl->readOnly = true;
            return;
        }
    }
    if (!inUse && exists(path)) {
        std::string aside = Impl::moveAside(path);
        if (!aside.empty()) {
            log("save store %s is unreadable (%s); kept as %s, starting empty", path.c_str(), error.c_str(),
                aside.c_str());
            if (m_impl->openWaiting(path, error))
                return;
        }
    }
    keepInMemory(error);
}

void SqliteStore::keepInMemory(const std::string& why) {
    // Nowhere to keep a file: the game still runs, it just forgets on exit.
    if (m_path.empty())
        log("save store cannot be kept in a file (%s); keeping values in memory only", why.c_str());
    else
        log("save store %s cannot be opened (%s); keeping values in memory only", m_path.c_str(),
            why.c_str());
    m_impl->problem = why;
    m_impl->readOnly = true;
    std::string error;
    if (!m_impl->open(":memory:", error))
        log("save store: in-memory fallback failed (%s)", error.c_str());
}

SqliteStore::~SqliteStore() = default;

const std::string& SqliteStore::problem() const {
    return m_impl->problem;
}

int SqliteStore::getInteger(const std::string& key) {
    if (const auto kept = m_impl->unsaved.find(key); kept != m_impl->unsaved.end())
        return kept->second;
    sqlite3_stmt* s = m_impl->get;
    if (!s)
        return 0;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int value = sqlite3_step(s) == SQLITE_ROW ? readValue(s, 0) : 0;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return value;
}

void SqliteStore::setInteger(const std::string& key, int value) {
    m_impl->commit({{key, value}});
}

void SqliteStore::setIntegers(const std::vector<std::pair<std::string, int>>& values) {
    m_impl->commit(values);
}

void SqliteStore::setCommitListener(std::function<void()> listener) {
    m_impl->committed = std::move(listener);
}

void SqliteStore::flush() {
    // Values a failed write left in memory get another chance here.
    if (!m_impl->unsaved.empty())
        m_impl->commit({});
    // Every write is already durable; flushing folds the WAL back into the main
    // file so that the store is one self-contained file between runs.
    if (m_impl->db)
        sqlite3_wal_checkpoint_v2(m_impl->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

std::vector<std::pair<std::string, int>> SqliteStore::entries() {
    std::map<std::string, int> result;
    sqlite3_stmt* s = m_impl->all;
    if (s) {
        while (sqlite3_step(s) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            result.emplace(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 0))),
                           readValue(s, 1));
        }
        sqlite3_reset(s);
    }
    for (const auto& [key, value] : m_impl->unsaved)
        result[key] = value;
    return {result.begin(), result.end()};
}

} // namespace engine
