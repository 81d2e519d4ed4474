/*
 * Checks that a plain file name is looked up in a list of search folders in order, and that the
 * file's text can be read the same way. The fixture gives each test two empty folders, `first` and
 * `second`, and removes them afterwards; the tests fill them and pass them to an AssetPaths of
 * their own.
 */
#include "engine/base/asset_paths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class AssetPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture do not share files.
        m_root = fs::temp_directory_path() /
                 ("asset_paths_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        fs::create_directories(first());
        fs::create_directories(second());
    }
    void TearDown() override { fs::remove_all(m_root); }

    fs::path first() const { return m_root / "first"; }
    fs::path second() const { return m_root / "second"; }
    static void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

private:
    fs::path m_root;
};

} // namespace

TEST_F(AssetPathsTest, FirstDirectoryHoldingTheFileWins) {
    write(second() / "dough.png", "2");
    AssetPaths paths;
    paths.setSearchDirs({first().string(), second().string()});
    EXPECT_EQ(paths.resolve("dough.png"), (second() / "dough.png").string());

    // The name was already resolved to `second`; the new file in `first` must win at once, so an
    // earlier answer may not be remembered.
    write(first() / "dough.png", "1");
    EXPECT_EQ(paths.resolve("dough.png"), (first() / "dough.png").string());
    EXPECT_EQ(paths.readText("dough.png"), "1");
}

TEST_F(AssetPathsTest, MissingFileOrDirectoryGivesNothing) {
    // A folder with the name of an image: resolve must accept files and not just anything that
    // exists.
    fs::create_directories(first() / "folder.png");
    AssetPaths paths;
    EXPECT_EQ(paths.resolve("dough.png"), std::nullopt);
    paths.addSearchDir((first() / "nowhere").string());
    paths.addSearchDir(first().string());
    EXPECT_EQ(paths.resolve("dough.png"), std::nullopt);
    EXPECT_EQ(paths.resolve("folder.png"), std::nullopt);
    EXPECT_EQ(paths.readText("dough.png"), std::nullopt);
}

TEST_F(AssetPathsTest, NamesWithADirectoryPartAreRejected) {
    write(first() / "ok.plist", "x");
    fs::create_directories(first() / "sub");
    write(first() / "sub" / "inner.png", "x");
    AssetPaths paths;
    paths.setSearchDirs({(first() / "sub").string(), first().string()});
    // Shows that the search folders work, so the empty results below come from the names.
    ASSERT_TRUE(paths.resolve("ok.plist"));
    // Joined to `first`, both sub/inner.png and ../first/ok.plist lead to files that exist, so
    // they must be refused for their form and not because nothing is found.
    for (const char* name : {"sub/inner.png", "../first/ok.plist", "..", "sub\\inner.png", "a..b", ""})
        EXPECT_EQ(paths.resolve(name), std::nullopt) << name;
}

TEST_F(AssetPathsTest, ReadTextReturnsTheWholeFile) {
    // The zero byte is added as a counted string because a literal would end there. Reading has to
    // go on past it to "binary tail".
    const std::string text = std::string("line one\nline two\n") + std::string(1, '\0') + "binary tail";
    std::ofstream(first() / "data.plist", std::ios::binary) << text;
    AssetPaths paths;
    paths.addSearchDir(first().string());
    EXPECT_EQ(paths.readText("data.plist"), text);
}
