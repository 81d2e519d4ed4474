#pragma once

// The language the desktop's user reads, for the game's device-language rules.

#include <string>
#include <vector>

/// The first of the user's languages that is one of `known` (two-letter codes), from GLib's
/// language names: the LANGUAGE list, else LC_ALL, else LC_MESSAGES, else LANG. None known: the
/// first two-letter language named; none at all: "en".
std::string user_language(const std::vector<std::string>& known);

/// The same choice from locale names as GLib lists them ("pt_BR.UTF-8", "pt_BR", "pt", "es", "C"),
/// ended by a null.
std::string pick_language(const char* const* names, const std::vector<std::string>& known);
