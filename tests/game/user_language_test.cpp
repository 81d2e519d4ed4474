// The desktop's device language: the first of the user's locale names that the game has.

#include "app/user_language.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> known{"ar", "zh", "en", "fr", "de", "hi", "it", "ja", "ko", "ru", "es"};

TEST(UserLanguageTest, the_first_name_the_game_has_wins_else_the_first_language_else_english) {
    struct Case {
        std::vector<const char*> names;
        const char* expected;
    };
    const Case cases[] = {
        {{"fr_FR.UTF-8", "fr_FR", "fr", "C"}, "fr"},
        {{"pt_BR.UTF-8", "pt_BR", "pt", "es", "C"}, "es"}, // the game has no Portuguese
        {{"DE_de", "C"}, "de"},                            // any case
        {{"sr@latin", "es"}, "es"},
        {{"sv_SE", "sv", "C"}, "sv"},         // none the game has: the device's own, for the rules
        {{"C"}, "en"},                        // no language at all
        {{"POSIX", "fil_PH", "zh_TW"}, "zh"}, // three letters have no two-letter code
        {{}, "en"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> names = c.names;
        names.push_back(nullptr);
        EXPECT_EQ(pick_language(names.data(), known), c.expected) << (c.names.empty() ? "none" : c.names[0]);
    }
}

// GLib's order: the LANGUAGE list, then LC_ALL, LC_MESSAGES and LANG.
TEST(UserLanguageTest, reads_the_locale_environment_in_gettexts_order) {
    struct Case {
        const char *language, *all, *messages, *lang, *expected;
    };
    const Case cases[] = {
        {nullptr, "fr_FR.UTF-8", nullptr, "de_DE.UTF-8", "fr"},
        {nullptr, nullptr, "ja_JP.UTF-8", "de_DE.UTF-8", "ja"},
        {nullptr, nullptr, nullptr, "ru_RU.UTF-8", "ru"},
        {"pt_BR:es", nullptr, nullptr, "pt_BR.UTF-8", "es"},
        {nullptr, nullptr, nullptr, nullptr, "en"},
    };
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    for (const Case& c : cases) {
        const char* values[] = {c.language, c.all, c.messages, c.lang};
        for (int i = 0; i < 4; ++i) {
            if (values[i])
                setenv(names[i], values[i], 1);
            else
                unsetenv(names[i]);
        }
        EXPECT_EQ(user_language(known), c.expected) << c.expected;
    }
    for (const char* name : names)
        unsetenv(name);
}

} // namespace
