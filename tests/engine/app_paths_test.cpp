/*
 * Checks how the asset folders, the data folder and the store file are derived from an application
 * identity, the XDG variables, HOME and the password database. The cases put the environment in
 * place with ScopedEnv before they call the function under test. Those that touch the disk build a
 * tree under the temporary folder, named with the process id, and remove it at the end. The last
 * case also changes the current folder and may fork, so the order of its steps matters.
 */
#include "engine/base/log.h"
#include "engine/platform/app_paths.h"
#include "engine/storage/sqlite_store.h"
#include "test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// One fixed identity serves all cases, so the expected paths can be written out: with the data
// folder /x/data, assets are expected in /x/data/somegame/assets and the default store in
// /x/data/someorg/somegame/save.db.
AppIdentity identity() {
    AppIdentity id;
    id.organisation = "someorg";
    id.name = "somegame";
    id.storeFile = "save.db";
    id.relativeAssetDir = "../share/somegame/assets";
    id.installAssetDir = "/opt/somegame/assets";
    id.dataAssetDir = "somegame/assets";
    id.assetMarker = "done.txt";
    return id;
}

using engine::test::ScopedEnv;

// The account's home in the password database, where the XDG rules fall back to.
std::string accountHome() {
    // getpwuid gives null for an account without an entry; that and a null pw_dir both become an
    // empty string, because a std::string must not be built from null.
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

// The start is clamped to the size, so a list shorter than `from` gives an empty result instead of
// an iterator past the end.
std::vector<std::string> tail(const std::vector<std::string>& dirs, std::size_t from) {
    return {dirs.begin() + std::ptrdiff_t(std::min(from, dirs.size())), dirs.end()};
}

} // namespace

TEST(AppPathsTest, AssetFoldersFollowTheIdentityAndTheXdgFolders) {
    struct Case {
        // nullopt stands for an unset variable, which is a different case from one set to the
        // empty string.
        std::optional<std::string> dataHome, home, dataDirs;
        std::vector<std::string> afterInstall; // what follows the install prefix's folder
    };
    const Case cases[] = {
        {"/x/data",
         "/home/kid",
         "/a:/b",
         {"/x/data/somegame/assets", "/a/somegame/assets", "/b/somegame/assets"}},
        {std::nullopt,
         "/home/kid",
         std::nullopt,
         {"/home/kid/.local/share/somegame/assets", "/usr/local/share/somegame/assets",
          "/usr/share/somegame/assets"}},
        // Empty and relative entries are skipped, repeats kept once; no HOME: the account's home.
        {"",
         std::nullopt,
         "/a::/a:rel",
         {accountHome() + "/.local/share/somegame/assets", "/a/somegame/assets"}},
    };
    for (const Case& c : cases) {
        // These must exist before the call below and live until the end of the iteration, so each
        // case sees its own three variables.
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome), home("HOME", c.home),
            dataDirs("XDG_DATA_DIRS", c.dataDirs);
        const std::vector<std::string> dirs = assetDirCandidates(identity());
        // Stops the test here if the list is too short, since the lines below index up to dirs[2].
        ASSERT_GE(dirs.size(), 3u);
        EXPECT_EQ(fs::path(dirs[0]).filename(), "assets") << "next to the program first";
        // Compares relative to the program's folder, so the test need not know where its binary
        // lies: /t/bin/assets and /t/bin/../share/somegame/assets give ../share/somegame/assets.
        EXPECT_EQ(fs::path(dirs[1]).lexically_relative(fs::path(dirs[0]).parent_path()),
                  fs::path("../share/somegame/assets"));
        EXPECT_EQ(dirs[2], "/opt/somegame/assets");
        EXPECT_EQ(tail(dirs, 3), c.afterInstall);
    }
}

TEST(AppPathsTest, OnlyFinishedAssetFoldersAreFound) {
    // The process id keeps test programs running at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("app_paths_test_" + std::to_string(::getpid()));
    // An earlier run that was cut short may have left a folder of the same name.
    fs::remove_all(root);
    fs::create_directories(root / "a/somegame/assets");
    fs::create_directories(root / "b/somegame/assets");
    // The marker goes into b alone. The temporary stream is closed at the end of the statement, so
    // the file is complete before the search.
    std::ofstream(root / "b/somegame/assets/done.txt") << "x";
    ScopedEnv dataHome("XDG_DATA_HOME", (root / "a").string());
    ScopedEnv dataDirs("XDG_DATA_DIRS", (root / "b").string());
    // The folder under a exists and belongs to XDG_DATA_HOME, yet it must be left out because it
    // lacks done.txt. The whole list is compared, so a finished folder found anywhere else would
    // fail the test too.
    EXPECT_EQ(findAssetDirs(identity()), std::vector<std::string>{(root / "b/somegame/assets").string()});
    fs::remove_all(root);
}

TEST(AppPathsTest, TheStoreFileIsInTheDataFolderWhichIsMade) {
    // Neither "deep" nor its parent exists at the call, so more than one level has to be made.
    // Cleaning up therefore starts at the parent.
    const fs::path dir =
        fs::temp_directory_path() / ("app_paths_store_" + std::to_string(::getpid())) / "deep";
    fs::remove_all(dir.parent_path());
    // A folder passed in is used as it is, without the someorg/somegame levels that the default
    // store gets.
    EXPECT_EQ(storeFilePath(identity(), dir.string()), (dir / "save.db").string());
    EXPECT_TRUE(fs::is_directory(dir));
    fs::remove_all(dir.parent_path());
}

TEST(AppPathsTest, TheDataFolderFollowsTheXdgRules) {
    const std::string account = accountHome();
    ASSERT_EQ(account.front(), '/') << "the test needs an account with a home";
    struct Case {
        const char* what;
        std::optional<std::string> dataHome, home;
        std::string data; // the data folder
    };
    // Each row takes one step down the fallback: XDG_DATA_HOME if absolute, then HOME if absolute,
    // then the account's home. "./data" with HOME "kid" fails both checks and ends at the account.
    const Case cases[] = {
        {"XDG_DATA_HOME wins", "/x/data", "/home/kid", "/x/data"},
        {"unset: in the home", std::nullopt, "/home/kid", "/home/kid/.local/share"},
        {"empty: in the home", "", "/home/kid", "/home/kid/.local/share"},
        {"relative: ignored", "x/data", "/home/kid", "/home/kid/.local/share"},
        {"no HOME: the account's", std::nullopt, std::nullopt, account + "/.local/share"},
        {"relative HOME: the account's", "./data", "kid", account + "/.local/share"},
        {"empty HOME: the account's", std::nullopt, "", account + "/.local/share"},
    };
    for (const Case& c : cases) {
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome), home("HOME", c.home);
        EXPECT_EQ(userDataFolder(), c.data) << c.what;
    }
}

TEST(AppPathsTest, TheDefaultStoreIsInAPrivateFolderOfTheDataFolder) {
    const fs::path root = fs::temp_directory_path() / ("app_paths_data_" + std::to_string(::getpid()));
    fs::remove_all(root);
    // The data folder itself does not exist yet, so the call below has to make all three levels
    // whose permissions are checked.
    ScopedEnv dataHome("XDG_DATA_HOME", (root / "data").string());
    EXPECT_EQ(storeFilePath(identity(), ""), (root / "data/someorg/somegame/save.db").string());
    // The permissions are compared for equality with owner_all (0700), so a single bit for the
    // group or others on any of the three levels fails.
    for (const char* made : {"data", "data/someorg", "data/someorg/somegame"})
        EXPECT_EQ(fs::status(root / made).permissions(), fs::perms::owner_all) << made;
    fs::remove_all(root);
}

// Never the current folder: a data folder that cannot be made, or no home at all, keeps the
// values in memory with one line saying why.
TEST(AppPathsTest, WithoutADataFolderTheStoreIsKeptInMemoryNeverInTheCurrentFolder) {
    const fs::path root = fs::temp_directory_path() / ("app_paths_nohome_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "here");
    // A regular file used as the data folder makes creating anything below it fail with "Not a
    // directory". This also holds for root, whom missing permissions would not stop.
    std::ofstream(root / "file") << "x";
    std::vector<std::string> lines;
    // The sink holds a reference to `lines`, so it has to be removed before this function returns.
    const int sink = addLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
    const fs::path before = fs::current_path();
    // The current folder is a fresh empty one, so that any file made there by mistake shows up in
    // the is_empty check at the end.
    fs::current_path(root / "here");
    {
        // The block closes the store before the lines are counted, so a line logged while closing
        // would be noticed as well.
        ScopedEnv dataHome("XDG_DATA_HOME", (root / "file").string());
        const std::unique_ptr<SqliteStore> store = openStore(identity(), "");
        EXPECT_EQ(store->problem(), "its folder cannot be made: Not a directory");
        store->setInteger("level", 3);
        EXPECT_EQ(store->getInteger("level"), 3) << "kept in memory";
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "save store " + (root / "file/someorg/somegame/save.db").string() +
                            " cannot be opened (its folder cannot be made: Not a directory); keeping values "
                            "in memory only");
    // No home at all: an account without an entry in the password database (only root can be one).
    if (getuid() == 0) {
        // Giving up root with setuid cannot be undone, so it happens in a child process and the
        // test program keeps its user and environment.
        const pid_t child = fork();
        if (child == 0) {
            // The child starts with a copy of the parent's lines, which already holds one entry;
            // without this its own line would be the second.
            lines.clear();
            ::unsetenv("HOME");
            ::unsetenv("XDG_DATA_HOME");
            // False if the switch of user fails or the account does have an entry. The child then
            // reports failure instead of passing under the wrong conditions.
            const bool stranger = setuid(54321) == 0 && !getpwuid(54321);
            const std::unique_ptr<SqliteStore> store = openStore(identity(), "");
            const bool said = lines.size() == 1 &&
                              lines[0] ==
                                  "save store cannot be kept in a file (there is no home folder: HOME is "
                                  "unset or not an absolute path, and the account has none); keeping "
                                  "values in memory only";
            // _Exit ends the child without running destructors or exit handlers and without
            // returning into the test runner. The exit code carries the combined result to the
            // parent.
            std::_Exit(stranger && store->path().empty() && said ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "no home: one line, values in memory";
    }
    // Has to come before remove_all, as the current folder lies inside the tree that is removed.
    fs::current_path(before);
    removeLogSink(sink);
    EXPECT_TRUE(fs::is_empty(root / "here")) << "nothing in the current folder";
    fs::remove_all(root);
}
