#pragma once

// The game's process-wide state and the names of its saved keys. Scenes never
// talk to each other; they share only these.

#include <string>
#include <utility>
#include <vector>

namespace engine {
class KeyValueStore;
}

// Globals: plain, few, and reset only by a new process (tests call reset_game_state()).
extern int pizza_levels;
extern int Pizza_No;
extern int table_1, item_2, item_3, item_4, item_5, item_6, item_7, item_8, item_9, item_10;
/// The variant global of decoration kind 1..10: table_1, then item_2 .. item_10.
int& decoration_variant(int kind);
extern int tap_button;
extern int LanguageID;
extern engine::KeyValueStore* set_language;
extern float scale_view;
extern bool is_music_on;
extern int setting_panel_open_mode;

/// Back to the initial values of a fresh process.
void reset_game_state();

// Saved keys.
namespace keys {
inline constexpr const char* temp = "temp";
inline constexpr const char* pizza_level = "pizza_level";
inline constexpr const char* pizza_no = "pizza_no";
inline constexpr const char* lvl = "lvl";
inline constexpr const char* cutting_1 = "cutting[1]";
inline constexpr const char* cutting_2 = "cutting[2]";
inline constexpr const char* cutting_3 = "cutting[3]";
inline constexpr const char* set_language = "set_language";
} // namespace keys

/// Reads a saved integer (0 when absent).
int saved_int(const char* key);
/// Writes a saved integer and flushes the store, as one step.
void save_int(const char* key, int value);
/// Writes several saved integers in one transaction, then flushes.
void save_ints(const std::vector<std::pair<std::string, int>>& values);

/// The progress rule: if the saved "pizza_level" equals pizza_levels, save pizza_levels + 1.
void apply_progress_rule();
