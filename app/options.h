#pragma once

// The command line of the desktop program.

#include "app/desktop_parts.h"
#include "engine/platform/runner.h"
#include "game/game.h"

#include <string>
#include <string_view>
#include <vector>

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    std::string error; ///< one line, for Action::Error

    engine::Runner::Options runner = game_runner_options();
    desktop::DesktopParts::Options desktop;
    bool log = false; ///< debug log lines to standard error
    /// The kinds of automation output lines to print (output_kinds()); empty = every kind.
    std::vector<std::string> output;
    std::string script; ///< file, or "-" for standard input; empty = none
    /// Where the baked pizza's picture goes; empty = the default folder in a window, none headless.
    std::string pictures;
    bool no_pictures = false;
    /// --fullscreen or --windowed was given: it wins over the full screen kept from the last run.
    bool screen_mode_given = false;
    bool resetProgress = false; ///< parents' tool: forget the progress, then exit
    bool unlockAll = false;     ///< parents' tool: open every stage, then exit
};

CommandLine parse_command_line(const std::vector<std::string>& args);

/// The kinds of line the automation output has, each line's first word.
const std::vector<std::string>& output_kinds();

/// Whether `cl` asks for lines of `kind`.
bool wants_output(const CommandLine& cl, std::string_view kind);

/// The --help text.
std::string usage_text();
