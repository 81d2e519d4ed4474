/*
 * Answers reads from the map: find adds no entry for an unknown key, and the map's order sorts
 * entries().
 */
#include "engine/storage/memory_store.h"

namespace engine {

int MemoryStore::getInteger(const std::string& key) {
    auto it = m_values.find(key);
    return it == m_values.end() ? 0 : it->second;
}

std::vector<std::pair<std::string, int>> MemoryStore::entries() {
    return {m_values.begin(), m_values.end()};
}

} // namespace engine
