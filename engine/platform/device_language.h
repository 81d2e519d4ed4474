#pragma once

#include <string>

namespace engine {

/// The user's preferred language as a two-letter ISO 639-1 code ("fr"), from
/// SDL's preferred locales; "en" when none is reported.
std::string systemLanguageCode();

} // namespace engine
