#pragma once

// The game's eleven languages, in the game's order (language k is title k + 1 and the saved
// "set_language" k + 1), for every image with lettering.

#include "draw.h"

#include <string>

namespace art {

inline constexpr int kLanguageCount = 11;

/// The ISO 639-1 code of language k (0-based).
const char* languageCode(int k);
/// The Noto family that covers language k's script.
const char* languageFamily(int k);
/// Fails the image (throws) when `r` lacked glyphs or fell back from `family` to another font.
void requireGlyphs(const gen::TextResult& r, const std::string& family, const char* what);

} // namespace art
