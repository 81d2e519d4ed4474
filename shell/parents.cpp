#include "shell/parents.h"

#include "engine/director/director.h"
#include "engine/storage/key_value_store.h"
#include "shell/game_state.h"

#include <string_view>

namespace {

// Written in this order on the first launch (and again after a launch whose
// writes were lost, since "temp" then is still not 1).
constexpr const char* first_run_keys[] = {keys::temp,      keys::pizza_level, keys::pizza_no, keys::lvl,
                                          keys::cutting_1, keys::cutting_2,   keys::cutting_3};

// The map's eight tiles, one per stage.
constexpr int stage_count = 8;

} // namespace

void write_first_run_keys() {
    if (saved_int(keys::temp) != 1) {
        for (const char* key : first_run_keys) {
            save_int(key, 1);
        }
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
