#include "shell/parents.h"

#include "engine/director/director.h"
#include "engine/storage/key_value_store.h"
#include "shell/game_state.h"

#include <map>
#include <string>
#include <vector>

namespace {

// Written on the first launch in one transaction, so that a launch killed
// half-way leaves all of them or none; any that is missing later (a store
// written one key at a time, killed between two) is written again.
constexpr const char* first_run_keys[] = {keys::temp,      keys::pizza_level, keys::pizza_no, keys::lvl,
                                          keys::cutting_1, keys::cutting_2,   keys::cutting_3};

// The map's eight tiles, one per stage.
constexpr int stage_count = 8;

// What the launch writes: every first-run key on a first launch; later, any that is missing (0,
// or text, which reads 0), and a saved level that names no stage.
std::map<std::string, int> first_run_writes() {
    const bool first_run = saved_int(keys::temp) != 1;
    std::map<std::string, int> writes;
    for (const char* key : first_run_keys) {
        if (first_run || saved_int(key) == 0) {
            writes[key] = 1;
        }
    }
    const int level = saved_int(keys::pizza_level);
    if (level < 1 || level > stage_count) {
        writes[keys::pizza_level] = 1;
    }
    return writes;
}

void save_all(const std::map<std::string, int>& writes) {
    if (!writes.empty()) {
        save_ints({writes.begin(), writes.end()});
    }
}

} // namespace

void write_first_run_keys() {
    save_all(first_run_writes());
}

// One transaction: a kill leaves the progress whole or forgotten, never half of it.
int reset_progress() {
    std::vector<std::pair<std::string, int>> cleared;
    for (const auto& [key, value] : engine::Director::instance().store().entries()) {
        if (key != keys::set_language && value != 0) {
            cleared.emplace_back(key, 0);
        }
    }
    save_ints(cleared);
    return static_cast<int>(cleared.size());
}

int unlock_all() {
    const int before = saved_int(keys::pizza_level);
    std::map<std::string, int> writes = first_run_writes();
    if (before != stage_count) {
        writes[keys::pizza_level] = stage_count;
    }
    save_all(writes); // one transaction, as the reset
    return before;
}
