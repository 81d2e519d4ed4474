// The window's place between runs: written and read back whole, and any file that is not whole
// and sound ignored with a reason, never half used.

#include "app/window_memory.h"
#include "tests/engine/test_support.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace {

namespace fs = std::filesystem;

// Exercises storing a window's frame and full-screen flag in a small text file and reading them
// back. The fixture gives a test its own temporary folder and the path the program derives from a
// store file there; tests then write through the program or put raw text at that path. Reading
// yields either a place or nothing, with the reason in a caller's string, so the tests check both.
// A table of damaged files runs through one parameterized test on the same fixture.
class WindowMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number keeps tests that run at the same time out of one another's folders.
        dir = fs::temp_directory_path() / ("pizza-window-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        file = desktop::windowPlaceFile((dir / "pizza.db").string());
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test reads it.
    void write(const std::string& text) { std::ofstream(file) << text; }

    fs::path dir;
    std::string file;
};

TEST_F(WindowMemoryTest, a_place_is_kept_beside_the_store_and_read_back) {
    EXPECT_EQ(fs::path(file), dir / "window.ini");
    std::string problem;
    ASSERT_TRUE(desktop::writeWindowPlace(file, {{-40, 30, 1296, 972}, true}, problem)) << problem;
    const auto place = desktop::readWindowPlace(file, problem);
    // A failed ASSERT leaves the test here, before the lines below look into an empty result.
    ASSERT_TRUE(place) << problem;
    EXPECT_EQ(place->frame.origin.x, -40);
    EXPECT_EQ(place->frame.origin.y, 30);
    EXPECT_EQ(place->frame.size.width, 1296);
    EXPECT_EQ(place->frame.size.height, 972);
    EXPECT_TRUE(place->fullScreen);
}

TEST_F(WindowMemoryTest, no_file_is_a_first_run_and_no_problem) {
    // Starts filled, so the last check proves that the read clears an old message.
    std::string problem = "left over";
    EXPECT_FALSE(desktop::readWindowPlace(file, problem));
    EXPECT_EQ(problem, "");
}

TEST_F(WindowMemoryTest, a_file_that_cannot_be_written_says_why) {
    std::string problem;
    EXPECT_FALSE(desktop::writeWindowPlace((dir / "no-such-folder" / "window.ini").string(), {}, problem));
    EXPECT_NE(problem, "");
}

struct Broken {
    const char* what;
    const char* text;
    const char* reason; ///< a part of the problem's line
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base.
class BrokenWindowFileTest : public WindowMemoryTest, public ::testing::WithParamInterface<Broken> {};

TEST_P(BrokenWindowFileTest, is_ignored_with_one_line_that_says_why) {
    const Broken& b = GetParam();
    write(b.text);
    std::string problem;
    EXPECT_FALSE(desktop::readWindowPlace(file, problem)) << b.what;
    EXPECT_NE(problem.find(b.reason), std::string::npos) << b.what << ": " << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
    // rfind with position 0 can match only at the start, so the line has to begin with the path.
    EXPECT_EQ(problem.rfind(file, 0), 0u) << "it names the file: " << problem;
}

constexpr const char* kWhole = "[Window]\nX=1\nY=2\nWidth=800\nHeight=600\nFullScreen=false\n";

// Numbers fail at different bounds: 99999999 fits a 32-bit int but exceeds the limit of 100000,
// while 99999999999 is past 2147483647 and fails in the conversion itself. The cut-short text
// lacks Height and FullScreen, and the expected message names Height.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenWindowFileTest,
    ::testing::Values(
        Broken{"empty", "", "not one [Window] group"}, Broken{"not a key file", "\x89PNG\r\n\x1a\n", ""},
        Broken{"cut short", "[Window]\nX=1\nY=2\nWidth=800\n", "there is no Height"},
        Broken{"a word for a number", "[Window]\nX=left\nY=2\nWidth=800\nHeight=600\nFullScreen=false\n",
               "X is 'left'"},
        Broken{"a number with more after it",
               "[Window]\nX=1\nY=2\nWidth=800px\nHeight=600\nFullScreen=false\n", "Width is '800px'"},
        Broken{"a size of 0", "[Window]\nX=1\nY=2\nWidth=0\nHeight=600\nFullScreen=false\n",
               "Width is '0', not a whole number from 1 to 100000"},
        Broken{"beyond any screen", "[Window]\nX=1\nY=2\nWidth=800\nHeight=99999999\nFullScreen=false\n",
               "Height is '99999999'"},
        Broken{"beyond an int", "[Window]\nX=99999999999\nY=2\nWidth=800\nHeight=600\nFullScreen=false\n",
               "X is '99999999999'"},
        Broken{"not a yes or no", "[Window]\nX=1\nY=2\nWidth=800\nHeight=600\nFullScreen=maybe\n",
               "FullScreen is 'maybe', not true or false"},
        Broken{"a key it does not know",
               "[Window]\nX=1\nY=2\nWidth=800\nHeight=600\nFullScreen=false\nZoom=2\n", "unknown key Zoom"},
        Broken{"a second group",
               "[Window]\nX=1\nY=2\nWidth=800\nHeight=600\nFullScreen=false\n[Other]\nA=1\n",
               "not one [Window] group"}),
    [](const auto& test) { return engine::test::caseName(test.param.what); });

TEST_F(WindowMemoryTest, a_whole_file_as_a_person_might_write_it_is_read) {
    write(std::string("# mine\n") + kWhole);
    std::string problem;
    EXPECT_TRUE(desktop::readWindowPlace(file, problem)) << problem;
}

TEST_F(WindowMemoryTest, a_folder_or_a_huge_file_in_its_place_is_not_read) {
    fs::create_directory(file);
    std::string problem;
    EXPECT_FALSE(desktop::readWindowPlace(file, problem));
    EXPECT_NE(problem.find("not a file"), std::string::npos) << problem;
    // The folder has to go first, as a stream cannot open a file under its name.
    fs::remove(file);
    // A valid 55-byte text plus a 10003-byte comment line makes 10058 bytes, so size is the one
    // ground for refusal.
    write(std::string(kWhole) + "# " + std::string(10000, 'x') + "\n");
    EXPECT_FALSE(desktop::readWindowPlace(file, problem));
    EXPECT_NE(problem.find("too big"), std::string::npos) << problem;
}

} // namespace
