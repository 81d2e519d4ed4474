// The generated asset folder against the checked-in lists of every file the game loads
// (assets/names/*.txt): a renamed, forgotten or broken file fails here.

#include "engine/scene/particle_system.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The first folder holds the generated files, the second the checked-in lists they are compared
// with. Both roots are macros set by the build.
const fs::path kAssetDir = PIZZA_ASSET_DIR;
const fs::path kNamesDir = fs::path(PIZZA_SOURCE_DIR) / "assets" / "names";

// Stays 0 x 0 for a manifest line that gives a name without a size.
struct Entry {
    int width = 0, height = 0;
};

// The length check comes first because the unsigned subtraction would wrap for a string shorter
// than the suffix.
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Binary mode keeps the bytes unchanged for the signature checks. A file that can't be opened
// gives an empty string, which those checks then report.
std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// A missing manifest gives an empty map, not an error, so the tests must check that they found
// something. If a name is listed twice, the later line wins.
std::map<std::string, Entry> readManifest() {
    std::map<std::string, Entry> m;
    std::ifstream f(kAssetDir / "manifest.txt");
    std::string line;
    while (std::getline(f, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream in(line);
        std::string name;
        Entry e;
        in >> name >> e.width >> e.height;
        m[name] = e;
    }
    return m;
}

/// name -> the list file that names it
std::map<std::string, std::string> readNameLists() {
    std::map<std::string, std::string> names;
    for (const auto& entry : fs::directory_iterator(kNamesDir)) {
        if (entry.path().extension() != ".txt")
            continue;
        std::ifstream f(entry.path());
        std::string line;
        while (std::getline(f, line)) {
            // Cuts trailing white space, including the \r of a Windows line ending. base() points
            // just past the last character to keep; on a blank line it is the beginning, so the
            // whole line goes. The unsigned char parameter matters because isspace() is undefined
            // for negative values.
            line.erase(
                std::find_if(line.rbegin(), line.rend(), [](unsigned char c) { return !std::isspace(c); })
                    .base(),
                line.end());
            if (line.empty() || line[0] == '#')
                continue;
            // emplace keeps the first list that names a file. Directory order is unspecified, but
            // the list's name is used for failure messages alone.
            names.emplace(line, entry.path().filename().string());
        }
    }
    return names;
}

bool isImage(const std::string& n) {
    return endsWith(n, ".png") || endsWith(n, ".jpg");
}

// SDL and its libraries start once for the suite, while the two maps are read afresh for each
// test, since GoogleTest builds a new fixture object every time.
class AssetManifest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Both are real backends here; the offscreen and dummy drivers need no display or sound card.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The final 0 keeps a driver already chosen in the environment. This must run before
        // SDL_Init, which reads the variable.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_NE(IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & (IMG_INIT_PNG | IMG_INIT_JPG), 0);
        // Mix_LoadWAV converts sounds to this output format, so the sounds test depends on the
        // signed 16-bit samples asked for here.
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        IMG_Quit();
        SDL_Quit();
    }

    const std::map<std::string, Entry> manifest = readManifest();
    const std::map<std::string, std::string> names = readNameLists();
};

TEST_F(AssetManifest, EveryNameTheGameLoadsIsGenerated) {
    ASSERT_FALSE(manifest.empty()) << "no manifest in " << kAssetDir;
    ASSERT_FALSE(names.empty()) << "no name lists in " << kNamesDir;
    for (const auto& [name, list] : names) {
        // Checked apart from the file itself, as a name may be listed but not written, or written
        // but not listed.
        EXPECT_TRUE(manifest.count(name)) << name << " (from " << list << ") is not in the manifest";
        EXPECT_TRUE(fs::is_regular_file(kAssetDir / name))
            << name << " (from " << list << ") was not written";
    }
}

TEST_F(AssetManifest, ImagesDecodeAtTheirManifestSizeWithRealContent) {
    int checked = 0;
    for (const auto& [name, entry] : manifest) {
        // rfind(prefix, 0) == 0 means "starts with". The 2x copies have a test of their own.
        if (!isImage(name) || name.rfind("2x/", 0) == 0)
            continue;
        SCOPED_TRACE(name);
        const std::string bytes = readFile(kAssetDir / name);
        if (endsWith(name, ".jpg"))
            EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xD8")) << "not a JPEG";
        else
            EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1A\n")) << "not a PNG";

        SDL_Surface* loaded = IMG_Load((kAssetDir / name).string().c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // The conversion makes a new surface, so the loaded one can be freed at once. RGBA32 has
        // four bytes per pixel, which lets the loop below read a pixel as one 32-bit number.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, entry.width);
        EXPECT_EQ(s->h, entry.height);
        EXPECT_GT(s->w, 0);

        std::set<std::uint32_t> colours;
        // Stops after the row that brings a second colour, as two are enough to prove the image
        // isn't blank. Rows are found by pitch, in bytes, because they may be padded beyond their
        // width.
        for (int y = 0; y < s->h && colours.size() < 2; ++y) {
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(s->pixels) + y * s->pitch);
            colours.insert(row, row + s->w);
        }
        SDL_FreeSurface(s);
        if (name != "black_bg.png") {
            EXPECT_GE(colours.size(), 2u) << "a blank, single-colour image";
        }
        ++checked;
    }
    // Without this, a manifest that lists no images would pass.
    EXPECT_GT(checked, 0);
}

/// A PNG's size from its header (IHDR), without decoding it; 0 x 0 when it is no PNG.
Entry pngSize(const std::string& bytes) {
    // The signature takes 8 bytes and the chunk length 4, so the type is at 12, the width at 16
    // and the height at 20, which makes 24 bytes the least needed.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1A\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return {};
    // PNG numbers are big-endian: 00 00 04 00 is 4 * 256 = 1024. The casts stop a byte of 0x80 or
    // more from being sign-extended and spoiling the higher bits.
    auto be32 = [&](std::size_t at) {
        return int((std::uint8_t(bytes[at]) << 24) | (std::uint8_t(bytes[at + 1]) << 16) |
                   (std::uint8_t(bytes[at + 2]) << 8) | std::uint8_t(bytes[at + 3]));
    };
    return {be32(16), be32(20)};
}

TEST_F(AssetManifest, EveryImageTheGameShowsHasA2xCopyOfTwiceItsSize) {
    // Decoding every 2x image would take long: the PNG headers tell their sizes, the few JPEGs decode.
    int checked = 0;
    for (const auto& [name, entry] : manifest) {
        if (!isImage(name) || name.find('/') != std::string::npos || name.rfind("icon_", 0) == 0)
            continue;
        SCOPED_TRACE(name);
        const std::string twice = "2x/" + name;
        ASSERT_TRUE(manifest.count(twice)) << "no 2x copy in the manifest";
        EXPECT_EQ(manifest.at(twice).width, 2 * entry.width);
        EXPECT_EQ(manifest.at(twice).height, 2 * entry.height);
        // Stays 0 x 0 when the file is missing or unreadable, so the size checks below fail for
        // it.
        Entry found;
        if (endsWith(name, ".png")) {
            found = pngSize(readFile(kAssetDir / twice));
        } else if (SDL_Surface* s = IMG_Load((kAssetDir / twice).string().c_str())) {
            found = {s->w, s->h};
            SDL_FreeSurface(s);
        }
        EXPECT_EQ(found.width, 2 * entry.width);
        EXPECT_EQ(found.height, 2 * entry.height);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST_F(AssetManifest, SoundsAreMp3StreamsThatDecodeWithoutClipping) {
    int checked = 0;
    for (const auto& [name, entry] : manifest) {
        if (!endsWith(name, ".mp3"))
            continue;
        SCOPED_TRACE(name);
        const std::string bytes = readFile(kAssetDir / name);
        ASSERT_GE(bytes.size(), 4u);
        // An MPEG audio frame header: eleven sync bits set.
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
        // The first byte gives eight of the sync bits and the top three here the rest. A file that
        // opens with an ID3 tag fails, so the audio has to start at byte 0.
        EXPECT_EQ(static_cast<unsigned char>(bytes[1]) & 0xE0, 0xE0);

        Mix_Chunk* chunk = Mix_LoadWAV((kAssetDir / name).string().c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        int channels = 0, frequency = 0;
        Uint16 format = 0;
        // Asks what the device really uses, since the cast to 16-bit samples below is right for
        // that format alone.
        Mix_QuerySpec(&frequency, &format, &channels);
        ASSERT_EQ(format, AUDIO_S16SYS);
        const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        const std::size_t count = chunk->alen / sizeof(std::int16_t);
        // Held as int because the absolute value of -32768 doesn't fit in 16 bits.
        int peak = 0;
        for (std::size_t i = 0; i < count; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        Mix_FreeChunk(chunk);
        // A fiftieth of a second: at 44100 Hz in mono, 882 samples.
        EXPECT_GT(count, static_cast<std::size_t>(frequency / 50)) << "shorter than 20 ms";
        EXPECT_GT(peak, 3000) << "nearly silent";
        EXPECT_LT(peak, 32700) << "clips";
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST_F(AssetManifest, ParticleDefinitionsParseAndNameGeneratedTextures) {
    int checked = 0;
    for (const auto& [name, entry] : manifest) {
        if (!endsWith(name, ".plist"))
            continue;
        SCOPED_TRACE(name);
        std::string error;
        const auto def = engine::parseParticleDefinition(readFile(kAssetDir / name), &error);
        ASSERT_TRUE(def.has_value()) << error;
        EXPECT_GT(def->maxParticles, 0);
        EXPECT_GT(def->life, 0);
        ASSERT_FALSE(def->textureFile.empty());
        // The texture is looked up by the exact name in the definition, so a path or a different
        // case would not match.
        EXPECT_TRUE(manifest.count(def->textureFile))
            << "texture " << def->textureFile << " is not generated";
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

} // namespace
