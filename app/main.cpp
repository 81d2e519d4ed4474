// The desktop program: a window for playing, or headless automation.

#include "app/audio_messages.h"
#include "app/desktop_parts.h"
#include "app/options.h"
#include "app/pictures.h"
#include "app/user_language.h"
#include "app/window_memory.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/app_paths.h"
#include "engine/platform/automation.h"
#include "engine/platform/desktop_loop.h"
#include "engine/platform/runner.h"
#include "engine/platform/termination.h"
#include "engine/storage/sqlite_store.h"
#include "shell/language.h"
#include "shell/parents.h"

#include <SDL.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

#ifndef PIZZA_PAGE_URL
#define PIZZA_PAGE_URL ""
#endif
#ifndef PIZZA_VERSION
#define PIZZA_VERSION "unknown"
#endif

namespace {

// A script read from its descriptor, which tells a read error (standard input a folder, a device
// that fails) from the end of the script, as an ifstream cannot, and stops at a termination signal
// whenever it comes.
class ScriptFile : public std::streambuf {
public:
    explicit ScriptFile(FILE* file) : m_fd(fileno(file)) {}
    /// The errno of the read that failed, or 0.
    int error() const { return m_error; }

protected:
    int_type underflow() override {
        const long got = engine::readUnlessTerminated(m_fd, m_buffer, sizeof m_buffer);
        if (got <= 0) {
            m_error = got < 0 ? errno : 0;
            return traits_type::eof();
        }
        setg(m_buffer, m_buffer, m_buffer + got);
        return traits_type::to_int_type(m_buffer[0]);
    }

private:
    int m_fd;
    char m_buffer[4096] = {};
    int m_error = 0;
};

int run_headless(const CommandLine& cl) {
    engine::Runner::Options options = cl.runner;
    desktop::DesktopParts parts(cl.desktop);
    // Nobody watches a headless run: a frame is drawn only for a screenshot.
    options.drawOnlyForScreenshots = true;
    // Events go straight to standard output; keeping them too would grow with simulated time.
    options.keepRecords = false;
    parts.attach(options);
    engine::Runner runner(options);
    // Each picture a script asks for is announced.
    if (const std::string folder = pictures_folder(cl.pictures, cl.no_pictures, true); !folder.empty()) {
        keep_pictures_in(runner, folder, [&cl](const std::string& path) {
            if (wants_output(cl, "picture"))
                std::cout << "picture " << engine::printable(path) << '\n';
        });
    }
    runner.launch();
    if (cl.script.empty()) {
        // Nothing to drive: one frame shows that the game starts.
        runner.stepFrames(1);
        return 0;
    }
    engine::ScriptRunner script(runner, std::cout);
    script.setWants([&cl](std::string_view kind) { return wants_output(cl, kind); });
    FILE* file = cl.script == "-" ? stdin : std::fopen(cl.script.c_str(), "r");
    if (!file) {
        std::cerr << "pizza: cannot read script '" << engine::printable(cl.script, engine::kQuotedMost)
                  << "' (" << std::strerror(errno) << ")\n";
        return 2;
    }
    ScriptFile lines(file);
    std::istream in(&lines);
    int status = script.run(in, std::cerr);
    // A signal that interrupted the read is reported by the caller.
    if (status == 0 && lines.error() != 0 && engine::terminationSignal() == 0) {
        std::cerr << "pizza: cannot read the script (" << std::strerror(lines.error()) << ")\n";
        status = 2;
    }
    if (file != stdin) {
        std::fclose(file);
    }
    return status;
}

// The parents' tools work on the store alone: no window, no game, a line saying what was done, or
// why nothing could be (a store that only memory would hold changes nothing that lasts).
int run_parents_tools(const CommandLine& cl) {
    const std::unique_ptr<engine::SqliteStore> opened =
        engine::openStore(cl.runner.identity, cl.runner.dataDir);
    engine::SqliteStore& store = *opened;
    const std::string file = engine::printable(store.path());
    auto refuse = [&file, &store] {
        std::cerr << "pizza: cannot change the saved progress" << (file.empty() ? "" : " in " + file) << " ("
                  << store.problem() << ")\n";
        return 1;
    };
    if (!store.problem().empty())
        return refuse();
    engine::Director& director = engine::Director::instance();
    director.setStore(&store);
    int status = 0;
    if (cl.resetProgress) {
        const int cleared = reset_progress();
        if (!store.problem().empty()) {
            status = refuse();
        } else {
            std::cout << "pizza: progress forgotten in " << file << " (" << cleared
                      << " saved values cleared; the chosen language stays)\n";
        }
    }
    if (cl.unlockAll && status == 0) {
        unlock_all();
        if (!store.problem().empty()) {
            status = refuse();
        } else {
            std::cout << "pizza: every stage is open in " << file << '\n';
        }
    }
    director.reset();
    return status;
}

// Where the window's place is kept, beside the store; empty where the store has no folder.
std::string window_place_file(const engine::Runner::Options& options) {
    const std::string store = engine::storeFilePath(options.identity, options.dataDir);
    return store.empty() ? "" : desktop::windowPlaceFile(store);
}

int run_windowed(const CommandLine& cl) {
    engine::Runner::Options options = cl.runner;
    // The window fits the screens, and opens as it was when the game last closed.
    options.fitScreens = true;
    const std::string placeFile = window_place_file(options);
    std::string problem;
    if (const auto place = placeFile.empty() ? std::nullopt : desktop::readWindowPlace(placeFile, problem)) {
        options.windowFrame = place->frame;
        if (!cl.screen_mode_given)
            options.fullscreen = place->fullScreen;
    } else if (!problem.empty()) {
        std::cerr << "pizza: the window's saved place is ignored (" << engine::printable(problem) << ")\n";
    }
    if (options.sound)
        desktop::routeAudioMessagesToLog();
    desktop::DesktopParts parts(cl.desktop);
    parts.attach(options);
    engine::Runner runner(options);
    if (options.sound && !runner.soundDeviceOpen())
        std::cerr << "pizza: no audio device opened, so the game is silent (--log says why; --nosound starts "
                     "without trying)\n";
    if (const std::string folder = pictures_folder(cl.pictures, cl.no_pictures, false); !folder.empty()) {
        keep_pictures_in(runner, folder, nullptr);
    }
    runner.launch();
    if (engine::runDesktopLoop(runner) != 0) {
        std::cerr << "pizza: cannot open a window (no display?); --log tells why, --headless needs none\n";
        return 1;
    }
    // A kiosk's full screen is the kiosk's, not the player's choice for the next run.
    const std::optional<engine::WindowPlace> place = runner.windowPlace();
    if (!options.kiosk && place && !placeFile.empty() &&
        !desktop::writeWindowPlace(placeFile, *place, problem))
        std::cerr << "pizza: cannot keep the window's place in " << engine::printable(placeFile) << " ("
                  << engine::printable(problem) << ")\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CommandLine cl = parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
    switch (cl.action) {
    case CommandLine::Action::Help:
        std::cout << usage_text();
        return 0;
    case CommandLine::Action::Version:
        std::cout << "pizza (Pizza Kitchen) " << PIZZA_VERSION << "\n"
                  << "Copyright (C) 2026 The Pizza Kitchen developers\n"
                  << "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                  << "This is free software: you are free to change and redistribute it.\n"
                  << "There is NO WARRANTY, to the extent permitted by law.\n";
        return 0;
    case CommandLine::Action::Error:
        std::cerr << "pizza: " << engine::printable(cl.error, 2 * engine::kQuotedMost)
                  << " (see pizza --help)\n";
        return 2;
    case CommandLine::Action::Run:
        break;
    }

    if (cl.resetProgress || cl.unlockAll)
        return run_parents_tools(cl);
    if (cl.runner.assetDirs.empty() && engine::findAssetDirs(cl.runner.identity).empty()) {
        // Without its pictures the game would open a black window; say where they were looked for.
        std::string looked;
        for (const std::string& dir : engine::assetDirCandidates(cl.runner.identity))
            looked += (looked.empty() ? "" : ", ") + dir;
        std::cerr << "pizza: the game's assets are missing (looked in " << looked
                  << "); reinstall, or name them with --assets DIR\n";
        return 1;
    }
    engine::installTerminationHandlers();
    if (cl.runner.deviceLanguage.empty()) {
        std::vector<std::string> known;
        for (int number = first_language; number <= last_language; ++number)
            known.emplace_back(language_code(number));
        cl.runner.deviceLanguage = user_language(known);
    }
    cl.desktop.host.pageUrl = PIZZA_PAGE_URL;
    if (cl.log) {
        engine::addLogSink([](std::string_view line) { std::cerr << line << '\n'; });
    }
    int status = 0;
    if (cl.runner.headless) {
        cl.runner.onEvent = [&cl](const std::string& line) {
            if (wants_output(cl, std::string_view(line).substr(0, line.find(' '))))
                std::cout << line << '\n';
        };
        status = run_headless(cl);
    } else {
        status = run_windowed(cl);
    }
    // The runner is gone, and with it the store, closed cleanly.
    if (const int signal = engine::terminationSignal()) {
        std::cerr << "pizza: stopped by signal " << signal << '\n';
        return 128 + signal;
    }
    // Events lost on the way out (a full disk, a closed standard output) are a failed run.
    if (cl.runner.headless && !std::cout.flush() && status == 0) {
        std::cerr << "pizza: cannot write the output (" << std::strerror(errno) << ")\n";
        status = 1;
    }
    return status;
}
