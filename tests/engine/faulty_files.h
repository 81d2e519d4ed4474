#pragma once

// A file system for SQLite that fails on purpose: at its N-th write, sync or truncate it either
// ends the process (as a kill would, with no clean-up) or, from then on, answers "disk full".
// Installed as SQLite's default, so the code under test opens its store through it unchanged.

namespace faulty_files {

enum class Fault {
    Exit,     ///< _exit(137) at the N-th operation
    DiskFull, ///< the N-th and every later write, sync and truncate fail with SQLITE_FULL
};

/// Makes the N-th (0-based `budget`) write, sync or truncate from now on fail with `fault`.
void install(int budget, Fault fault = Fault::Exit);
/// Writes, syncs and truncates work again (the disk has room again).
void heal();
/// Writes, syncs and truncates made since install().
int used();

} // namespace faulty_files
