#include "app/options.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

bool is_language_code(const std::string& code) {
    return code.size() == 2 && std::islower(static_cast<unsigned char>(code[0])) &&
           std::islower(static_cast<unsigned char>(code[1]));
}

bool parse_level(const std::string& text, float& level) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin || *end != '\0' || !std::isfinite(value) || value <= 0) {
        return false;
    }
    level = static_cast<float>(value);
    return true;
}

} // namespace

std::string usage_text() {
    return R"(Usage: pizza [OPTION]...
Pizza Kitchen: make a pizza in eight little kitchen games.

  --help                   show this help and exit
  --version                show the version and exit
  --fullscreen             play in a full-screen window
  --windowed               play in a 1024x768 window (the default)
  --nosound                play without opening the audio device
  --data-dir DIR           keep the saved progress in DIR/pizza.db
                           (default: the per-user preference folder)
  --assets DIR             load the game's images and sounds from DIR
                           (repeatable; default: next to the program)
  --device-language CODE   pretend the device language is CODE (two
                           lower-case letters, e.g. fr)
  --host-scale LEVEL       the host's answer to "getScaleLevel" (a number
                           above 0; default 1, meaning none yet)
  --host-lacks METHOD      the host has no method METHOD (repeatable)
  --log                    copy the debug log to standard error

Automation:
  --headless               no window, no sound device; the clock advances
                           exactly 1/60 s per frame
  --script FILE|-          run the commands in FILE (or standard input);
                           implies --headless

Script commands, one a line ('#' starts a comment; points are design
points, origin bottom-left):
  wait S | tap X Y | down X Y | move X Y | up X Y | drag X1 Y1 X2 Y2 [S]
  back | background | foreground | tree | keys | screenshot FILE
Output lines: log TEXT, host METHOD, sound FILE, scene CLASS, exit.
A malformed line stops the run with "error: LINE: message" and status 2.
)";
}

CommandLine parse_command_line(const std::vector<std::string>& args) {
    CommandLine cl;
    cl.runner.headless = false;
    auto fail = [&cl](std::string message) {
        cl.action = CommandLine::Action::Error;
        cl.error = std::move(message);
        return cl;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string option = args[i];
        std::string value;
        bool has_value = false;
        // Both "--opt VALUE" and "--opt=VALUE".
        if (const auto eq = option.find('='); option.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = option.substr(eq + 1);
            option = option.substr(0, eq);
            has_value = true;
        }
        auto takes_value = [&](const char* what) {
            if (has_value) {
                return true;
            }
            if (i + 1 >= args.size()) {
                cl.error = option + " needs " + what;
                return false;
            }
            value = args[++i];
            return true;
        };
        auto no_value = [&]() {
            if (has_value) {
                cl.error = option + " takes no value";
                return false;
            }
            return true;
        };

        if (option == "--help" || option == "-h") {
            if (!no_value()) {
                return fail(cl.error);
            }
            cl.action = CommandLine::Action::Help;
            return cl;
        }
        if (option == "--version") {
            if (!no_value()) {
                return fail(cl.error);
            }
            cl.action = CommandLine::Action::Version;
            return cl;
        }
        if (option == "--fullscreen" || option == "--windowed" || option == "--nosound" ||
            option == "--log" || option == "--headless") {
            if (!no_value()) {
                return fail(cl.error);
            }
            if (option == "--fullscreen") {
                cl.runner.fullscreen = true;
            } else if (option == "--windowed") {
                cl.runner.fullscreen = false;
            } else if (option == "--nosound") {
                cl.runner.sound = false;
            } else if (option == "--log") {
                cl.log = true;
            } else {
                cl.runner.headless = true;
            }
        } else if (option == "--data-dir" || option == "--assets" || option == "--script" ||
                   option == "--host-lacks") {
            if (!takes_value(option == "--script"       ? "a file or -"
                             : option == "--host-lacks" ? "a method"
                                                        : "a folder")) {
                return fail(cl.error);
            }
            if (value.empty()) {
                return fail(option + " needs a non-empty value");
            }
            if (option == "--data-dir") {
                cl.runner.dataDir = value;
            } else if (option == "--assets") {
                cl.runner.assetDirs.push_back(value);
            } else if (option == "--script") {
                cl.script = value;
                cl.runner.headless = true;
            } else {
                cl.runner.hostLacks.push_back(value);
            }
        } else if (option == "--device-language") {
            if (!takes_value("a language code")) {
                return fail(cl.error);
            }
            if (!is_language_code(value)) {
                return fail("--device-language: '" + value + "' is not a two-letter lower-case code");
            }
            cl.runner.deviceLanguage = value;
        } else if (option == "--host-scale") {
            if (!takes_value("a level")) {
                return fail(cl.error);
            }
            if (!parse_level(value, cl.runner.hostScale)) {
                return fail("--host-scale: '" + value + "' is not a number above 0");
            }
        } else {
            return fail("unknown option '" + args[i] + "'");
        }
    }
    return cl;
}
