// The monkey as a tool: any number of seeds, in parallel child processes (a
// crash or a sanitizer report in one is that seed's failure). Prints each
// failing seed with the shortest script found that still fails, then the
// events run and the scenes reached.
//
//   monkey --assets DIR [--seeds FIRST-LAST] [--events N] [--jobs N]

#include "tests/stress/monkey.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The defaults run seeds 1 to 100, both ends included, with 1000 events each and four children at
// a time.
struct Settings {
    std::string assets;
    unsigned first = 1, last = 100;
    int events = 1000;
    int jobs = 4;
};

// Set once in main before the first fork, so each child inherits the same folder. The data-,
// script- and report- entries in it carry the run's name, which keeps parallel children out of
// each other's files.
fs::path g_work;

// Each child gets a fresh data folder; its outcome goes to `report`.
pid_t spawn(const std::string& name, const std::string& assets,
            const std::function<monkey::Result(monkey::Options&)>& body) {
    // Only the parent returns from here, with the child's pid. The child runs `body` and ends at
    // _exit below, so it never gets back into the caller's loop.
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    monkey::Options options;
    options.assetDir = assets;
    options.dataDir = (g_work / ("data-" + name)).string();
    fs::create_directories(options.dataDir);
    std::ofstream lines(g_work / ("script-" + name));
    // std::endl flushes each line before it runs, so after a crash the file still ends with the
    // line that was running.
    options.beforeLine = [&lines](const std::string& line) { lines << line << std::endl; };
    const monkey::Result result = body(options);
    // Written only once `body` has returned: a child that dies earlier leaves no report, which
    // outcome() reads as an empty first line.
    std::ofstream report(g_work / ("report-" + name));
    report << (result.ok ? "ok" : "fail " + result.failure) << '\n'
           << "events " << result.script.size() << '\n';
    for (const auto& [scene, count] : result.scenes) {
        // A scene can start and give way to another before a line runs in it; it then has no entry
        // in `events` and counts 0.
        const auto in = result.events.find(scene);
        report << "scene " << scene << ' ' << count << ' ' << (in == result.events.end() ? 0 : in->second)
               << '\n';
    }
    // _exit runs no destructors, so the streams are closed by hand or their buffered text would be
    // lost. It also keeps the child from printing output the parent had buffered before the fork.
    report.close();
    lines.close();
    _exit(result.ok ? 0 : 1);
}

// The outcome of a finished child: empty when it passed.
std::string outcome(const std::string& name, int status) {
    std::ifstream report(g_work / ("report-" + name));
    std::string first;
    std::getline(report, first);
    if (WIFSIGNALED(status))
        return "crashed with signal " + std::to_string(WTERMSIG(status));
    // A failed check also exits with 1, but its report starts with "fail ". A nonzero status
    // without that line means that something else ended the process.
    if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && first.rfind("fail ", 0) != 0))
        return "exited with status " + std::to_string(WEXITSTATUS(status)) + " (a sanitizer report?)";
    return first == "ok" ? "" : first.substr(5);
}

// Replays the script in its own child, so a crash ends the trial and not the tool. The counter
// gives each trial a new name and so an empty store. Any failure counts, even one with another
// cause than the seed's.
bool failsAlone(const std::vector<std::string>& script, const std::string& assets, int level) {
    static int trial = 0;
    const std::string name = "shrink-" + std::to_string(++trial);
    const pid_t pid = spawn(name, assets, [&](monkey::Options& o) {
        o.startLevel = level;
        return monkey::replay(script, o);
    });
    int status = 0;
    waitpid(pid, &status, 0);
    fs::remove_all(g_work / ("data-" + name));
    return !outcome(name, status).empty();
}

// Drops chunks of lines while the script still fails, halving the chunk each round.
std::vector<std::string> shrink(std::vector<std::string> script, const std::string& assets, int level) {
    for (std::size_t chunk = script.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t at = 0; at + chunk <= script.size();) {
            std::vector<std::string> shorter(script.begin(), script.begin() + long(at));
            shorter.insert(shorter.end(), script.begin() + long(at + chunk), script.end());
            // After a successful cut `at` stays put, because the following lines have moved into
            // that place.
            if (failsAlone(shorter, assets, level))
                script = std::move(shorter);
            else
                at += chunk;
        }
    }
    return script;
}

bool parse(int argc, char** argv, Settings& s) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--assets")
            s.assets = value;
        else if (option == "--seeds" && std::sscanf(value.c_str(), "%u-%u", &s.first, &s.last) == 2)
            continue;
        else if (option == "--events")
            s.events = std::atoi(value.c_str());
        else if (option == "--jobs")
            s.jobs = std::atoi(value.c_str());
        else
            return false;
    }
    // argc counts the program's name, so complete option and value pairs make it odd; an option
    // without its value is caught here. atoi gives 0 for text that is no number, which the last
    // two checks refuse.
    return argc % 2 == 1 && !s.assets.empty() && s.first <= s.last && s.events > 0 && s.jobs > 0;
}

} // namespace

int main(int argc, char** argv) {
    Settings s;
    if (!parse(argc, argv, s)) {
        std::cerr << "usage: monkey --assets DIR [--seeds FIRST-LAST] [--events N] [--jobs N]\n";
        return 2;
    }
    g_work = fs::temp_directory_path() / ("pizza-monkey-" + std::to_string(getpid()));
    fs::create_directories(g_work);

    std::map<pid_t, unsigned> running;
    std::map<unsigned, std::string> failures;
    std::map<std::string, std::pair<long, long>> scenes; // started, events in it
    long events = 0;
    // Takes whichever child ends first, finds its seed by pid and adds its report to the totals. A
    // seed that failed a check still adds its events; one that crashed has no report to add.
    auto reap = [&] {
        int status = 0;
        const pid_t pid = wait(&status);
        const unsigned seed = running[pid];
        running.erase(pid);
        const std::string name = std::to_string(seed);
        if (const std::string why = outcome(name, status); !why.empty())
            failures[seed] = why;
        std::ifstream report(g_work / ("report-" + name));
        for (std::string word; report >> word;) {
            if (word == "events") {
                long n = 0;
                report >> n;
                events += n;
            } else if (word == "scene") {
                std::string scene;
                long started = 0, in = 0;
                report >> scene >> started >> in;
                scenes[scene].first += started;
                scenes[scene].second += in;
            }
        }
        // The script file stays, since shrinking reads it later.
        fs::remove_all(g_work / ("data-" + name));
    };
    for (unsigned seed = s.first; seed <= s.last; ++seed) {
        if (int(running.size()) >= s.jobs)
            reap();
        const pid_t pid = spawn(std::to_string(seed), s.assets,
                                [&](monkey::Options& o) { return monkey::play(seed, s.events, o); });
        running[pid] = seed;
    }
    // The last children are collected before any shrinking, which then runs one trial at a time.
    while (!running.empty())
        reap();

    for (const auto& [seed, why] : failures) {
        std::vector<std::string> script;
        std::ifstream in(g_work / ("script-" + std::to_string(seed)));
        for (std::string line; std::getline(in, line);)
            script.push_back(line);
        // replay() takes no seed, so the starting level has to be passed along: seed 6, for
        // example, started at level 2.
        const int level = monkey::startOf(seed).level;
        const auto minimal = shrink(script, s.assets, level);
        std::cout << "FAIL seed " << seed << ": " << why << "\n  shortest failing script (" << minimal.size()
                  << " of " << script.size() << " lines, run it with pizza --script"
                  << (level ? " on a store with pizza_level " + std::to_string(level)
                            : std::string(" on a fresh install"))
                  << "):\n";
        for (const std::string& line : minimal)
            std::cout << "    " << line << '\n';
    }
    std::cout << "seeds " << s.first << "-" << s.last << ": " << (s.last - s.first + 1) << " runs, " << events
              << " events, " << failures.size() << " failed\nscenes: times started, events run in it\n";
    for (const auto& [scene, count] : scenes)
        std::cout << "  " << scene << ' ' << count.first << ' ' << count.second << '\n';
    fs::remove_all(g_work);
    return failures.empty() ? 0 : 1;
}
