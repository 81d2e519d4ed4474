#pragma once

// The game's eleven languages, numbered 1..11 as the saved "set_language" and the titles
// ("Language_title_N.png") number them, and the rule that picks the one the game shows.

#include <string>

inline constexpr int first_language = 1;
inline constexpr int last_language = 11;

/// The language the title shows when none was chosen in the game: the device language's number
/// when the game has a title in it, else English (3). Languages 6 and 7 are reached only through
/// the language picker.
int device_language_number(const std::string& device_code);

/// The language the game shows: the one chosen in the game, else the device language's as above.
int shown_language_number();

/// The ISO 639-1 code of language number 1..11 ("en" for any other number).
const char* language_code(int number);
