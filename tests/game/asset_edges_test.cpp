// Every generated object image keeps a clear margin on all four sides: an object whose opaque pixels
// reach its image's edge shows there as a flat cut. Backgrounds fill their frame and are left out.

#include "tests/game/image_pixels.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kAssetDir = PIZZA_ASSET_DIR;

/// Images that fill their frame on purpose: the full-screen dimming cover.
const std::set<std::string> kBackgrounds = {"black_bg.png"};

/// How wide the clear margin is: two pixels, one on images under 64 pixels (the desktop's small icons).
int margin_for(const Pixels& p) {
    return std::min(p.w, p.h) < 64 ? 1 : 2;
}
/// The most a margin pixel may cover: a trace of a soft shadow's tail is no edge.
constexpr int kClearAlpha = 8;

/// The sides ("top", "bottom", "left", "right") where the image's opaque pixels reach into its margin.
std::vector<std::string> sides_touched(const Pixels& p) {
    const int m = margin_for(p);
    bool top = false, bottom = false, left = false, right = false;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            if (p.alpha(x, y) <= kClearAlpha)
                continue;
            top |= y < m;
            bottom |= y >= p.h - m;
            left |= x < m;
            right |= x >= p.w - m;
        }
    std::vector<std::string> sides;
    for (auto [touched, name] : {std::pair{top, "top"}, {bottom, "bottom"}, {left, "left"}, {right, "right"}})
        if (touched)
            sides.emplace_back(name);
    return sides;
}

std::string joined(const std::vector<std::string>& words) {
    std::string s;
    for (const auto& w : words)
        s += (s.empty() ? "" : ", ") + w;
    return s;
}

/// The generated PNG images of one asset folder (the design-size set or the 2x set), by name.
std::vector<std::string> png_images(const fs::path& dir) {
    std::vector<std::string> names;
    std::ifstream f(kAssetDir / "manifest.txt");
    std::string line;
    const std::string prefix = dir == kAssetDir ? "" : fs::relative(dir, kAssetDir).string() + "/";
    while (std::getline(f, line)) {
        std::istringstream in(line);
        std::string name;
        in >> name;
        if (name.empty() || name[0] == '#' || name.size() < 4 ||
            name.compare(name.size() - 4, 4, ".png") != 0)
            continue;
        if (prefix.empty() ? name.find('/') == std::string::npos : name.rfind(prefix, 0) == 0)
            names.push_back(name.substr(prefix.size()));
    }
    return names;
}

void expect_clean_edges(const fs::path& dir) {
    const std::vector<std::string> names = png_images(dir);
    ASSERT_FALSE(names.empty()) << "no PNG images listed for " << dir;
    std::string failures;
    for (const std::string& name : names) {
        if (kBackgrounds.count(name))
            continue;
        const Pixels p = load_pixels((dir / name).string());
        const auto sides = sides_touched(p);
        if (!sides.empty())
            failures += "\n  " + name + ": " + joined(sides);
    }
    EXPECT_TRUE(failures.empty()) << "objects touching their image's edge:" << failures;
}

TEST(AssetEdges, EveryObjectImageKeepsAClearMargin) {
    expect_clean_edges(kAssetDir);
}

TEST(AssetEdges, TheCheckFindsAClippedObject) {
    // A generated button pushed eight pixels right and down: its right and bottom are cut flat.
    const Pixels button = load_pixels((kAssetDir / "Setting_Home.png").string());
    ASSERT_GT(button.w, 0);
    ASSERT_TRUE(sides_touched(button).empty());
    Pixels clipped = button;
    std::fill(clipped.rgba.begin(), clipped.rgba.end(), std::uint8_t{0});
    for (int y = 8; y < button.h; ++y)
        for (int x = 8; x < button.w; ++x)
            std::copy_n(button.at(x - 8, y - 8), 4, &clipped.rgba[clipped.index(x, y) * 4]);
    EXPECT_EQ(sides_touched(clipped), (std::vector<std::string>{"bottom", "right"}));
}

} // namespace
