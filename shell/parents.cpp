#include "shell/parents.h"

#include "engine/director/director.h"
#include "engine/storage/key_value_store.h"
#include "shell/game_state.h"

#include <string_view>

namespace {

// Written on the first launch in one transaction, so that a launch killed
// half-way leaves all of them or none; any that is missing later (a store
// written one key at a time, killed between two) is written again.
constexpr const char* first_run_keys[] = {keys::temp,      keys::pizza_level, keys::pizza_no, keys::lvl,
                                          keys::cutting_1, keys::cutting_2,   keys::cutting_3};

// The map's eight tiles, one per stage.
constexpr int stage_count = 8;

} // namespace

void write_first_run_keys() {
    const bool first_run = saved_int(keys::temp) != 1;
    std::vector<std::pair<std::string, int>> defaults;
    for (const char* key : first_run_keys) {
        if (first_run || saved_int(key) == 0) {
            defaults.emplace_back(key, 1);
        }
    }
    if (!defaults.empty()) {
        save_ints(defaults);
    }
}

int reset_progress() {
    engine::KeyValueStore& store = engine::Director::instance().store();
    int cleared = 0;
    for (const auto& [key, value] : store.entries()) {
        if (key != keys::set_language && value != 0) {
            store.setInteger(key, 0);
            ++cleared;
        }
    }
    store.flush();
    return cleared;
}

int unlock_all() {
    write_first_run_keys();
    const int before = saved_int(keys::pizza_level);
    if (before < stage_count) {
        save_int(keys::pizza_level, stage_count);
    }
    return before;
}
