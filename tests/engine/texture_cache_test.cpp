// The texture cache: sizes from file headers, decoding on demand, the
// missing-image report and eviction.

#include "engine/base/log.h"
#include "engine/render/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("texture_cache_test_" + std::to_string(getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
        paths.setSearchDirs({(m_dir / "first").string(), m_dir.string()});
        m_sink = addLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    }

    void TearDown() override {
        removeLogSink(m_sink);
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    /// A w × h image, one colour, in the format the name's extension says.
    void writeImage(const std::string& name, int w, int h, uint32_t rgba = 0xff0000ff) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, rgba);
        const std::string path = (m_dir / name).string();
        fs::create_directories(fs::path(path).parent_path());
        int rc = -1;
        if (name.ends_with(".png"))
            rc = IMG_SavePNG(s, path.c_str());
        else if (name.ends_with(".jpg"))
            rc = IMG_SaveJPG(s, path.c_str(), 90);
        else if (name.ends_with(".bmp"))
            rc = SDL_SaveBMP(s, path.c_str());
        SDL_FreeSurface(s);
        ASSERT_EQ(rc, 0) << SDL_GetError();
    }

    void writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(m_dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    std::vector<uint8_t> readBytes(const std::string& name) {
        std::ifstream in(m_dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    int countLogged(const std::string& line) const {
        return int(std::count(logLines.begin(), logLines.end(), line));
    }

    AssetPaths paths;
    std::vector<std::string> logLines;

private:
    fs::path m_dir;
    int m_sink = -1;
};

TEST_F(TextureCacheTest, SizesComeFromTheHeaderWithoutDecoding) {
    writeImage("wide.png", 120, 30);
    writeImage("photo.jpg", 64, 48);
    writeImage("plain.bmp", 10, 20);
    TextureCache cache(paths);
    EXPECT_EQ(cache.imageSize("wide.png"), Size(120, 30));
    EXPECT_EQ(cache.imageSize("photo.jpg"), Size(64, 48));
    EXPECT_FALSE(cache.hasPixels("wide.png"));
    EXPECT_FALSE(cache.hasPixels("photo.jpg"));
    EXPECT_EQ(cache.imageSize("plain.bmp"), Size(10, 20));
    EXPECT_FALSE(cache.hasPixels("plain.bmp"));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(TextureCacheTest, JpegSizeIsFoundPastOtherSegmentsInAnyFrameKind) {
    // Start of image, an APP0 segment, then a progressive frame header: 0x40 × 0x30.
    std::vector<uint8_t> jpeg{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10};
    jpeg.insert(jpeg.end(), 14, 0);
    jpeg.insert(jpeg.end(), {0xFF, 0xFF, 0xC2, 0x00, 0x11, 0x08, 0x00, 0x30, 0x00, 0x40, 0x03});
    jpeg.insert(jpeg.end(), 9, 0);
    writeBytes("progressive.jpg", jpeg);
    TextureCache cache(paths);
    EXPECT_EQ(cache.imageSize("progressive.jpg"), Size(64, 48));
}

TEST_F(TextureCacheTest, PixelsAreDecodedOnDemandAsRgba) {
    writeImage("blue.png", 4, 3, 0x0000ffff);
    writeImage("photo.jpg", 8, 8, 0x00ff00ff);
    TextureCache cache(paths);
    SDL_Surface* s = cache.pixels("blue.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->format->format, uint32_t(SDL_PIXELFORMAT_RGBA32));
    EXPECT_EQ(s->w, 4);
    EXPECT_EQ(s->h, 3);
    const auto* p = static_cast<const uint8_t*>(s->pixels);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[2], 255);
    EXPECT_EQ(p[3], 255);
    EXPECT_EQ(cache.pixels("blue.png"), s); // cached
    SDL_Surface* jpeg = cache.pixels("photo.jpg");
    ASSERT_NE(jpeg, nullptr);
    EXPECT_GT(static_cast<const uint8_t*>(jpeg->pixels)[1], 240);
    EXPECT_EQ(cache.namesWithPixels(), (std::vector<std::string>{"blue.png", "photo.jpg"}));
}

// Without threads (a browser page): a frame never decodes or waits; what it asked for comes in
// between frames, the image needed now first.
TEST_F(TextureCacheTest, BetweenFramesTheCallerNeverDecodesAndTheNeededImageComesFirst) {
    writeImage("later.png", 4, 4);
    writeImage("now.png", 4, 4);
    TextureCache cache(paths, TextureCache::Decoding::BetweenFrames);
    cache.prefetch("later.png");
    EXPECT_EQ(cache.pixels("now.png"), nullptr); // not asked for ahead: queued, drawn without it
    EXPECT_EQ(cache.pixels("later.png"), nullptr);
    EXPECT_TRUE(cache.isDecoding("now.png"));
    EXPECT_EQ(cache.decodeCounts().notReady, 2u);
    EXPECT_EQ(cache.decodeCounts().onCaller + cache.decodeCounts().waited, 0u);
    // A slice of no time still decodes one image: the one the last frame missed first.
    while (cache.isDecoding("later.png") || cache.isDecoding("now.png"))
        cache.collectFinished();
    EXPECT_NE(cache.pixels("now.png"), nullptr);
    EXPECT_NE(cache.pixels("later.png"), nullptr);
    EXPECT_EQ(cache.pixels("missing.png"), nullptr);
    EXPECT_FALSE(cache.isDecoding("missing.png"));
    EXPECT_EQ(cache.decodeCounts().onCaller + cache.decodeCounts().waited, 0u);
}

// A frame that must not wait asks with pixelsIfReady: it starts the decode on a worker and goes
// without; a later frame (here: one that waits, pixels) gets it.
TEST_F(TextureCacheTest, PixelsIfReadyNeverDecodesOrWaits) {
    writeImage("soon.png", 4, 4);
    TextureCache cache(paths);
    EXPECT_EQ(cache.pixelsIfReady("soon.png"), nullptr);
    EXPECT_TRUE(cache.isDecoding("soon.png"));
    EXPECT_EQ(cache.pixelsIfReady("missing.png"), nullptr);
    EXPECT_FALSE(cache.isDecoding("missing.png"));
    EXPECT_EQ(cache.decodeCounts().notReady, 1u);
    EXPECT_EQ(cache.decodeCounts().onCaller, 0u);
    SDL_Surface* decoded = cache.pixels("soon.png");
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(cache.pixelsIfReady("soon.png"), decoded);
    EXPECT_EQ(cache.decodeCounts().onCaller, 0u);
}

TEST_F(TextureCacheTest, MissingOrBrokenImagesAreReportedOnceAndAbsent) {
    writeBytes("garbage.png", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    writeBytes("empty.jpg", {});
    writeBytes("cut.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0x00});
    TextureCache cache(paths);
    for (const std::string name :
         {"absent.png", "garbage.png", "empty.jpg", "cut.jpg", "../escape.png", ""}) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(cache.imageSize(name), std::nullopt) << name;
            EXPECT_EQ(cache.pixels(name), nullptr) << name;
        }
        EXPECT_EQ(countLogged("missing image: " + name), 1) << name;
    }
}

TEST_F(TextureCacheTest, ImageWhoseDataIsBrokenLosesItsSizeWhenDecodingFails) {
    writeImage("whole.png", 50, 40);
    std::vector<uint8_t> bytes = readBytes("whole.png");
    bytes.resize(40); // the header survives, the pixel data does not
    writeBytes("cut.png", bytes);
    TextureCache cache(paths);
    EXPECT_EQ(cache.imageSize("cut.png"), Size(50, 40));
    EXPECT_EQ(cache.pixels("cut.png"), nullptr);
    EXPECT_EQ(cache.imageSize("cut.png"), std::nullopt);
    EXPECT_EQ(cache.pixels("cut.png"), nullptr);
    // Reported once, when the size is read, not again when decoding fails.
    EXPECT_EQ(countLogged("broken image: cut.png (cut short)"), 1);
    EXPECT_EQ(countLogged("missing image: cut.png"), 0);
}

TEST_F(TextureCacheTest, SearchDirectoriesAreTriedInOrder) {
    writeImage("a.png", 10, 10);
    fs::create_directories(fs::path(paths.searchDirs()[0]));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SavePNG(s, (fs::path(paths.searchDirs()[0]) / "a.png").c_str()), 0);
    SDL_FreeSurface(s);
    TextureCache cache(paths);
    EXPECT_EQ(cache.imageSize("a.png"), Size(30, 30));
}

TEST_F(TextureCacheTest, ReleasingPixelsKeepsTheSize) {
    writeImage("a.png", 10, 10);
    writeImage("b.png", 20, 20);
    writeImage("c.png", 30, 30);
    TextureCache cache(paths);
    for (const char* name : {"a.png", "b.png", "c.png"})
        ASSERT_NE(cache.pixels(name), nullptr);
    cache.releasePixels("a.png");
    EXPECT_FALSE(cache.hasPixels("a.png"));
    EXPECT_EQ(cache.imageSize("a.png"), Size(10, 10));
    cache.releasePixelsExcept({"c.png"});
    EXPECT_EQ(cache.namesWithPixels(), std::vector<std::string>{"c.png"});
    EXPECT_NE(cache.pixels("a.png"), nullptr); // decoded again when asked
}

TEST_F(TextureCacheTest, EvictForgetsTheImageAndTellsTheListeners) {
    writeImage("frame.png", 10, 10);
    TextureCache cache(paths);
    std::vector<std::string> told;
    const int id = cache.addEvictionListener([&](const std::string& name) { told.push_back(name); });
    ASSERT_EQ(cache.imageSize("frame.png"), Size(10, 10));
    ASSERT_NE(cache.pixels("frame.png"), nullptr);

    writeImage("frame.png", 25, 15);
    EXPECT_EQ(cache.imageSize("frame.png"), Size(10, 10)); // still the cached one
    cache.evict("frame.png");
    EXPECT_FALSE(cache.hasPixels("frame.png"));
    EXPECT_EQ(told, std::vector<std::string>{"frame.png"});
    EXPECT_EQ(cache.imageSize("frame.png"), Size(25, 15));

    cache.removeEvictionListener(id);
    cache.evict("frame.png");
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(TextureCacheTest, TheTwiceSizeSetDrawsSharperAtTheSameSizes) {
    writeImage("button.png", 30, 20);
    writeImage("2x/button.png", 60, 40);
    writeImage("only_design.png", 8, 8);
    writeImage("photo.jpg", 16, 12);
    writeImage("2x/photo.jpg", 32, 24);
    TextureCache cache(paths);
    std::vector<std::string> told;
    cache.addEvictionListener([&](const std::string& name) { told.push_back(name); });
    ASSERT_NE(cache.pixels("button.png"), nullptr);

    cache.chooseImageSet(1.4f); // below 1.5: the design-size set stays, nothing said
    EXPECT_EQ(cache.imageSet(), 1);
    cache.chooseImageSet(2.81f);
    EXPECT_EQ(cache.imageSet(), 2);
    EXPECT_EQ(countLogged("images: the 2x set (drawn at 2.81 times the design size)"), 1);
    EXPECT_EQ(told, std::vector<std::string>{"button.png"}); // the other set's images are forgotten
    // Sizes stay in design pixels, whichever file the pixels come from.
    EXPECT_EQ(cache.imageSize("button.png"), Size(30, 20));
    EXPECT_EQ(cache.imageSize("photo.jpg"), Size(16, 12));
    EXPECT_EQ(cache.imageSize("only_design.png"), Size(8, 8));
    EXPECT_EQ(cache.pixels("button.png")->w, 60);
    EXPECT_EQ(cache.pixels("only_design.png")->w, 8); // no 2x file: the design-size one
    cache.prefetch("photo.jpg");
    EXPECT_EQ(cache.pixels("photo.jpg")->h, 24);
    EXPECT_EQ(cache.imageSize("button.png"), Size(30, 20)); // after decoding too

    cache.chooseImageSet(1.0f);
    EXPECT_EQ(countLogged("images: the 1x set (drawn at 1.00 times the design size)"), 1);
    EXPECT_EQ(cache.pixels("button.png")->w, 30);
}

TEST_F(TextureCacheTest, AKeptSetStaysWhateverThePictureSize) {
    writeImage("button.png", 30, 20);
    writeImage("2x/button.png", 60, 40);
    TextureCache cache(paths);
    cache.keepImageSet(2);
    EXPECT_EQ(countLogged("images: the 2x set (the only one here)"), 1);
    cache.chooseImageSet(1.0f); // a small picture: the kept set all the same, nothing said
    EXPECT_EQ(cache.imageSet(), 2);
    EXPECT_EQ(cache.pixels("button.png")->w, 60);
    EXPECT_EQ(cache.imageSize("button.png"), Size(30, 20));
    cache.keepImageSet(1);
    cache.chooseImageSet(2.81f);
    EXPECT_EQ(cache.imageSet(), 1);
    EXPECT_EQ(countLogged("images: the 1x set (the only one here)"), 1);
    EXPECT_EQ(countLogged("images: the 2x set (drawn at 2.81 times the design size)"), 0);
}

TEST_F(TextureCacheTest, EvictedMissingImageIsNotReportedAgain) {
    TextureCache cache(paths);
    EXPECT_EQ(cache.imageSize("late.png"), std::nullopt);
    cache.evict("late.png");
    EXPECT_EQ(cache.imageSize("late.png"), std::nullopt);
    EXPECT_EQ(countLogged("missing image: late.png"), 1);
    // Once the file exists, an evicted name finds it.
    writeImage("late.png", 7, 9);
    EXPECT_EQ(cache.imageSize("late.png"), std::nullopt);
    cache.evict("late.png");
    EXPECT_EQ(cache.imageSize("late.png"), Size(7, 9));
}

#ifdef __linux__
// Decoding ahead must not take cores from the frame being drawn: the decoders run niced.
TEST_F(TextureCacheTest, DecodersRunAtALowerPriorityThanTheirCaller) {
    writeImage("a.png", 8, 8);
    TextureCache cache(paths);
    cache.prefetch("a.png");
    ASSERT_NE(cache.pixels("a.png"), nullptr); // the workers are up and have done a job
    const auto niceOf = [](const fs::path& stat) {
        std::ifstream in(stat);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::istringstream fields(text.substr(text.rfind(')') + 2)); // the name may hold spaces
        std::string field;
        for (int i = 3; i <= 19 && fields >> field; ++i) {
        }
        return std::stoi(field); // field 19 of proc(5)
    };
    const int mine = niceOf("/proc/thread-self/stat");
    int niced = 0;
    for (const auto& task : fs::directory_iterator("/proc/self/task"))
        niced += niceOf(task.path() / "stat") >= std::min(19, mine + 10);
    EXPECT_GE(niced, 1);
}
#endif

// A header may declare any size: one beyond what the game shows is refused before any pixel
// memory is taken, reported once by name, and the image is absent, as a missing one is.
TEST_F(TextureCacheTest, AnImageDeclaringAHugeSizeIsRefusedBeforeDecoding) {
    writeImage("huge.png", 64, 64);
    writeImage("huge.jpg", 64, 64);
    std::vector<uint8_t> png = readBytes("huge.png");
    for (int i = 0; i < 2; ++i) { // IHDR's width and height: 20000 each
        const size_t at = 16 + 4 * size_t(i);
        png[at] = 0, png[at + 1] = 0, png[at + 2] = 0x4e, png[at + 3] = 0x20;
    }
    writeBytes("huge.png", png);
    std::vector<uint8_t> jpg = readBytes("huge.jpg");
    const auto sof = std::adjacent_find(jpg.begin(), jpg.end(), [](uint8_t a, uint8_t b) {
        return a == 0xff && (b == 0xc0 || b == 0xc2); // the frame header, baseline or progressive
    });
    ASSERT_NE(sof, jpg.end());
    const size_t at = size_t(sof - jpg.begin()) + 5; // marker, length, precision
    jpg[at] = 0x4e, jpg[at + 1] = 0x20, jpg[at + 2] = 0x4e, jpg[at + 3] = 0x20;
    writeBytes("huge.jpg", jpg);

    TextureCache cache(paths);
    for (const char* name : {"huge.png", "huge.jpg"}) {
        EXPECT_FALSE(cache.imageSize(name).has_value()) << name;
        EXPECT_EQ(cache.pixels(name), nullptr) << name;
        cache.prefetch(name);
        EXPECT_EQ(cache.pixels(name), nullptr) << name;
        EXPECT_EQ(countLogged(std::string("image too large: ") + name +
                              " (20000 x 20000 pixels; the game shows at most 4096 a side)"),
                  1)
            << name;
    }
    EXPECT_EQ(cache.decodeCounts().onCaller, 0u) << "nothing was decoded";
    EXPECT_EQ(logLines.size(), 2u);

    // A BMP's header is read as well (both of its kinds), and any other kind is refused unread:
    // its decoder would take what its header declares.
    writeImage("huge.bmp", 8, 8);
    std::vector<uint8_t> bmp = readBytes("huge.bmp");
    bmp[18] = 0x20, bmp[19] = 0x4e, bmp[20] = 0, bmp[21] = 0;       // width 20000
    bmp[22] = 0xe0, bmp[23] = 0xb1, bmp[24] = 0xff, bmp[25] = 0xff; // height -20000: top-down
    writeBytes("huge.bmp", bmp);
    std::vector<uint8_t> old(26, 0);
    old[0] = 'B', old[1] = 'M', old[14] = 12, old[18] = 0x20, old[19] = 0x4e, old[20] = 0x20, old[21] = 0x4e;
    writeBytes("huge_old.bmp", old);
    // GIF89a, a logical screen of 65535 x 65535, then nothing.
    writeBytes("huge.png.gif", {'G', 'I', 'F', '8', '9', 'a', 0xff, 0xff, 0xff, 0xff, 0, 0, 0});
    for (const char* name : {"huge.bmp", "huge_old.bmp", "huge.png.gif"}) {
        EXPECT_EQ(cache.pixels(name), nullptr) << name;
        EXPECT_FALSE(cache.imageSize(name).has_value()) << name;
    }
    EXPECT_EQ(
        countLogged("image too large: huge.bmp (20000 x 20000 pixels; the game shows at most 4096 a side)"),
        1);
    EXPECT_EQ(countLogged(
                  "image too large: huge_old.bmp (20000 x 20000 pixels; the game shows at most 4096 a side)"),
              1);
    EXPECT_EQ(countLogged("missing image: huge.png.gif"), 1) << "not an image the game reads";
    EXPECT_EQ(cache.decodeCounts().onCaller, 0u) << "nothing was decoded";

    // At the limit an image is still shown.
    writeImage("edge.png", 4096, 1);
    EXPECT_NE(cache.pixels("edge.png"), nullptr);
}

} // namespace
} // namespace engine
