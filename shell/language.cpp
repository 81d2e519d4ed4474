/*
 * Chooses the language number the game shows, the saved choice before the device's, and turns
 * numbers into codes through one table.
 */
#include "shell/language.h"

#include "engine/director/director.h"
#include "shell/game_state.h"

#include <string_view>

namespace {

// The place gives the number: "en" at index 2 is 3, so reordering would change what a saved number
// means.
constexpr const char* codes[] = {"ar", "zh", "en", "fr", "de", "hi", "it", "ja", "ko", "ru", "es"};
constexpr int english = 3;
// The devices whose language gives the title (not Hindi and Italian: numbers 6 and 7).
constexpr int device_titles[] = {1, 2, 3, 4, 5, 8, 9, 10, 11};

} // namespace

int device_language_number(const std::string& device_code) {
    for (int number : device_titles) {
        if (device_code == codes[number - 1]) {
            return number;
        }
    }
    return english;
}

int shown_language_number() {
    const int saved = saved_int(keys::set_language);
    // An absent key reads 0, which is outside 1..11 and so counts as no choice.
    if (saved >= first_language && saved <= last_language) {
        return saved;
    }
    return device_language_number(engine::Director::instance().deviceLanguage());
}

const char* language_code(int number) {
    return number >= first_language && number <= last_language ? codes[number - 1] : "en";
}
