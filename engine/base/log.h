#pragma once

#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// printf-style debug log. Every line goes to every sink; with no sink it goes nowhere.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logv(const char* format, va_list args);

using LogSink = std::function<void(std::string_view line)>;
/// Returns an id for removeLogSink.
int addLogSink(LogSink sink);
void removeLogSink(int id);
void removeAllLogSinks();

/// `text` as one line of output that nobody can forge or garble: control bytes (line breaks,
/// terminal escapes) become \xHH, and past `most` bytes it is cut, marked with "...".
std::string printable(std::string_view text, std::size_t most = std::string_view::npos);
/// The length of what error messages quote of a value they echo.
inline constexpr std::size_t kQuotedMost = 200;

/// printf-style formatting into a std::string.
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine
