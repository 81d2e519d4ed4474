// The files of the saved pictures in a folder that others may share: names claimed in one step,
// nothing written through a planted link, and what a killed run left behind removed.

#include "app/pictures.h"
#include "engine/base/log.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The tests run write_picture or remove_leftover_pictures on a real, freshly emptied folder and
// judge the outcome by the folder's listing, the files' contents and the log lines the fixture
// collects. Because the stamp is fixed, saves in one folder compete for the same name, so a
// collision is certain and does not depend on the clock. Other games are played by forked
// processes or by a lock held on a file.
constexpr const char* kStamp = "2026-12-24-15-04-05";

// A file that cannot be opened reads as an empty string, and a link is followed to its target.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Lists dot files and links too, each under its own name, so a forgotten temporary file shows up
// in a comparison.
std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class PictureFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on side by side out of each other's folder.
        folder = fs::path(::testing::TempDir()) / ("pizza-pictures-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The sink captures this, so TearDown has to remove it before the fixture is gone.
        sink = engine::addLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        engine::removeLogSink(sink);
        fs::remove_all(folder);
    }
    fs::path folder;
    std::vector<std::string> lines;
    int sink = -1;
};

TEST_F(PictureFilesTest, games_finishing_a_bake_in_the_same_second_each_keep_their_picture) {
    constexpr int kGames = 6;
    // Every game waits for the same event, the pipe's closing, then writes at once.
    int start[2];
    // Nothing is ever written to the pipe: read blocks while any write end is open and returns 0
    // once the last one closes. Each child therefore closes its inherited copy first, and the
    // parent's close after the loop sets all of them off.
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> games;
    for (int i = 0; i < kGames; ++i) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(start[1]);
            char c;
            while (::read(start[0], &c, 1) > 0) {
            }
            const std::string path =
                write_picture(folder.string(), kStamp, bytes("picture " + std::to_string(i)));
            // Leaves without running the test framework's exit code in the child; the status
            // carries the result to the parent.
            std::_Exit(path.empty() ? 1 : 0);
        }
        games.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t game : games) {
        int status = 0;
        ASSERT_EQ(::waitpid(game, &status, 0), game);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::set<std::string> expected_names, expected_contents, got_contents;
    for (int i = 0; i < kGames; ++i) {
        // The first name has no number and the next is -2, so six games give the plain name and -2
        // to -6. Sets are compared because any game may win any name.
        expected_names.insert(std::string("pizza-") + kStamp + (i == 0 ? "" : "-" + std::to_string(i + 1)) +
                              ".png");
        expected_contents.insert("picture " + std::to_string(i));
    }
    EXPECT_EQ(names_in(folder), expected_names) << "one name each, and no temporary file left";
    for (const std::string& name : names_in(folder))
        got_contents.insert(contents(folder / name));
    EXPECT_EQ(got_contents, expected_contents) << "no picture written over another";
}

TEST_F(PictureFilesTest, a_planted_link_is_never_written_through) {
    const fs::path victim = folder.parent_path() / ("pizza-victim-" + std::to_string(::getpid()));
    std::ofstream(victim) << "someone else's file";
    const std::string taken = std::string("pizza-") + kStamp + ".png";
    fs::create_symlink(victim, folder / taken);
    fs::create_symlink(victim, folder / (taken + ".part")); // the temporary name earlier versions used
    const std::string path = write_picture(folder.string(), kStamp, bytes("the pizza"));
    EXPECT_EQ(path, (folder / (std::string("pizza-") + kStamp + "-2.png")).string());
    EXPECT_EQ(contents(path), "the pizza");
    EXPECT_EQ(contents(victim), "someone else's file");
    // A rename would replace the link itself and leave the victim's text intact, so the contents
    // check alone would not notice it.
    EXPECT_TRUE(fs::is_symlink(folder / taken)) << "the link is left as it was, not renamed over";
    EXPECT_TRUE(fs::is_symlink(folder / (taken + ".part")));
    // The two links and the new picture; the victim lies beside the folder and is not counted.
    EXPECT_EQ(names_in(folder).size(), 3u);
    fs::remove(victim);
}

TEST_F(PictureFilesTest, a_write_that_fails_leaves_nothing_and_says_so) {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    if (::access(folder.c_str(), W_OK) == 0) { // root writes anyway: a folder that is gone instead
        fs::permissions(folder, fs::perms::owner_all);
        fs::remove_all(folder);
    }
    EXPECT_EQ(write_picture(folder.string(), kStamp, bytes("the pizza")), "");
    ASSERT_EQ(lines.size(), 1u);
    // Only the start is compared, since the reason differs between a read-only folder and a
    // missing one.
    EXPECT_TRUE(lines[0].starts_with("picture: cannot write into " + folder.string() + ": ")) << lines[0];
    // False when the folder was removed above, where is_empty would throw.
    if (fs::exists(folder)) {
        EXPECT_TRUE(fs::is_empty(folder));
        fs::permissions(folder, fs::perms::owner_all);
    }
}

TEST_F(PictureFilesTest, what_a_killed_run_left_half_written_is_removed_at_the_next_start) {
    const fs::path victim = folder.parent_path() / ("pizza-victim-" + std::to_string(::getpid()));
    std::ofstream(victim) << "someone else's file";
    const std::string finished = std::string("pizza-") + kStamp + ".png";
    std::ofstream(folder / ".pizza-0123456789abcdef.png.part") << "half a picture";
    std::ofstream(folder / (finished + ".part")) << "half a picture, from an earlier version";
    std::ofstream(folder / finished) << "a finished picture";
    std::ofstream(folder / "notes.txt") << "not ours";
    // The name matches a leftover's, but it is a link, so it must stay and its target must keep
    // its text.
    fs::create_symlink(victim, folder / "pizza-2026-12-24-15-04-06.png.part");
    // Another game is writing this one now: it holds the lock.
    std::ofstream(folder / ".pizza-fedcba9876543210.png.part") << "being written";
    // A flock belongs to the open file, not to the process, so this descriptor can stand in for
    // another game within the same process.
    const int writing = ::open((folder / ".pizza-fedcba9876543210.png.part").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(writing, LOCK_EX), 0);

    remove_leftover_pictures(folder.string());
    // Six entries less the two unlocked, regular .part files leave four.
    EXPECT_EQ(names_in(folder), (std::set<std::string>{".pizza-fedcba9876543210.png.part", finished,
                                                       "notes.txt", "pizza-2026-12-24-15-04-06.png.part"}));
    EXPECT_EQ(contents(victim), "someone else's file");
    EXPECT_EQ(lines,
              std::vector<std::string>{"picture: removed 2 unfinished pictures that an earlier run left in " +
                                       folder.string()});
    ::close(writing);
    fs::remove(victim);
}

} // namespace
