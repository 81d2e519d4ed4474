// The pictures of the seven pizzas against each other, as the scenes show them: a cut only takes
// dough away from the rolled round; the cut shapes are clearly different; the decorating stage's
// pizza is its cut base; every topping layer, at the place the decorating scene gives its kind,
// stays inside its pizza's outline; and every tap on a decoration button changes the picture.

#include "tests/game/image_pixels.h"

#include <SDL_image.h>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string kAssetDir = PIZZA_ASSET_DIR;

Pixels load(const std::string& name) {
    return load_pixels(kAssetDir + "/" + name);
}

std::string numbered(const char* stem, int n) {
    return stem + std::to_string(n) + ".png";
}

/// Pixels where the picture is solid.
constexpr std::uint8_t kSolid = 250;

/// For each pixel, how many pixels deep it lies inside the solid area (0 outside): steps to the nearest
/// pixel that is not solid, diagonals counting one.
std::vector<int> depth_inside(const Pixels& image) {
    const int w = image.w, h = image.h;
    std::vector<int> d(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    auto at = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h ? 0 : d[image.index(x, y)]; };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            d[image.index(x, y)] =
                image.alpha(x, y) < kSolid
                    ? 0
                    : 1 + std::min({at(x - 1, y), at(x - 1, y - 1), at(x, y - 1), at(x + 1, y - 1)});
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        for (int x = w - 1; x >= 0; --x) {
            int& here = d[image.index(x, y)];
            here = std::min(here,
                            1 + std::min({at(x + 1, y), at(x + 1, y + 1), at(x, y + 1), at(x - 1, y + 1)}));
        }
    }
    return d;
}

// Where the scenes show the pizza and its topping layers, kinds 2..9 (design points, y up): the
// decorating scene, and the baking scene outside and inside the oven.
struct ScenePlaces {
    const char* scene;
    int pizza[2];
    int kinds[8][2];
};
constexpr ScenePlaces kScenes[] = {
    {"decorating",
     {532, 330},
     {{532, 330}, {535, 331}, {541, 338}, {537, 329}, {537, 334}, {530, 337}, {539, 340}, {534, 334}}},
    {"baking, outside the oven",
     {529, 205},
     {{529, 203}, {538, 221}, {528, 207}, {534, 206}, {529, 202}, {530, 206}, {532, 212}, {530, 211}}},
    {"baking, in the oven",
     {595, 563},
     {{593, 567}, {603, 580}, {592, 563}, {598, 567}, {592, 562}, {592, 563}, {597, 565}, {596, 566}}},
};
/// The pizza's dark outline is 7 pixels wide; a topping that keeps this far in never touches it.
constexpr int kOutline = 7;

class PizzaArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_NE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, 0); }
    static void TearDownTestSuite() { IMG_Quit(); }
};

TEST_F(PizzaArt, EveryCutTakesDoughFromTheRolledRoundAndTheSevenShapesDiffer) {
    const Pixels round = load("Pizza_roll_anim_5.png");
    ASSERT_GT(round.w, 0);
    std::vector<Pixels> cuts;
    long roundArea = 0;
    for (int y = 0; y < round.h; ++y)
        for (int x = 0; x < round.w; ++x)
            roundArea += round.alpha(x, y) >= 128;
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE("pizza " + std::to_string(n));
        Pixels cut = load(numbered("pizza_cutting_design_", n));
        ASSERT_EQ(cut.w, round.w);
        ASSERT_EQ(cut.h, round.h);
        long outside = 0, area = 0;
        for (int y = 0; y < cut.h; ++y)
            for (int x = 0; x < cut.w; ++x) {
                outside += cut.alpha(x, y) > round.alpha(x, y) + 8;
                area += cut.alpha(x, y) >= 128;
            }
        EXPECT_EQ(outside, 0) << "pixels of the cut base where the rolled round has no dough";
        EXPECT_GT(area, roundArea * 35 / 100) << "a cut leaves a good part of the base";
        if (n == 1) {
            EXPECT_EQ(cut.rgba, round.rgba)
                << "the round pizza is not cut: its base is the last rolling frame";
        }
        cuts.push_back(std::move(cut));
    }
    for (std::size_t a = 0; a < cuts.size(); ++a) {
        for (std::size_t b = a + 1; b < cuts.size(); ++b) {
            long differ = 0;
            for (int y = 0; y < round.h; ++y)
                for (int x = 0; x < round.w; ++x)
                    differ += (cuts[a].alpha(x, y) >= 128) != (cuts[b].alpha(x, y) >= 128);
            EXPECT_GT(differ, roundArea / 10) << "pizzas " << a + 1 << " and " << b + 1 << " look alike";
        }
    }
}

TEST_F(PizzaArt, TheDecoratingStagesPizzaIsItsCutBase) {
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE("pizza " + std::to_string(n));
        const Pixels cut = load(numbered("pizza_cutting_design_", n));
        const Pixels deco = load(numbered("pizza_deco_", n));
        ASSERT_EQ(deco.w, cut.w);
        ASSERT_EQ(deco.h, cut.h);
        long both = 0, either = 0;
        for (int y = 0; y < cut.h; ++y)
            for (int x = 0; x < cut.w; ++x) {
                const bool c = cut.alpha(x, y) >= 128, d = deco.alpha(x, y) >= 128;
                both += c && d;
                either += c || d;
            }
        EXPECT_EQ(both, either) << "the same outline, the same size, the same place on the canvas";
    }
}

TEST_F(PizzaArt, EveryToppingLayerStaysInsideItsPizzaWhereverTheScenesShowIt) {
    for (int n = 1; n <= 7; ++n) {
        const Pixels pizza = load(numbered("pizza_deco_", n));
        ASSERT_GT(pizza.w, 0);
        const std::vector<int> depth = depth_inside(pizza);
        for (int kind = 2; kind <= 9; ++kind) {
            for (int v = 1; v <= 6; ++v) {
                const Pixels top = load(decoration_file(n, kind, v));
                ASSERT_EQ(top.w, pizza.w);
                for (const ScenePlaces& scene : kScenes) {
                    // A layer pixel (x, y) lies over the pizza's pixel (x + dx, y + dy): both images are
                    // centred on their places, and image rows run down.
                    const int dx = scene.kinds[kind - 2][0] - scene.pizza[0];
                    const int dy = scene.pizza[1] - scene.kinds[kind - 2][1];
                    int shallowest = pizza.w;
                    long shown = 0;
                    for (int y = 0; y < top.h; ++y)
                        for (int x = 0; x < top.w; ++x) {
                            if (top.alpha(x, y) == 0)
                                continue;
                            ++shown;
                            const int px = x + dx, py = y + dy;
                            const bool on = px >= 0 && py >= 0 && px < pizza.w && py < pizza.h;
                            shallowest = std::min(shallowest, on ? depth[pizza.index(px, py)] : 0);
                        }
                    EXPECT_GT(shown, 0) << decoration_file(n, kind, v) << " shows nothing";
                    EXPECT_GT(shallowest, kOutline)
                        << decoration_file(n, kind, v) << " reaches its pizza's edge in the " << scene.scene
                        << " scene";
                }
            }
        }
    }
}

TEST_F(PizzaArt, EveryTapOnADecorationButtonChangesThePicture) {
    // Kinds 1 (the cloth) and 10 (the board) too: a tap shows the next of six looks, 6 is followed by 1.
    for (int n = 1; n <= 7; ++n) {
        for (int kind = 1; kind <= 10; ++kind) {
            std::vector<Pixels> looks;
            for (int v = 1; v <= 6; ++v)
                looks.push_back(load(decoration_file(n, kind, v)));
            for (int v = 1; v <= 6; ++v) {
                const int next = v % 6 + 1;
                const Pixels& a = looks[static_cast<std::size_t>(v - 1)];
                const Pixels& b = looks[static_cast<std::size_t>(next - 1)];
                ASSERT_EQ(a.w, b.w);
                ASSERT_EQ(a.h, b.h);
                long differ = 0;
                for (int y = 0; y < a.h; ++y)
                    for (int x = 0; x < a.w; ++x) {
                        const std::uint8_t *p = a.at(x, y), *q = b.at(x, y);
                        differ +=
                            std::abs(p[3] - q[3]) > 64 ||
                            (p[3] > 128 && q[3] > 128 &&
                             std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 96);
                    }
                EXPECT_GT(differ, long(a.w) * a.h / 100) << decoration_file(n, kind, v) << " and "
                                                         << decoration_file(n, kind, next) << " look alike";
            }
        }
    }
}

} // namespace
