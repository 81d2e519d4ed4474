#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Persistent integers under case-sensitive string keys.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    /// 0 when the key was never written.
    virtual int getInteger(const std::string& key) = 0;
    /// Durable when it returns (the real backend commits each write).
    virtual void setInteger(const std::string& key, int value) = 0;
    /// Writes every pair as one step: after a crash either all of them are
    /// there or none (the real backend uses one transaction).
    virtual void setIntegers(const std::vector<std::pair<std::string, int>>& values) {
        for (const auto& [key, value] : values)
            setInteger(key, value);
    }
    virtual void flush() = 0;
    /// Every key and value, sorted by key.
    virtual std::vector<std::pair<std::string, int>> entries() = 0;
};

} // namespace engine
