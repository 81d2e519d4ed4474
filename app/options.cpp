/*
 * Turns the program's arguments into a CommandLine and builds the help text from the same option
 * definitions, so the two cannot drift apart. define_options binds each option by reference to a
 * CommandLine, which must therefore outlive the parser's use of it. While CLI11 parses, the value
 * checks refuse bad values one at a time; rules that need the whole line, such as two options that
 * exclude each other, are tested afterwards in parse_command_line. A refused command line comes
 * back as Action::Error with a message, and the caller does the printing and exiting.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

namespace {

// Group titles in the help: options given the same string are listed together under it.
constexpr const char* kPlaying = "Playing";
constexpr const char* kParents = "For parents";
constexpr const char* kTesting = "Testing and automation";

/// A value check: `test` returns an empty string when the value is fine, else why it is not.
CLI::Validator check(std::function<std::string(const std::string&)> test) {
    // The two empty strings are the check's description and name. With no description, CLI11 adds
    // nothing to the type name shown in the help.
    return CLI::Validator(std::move(test), "", "");
}

const CLI::Validator kNonEmpty = check(
    [](const std::string& value) { return value.empty() ? std::string("needs a non-empty value") : ""; });

// "--data-dir --headless" is a forgotten value, not a folder named "--headless": a value may not start
// with "-" ("-" alone is standard input; "./-name" names such a file).
const CLI::Validator kNotAnOption = check([](const std::string& value) {
    return value.size() > 1 && value[0] == '-' ? "'" + value + "' looks like an option, not a value"
                                               : std::string();
});

// Looks at the form only: "fr" passes, "FR" and "fra" do not, and "zz" passes although it may name
// no language. The casts matter because islower is undefined for a negative char.
const CLI::Validator kLanguageCode = check([](const std::string& code) {
    const bool ok = code.size() == 2 && std::islower(static_cast<unsigned char>(code[0])) &&
                    std::islower(static_cast<unsigned char>(code[1]));
    return ok ? std::string() : "'" + code + "' is not a two-letter lower-case code";
});

// These bounds are also written out in kLevel's message and in the help of --host-scale; change
// all of them together.
constexpr double kLowestLevel = 0.01;
constexpr double kHighestLevel = 100;

// "1.5x" fails because strtod stops before the x, so end is not the end of the text; "nan" and
// "1e999" fail as not finite.
const CLI::Validator kLevel = check([](const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    // strtod skips leading white space; the whole value must be the number.
    const bool number = !text.empty() && !std::isspace(static_cast<unsigned char>(text[0])) &&
                        end == begin + text.size() && std::isfinite(value);
    // Zero and negative numbers stop here; 0.005 is above 0 and so gets the range message below.
    if (!number || value <= 0) {
        return "'" + text + "' is not a number above 0";
    }
    // Far beyond any banner's need, a level turns every touch into nan or infinity.
    if (value < kLowestLevel || value > kHighestLevel) {
        return "'" + text + "' is out of range (0.01 to 100)";
    }
    return std::string();
});

// Zero is refused because DesktopParts takes seed 0 to mean a random one.
const CLI::Validator kSeed = check([](const std::string& text) {
    // The limit of 10 digits keeps stoull from throwing: the largest text it can get, 9999999999,
    // fits an unsigned long long. The comparison with unsigned's maximum then does the exact cut,
    // so with 32 bits 4294967295 passes and 4294967296 does not.
    const bool digits = !text.empty() && text.size() <= 10 &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const unsigned long long value = digits ? std::stoull(text) : 0;
    return digits && value >= 1 && value <= std::numeric_limits<unsigned>::max()
               ? std::string()
               : "'" + text + "' is not a whole number from 1 to " +
                     std::to_string(std::numeric_limits<unsigned>::max());
});

// Sees one kind at a time, since --output splits its value at the commas first.
const CLI::Validator kOutputKind = check([](const std::string& kind) {
    const auto& kinds = output_kinds();
    if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end())
        return std::string();
    std::string list;
    for (const std::string& k : kinds)
        list += (list.empty() ? "" : ", ") + k;
    return "'" + kind + "' is not a kind of output (" + list + ")";
});

// Checked before the game starts, so that a mistyped name never creates a store or plays a game.
const CLI::Validator kScriptFile = check([](const std::string& file) {
    if (file == "-") {
        return std::string();
    }
    // With an error_code, is_directory reports trouble by returning false instead of throwing; a
    // path that does not exist then fails at the open below. Folders are tested first because
    // opening one for reading can succeed on Linux.
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        return "'" + file + "' is a folder, not a script";
    }
    if (!std::ifstream(file)) {
        return "cannot read script '" + file + "'";
    }
    return std::string();
});

const CLI::Validator kAssetFolder = check([](const std::string& dir) {
    std::error_code error;
    return std::filesystem::is_directory(dir, error) ? std::string() : "'" + dir + "' is not a folder";
});

// Keep the kinds named here in step with output_kinds().
const char* kScriptHelp = R"(
Script commands, one a line ('#' starts a comment; points are design
points, origin bottom-left):
  wait S | tap X Y | down X Y | move X Y | up X Y | drag X1 Y1 X2 Y2 [S]
  back | background | foreground | tree | keys | screenshot FILE
Output lines: log TEXT, host METHOD, sound FILE, scene CLASS, picture FILE,
exit; on request, key NAME VALUE and the tree's node lines (kinds key and
tree). --output KIND,... prints only those kinds. Every output and error
line is one line: control bytes in it (a line break, a terminal escape) are
shown as \xHH, and an error quotes at most 200 bytes of what it echoes.
A malformed line N stops the run with "error: N: message" and status 2; a
script that cannot be read, with status 2; lost output, with status 1.
)";

/// Column widths that keep the help readable in an 80-column terminal.
/// The usage line first, then what the program is; long help lines are broken by hand at 80 columns.
class Formatter : public CLI::Formatter {
public:
    // Descriptions start after 27 columns, which leaves 53 of the 80 for each hand-broken line of
    // help.
    Formatter() { column_width(27); }
    // Empty because make_usage already prints the description, below the usage line.
    std::string make_description(const CLI::App*) const override { return ""; }
    std::string make_usage(const CLI::App* app, std::string name) const override {
        return "Usage: " + name + " [OPTION]...\n" + app->get_description() + "\n";
    }
};

/// The options, bound to `cl`. One place for every option, its help line and its value check.
void define_options(CLI::App& app, CommandLine& cl, bool& help, bool& version) {
    app.formatter(std::make_shared<Formatter>());
    app.set_help_flag(); // help is an ordinary flag here, so that it never exits from inside the parser
    // Leftover arguments are collected instead of thrown, so that parse_command_line can word the
    // error itself.
    app.allow_extras();
    // Must come before the options are added, as each one copies these defaults when it is
    // created. Refusing flag overrides makes "--headless=false" an error.
    app.option_defaults()->disable_flag_override()->always_capture_default(false);

    app.add_flag("-h,--help", help, "show this help and exit")->group(kPlaying);
    app.add_flag("--version", version, "show the version and exit")->group(kPlaying);
    // The last of --fullscreen and --windowed wins, so each acts as it is parsed.
    app.add_flag(
           "--fullscreen",
           [&cl](std::int64_t) {
               cl.runner.fullscreen = true;
               // Tells run_windowed to keep this choice instead of the full screen saved from the
               // last run.
               cl.screen_mode_given = true;
           },
           "play in a full-screen window")
        ->trigger_on_parse()
        ->group(kPlaying);
    // "--fullscreen --windowed" ends in a window, "--windowed --fullscreen" in full screen.
    // Without trigger_on_parse, CLI11 would run the callbacks in the order they are defined here,
    // whatever the order typed.
    app.add_flag(
           "--windowed",
           [&cl](std::int64_t) {
               cl.runner.fullscreen = false;
               cl.screen_mode_given = true;
           },
           "play in a window (the default; the game opens as it\nwas when it last closed)")
        ->trigger_on_parse()
        ->group(kPlaying);
    app.add_flag("--stretch", cl.runner.stretch,
                 "fill the window whatever its shape (without it the\npicture keeps its shape, with bars "
                 "beside it)")
        ->group(kPlaying);
    // A callback, because this flag has to clear a field where a bound flag would set it.
    app.add_flag(
           "--nosound", [&cl](std::int64_t) { cl.runner.sound = false; },
           "play without opening the audio device")
        ->group(kPlaying);
    app.add_flag("--kiosk", cl.runner.kiosk,
                 "full screen that stays so, with the keyboard's system\nshortcuts kept inside the game")
        ->group(kPlaying);
    app.add_flag("--reset-progress", cl.resetProgress,
                 "forget the saved progress (the chosen language stays),\nsay so and exit")
        ->group(kParents);
    app.add_flag("--unlock-all", cl.unlockAll, "open every stage on the map, say so and exit")
        ->group(kParents);
    app.add_option("--data-dir", cl.runner.dataDir,
                   "keep the saved progress in DIR/pizza.db\n(default: pizzakitchen/pizza/ in the XDG data "
                   "folder,\n~/.local/share)")
        ->type_name("DIR")
        ->check(kNonEmpty & kNotAnOption)
        ->group(kPlaying);

    app.add_option("--pictures", cl.pictures,
                   "save a picture of each baked pizza in DIR (default:\n\"Pizza Kitchen\" in your "
                   "pictures folder; headless\nruns save only with this option)")
        ->type_name("DIR")
        ->check(kNonEmpty & kNotAnOption)
        ->group(kPlaying);
    app.add_flag("--no-pictures", cl.no_pictures, "save no pictures of the baked pizzas")->group(kPlaying);

    app.add_flag("--headless", cl.runner.headless,
                 "no window, no sound device; the clock advances\nexactly 1/60 s per frame")
        ->group(kTesting);
    // Only the name is stored here; parse_command_line switches headless on once parsing is done.
    app.add_option("--script", cl.script, "run the commands in FILE (or standard input);\nimplies --headless")
        ->type_name("FILE|-")
        ->check(kNonEmpty & kNotAnOption)
        ->check(kScriptFile)
        ->group(kTesting);
    // Without allow_extra_args(false) a list option would also swallow the arguments after its
    // value. Now "--assets a b" takes a, and b is reported as unexpected.
    app.add_option("--assets", cl.runner.assetDirs,
                   "load the game's images and sounds from DIR\n(repeatable; default: next to the program)")
        ->type_name("DIR")
        ->allow_extra_args(false)
        ->check(kNonEmpty & kNotAnOption)
        ->check(kAssetFolder)
        ->group(kTesting);
    app.add_option("--device-language", cl.runner.deviceLanguage,
                   "pretend the device language is CODE (two\nlower-case letters, e.g. fr)")
        ->type_name("CODE")
        ->check(kLanguageCode)
        ->group(kTesting);
    app.add_option("--host-scale", cl.desktop.host.scaleLevel,
                   "the host's answer to \"getScaleLevel\" (0.01 to\n100; default 1, meaning none yet)")
        ->type_name("LEVEL")
        ->check(kLevel)
        ->group(kTesting);
    app.add_option("--host-lacks", cl.desktop.host.missing, "the host has no method METHOD (repeatable)")
        ->type_name("METHOD")
        ->allow_extra_args(false)
        ->check(kNonEmpty & kNotAnOption)
        ->group(kTesting);
    // A callback, since one option sets two fields. CLI11 runs kSeed before it, so stoul gets
    // digits only and the cast to unsigned loses nothing.
    app.add_option(
           "--gate-seed",
           [&cl](const CLI::results_t& values) {
               cl.desktop.gateWhenHeadless = true;
               cl.desktop.gateSeed = static_cast<unsigned>(std::stoul(values.back()));
               return true;
           },
           "headless too, ask the grown-ups' question as a window\ndoes, its sums drawn from seed N (1 or "
           "more)")
        ->type_name("N")
        ->check(kSeed)
        ->group(kTesting);
    app.add_option("--output", cl.output,
                   "print only these kinds of output lines, e.g.\nscene,key,sound,picture (default: all)")
        ->type_name("KIND,...")
        ->delimiter(',')
        ->allow_extra_args(false)
        ->check(kOutputKind)
        ->group(kTesting);
    app.add_flag("--log", cl.log, "copy the debug log to standard error")->group(kTesting);

    app.footer(kScriptHelp);
}

} // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference.
const std::vector<std::string>& output_kinds() {
    static const std::vector<std::string> kinds{"log",     "host", "sound", "scene",
                                                "picture", "exit", "key",   "tree"};
    return kinds;
}

// An empty list means no filter, so everything is wanted. With a filter, a kind that is not listed
// is simply not printed.
bool wants_output(const CommandLine& cl, std::string_view kind) {
    return cl.output.empty() || std::find(cl.output.begin(), cl.output.end(), kind) != cl.output.end();
}

std::string usage_text() {
    // A throwaway target: nothing is parsed into it, but the options need fields to bind to.
    CommandLine cl;
    bool help = false, version = false;
    CLI::App app("Pizza Kitchen: make a pizza in eight little kitchen games.", "pizza");
    define_options(app, cl, help, version);
    return app.help();
}

CommandLine parse_command_line(const std::vector<std::string>& args) {
    CommandLine cl;
    // Overrides what game_runner_options() chose: a window is the default, and only --headless or
    // --script changes that.
    cl.runner.headless = false;
    bool help = false, version = false;
    CLI::App app("", "pizza");
    define_options(app, cl, help, version);

    // Returns a copy of cl, in which fields parsed before the error keep their values; only action
    // and error count then.
    auto fail = [&cl](std::string message) {
        cl.action = CommandLine::Action::Error;
        cl.error = std::move(message);
        return cl;
    };
    try {
        // CLI11 takes the arguments last first.
        app.parse(std::vector<std::string>(args.rbegin(), args.rend()));
    } catch (const CLI::ParseError& e) {
        std::string message = e.what();
        // "NAME was given a disallowed flag override" says, in CLI11's words, that a flag got a value.
        if (const auto at = message.find(" was given a disallowed flag override"); at != std::string::npos) {
            // For example, "headless was given a disallowed flag override" becomes "--headless
            // takes no value".
            message = "--" + message.substr(0, at) + " takes no value";
        }
        return fail(message);
    }
    // Tested before help and version, so "--help --bogus" is an error. Only the first leftover is
    // named.
    if (const auto extras = app.remaining(); !extras.empty()) {
        const std::string& first = extras.front();
        // rfind from position 0 can match only at the very start, so this asks whether the text
        // begins with "-".
        return fail((first.rfind('-', 0) == 0 ? "unknown option '" : "unexpected argument '") + first + "'");
    }
    if (!cl.pictures.empty() && cl.no_pictures) {
        return fail("--pictures and --no-pictures do not go together");
    }
    // With both flags given, help wins.
    if (help) {
        cl.action = CommandLine::Action::Help;
    } else if (version) {
        cl.action = CommandLine::Action::Version;
    }
    // main picks the run by headless alone, and run_windowed does not look at the script; without
    // this the script would be ignored.
    if (!cl.script.empty()) {
        cl.runner.headless = true;
    }
    return cl;
}
