#include "engine/platform/app_paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

using namespace engine;
namespace fs = std::filesystem;

namespace {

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

// Sets (or unsets) an environment variable for one scope.
class Env {
public:
    Env(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~Env() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

std::vector<std::string> tail(const std::vector<std::string>& dirs, std::size_t from) {
    return {dirs.begin() + std::ptrdiff_t(std::min(from, dirs.size())), dirs.end()};
}

} // namespace

TEST(AppPathsTest, AssetFoldersFollowTheIdentityAndTheXdgFolders) {
    struct Case {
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
        {"", std::nullopt, "/a::/a", {"/a/somegame/assets"}}, // empty entries skipped, repeats once
    };
    for (const Case& c : cases) {
        Env dataHome("XDG_DATA_HOME", c.dataHome), home("HOME", c.home),
            dataDirs("XDG_DATA_DIRS", c.dataDirs);
        const std::vector<std::string> dirs = assetDirCandidates(identity());
        ASSERT_GE(dirs.size(), 3u);
        EXPECT_EQ(fs::path(dirs[0]).filename(), "assets") << "next to the program first";
        EXPECT_EQ(fs::path(dirs[1]).lexically_relative(fs::path(dirs[0]).parent_path()),
                  fs::path("../share/somegame/assets"));
        EXPECT_EQ(dirs[2], "/opt/somegame/assets");
        EXPECT_EQ(tail(dirs, 3), c.afterInstall);
    }
}

TEST(AppPathsTest, OnlyFinishedAssetFoldersAreFound) {
    const fs::path root = fs::temp_directory_path() / ("app_paths_test_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "a/somegame/assets");
    fs::create_directories(root / "b/somegame/assets");
    std::ofstream(root / "b/somegame/assets/done.txt") << "x";
    Env dataHome("XDG_DATA_HOME", (root / "a").string());
    Env dataDirs("XDG_DATA_DIRS", (root / "b").string());
    EXPECT_EQ(findAssetDirs(identity()), std::vector<std::string>{(root / "b/somegame/assets").string()});
    fs::remove_all(root);
}

TEST(AppPathsTest, TheStoreFileIsInTheDataFolderWhichIsMade) {
    const fs::path dir =
        fs::temp_directory_path() / ("app_paths_store_" + std::to_string(::getpid())) / "deep";
    fs::remove_all(dir.parent_path());
    EXPECT_EQ(storeFilePath(identity(), dir.string()), (dir / "save.db").string());
    EXPECT_TRUE(fs::is_directory(dir));
    fs::remove_all(dir.parent_path());
}
