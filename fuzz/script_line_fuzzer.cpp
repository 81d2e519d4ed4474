// libFuzzer target: the automation script reader, line by line. A line either
// parses to a command whose numbers are within the documented ranges, or is
// refused with a one-line message.

#include "engine/platform/automation.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(in, line);) {
        engine::ScriptCommand command;
        std::string message;
        if (!engine::parseScriptLine(line, command, message)) {
            for (const char c : message)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                    std::abort(); // the error line would break in two, or hide bytes
            continue;
        }
        for (const double v : command.numbers)
            if (!std::isfinite(v) ||
                std::fabs(v) > std::max(engine::kMaxScriptSeconds, engine::kMaxScriptCoordinate))
                std::abort();
    }
    return 0;
}
