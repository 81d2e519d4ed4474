/*
 * Wraps SQLite's default file system in one that counts file writes, syncs and truncates and makes
 * them fail once a budget is used up. install() registers the wrapper as the new default, after
 * which SQLite opens files through open_file, which opens the real file in the same block of
 * memory and supplies a method table that forwards to it. Writes, syncs and truncates ask tick()
 * first; the other entries forward at once. Budget, counter and fault are shared by the whole
 * process, so all open files draw on one budget and install() and heal() also affect files that
 * are already open.
 */
#include "tests/engine/faulty_files.h"

#include <climits>
#include <sqlite3.h>
#include <unistd.h>

namespace {

int g_budget = INT_MAX; // writes, syncs and truncates left
int g_used = 0;
faulty_files::Fault g_fault = faulty_files::Fault::Exit;
sqlite3_vfs* g_real = nullptr;
// SQLite keeps the pointers to the registered file system and to the method table, so both need
// static storage.
sqlite3_vfs g_faulty;
sqlite3_io_methods g_methods;

struct FaultyFile {
    // Has to stay the first member: SQLite sees only a sqlite3_file*, which is cast back to
    // FaultyFile.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<FaultyFile*>(f)->real;
}

// Whether the operation may go ahead; a kill never returns.
bool tick() {
    // Counted before the budget is looked at, so refused operations show up in used() as well.
    ++g_used;
    if (g_budget > 0) {
        --g_budget;
        return true;
    }
    if (g_fault == faulty_files::Fault::Exit) {
        _exit(137);
    }
    return false;
}

int open_file(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* out_flags) {
    auto* f = reinterpret_cast<FaultyFile*>(file);
    // The real file's object lies directly behind this one, in the room that szOsFile reserves in
    // install().
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    const int rc = g_real->xOpen(g_real, name, f->real, flags, out_flags);
    const sqlite3_io_methods* m = f->real->pMethods;
    if (m == nullptr) {
        // A null method table tells SQLite that the open failed and that there is nothing to
        // close.
        f->base.pMethods = nullptr;
        return rc;
    }
    g_methods = *m; // every file of the default file system has the same methods
    g_methods.xClose = [](sqlite3_file* x) { return real(x)->pMethods->xClose(real(x)); };
    g_methods.xRead = [](sqlite3_file* x, void* b, int n, sqlite3_int64 o) {
        return real(x)->pMethods->xRead(real(x), b, n, o);
    };
    g_methods.xWrite = [](sqlite3_file* x, const void* b, int n, sqlite3_int64 o) {
        return tick() ? real(x)->pMethods->xWrite(real(x), b, n, o) : SQLITE_FULL;
    };
    g_methods.xTruncate = [](sqlite3_file* x, sqlite3_int64 size) {
        return tick() ? real(x)->pMethods->xTruncate(real(x), size) : SQLITE_FULL;
    };
    g_methods.xSync = [](sqlite3_file* x, int how) {
        return tick() ? real(x)->pMethods->xSync(real(x), how) : SQLITE_FULL;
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

} // namespace

namespace faulty_files {

void install(int budget, Fault fault) {
    // Done once only. After registration the default is g_faulty itself, so looking it up again
    // would make open_file call itself without end.
    if (g_real == nullptr) {
        g_real = sqlite3_vfs_find(nullptr);
        g_faulty = *g_real;
        g_faulty.zName = "faulty";
        g_faulty.szOsFile = int(sizeof(FaultyFile)) + g_real->szOsFile;
        g_faulty.xOpen = open_file;
        sqlite3_vfs_register(&g_faulty, 1);
    }
    // With a budget of 2, two operations succeed and the third fails, at which point used() reads
    // 3.
    g_budget = budget;
    g_fault = fault;
    g_used = 0;
}

void heal() {
    // Leaves the counter and the kind of fault as they are.
    g_budget = INT_MAX;
}

int used() {
    return g_used;
}

} // namespace faulty_files
