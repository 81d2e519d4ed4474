/*
 * Holds the globals that scenes share and wraps the key-value store. The variables last for one
 * run, while the save functions flush after writing, once for a whole list.
 */
#include "shell/game_state.h"

#include "engine/director/director.h"
#include "engine/storage/key_value_store.h"

int pizza_levels = 0;
int Pizza_No = 0;
int table_1 = 0, item_2 = 0, item_3 = 0, item_4 = 0, item_5 = 0, item_6 = 0, item_7 = 0, item_8 = 0,
    item_9 = 0, item_10 = 0;
int tap_button = 0;

// kind must lie in 1 to 10: 1 gives table_1, 10 gives item_10. Writing through the reference
// changes the global itself.
int& decoration_variant(int kind) {
    static int* const variants[] = {&table_1, &item_2, &item_3, &item_4, &item_5,
                                    &item_6,  &item_7, &item_8, &item_9, &item_10};
    return *variants[kind - 1];
}
int LanguageID = 0;
engine::KeyValueStore* set_language = nullptr;
float scale_view = 1.0f;
bool is_music_on = true;
int setting_panel_open_mode = 0;

// Resets memory only; stored keys keep their values.
void reset_game_state() {
    pizza_levels = 0;
    Pizza_No = 0;
    table_1 = item_2 = item_3 = item_4 = item_5 = item_6 = item_7 = item_8 = item_9 = item_10 = 0;
    tap_button = 0;
    LanguageID = 0;
    set_language = nullptr;
    scale_view = 1.0f;
    is_music_on = true;
    setting_panel_open_mode = 0;
}

int saved_int(const char* key) {
    return engine::Director::instance().store().getInteger(key);
}

void save_int(const char* key, int value) {
    engine::KeyValueStore& store = engine::Director::instance().store();
    store.setInteger(key, value);
    store.flush();
}

void save_ints(const std::vector<std::pair<std::string, int>>& values) {
    engine::KeyValueStore& store = engine::Director::instance().store();
    store.setIntegers(values);
    store.flush();
}

void apply_progress_rule() {
    // Only the newest stage advances progress: with 3 stored, stage 3 saves 4, while replaying
    // stage 2 changes nothing.
    if (saved_int(keys::pizza_level) == pizza_levels) {
        save_int(keys::pizza_level, pizza_levels + 1);
    }
}
