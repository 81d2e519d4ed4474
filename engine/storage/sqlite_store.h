#pragma once

#include "engine/storage/key_value_store.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

/// SQLite-backed store: one table, WAL journal, synchronous=FULL, prepared
/// statements; a write that has returned survives a crash. A file that cannot
/// be opened or fails its integrity check is logged, renamed aside with a
/// timestamp (never deleted) and replaced by an empty store.
class SqliteStore final : public KeyValueStore {
public:
    explicit SqliteStore(const std::string& path);
    ~SqliteStore() override;
    /// A store with no file, because there is no place for one (`why`): logged once, and values
    /// live in memory only, as for a file that cannot be opened. path() is empty.
    static std::unique_ptr<SqliteStore> inMemoryOnly(const std::string& why);

    int getInteger(const std::string& key) override;
    void setInteger(const std::string& key, int value) override;
    void setIntegers(const std::vector<std::pair<std::string, int>>& values) override;
    /// Every write is already durable; flush checkpoints the WAL into the main file.
    void flush() override;
    std::vector<std::pair<std::string, int>> entries() override;
    const std::string& path() const { return m_path; }
    /// Empty while every write has reached the file; else why not (it could not be opened for
    /// writing, so values live in memory only, or a write failed).
    const std::string& problem() const;
    /// Called after each write that committed (one call for setIntegers): a store whose file
    /// lives in memory first (the browser's) copies it to lasting storage at exactly these points.
    void setCommitListener(std::function<void()> listener);

private:
    SqliteStore();
    /// The last resort: logs why the file at `path` (empty: none) is not used, and keeps values in
    /// memory only.
    void keepInMemory(const std::string& why);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::string m_path;
};

} // namespace engine
