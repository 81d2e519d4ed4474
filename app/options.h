#pragma once

// The command line of the desktop program.

#include "app/desktop_parts.h"
#include "engine/platform/runner.h"

#include <string>
#include <vector>

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    std::string error; ///< one line, for Action::Error

    engine::Runner::Options runner;
    desktop::DesktopParts::Options desktop;
    bool log = false;   ///< debug log lines to standard error
    std::string script; ///< file, or "-" for standard input; empty = none
    /// Where the baked pizza's picture goes; empty = the default folder in a window, none headless.
    std::string pictures;
    bool no_pictures = false;
    bool resetProgress = false; ///< parents' tool: forget the progress, then exit
    bool unlockAll = false;     ///< parents' tool: open every stage, then exit
};

CommandLine parse_command_line(const std::vector<std::string>& args);

/// The --help text.
std::string usage_text();
