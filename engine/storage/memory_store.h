/*
 * Keeps integers in a map for the object's lifetime and counts writes and flushes.
 */
#pragma once

#include "engine/storage/key_value_store.h"

#include <map>

namespace engine {

class MemoryStore final : public KeyValueStore {
public:
    int getInteger(const std::string& key) override;
    void setInteger(const std::string& key, int value) override {
        m_values[key] = value;
        // Counts calls, not changes: the inherited setIntegers comes through here per pair, so
        // three pairs add 3.
        ++m_writes;
    }
    void flush() override { ++m_flushes; }
    std::vector<std::pair<std::string, int>> entries() override;
    int writes() const { return m_writes; }
    int flushes() const { return m_flushes; }

private:
    std::map<std::string, int> m_values;
    int m_writes = 0, m_flushes = 0;
};

} // namespace engine
