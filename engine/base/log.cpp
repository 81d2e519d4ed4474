/*
 * Formats printf-style messages and passes each finished line to the registered sinks in the order
 * they were added; with none registered the line is dropped. The sink list is shared by all
 * callers behind one mutex. The id from addLogSink is what removeLogSink needs later.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct Sinks {
    std::mutex mutex;
    std::vector<std::pair<int, LogSink>> sinks;
    int nextId = 1;
};

Sinks& sinks() {
    // Built on first use, so logging works even during static initialisation elsewhere.
    static Sinks s;
    return s;
}

std::string vformat(const char* fmt, va_list args) {
    va_list copy;
    // The measuring pass consumes its argument list, so it gets a copy and args stays usable for
    // the second pass.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (length <= 0)
        return {};
    // One extra byte holds the terminator vsnprintf writes; the resize below drops it.
    std::string out(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), fmt, args);
    out.resize(static_cast<std::size_t>(length));
    return out;
}

} // namespace

void logv(const char* fmt, va_list args) {
    const std::string line = vformat(fmt, args);
    // Works on copies, so a sink removed meanwhile may still receive this line.
    std::vector<LogSink> targets;
    {
        std::lock_guard lock(sinks().mutex);
        for (const auto& entry : sinks().sinks)
            targets.push_back(entry.second);
    }
    // Called outside the lock so that a sink may log or remove sinks itself.
    for (const LogSink& sink : targets)
        sink(line);
}

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    logv(fmt, args);
    va_end(args);
}

int addLogSink(LogSink sink) {
    std::lock_guard lock(sinks().mutex);
    const int id = sinks().nextId++;
    sinks().sinks.emplace_back(id, std::move(sink));
    return id;
}

void removeLogSink(int id) {
    std::lock_guard lock(sinks().mutex);
    auto& list = sinks().sinks;
    std::erase_if(list, [id](const auto& entry) { return entry.first == id; });
}

void removeAllLogSinks() {
    std::lock_guard lock(sinks().mutex);
    sinks().sinks.clear();
}

std::string printable(std::string_view text, std::size_t most) {
    const bool cut = text.size() > most;
    std::string out;
    for (const char ch : cut ? text.substr(0, most) : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the < 0x20 test; the
        // cast leaves them unescaped. A tab becomes \x09.
        const auto c = static_cast<unsigned char>(ch);
        out += c < 0x20 || c == 0x7f ? format("\\x%02x", c) : std::string(1, ch);
    }
    return cut ? out + "..." : out;
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string out = vformat(fmt, args);
    va_end(args);
    return out;
}

} // namespace engine
