/*
 * Checks that the system's locale settings are reduced to a two-letter language code, with "en"
 * when none can be had. The fixture saves and clears the locale variables, each row of a table
 * sets LANG and LANGUAGE anew, and the fixture puts the old values back.
 */
#include "engine/platform/device_language.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// SDL reads the preferred locales from these on Linux.
constexpr const char* kLocaleVariables[] = {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"};

class DeviceLanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 4; ++i) {
            // Copied into a string before unsetenv, as the pointer from getenv need not stay valid
            // after the variable is removed.
            if (const char* v = std::getenv(kLocaleVariables[i]))
                m_saved[i] = v;
            ::unsetenv(kLocaleVariables[i]);
        }
    }
    void TearDown() override {
        for (int i = 0; i < 4; ++i) {
            if (m_saved[i])
                ::setenv(kLocaleVariables[i], m_saved[i]->c_str(), 1);
            else
                ::unsetenv(kLocaleVariables[i]);
        }
    }

private:
    // An empty optional records that the variable was unset, so TearDown removes it instead of
    // setting it to "".
    std::optional<std::string> m_saved[4];
};

TEST_F(DeviceLanguageTest, twoLetterCodeOfThePreferredLocale) {
    struct Case {
        const char* lang;
        const char* language;
        const char* expected;
    };
    // PT_br shows the change to lower case, es:en that the first entry of a list counts, and
    // fil_PH that a three-letter code is not cut to "fi" but gives "en".
    const Case cases[] = {
        {"fr_FR.UTF-8", nullptr, "fr"},
        {"de", nullptr, "de"},
        {"PT_br", nullptr, "pt"},
        {"ar_EG.UTF-8@latin", nullptr, "ar"},
        {nullptr, "es:en", "es"},
        {"C", nullptr, "en"},
        {"C", "ja_JP", "ja"},
        {"fil_PH", nullptr, "en"},
        {"", nullptr, "en"},
        {nullptr, nullptr, "en"},
    };
    for (const Case& c : cases) {
        ::unsetenv("LANG");
        ::unsetenv("LANGUAGE");
        // A null pointer leaves the variable unset, as cleared above, so nothing carries over from
        // the previous row.
        if (c.lang)
            ::setenv("LANG", c.lang, 1);
        if (c.language)
            ::setenv("LANGUAGE", c.language, 1);
        EXPECT_EQ(engine::systemLanguageCode(), c.expected)
            << "LANG=" << (c.lang ? c.lang : "(unset)")
            << " LANGUAGE=" << (c.language ? c.language : "(unset)");
    }
}

} // namespace
