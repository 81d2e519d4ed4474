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

/// printf-style formatting into a std::string.
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine
