// Pixel checks of frames drawn offscreen at 1024 × 768 (and one stretched to
// 2048 × 768). The images are generated here, so no binary fixtures are needed.

#include "engine/action/actions.h"
#include "engine/render/gpu_images.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "test_support.h"

#include <SDL.h>
#include <SDL_image.h>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <unistd.h>

namespace engine::test {
namespace {

namespace fs = std::filesystem;

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kYellow{255, 255, 0, 255};
constexpr Color4B kMagenta{255, 0, 255, 255};

/// Writes a PNG whose pixel (x, y from the top) is `colour(x, y)`.
void writePng(const fs::path& path, int w, int h, const std::function<Color4B(int, int)>& colour) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            const Color4B c = colour(x, y);
            row[4 * x] = c.r, row[4 * x + 1] = c.g, row[4 * x + 2] = c.b, row[4 * x + 3] = c.a;
        }
    }
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
}

::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 4) {
    const auto off = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << "), want ("
               << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ")";
    return ::testing::AssertionSuccess();
}

class SdlRendererTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_dir = fs::temp_directory_path() / ("render_test_" + std::to_string(getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
        const auto solid = [](Color4B c) { return [c](int, int) { return c; }; };
        writePng(m_dir / "red.png", 100, 100, solid(kRed));
        writePng(m_dir / "green.png", 100, 100, solid(kGreen));
        writePng(m_dir / "white.png", 16, 16, solid({255, 255, 255, 255}));
        // 40 × 100: green top half, magenta bottom half.
        writePng(m_dir / "tall.png", 40, 100, [](int, int y) { return y < 50 ? kGreen : kMagenta; });
        // 100 × 50: blue left half, yellow right half.
        writePng(m_dir / "halves.png", 100, 50, [](int x, int) { return x < 50 ? kBlue : kYellow; });
        writePng(m_dir / "full.png", 1024, 768, solid(kBlue));
        m_paths.setSearchDirs({m_dir.string()});
        cache = std::make_unique<TextureCache>(m_paths);
        director().setTextureSource(cache.get());
        makeRenderer(1024, 768);
        scene = Scene::create();
        director().runWithScene(scene);
        step();
    }

    void TearDown() override {
        EngineTest::TearDown();
        output.reset();
        cache.reset();
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    void makeRenderer(int w, int h) {
        director().setRenderer(nullptr);
        output = SdlRenderer::createOffscreen(w, h, *cache);
        ASSERT_NE(output, nullptr);
        director().setRenderer(output.get());
    }

    /// A new cache (and renderer) that decodes as `decoding` says; before any sprite is made.
    void remakeCache(TextureCache::Decoding decoding) {
        director().setRenderer(nullptr);
        output.reset();
        cache = std::make_unique<TextureCache>(m_paths, decoding);
        director().setTextureSource(cache.get());
        makeRenderer(1024, 768);
    }

    /// The colour of the last frame at a design point.
    Color4B at(Vec2 design) {
        const float sx = static_cast<float>(output->outputWidth()) / 1024.f;
        const float sy = static_cast<float>(output->outputHeight()) / 768.f;
        return output->readPixel(int(design.x * sx), int((768 - design.y) * sy));
    }

    Sprite* addSprite(const std::string& image, Vec2 position, Node* parent = nullptr, int z = 0) {
        Sprite* s = Sprite::create(image);
        s->setPosition(position);
        (parent ? parent : scene)->addChild(s, z);
        return s;
    }

    fs::path file(const std::string& name) const { return m_dir / name; }

    using Picture = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
    /// The whole last frame.
    Picture frame() {
        SDL_Surface* f = output->readFrame();
        EXPECT_NE(f, nullptr);
        return Picture(f, SDL_FreeSurface);
    }
    static std::array<uint8_t, 3> rgb(const Picture& p, int x, int y) {
        const auto* at = static_cast<const uint8_t*>(p->pixels) + y * p->pitch + 4 * x;
        return {at[0], at[1], at[2]};
    }
    /// How many pixels of two whole frames differ in colour.
    static int pixelsApart(const Picture& a, const Picture& b) {
        int apart = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x)
                apart += rgb(a, x, y) != rgb(b, x, y);
        return apart;
    }
    /// 1024 × 768, red across and green down, with the given blue.
    void writeGradient(const std::string& name, uint8_t blue) {
        writePng(file(name), 1024, 768, [blue](int x, int y) {
            return Color4B{uint8_t(x * 255 / 1023), uint8_t(y * 255 / 767), blue, 255};
        });
    }

    std::unique_ptr<TextureCache> cache;
    std::unique_ptr<SdlRenderer> output;
    Scene* scene = nullptr;

private:
    fs::path m_dir;
    AssetPaths m_paths;
};

TEST_F(SdlRendererTest, DrawsOffscreenWithAnAcceleratedOrSoftwareDriver) {
    const std::string driver = output->driverName();
    EXPECT_TRUE(driver == "opengl" || driver == "software") << driver;
    EXPECT_EQ(output->outputWidth(), 1024);
    EXPECT_EQ(output->outputHeight(), 768);
}

// The first frame also draws once with each drawing state (see warm_up.cpp): none of it shows.
TEST_F(SdlRendererTest, TheFirstFrameShowsNothingButItsScene) {
    EXPECT_EQ(output->frameNumber(), 1u);
    const Picture first = frame();
    int lit = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            lit += rgb(first, x, y) != std::array<uint8_t, 3>{0, 0, 0};
    EXPECT_EQ(lit, 0);
}

TEST_F(SdlRendererTest, SpriteCoversItsBoxAroundTheAnchor) {
    addSprite("red.png", {300, 200});
    Sprite* corner = addSprite("green.png", {600, 500});
    corner->setAnchorPoint({0, 0});
    step();
    EXPECT_TRUE(near(at({300, 200}), kRed));
    EXPECT_TRUE(near(at({300 + 47, 200 - 47}), kRed));
    EXPECT_TRUE(near(at({300 + 53, 200}), kBlack));
    EXPECT_TRUE(near(at({300, 200 + 53}), kBlack));
    // Anchor (0, 0): the position is the bottom-left corner.
    EXPECT_TRUE(near(at({603, 503}), kGreen));
    EXPECT_TRUE(near(at({697, 597}), kGreen));
    EXPECT_TRUE(near(at({597, 503}), kBlack));
}

TEST_F(SdlRendererTest, HalfOpaqueSpriteBlendsOverWhatIsBelow) {
    scene->addChild(ColorLayer::create(kBlue));
    addSprite("red.png", {512, 384})->setOpacity(128);
    Sprite* hidden = addSprite("green.png", {100, 100});
    hidden->setOpacity(0);
    step();
    EXPECT_TRUE(near(at({512, 384}), {128, 0, 127, 255}, 3));
    EXPECT_TRUE(near(at({100, 100}), kBlue));
    EXPECT_TRUE(near(at({800, 600}), kBlue));
}

TEST_F(SdlRendererTest, RotationIsClockwiseAboutTheAnchor) {
    // The 40 × 100 image, green top and magenta bottom, turned by whole quarters
    // (it lies 100 wide and 40 high at 90 and 270) and by 45 degrees.
    struct Case {
        float degrees;
        Vec2 greenSide, magentaSide, outside;
    };
    const Case cases[] = {
        {90, {30, 0}, {-30, 0}, {0, 25}},      {180, {0, -30}, {0, 30}, {25, 0}},
        {270, {-30, 0}, {30, 0}, {0, -25}},    {-90, {-30, 0}, {30, 0}, {0, 25}},
        {45, {20, 20}, {-20, -20}, {20, -20}},
    };
    for (const Case& c : cases) {
        scene->removeAllChildren();
        addSprite("tall.png", {500, 400})->setRotation(c.degrees);
        step();
        const Vec2 centre(500, 400);
        EXPECT_TRUE(near(at(centre + c.greenSide), kGreen)) << c.degrees;
        EXPECT_TRUE(near(at(centre + c.magentaSide), kMagenta)) << c.degrees;
        EXPECT_TRUE(near(at(centre + c.outside), kBlack)) << c.degrees;
    }
}

TEST_F(SdlRendererTest, ScaleAndParentTransformsCompose) {
    Node* parent = Node::create();
    parent->setPosition(200, 200);
    parent->setScale(2);
    scene->addChild(parent);
    addSprite("red.png", {50, 50}, parent)->setScale(0.5f, 1); // 100 × 200 at (300, 300)
    step();
    EXPECT_TRUE(near(at({300, 300}), kRed));
    EXPECT_TRUE(near(at({300 + 45, 300 + 95}), kRed));
    EXPECT_TRUE(near(at({300 + 55, 300}), kBlack));
    EXPECT_TRUE(near(at({300, 300 + 105}), kBlack));
}

TEST_F(SdlRendererTest, FlippedSpriteMirrorsItsImage) {
    addSprite("halves.png", {300, 300});
    addSprite("halves.png", {700, 300})->setFlippedX(true);
    step();
    EXPECT_TRUE(near(at({275, 300}), kBlue));
    EXPECT_TRUE(near(at({325, 300}), kYellow));
    EXPECT_TRUE(near(at({675, 300}), kYellow));
    EXPECT_TRUE(near(at({725, 300}), kBlue));
}

TEST_F(SdlRendererTest, ColorLayerFillsItsRectangleWithItsAlphaTimesOpacity) {
    ColorLayer* opaque = ColorLayer::create(kGreen, 200, 100);
    opaque->setPosition(100, 100); // a layer's position is its bottom-left corner
    scene->addChild(opaque);
    ColorLayer* faint = ColorLayer::create({255, 255, 255, 128}, 100, 100);
    faint->setPosition(600, 500);
    faint->setOpacity(128);
    scene->addChild(faint);
    step();
    EXPECT_TRUE(near(at({105, 105}), kGreen));
    EXPECT_TRUE(near(at({295, 195}), kGreen));
    EXPECT_TRUE(near(at({305, 150}), kBlack));
    EXPECT_TRUE(near(at({650, 550}), {64, 64, 64, 255}, 3));
}

TEST_F(SdlRendererTest, DrawOrderPutsNegativeZUnderTheParentAndTheRestOver) {
    Sprite* under = addSprite("green.png", {300, 300});
    addSprite("red.png", {50, 50}, under, -1)->setScale(0.5f);
    Sprite* over = addSprite("green.png", {700, 300});
    addSprite("red.png", {50, 50}, over, 1)->setScale(0.5f);
    // Equal z: the later arrival is drawn on top.
    addSprite("green.png", {300, 600}, nullptr, 5);
    addSprite("red.png", {320, 600}, nullptr, 5);
    addSprite("red.png", {700, 600}, nullptr, 6);
    addSprite("green.png", {720, 600}, nullptr, 5);
    step();
    EXPECT_TRUE(near(at({300, 300}), kGreen));
    EXPECT_TRUE(near(at({700, 300}), kRed));
    EXPECT_TRUE(near(at({310, 600}), kRed));
    EXPECT_TRUE(near(at({710, 600}), kRed));
}

TEST_F(SdlRendererTest, InvisibleSubtreeIsSkipped) {
    Sprite* parent = addSprite("green.png", {300, 300});
    addSprite("red.png", {150, 50}, parent); // beside the parent, at (400, 300)
    parent->setVisible(false);
    step();
    EXPECT_TRUE(near(at({300, 300}), kBlack));
    EXPECT_TRUE(near(at({400, 300}), kBlack));
}

TEST_F(SdlRendererTest, MenuItemShowsItsCurrentImage) {
    MenuItemImage* item = MenuItemImage::create("red.png", "green.png", nullptr);
    Menu* menu = Menu::create({item});
    menu->setPosition(512, 384);
    scene->addChild(menu);
    step();
    EXPECT_TRUE(near(at({512, 384}), kRed));
    item->setSelected(true);
    step();
    EXPECT_TRUE(near(at({512, 384}), kGreen));
}

TEST_F(SdlRendererTest, MissingImageLogsOnceAndDrawsNothing) {
    addSprite("nowhere.png", {300, 300});
    addSprite("nowhere.png", {320, 300});
    Menu* menu = Menu::create({MenuItemImage::create("nowhere.png", "nowhere_pressed.png", nullptr)});
    scene->addChild(menu);
    step(3);
    EXPECT_EQ(countLogged("missing image: nowhere.png"), 1);
    EXPECT_TRUE(near(at({300, 300}), kBlack));
    EXPECT_TRUE(near(at({512, 384}), kBlack));
}

ParticleDefinition oneStillParticle(BlendMode blend) {
    ParticleDefinition def;
    def.maxParticles = 1;
    def.emissionRate = 60;
    def.life = 100;
    def.speed = 0;
    def.startSize = 60;
    def.startColor = {1, 0, 0, 1};
    def.endColor = {1, 0, 0, 1};
    def.blend = blend;
    return def;
}

TEST_F(SdlRendererTest, ParticlesUseTheirColourAndBlendMode) {
    scene->addChild(ColorLayer::create(kBlue));
    struct Case {
        BlendMode blend;
        std::string texture;
        Vec2 where;
        Color4B expected;
    };
    const Case cases[] = {
        {BlendMode::Alpha, "", {300, 300}, kRed},            // soft dot, opaque at its centre
        {BlendMode::Additive, "", {500, 300}, kMagenta},     // red added to blue
        {BlendMode::Alpha, "white.png", {700, 300}, kRed},   // an image tinted by the particle colour
        {BlendMode::Alpha, "nowhere.png", {900, 300}, kRed}, // missing image: the soft dot
    };
    for (const Case& c : cases) {
        ParticleDefinition def = oneStillParticle(c.blend);
        def.textureFile = c.texture;
        ParticleSystem* system = ParticleSystem::createWithDefinition(def);
        ASSERT_NE(system, nullptr);
        system->setPosition(c.where);
        scene->addChild(system);
    }
    step(5);
    for (const Case& c : cases) {
        EXPECT_TRUE(near(at(c.where), c.expected, 12)) << c.texture << " at " << c.where.x;
        EXPECT_TRUE(near(at(c.where + Vec2(40, 0)), kBlue)) << c.texture << " at " << c.where.x;
    }
    // The image particle is a square of the particle's size.
    EXPECT_TRUE(near(at({700 + 27, 300 + 27}), kRed, 12));
}

// Outgoing: all red; incoming: all blue. Each transition lasts 1 s and is
// probed when it is half done.
struct TransitionCase {
    TransitionKind kind;
    std::vector<std::pair<Vec2, Color4B>> probes;
};

class TransitionMidpointTest : public SdlRendererTest,
                               public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(TransitionMidpointTest, ShowsTheExpectedSceneAtProbePoints) {
    scene->addChild(ColorLayer::create(kRed));
    step();
    Scene* incoming = Scene::create();
    incoming->addChild(ColorLayer::create(kBlue));
    director().replaceScene(incoming, {GetParam().kind, 1.0f});
    step(31); // the first frame starts it at 0
    ASSERT_NE(director().transition(), nullptr);
    ASSERT_NEAR(director().transition()->progress(), 0.5f, 1e-3f);
    for (const auto& [point, colour] : GetParam().probes)
        EXPECT_TRUE(near(at(point), colour, 3)) << "at (" << point.x << ", " << point.y << ")";
}

const Color4B kHalfMix{128, 0, 127, 255};

INSTANTIATE_TEST_SUITE_P(
    Kinds, TransitionMidpointTest,
    ::testing::Values(
        TransitionCase{TransitionKind::Fade, {{{512, 384}, kBlack}, {{10, 10}, kBlack}}},
        TransitionCase{TransitionKind::CrossFade, {{{512, 384}, kHalfMix}, {{10, 700}, kHalfMix}}},
        // A centred rectangle of half the width and height: x 256..768, y 192..576.
        TransitionCase{TransitionKind::ProgressInOut,
                       {{{512, 384}, kBlue}, {{300, 250}, kBlue}, {{200, 384}, kRed}, {{512, 150}, kRed}}},
        TransitionCase{TransitionKind::ProgressOutIn,
                       {{{512, 384}, kRed}, {{300, 250}, kRed}, {{200, 384}, kBlue}, {{512, 650}, kBlue}}},
        // Half a turn from 12 o'clock: clockwise the right half is uncovered.
        TransitionCase{TransitionKind::RadialClockwise,
                       {{{800, 600}, kBlue}, {{800, 100}, kBlue}, {{200, 600}, kRed}, {{200, 100}, kRed}}},
        TransitionCase{TransitionKind::RadialCounterClockwise,
                       {{{800, 600}, kRed}, {{800, 100}, kRed}, {{200, 600}, kBlue}, {{200, 100}, kBlue}}}),
    [](const auto& param) { return std::string(transitionKindName(param.param.kind)); });

// A blending transition draws its incoming scene into a frame of its own only while the scene
// changes: standing still, it is drawn whole (a radial wipe draws it round the swept side before)
// and the frames after copy it in. Every frame has the pixels of drawing it all (a replay of the
// quads draws them all).
class StillIncomingTest : public SdlRendererTest, public ::testing::WithParamInterface<TransitionKind> {};

TEST_P(StillIncomingTest, AStillIncomingSceneIsDrawnOnce) {
    const bool radial = GetParam() != TransitionKind::CrossFade;
    // The outgoing colour is 1 quad; the incoming colour and sprite 2. The first frame shows
    // nothing of the incoming scene; the sprite moves in the fifth.
    const std::vector<int> quads =
        radial ? std::vector<int>{1, 3, 3, 1, 3, 3, 1} : std::vector<int>{1, 3, 1, 1, 3, 1, 1};
    const auto play = [&](bool replay) {
        Scene* from = Scene::create();
        from->addChild(ColorLayer::create(kRed));
        director().replaceScene(from);
        step();
        Scene* to = Scene::create();
        to->addChild(ColorLayer::create(kBlue));
        Sprite* sprite = addSprite("green.png", {300, 500}, to);
        director().replaceScene(to, {GetParam(), 1.0f});
        output->observeQuads(replay ? SdlRenderer::QuadObserver([](SDL_Texture*, int, const SDL_Vertex*) {})
                                    : SdlRenderer::QuadObserver());
        std::vector<Picture> frames;
        for (size_t i = 0; i < quads.size(); ++i) {
            if (i == 4)
                sprite->setPosition({700, 500});
            step();
            if (!replay) {
                EXPECT_EQ(output->lastFrameStats().quads, quads[i]) << "frame " << i;
            }
            frames.push_back(frame());
        }
        output->observeQuads({});
        step(60); // to its end
        EXPECT_EQ(director().transition(), nullptr);
        return frames;
    };
    const std::vector<Picture> kept = play(false);
    const std::vector<Picture> whole = play(true);
    for (size_t i = 0; i < quads.size(); ++i)
        EXPECT_EQ(pixelsApart(kept[i], whole[i]), 0) << "frame " << i;
}

INSTANTIATE_TEST_SUITE_P(Kinds, StillIncomingTest,
                         ::testing::Values(TransitionKind::CrossFade, TransitionKind::RadialClockwise),
                         [](const auto& param) { return std::string(transitionKindName(param.param)); });

TEST_F(SdlRendererTest, FadeDarkensThenBrightens) {
    scene->addChild(ColorLayer::create(kRed));
    step();
    Scene* incoming = Scene::create();
    incoming->addChild(ColorLayer::create(kBlue));
    director().replaceScene(incoming, {TransitionKind::Fade, 1.0f});
    step(16); // a quarter
    EXPECT_TRUE(near(at({512, 384}), {128, 0, 0, 255}, 3));
    step(30); // three quarters
    EXPECT_TRUE(near(at({512, 384}), {0, 0, 128, 255}, 3));
    step(20); // done
    EXPECT_EQ(director().transition(), nullptr);
    EXPECT_TRUE(near(at({512, 384}), kBlue));
}

TEST_F(SdlRendererTest, RadialQuarterUncoversTheTopRightOnly) {
    scene->addChild(ColorLayer::create(kRed));
    step();
    Scene* incoming = Scene::create();
    incoming->addChild(ColorLayer::create(kBlue));
    director().replaceScene(incoming, {TransitionKind::RadialClockwise, 1.0f});
    step(16);
    EXPECT_TRUE(near(at({700, 600}), kBlue));
    EXPECT_TRUE(near(at({700, 200}), kRed));
    EXPECT_TRUE(near(at({300, 600}), kRed));
}

// Each scene of a radial wipe is drawn only round its own side of the sweep: every pixel must still
// be exactly the outgoing or the incoming scene's, as each draws alone, on the right side.
TEST_F(SdlRendererTest, RadialWipeShowsEachScenePixelExactOnItsSide) {
    writeGradient("out.png", 0);
    writeGradient("in.png", 255);
    writePng(file("glass.png"), 300, 200, [](int x, int) {
        return Color4B{255, 255, 255, uint8_t(x % 256)};
    });
    // A picture and half-see-through glass over it, so a scene drawn wrongly clipped shows.
    const auto build = [&](const std::string& picture) {
        Scene* s = Scene::create();
        addSprite(picture, {512, 384}, s);
        addSprite("glass.png", {512, 384}, s);
        addSprite("glass.png", {300, 600}, s);
        return s;
    };
    for (const TransitionKind kind :
         {TransitionKind::RadialClockwise, TransitionKind::RadialCounterClockwise}) {
        SCOPED_TRACE(transitionKindName(kind));
        director().replaceScene(build("in.png"));
        step(2);
        const auto incoming = frame();
        director().replaceScene(build("out.png"));
        step(2);
        const auto outgoing = frame();
        director().replaceScene(build("in.png"), {kind, 1.0f});
        step();
        for (const int frames : {5, 10, 15, 14}) { // 30, 90, 180 and 264 degrees: each side of the corners
            step(frames);
            ASSERT_NE(director().transition(), nullptr);
            const float sweep = 360 * director().transition()->progress();
            const auto shown = frame();
            int wrong = 0;
            for (int y = 0; y < 768; ++y)
                for (int x = 0; x < 1024; ++x) {
                    // Degrees from 12 o'clock in the wipe's direction, of the pixel's centre.
                    const float dx = static_cast<float>(x) + 0.5f - 512;
                    const float dy = static_cast<float>(y) + 0.5f - 384;
                    float angle = std::atan2(kind == TransitionKind::RadialClockwise ? dx : -dx, -dy) * 180 /
                                  std::numbers::pi_v<float>;
                    if (angle < 0)
                        angle += 360;
                    const auto got = rgb(shown, x, y);
                    const bool in = got == rgb(incoming, x, y);
                    const bool out = got == rgb(outgoing, x, y);
                    const bool nearRay = std::abs(angle - sweep) < 1 || angle < 1 || angle > 359 ||
                                         (std::abs(dx) < 2 && std::abs(dy) < 2);
                    wrong += !(in || out) || (!nearRay && (angle < sweep ? !in : !out));
                }
            EXPECT_EQ(wrong, 0) << "at " << sweep << " degrees";
        }
        step(30);
    }
}

// A transition's outgoing scene that stands still under a moving sprite has its bottom kept as a
// picture and copied in, so fewer quads are drawn; the frame stays exactly what drawing it all
// shows, also after a still layer changes.
TEST_F(SdlRendererTest, StillOutgoingBottomIsDrawnOnceWithTheSamePixels) {
    writeGradient("out.png", 0);
    writePng(file("veil.png"), 1024, 768, [](int x, int y) {
        return Color4B{255, 255, 255, uint8_t((x + y) % 200)};
    });
    scene->addChild(Sprite::create("out.png"));
    Sprite* veil = addSprite("veil.png", {512, 384});
    addSprite("veil.png", {512, 384});
    Sprite* mover = addSprite("red.png", {0, 384}, nullptr, 1);
    for (Node* n : scene->getChildren())
        if (n != mover)
            n->setPosition({512, 384});
    struct Moment {
        float x;
        uint8_t veilOpacity;
        int quads; // drawn in the frame: the outgoing scene's 4 or 1, and the incoming colour's 1
    };
    // The transition's first frame shows none of the incoming scene; the second keeps the picture;
    // a change of the veil draws all again, and the frame after it keeps a new picture.
    const std::vector<Moment> moments{{100, 255, 4}, {200, 255, 5}, {300, 255, 2}, {400, 255, 2},
                                      {500, 200, 5}, {600, 200, 5}, {700, 200, 2}};
    std::vector<Picture> alone;
    for (const Moment& m : moments) {
        mover->setPosition({m.x, 384});
        veil->setOpacity(m.veilOpacity);
        step();
        alone.push_back(frame());
    }
    Scene* incoming = Scene::create();
    incoming->addChild(ColorLayer::create(kBlue));
    director().replaceScene(incoming, {TransitionKind::ProgressInOut, 10.0f});
    for (size_t i = 0; i < moments.size(); ++i) {
        mover->setPosition({moments[i].x, 384});
        veil->setOpacity(moments[i].veilOpacity);
        step();
        ASSERT_NE(director().transition(), nullptr);
        EXPECT_EQ(output->lastFrameStats().quads, moments[i].quads) << "frame " << i;
        // Outside the incoming scene's centred rectangle (under a tenth of the frame) only the
        // outgoing scene shows.
        const auto shown = frame();
        int wrong = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x)
                if ((std::abs(x - 512) > 60 || std::abs(y - 384) > 45) &&
                    rgb(shown, x, y) != rgb(alone[i], x, y))
                    ++wrong;
        EXPECT_EQ(wrong, 0) << "frame " << i;
    }
}

// A scene that stands still under what moves on it is drawn from a picture of its still bottom,
// which grows when more of the scene comes to stand still and goes with an image of it; every frame
// has exactly the pixels that drawing all of it gives (a replay of the quads draws them all).
TEST_F(SdlRendererTest, StillBottomOfAPlainFrameIsDrawnOnceWithTheSamePixels) {
    writeGradient("ground.png", 0);
    writePng(file("veil.png"), 1024, 768, [](int x, int y) {
        return Color4B{255, 255, 255, uint8_t((x + y) % 200)};
    });
    scene->addChild(Sprite::create("ground.png"));
    addSprite("veil.png", {512, 384});
    Sprite* upper = addSprite("veil.png", {512, 384});
    Sprite* mover = addSprite("red.png", {0, 384}, nullptr, 1);
    scene->getChildren().front()->setPosition({512, 384});
    struct Moment {
        uint8_t upperOpacity;
        bool evictVeil;   // before the frame: the veil's image goes and is read again
        int framesBefore; // frames of the same scene before it
        int quads;        // drawn: of ground, veil, upper veil and mover, those not copied in
    };
    // The first frame has nothing to compare with; the second keeps ground and veil (twice the
    // frame), the third draws on them; the upper veil stands still from the fourth, and the
    // picture grows to it once it has been kept for a while.
    const int steady = int(SdlRenderer::kStillSteadyFrames);
    const std::vector<Moment> moments{{250, false, 0, 4}, {240, false, 0, 4},          {230, false, 0, 2},
                                      {230, false, 0, 2}, {230, false, steady - 4, 2}, {230, false, 0, 2},
                                      {230, false, 0, 1}, {230, true, 0, 4},           {230, false, 0, 4},
                                      {230, false, 0, 1}};
    const auto play = [&](bool replay) {
        output->observeQuads(replay ? SdlRenderer::QuadObserver([](SDL_Texture*, int, const SDL_Vertex*) {})
                                    : SdlRenderer::QuadObserver());
        std::vector<Picture> frames;
        for (size_t i = 0; i < moments.size(); ++i) {
            mover->setPosition({100.f + 100.f * float(i), 384});
            upper->setOpacity(moments[i].upperOpacity);
            if (moments[i].evictVeil)
                cache->evict("veil.png");
            step(moments[i].framesBefore + 1);
            if (!replay) {
                EXPECT_EQ(output->lastFrameStats().quads, moments[i].quads) << "frame " << i;
            }
            frames.push_back(frame());
        }
        output->observeQuads({});
        return frames;
    };
    const std::vector<Picture> kept = play(false);
    const std::vector<Picture> whole = play(true);
    for (size_t i = 0; i < moments.size(); ++i)
        EXPECT_EQ(pixelsApart(kept[i], whole[i]), 0) << "frame " << i;
}

// When something low in a still scene changes (an animation's next image under the rest), only the
// box round it, before and after, of the still picture is drawn again, and the frame copies the
// picture in as the others do; a bottom that changes in two frames running, or over most of the
// frame, is drawn whole. Every frame has exactly the pixels that drawing all of it gives.
TEST_F(SdlRendererTest, AChangeUnderTheStillPictureRedrawsOnlyItsBox) {
    writeGradient("ground.png", 0);
    writePng(file("veil.png"), 1024, 768, [](int x, int y) {
        return Color4B{255, 255, 255, uint8_t((x + y) % 200)};
    });
    writePng(file("glass.png"), 300, 200, [](int x, int y) {
        return Color4B{0, 0, 255, uint8_t((x * y) % 256)};
    });
    Sprite* ground = addSprite("ground.png", {512, 384});
    Sprite* low = addSprite("red.png", {300, 300});
    addSprite("veil.png", {512, 384});
    addSprite("glass.png", {320, 320}); // over the low one
    Sprite* mover = addSprite("green.png", {0, 600}, nullptr, 1);
    struct Moment {
        float lowX; // where the low sprite is (it moves under the veil and the glass)
        uint8_t groundOpacity;
        int patched, made; // the frame's still pictures drawn again in part, and made
        int quads;         // drawn, the part drawn again included
    };
    // The second frame makes the picture (ground, low, veil, glass); then the mover alone is drawn.
    const std::vector<Moment> moments{
        {300, 255, 0, 0, 5},
        {300, 255, 0, 1, 5},
        {300, 255, 0, 0, 1},
        {320, 255, 1, 0, 5}, // the low one moved: the four under the mover, within its box
        {320, 255, 0, 0, 1},
        {340, 255, 1, 0, 5},
        {360, 255, 0, 0, 5}, // moved again at once: drawn whole, and the picture goes
        {360, 255, 0, 1, 5},
        {360, 255, 0, 0, 1},
        {360, 254, 0, 0, 5}, // the ground changed: the whole frame, drawn whole
    };
    ASSERT_NE(cache->pixels("halves.png"), nullptr); // decoded already: only its upload is left
    const auto play = [&](bool replay) {
        output->observeQuads(replay ? SdlRenderer::QuadObserver([](SDL_Texture*, int, const SDL_Vertex*) {})
                                    : SdlRenderer::QuadObserver());
        std::vector<Picture> frames;
        for (size_t i = 0; i < moments.size(); ++i) {
            mover->setPosition({100.f + 60.f * float(i), 600});
            low->setPosition({moments[i].lowX, 300});
            ground->setOpacity(moments[i].groundOpacity);
            // An image it is about to show waits for a light frame to go to the GPU.
            if (!replay && i == 3)
                low->setUpcomingImages({"halves.png"});
            step();
            if (!replay && (i == 3 || i == 4)) {
                const std::vector<std::string> names = output->textureNames();
                EXPECT_EQ(std::count(names.begin(), names.end(), "halves.png"), i == 4) << "frame " << i;
            }
            if (!replay) {
                const SdlRenderer::FrameStats& stats = output->lastFrameStats();
                EXPECT_EQ(stats.stillPicturesPatched, moments[i].patched) << "frame " << i;
                EXPECT_EQ(stats.stillPicturesMade, moments[i].made) << "frame " << i;
                EXPECT_EQ(stats.quads, moments[i].quads) << "frame " << i;
            }
            frames.push_back(frame());
        }
        output->observeQuads({});
        return frames;
    };
    const std::vector<Picture> kept = play(false);
    const std::vector<Picture> whole = play(true);
    for (size_t i = 0; i < moments.size(); ++i)
        EXPECT_EQ(pixelsApart(kept[i], whole[i]), 0) << "frame " << i;
}

// A frame seen as it comes goes without an image that is not decoded yet; the image then fades
// in over the frames after it came, and a screenshot shows it whole. (Decoding between frames,
// when each image comes is decided by the frames alone.)
TEST_F(SdlRendererTest, AnImageThatComesLateIsLeftOutAndFadesIn) {
    remakeCache(TextureCache::Decoding::BetweenFrames);
    output->setWaitForImages(false);
    step();
    addSprite("green.png", {512, 384});
    step();
    EXPECT_EQ(output->lastFrameStats().imagesLate, 1);
    EXPECT_TRUE(near(at({512, 384}), kBlack));
    for (uint64_t k = 1; k <= GpuImages::kFadeFrames; ++k) {
        step();
        const int expected = int(255 * k / GpuImages::kFadeFrames);
        EXPECT_NEAR(at({512, 384}).g, expected, 2) << "frame " << k << " after it came";
        EXPECT_EQ(output->lastFrameStats().imagesFading, k < GpuImages::kFadeFrames ? 1 : 0);
        EXPECT_EQ(output->lastFrameStats().imagesLate, 0);
    }

    addSprite("red.png", {200, 200});
    step();
    step();
    ASSERT_EQ(output->lastFrameStats().imagesFading, 1);
    const std::string path = file("shot.png").string();
    ASSERT_TRUE(output->screenshot(path));
    EXPECT_TRUE(near(at({200, 200}), kRed));
    EXPECT_EQ(output->lastFrameStats().imagesFading, 0);
}

// Two full-screen images ready at once go to the GPU in two frames; the second fades in.
TEST_F(SdlRendererTest, AFrameSeenAsItComesUploadsAboutOneFullScreenImage) {
    writeGradient("ground.png", 0);
    remakeCache(TextureCache::Decoding::BetweenFrames);
    output->setWaitForImages(false);
    step();
    cache->prefetch("full.png");
    cache->prefetch("ground.png");
    while (cache->isDecoding("full.png") || cache->isDecoding("ground.png"))
        cache->collectFinished();
    addSprite("full.png", {512, 384});
    addSprite("ground.png", {512, 384});
    step();
    EXPECT_EQ(output->lastFrameStats().uploads, 1);
    EXPECT_EQ(output->lastFrameStats().imagesLate, 1);
    EXPECT_TRUE(near(at({512, 384}), kBlue));
    step();
    EXPECT_EQ(output->lastFrameStats().uploads, 1);
    EXPECT_EQ(output->lastFrameStats().imagesFading, 1);
}

// With decoding threads too, no frame after the first waits for a decode or decodes itself; the
// images come within some frames (a bound only against a hang) and the screenshot shows them.
TEST_F(SdlRendererTest, FramesSeenAsTheyComeNeverWaitForADecode) {
    writeGradient("ground.png", 0);
    output->setWaitForImages(false);
    step();
    addSprite("ground.png", {512, 384});
    addSprite("tall.png", {300, 300});
    addSprite("halves.png", {700, 300});
    int frames = 0;
    do {
        step();
        EXPECT_EQ(output->lastFrameStats().decodesHere + output->lastFrameStats().decodeWaits, 0);
    } while ((output->lastFrameStats().imagesLate > 0 || output->lastFrameStats().imagesFading > 0) &&
             ++frames < 100000);
    EXPECT_TRUE(near(at({700 - 25, 300}), kBlue));
    EXPECT_TRUE(near(at({300, 300 + 25}), kGreen));
}

TEST_F(SdlRendererTest, ScreenshotWritesTheLastFrameAsPng) {
    addSprite("red.png", {300, 200});
    step();
    const std::string path = file("shot.png").string();
    ASSERT_TRUE(output->screenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 1024);
    EXPECT_EQ(rgba->h, 768);
    const auto pixel = [&](int x, int y) {
        const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + 4 * x;
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(near(pixel(300, 768 - 200), kRed));
    EXPECT_TRUE(near(pixel(10, 10), kBlack));
    EXPECT_EQ(pixel(10, 10).a, 255);
    SDL_FreeSurface(rgba);
    // The cache reads its size back from the header.
    EXPECT_EQ(cache->imageSize("shot.png"), Size(1024, 768));
}

TEST_F(SdlRendererTest, ScreenshotToAnUnwritablePlaceFailsWithALogLine) {
    step();
    EXPECT_FALSE(output->screenshot((file("no_such_dir") / "shot.png").string()));
    EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [](const std::string& l) {
        return l.rfind("screenshot: cannot write", 0) == 0;
    }));
}

TEST_F(SdlRendererTest, WideWindowStretchesTheDesignInX) {
    makeRenderer(2048, 768);
    director().getOpenGLView()->setFrameSize({2048, 768});
    director().getOpenGLView()->setDesignResolutionSize(1024, 768, ScalePolicy::ExactFit);
    addSprite("red.png", {512, 384});
    step();
    // 100 design points are 200 pixels wide and 100 high.
    EXPECT_TRUE(near(output->readPixel(1024 + 95, 384), kRed));
    EXPECT_TRUE(near(output->readPixel(1024 + 105, 384), kBlack));
    EXPECT_TRUE(near(output->readPixel(1024, 384 + 45), kRed));
    EXPECT_TRUE(near(output->readPixel(1024, 384 + 55), kBlack));
}

TEST_F(SdlRendererTest, LetterboxedTheFrameKeepsItsShapeInAWideWindow) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 1600, 900, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto windowed = SdlRenderer::createForWindow(window, *cache);
        ASSERT_NE(windowed, nullptr);
        windowed->setLetterbox({1024, 768}, {0x3b, 0x24, 0x18, 0xff});
        director().setRenderer(windowed.get());
        addSprite("red.png", {512, 384});
        step();
        // 4:3 inside 16:9: a 1200 x 900 frame; the 100-point square is 117 pixels both ways.
        EXPECT_EQ(windowed->outputWidth(), 1200);
        EXPECT_EQ(windowed->outputHeight(), 900);
        for (const auto& [dx, dy] : {std::pair{55, 0}, std::pair{0, 55}, std::pair{-55, 0}})
            EXPECT_TRUE(near(windowed->readPixel(600 + dx, 450 + dy), kRed)) << dx << "," << dy;
        for (const auto& [dx, dy] : {std::pair{62, 0}, std::pair{0, 62}, std::pair{-62, 0}})
            EXPECT_TRUE(near(windowed->readPixel(600 + dx, 450 + dy), kBlack)) << dx << "," << dy;

        // A tall window: bars above and below.
        SDL_SetWindowSize(window, 800, 1000);
        step();
        EXPECT_EQ(windowed->outputWidth(), 800);
        EXPECT_EQ(windowed->outputHeight(), 600);
        director().setRenderer(nullptr);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(SdlRendererTest, AWindowGetsTheDriverThatSdlRenderDriverNames) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 320, 240, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    {
        auto windowed = SdlRenderer::createForWindow(window, *cache);
        ASSERT_NE(windowed, nullptr);
        EXPECT_EQ(windowed->driverName(), "software");
    }
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(SdlRendererTest, DrawsIntoAWindowAndFollowsItsSize) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 512, 384, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto windowed = SdlRenderer::createForWindow(window, *cache);
        ASSERT_NE(windowed, nullptr);
        director().setRenderer(windowed.get());
        addSprite("red.png", {512, 384});
        step();
        EXPECT_EQ(windowed->outputWidth(), 512);
        EXPECT_TRUE(near(windowed->readPixel(256, 192), kRed));
        EXPECT_TRUE(near(windowed->readPixel(256 + 30, 192), kBlack)); // 100 points are 50 pixels

        SDL_SetWindowSize(window, 1024, 768);
        step();
        EXPECT_EQ(windowed->outputWidth(), 1024);
        EXPECT_TRUE(near(windowed->readPixel(512 + 45, 384), kRed));
        EXPECT_TRUE(near(windowed->readPixel(512 + 55, 384), kBlack));
        director().setRenderer(nullptr);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(SdlRendererTest, NoWindowNoRenderer) {
    EXPECT_EQ(SdlRenderer::createForWindow(nullptr, *cache), nullptr);
    EXPECT_EQ(SdlRenderer::createOffscreen(0, 768, *cache), nullptr);
}

// An image every pixel of which is opaque, drawn at full opacity, is handed to SDL without
// blending, and its pixels are the same as those of blending it.
TEST_F(SdlRendererTest, AnOpaqueImageAtFullOpacityIsDrawnWithoutBlending) {
    const auto gradient = [](uint8_t cornerAlpha) {
        return [cornerAlpha](int x, int y) {
            return Color4B{uint8_t(x * 2), uint8_t(y * 2), 90, x == 0 && y == 0 ? cornerAlpha : uint8_t(255)};
        };
    };
    writePng(file("opaque.png"), 100, 100, gradient(255));
    writePng(file("almost.png"), 100, 100, gradient(254)); // one pixel not quite opaque
    scene->addChild(ColorLayer::create({0, 0, 255, 255}));
    Sprite* sprite = addSprite("opaque.png", {300.3f, 200.6f});
    sprite->setAnchorPoint({0, 0});
    sprite->setScale(1.37f);
    sprite->setRotation(17);
    struct Case {
        const char* image;
        uint8_t opacity;
        int blend;
    };
    const bool software = output->driverName() == "software";
    const std::vector<Case> cases{{"opaque.png", 255, software ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE},
                                  {"opaque.png", 254, SDL_BLENDMODE_BLEND},
                                  {"almost.png", 255, SDL_BLENDMODE_BLEND}};
    std::vector<Picture> frames;
    for (const Case& c : cases) {
        sprite->setTexture(c.image);
        sprite->setOpacity(c.opacity);
        std::vector<int> blends;
        output->observeQuads([&](SDL_Texture* t, int blend, const SDL_Vertex*) {
            if (t)
                blends.push_back(blend);
        });
        step();
        output->observeQuads({});
        EXPECT_EQ(blends, std::vector<int>{c.blend}) << c.image << " at " << int(c.opacity);
        frames.push_back(frame());
    }
    // Away from the one corner pixel that differs, blending the almost opaque image matches.
    int wrong = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            if (std::abs(x - 340) > 5 || std::abs(y - 436) > 5)
                wrong += rgb(frames[0], x, y) != rgb(frames[2], x, y);
    EXPECT_EQ(wrong, 0);
}

// An image that is clear but for a small part is drawn only over the pixels that part can reach,
// with the same pixels as drawing it whole: turned, flipped, shrunk or grown.
TEST_F(SdlRendererTest, AMostlyClearImageDrawsTheSamePixelsWithinItsInk) {
    // A soft-edged patch in a 200 x 200 clear image; the other image also has one nearly clear
    // pixel in its far corner, so that it is drawn whole.
    const auto patch = [](uint8_t cornerAlpha) {
        return [cornerAlpha](int x, int y) {
            if (x == 199 && y == 199)
                return Color4B{255, 255, 255, cornerAlpha};
            const int d = std::max(std::abs(x - 60), std::abs(y - 50));
            return Color4B{uint8_t(x), 200, uint8_t(y), uint8_t(d < 12 ? 255 : d < 20 ? 120 : 0)};
        };
    };
    writePng(file("patch.png"), 200, 200, patch(0));
    writePng(file("patch_whole.png"), 200, 200, patch(1));
    writeGradient("ground.png", 40);
    Sprite* ground = addSprite("ground.png", {512, 384});
    ground->setOpacity(200); // blended, so the frame below it is not all one opaque image
    Sprite* sprite = addSprite("patch.png", {400.4f, 300.7f});
    struct Case {
        float rotation, scale;
        bool flipped;
    };
    for (const Case c : {Case{0, 1, false}, Case{17, 1.37f, true}, Case{90, 0.6f, false}}) {
        sprite->setRotation(c.rotation);
        sprite->setScale(c.scale);
        sprite->setFlippedX(c.flipped);
        std::vector<Picture> frames;
        for (const char* image : {"patch.png", "patch_whole.png"}) {
            sprite->setTexture(image);
            step();
            frames.push_back(frame());
        }
        // Away from the far corner, where the two images differ.
        const Vec2 corner =
            sprite->convertToWorldSpace({sprite->getContentSize().width * (c.flipped ? 0.f : 1.f), 0});
        int wrong = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x)
                if (std::abs(float(x) - corner.x) > 6 || std::abs(float(y) - (768 - corner.y)) > 6)
                    wrong += rgb(frames[0], x, y) != rgb(frames[1], x, y);
        EXPECT_EQ(wrong, 0) << "turned " << c.rotation << ", scaled " << c.scale;
    }
}

TEST_F(SdlRendererTest, BatchesQuadsThatShareATexture) {
    for (int i = 0; i < 5; ++i)
        addSprite("red.png", {100.f + 120.f * static_cast<float>(i), 300});
    addSprite("green.png", {100, 500});
    addSprite("red.png", {300, 500});
    step();
    EXPECT_EQ(output->lastFrameStats().quads, 7);
    EXPECT_EQ(output->lastFrameStats().drawCalls, 3);
}

TEST_F(SdlRendererTest, ReleaseUnusedKeepsOnlyWhatTheRunningSceneShows) {
    addSprite("red.png", {300, 300});
    addSprite("green.png", {600, 300});
    step();
    EXPECT_EQ(output->textureNames(), (std::vector<std::string>{"green.png", "red.png"}));
    EXPECT_TRUE(cache->namesWithPixels().empty()); // uploaded pixels are not kept twice

    Scene* next = Scene::create();
    Sprite* kept = Sprite::create("green.png");
    kept->setPosition(600, 300);
    next->addChild(kept);
    director().replaceScene(next); // the director releases when the switch completes
    step();
    EXPECT_EQ(output->textureNames(), (std::vector<std::string>{"green.png"}));
    EXPECT_TRUE(near(at({600, 300}), kGreen));
    EXPECT_TRUE(near(at({300, 300}), kBlack));
}

TEST_F(SdlRendererTest, OnlyTheFirstFrameDecodesAndAnAnimationsNextFramesAreReadyAhead) {
    // Ten frames of an animation, each a different image, one per drawn frame.
    std::vector<std::string> frames;
    for (int i = 0; i < 10; ++i) {
        frames.push_back("frame_" + std::to_string(i) + ".png");
        writePng(file(frames.back()), 64, 64, [i](int, int) { return Color4B{uint8_t(20 * i), 0, 0, 255}; });
    }
    Sprite* animated = addSprite(frames[0], {300, 300});
    addSprite("full.png", {512, 384}, nullptr, -1);
    animated->runAction(Animate::create(frames, 1.f / 60));
    step();
    EXPECT_GT(output->lastFrameStats().decodesHere + output->lastFrameStats().decodeWaits, 0)
        << "the first frame";
    for (int i = 1; i < 10; ++i) {
        // Each frame was asked for ahead: at worst this thread waits for a worker to finish it.
        step();
        EXPECT_EQ(output->lastFrameStats().decodesHere, 0) << "frame " << i;
        EXPECT_EQ(output->lastDrawn(animated->getTexture()), output->frameNumber())
            << "frame " << i << " is shown";
    }
}

// A frame that draws three frames' worth of its scene straight in (all of it changes) uploads a
// third of a light frame's band of what it sees coming.
TEST_F(SdlRendererTest, AHeavyFrameUploadsLessAhead) {
    writeGradient("ground.png", 0);
    writePng(file("veil.png"), 1024, 768, [](int x, int y) {
        return Color4B{255, 255, 255, uint8_t((x + y) % 200)};
    });
    Sprite* ground = addSprite("ground.png", {512, 384});
    addSprite("veil.png", {512, 384});
    addSprite("veil.png", {512, 384});
    step();
    ASSERT_NE(cache->pixels("full.png"), nullptr);
    ground->setUpcomingImages({"full.png"});
    for (int frame = 0; frame < 3; ++frame) {
        ground->setOpacity(uint8_t(250 - frame)); // the bottom changes: no still picture
        step();
        const SdlRenderer::FrameStats& stats = output->lastFrameStats();
        EXPECT_NEAR(stats.framesDrawn, 3.0, 1e-6);
        EXPECT_GT(stats.uploadBytes, 0u) << "frame " << frame;
        EXPECT_LE(stats.uploadBytes, GpuImages::kAheadBytesPerFrame / 3) << "frame " << frame;
    }
}

// An image going up a band a frame that a frame shows before it is all there goes up whole then,
// with the same pixels as an image uploaded at once; one that goes (evicted, or its pixels let go
// of to keep within the budget) before it is all there is started again when next wanted.
TEST_F(SdlRendererTest, AnImageGoingUpInBandsShowsWholeWhenItIsNeeded) {
    writeGradient("ground.png", 0);
    writePng(file("veil.png"), 1024, 768, [](int x, int y) {
        return Color4B{255, 255, 255, uint8_t(x < 100 || y > 700 ? 0 : (x + y) % 200)};
    });
    Sprite* shown = addSprite("red.png", {200, 200});
    for (const char* image : {"ground.png", "veil.png"})
        ASSERT_NE(cache->pixels(image), nullptr);
    shown->setUpcomingImages({"ground.png", "veil.png"});
    step(3); // red.png, then two of ground.png's three bands
    EXPECT_EQ(output->lastFrameStats().uploadBytes, GpuImages::kAheadBytesPerFrame);
    EXPECT_EQ(output->textureNames(), (std::vector<std::string>{"red.png"}));
    Sprite* ground = addSprite("ground.png", {512, 384});
    step();
    EXPECT_EQ(output->lastFrameStats().uploadBytes,
              std::size_t(1024 * 768 * 4) - 2 * GpuImages::kAheadBytesPerFrame);
    EXPECT_EQ(output->lastDrawn("ground.png"), output->frameNumber());
    step(); // the veil's first band
    cache->evict("veil.png");
    ASSERT_NE(cache->pixels("veil.png"), nullptr);
    step(4); // bands a little under a light frame's: the frames draw the ground straight in
    EXPECT_EQ(output->textureNames(), (std::vector<std::string>{"ground.png", "red.png", "veil.png"}));
    addSprite("veil.png", {512, 384});
    step();
    EXPECT_EQ(output->lastFrameStats().uploads, 0);
    const Picture banded = frame();
    // The same two images uploaded whole, as the frame draws them.
    for (const char* image : {"ground.png", "veil.png"})
        cache->evict(image);
    ground->setPosition({512, 384});
    step();
    EXPECT_EQ(output->lastFrameStats().uploads, 2);
    const Picture whole = frame();
    EXPECT_EQ(pixelsApart(banded, whole), 0);
}

TEST_F(SdlRendererTest, ImagesOutsideTheViewAreNeitherDrawnNorLoaded) {
    addSprite("red.png", {512, 384});
    addSprite("green.png", {1024 + 60, 384}); // just beside the view: decoded (and uploaded) ahead
    addSprite("halves.png", {3 * 1024, 384}); // far away: left alone
    const auto onGpu = [this](const std::string& name) {
        const auto names = output->textureNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    step();
    step();
    EXPECT_EQ(output->lastFrameStats().quads, 1) << "only red.png is drawn";
    EXPECT_TRUE(cache->hasPixels("green.png") || cache->isDecoding("green.png") || onGpu("green.png"));
    EXPECT_FALSE(cache->hasPixels("halves.png") || cache->isDecoding("halves.png") || onGpu("halves.png"));
}

TEST_F(SdlRendererTest, EvictedImageIsReloadedFromTheFile) {
    Sprite* s = addSprite("red.png", {300, 300});
    step();
    writePng(file("red.png"), 100, 100, [](int, int) { return kYellow; });
    cache->evict("red.png");
    EXPECT_TRUE(output->textureNames().empty());
    s->setTexture("red.png");
    step();
    EXPECT_TRUE(near(at({300, 300}), kYellow));
}

TEST_F(SdlRendererTest, TwoRenderersShareOneCache) {
    addSprite("red.png", {300, 300});
    step();
    auto second = SdlRenderer::createOffscreen(512, 384, *cache);
    ASSERT_NE(second, nullptr);
    second->drawFrame(director());
    EXPECT_TRUE(near(second->readPixel(150, 384 - 150), kRed));
    cache->evict("red.png");
    EXPECT_TRUE(second->textureNames().empty());
    EXPECT_TRUE(output->textureNames().empty());
}

// ---- the image memory budget ------------------------------------------------------------------

// Images uploaded ahead of need go in light frames, a band of rows a frame: a full-screen image
// over three frames, and none in a frame that drew two scenes.
TEST_F(SdlRendererTest, UploadsAheadWaitForLightFrames) {
    writePng(file("full2.png"), 1024, 768, [](int, int) { return kGreen; });
    Sprite* shown = addSprite("red.png", {200, 200});
    for (const char* image : {"full.png", "full2.png", "green.png"})
        ASSERT_NE(cache->pixels(image), nullptr); // decoded already: only the uploads are left
    shown->setUpcomingImages({"full.png", "full2.png"});
    step(); // red.png goes up as the frame draws it
    int most = 0;
    std::size_t bytes = 0;
    for (int frame = 0; frame < 6; ++frame) {
        step();
        most = std::max(most, output->lastFrameStats().uploads);
        EXPECT_LE(output->lastFrameStats().uploadBytes, GpuImages::kAheadBytesPerFrame) << "frame " << frame;
        bytes += output->lastFrameStats().uploadBytes;
        if (frame == 2) {
            EXPECT_EQ(output->textureNames(), (std::vector<std::string>{"full.png", "red.png"}));
        }
    }
    EXPECT_EQ(output->textureNames(), (std::vector<std::string>{"full.png", "full2.png", "red.png"}));
    EXPECT_EQ(most, 1);
    EXPECT_EQ(bytes, 2 * std::size_t(1024 * 768 * 4));

    Scene* incoming = Scene::create();
    Sprite* coming = addSprite("red.png", {200, 200}, incoming);
    coming->setUpcomingImages({"green.png"});
    coming->setVisible(false); // not wanted in the transition's first frame, which shows one scene
    director().replaceScene(incoming, {TransitionKind::CrossFade, 0.5f});
    step();
    coming->setVisible(true);
    step(20);
    ASSERT_NE(director().transition(), nullptr);
    EXPECT_EQ(output->lastFrameStats().scenesDrawn, 2);
    EXPECT_EQ(output->lastDrawn("green.png"), 0u) << "uploaded in a frame of two scenes";
    step(12);
    EXPECT_EQ(director().transition(), nullptr);
    // Its pixels went with the outgoing scene's images at the end; on a busy machine the worker
    // decoding them again may not be done yet.
    ASSERT_NE(cache->pixels("green.png"), nullptr);
    step();
    EXPECT_EQ(output->textureNames(), (std::vector<std::string>{"green.png", "red.png"}));
}

constexpr std::size_t kSquareBytes = 100 * 100 * 4; // red.png, green.png
constexpr std::size_t kHalvesBytes = 100 * 50 * 4;
constexpr std::size_t kTallBytes = 40 * 100 * 4;

class ImageBudgetTest : public SdlRendererTest {
protected:
    /// Draws one frame in which only `image` is visible.
    void showOnly(const std::string& image) {
        for (Sprite* s : sprites)
            s->setVisible(s->getTexture() == image);
        step();
    }
    void SetUp() override {
        SdlRendererTest::SetUp();
        const std::pair<const char*, Vec2> placed[] = {{"red.png", {200, 200}},
                                                       {"green.png", {400, 200}},
                                                       {"halves.png", {600, 200}},
                                                       {"tall.png", {800, 200}}};
        for (const auto& [image, position] : placed)
            sprites.push_back(addSprite(image, position));
    }
    std::vector<Sprite*> sprites;
};

TEST_F(ImageBudgetTest, UnderTheBudgetNothingIsEvicted) {
    EXPECT_EQ(output->memoryBudget(), SdlRenderer::kDefaultMemoryBudget);
    output->setMemoryBudget(2 * kSquareBytes + kHalvesBytes); // exactly what three images take
    for (const char* image : {"red.png", "green.png", "halves.png"})
        showOnly(image);
    EXPECT_EQ(output->textureNames(), (std::vector<std::string>{"green.png", "halves.png", "red.png"}));
    EXPECT_EQ(output->textureBytes(), 2 * kSquareBytes + kHalvesBytes);
    EXPECT_EQ(output->lastDrawn("halves.png"), output->frameNumber());
    EXPECT_EQ(output->lastDrawn("red.png"), output->frameNumber() - 2);
}

TEST_F(ImageBudgetTest, OverTheBudgetTheLeastRecentlyDrawnGoFirst) {
    output->setMemoryBudget(2 * kSquareBytes + kHalvesBytes);
    for (const char* image : {"red.png", "green.png", "halves.png", "tall.png"})
        showOnly(image);
    // red.png was drawn longest ago; dropping it is enough.
    EXPECT_EQ(output->textureNames(), (std::vector<std::string>{"green.png", "halves.png", "tall.png"}));
    EXPECT_EQ(output->textureBytes(), kSquareBytes + kHalvesBytes + kTallBytes);
    EXPECT_LE(output->imageBytes(), output->memoryBudget());
    EXPECT_EQ(output->lastDrawn("red.png"), 0u);
    EXPECT_EQ(cache->imageSize("red.png"), Size(100, 100)); // the size stays known
}

TEST_F(ImageBudgetTest, WhatThisFrameDrawsIsNeverEvicted) {
    showOnly("halves.png");
    output->setMemoryBudget(0);
    for (Sprite* s : sprites)
        s->setVisible(s->getTexture() == "red.png" || s->getTexture() == "green.png");
    step();
    EXPECT_EQ(output->textureNames(), (std::vector<std::string>{"green.png", "red.png"}));
    EXPECT_EQ(output->imageBytes(), 2 * kSquareBytes); // over the budget, but all of it on screen
    EXPECT_TRUE(near(at({200, 200}), kRed));
    EXPECT_TRUE(near(at({400, 200}), kGreen));
}

// An image uploaded ahead of a tap is not drawn until the tap; it must outlast images drawn since,
// or it is decoded and uploaded again in the very frame that first shows it.
TEST_F(ImageBudgetTest, AnImageUploadedAheadStaysWhileItIsStillComing) {
    output->setMemoryBudget(2 * kSquareBytes + kHalvesBytes);
    Sprite* red = sprites[0];
    red->setUpcomingImages({"green.png"});
    const auto show = [&](const std::string& also) {
        for (Sprite* s : sprites)
            s->setVisible(s == red || s->getTexture() == also);
        step();
    };
    const auto onGpu = [&] { return output->textureNames(); };
    for (int frame = 0; frame < 20 && onGpu().size() < 3; ++frame)
        show("halves.png");
    ASSERT_EQ(onGpu(), (std::vector<std::string>{"green.png", "halves.png", "red.png"})) << "uploaded ahead";
    show("tall.png"); // one image too many: halves.png, drawn last frame, goes instead
    EXPECT_EQ(onGpu(), (std::vector<std::string>{"green.png", "red.png", "tall.png"}));
    red->setUpcomingImages({});
    show("halves.png"); // no longer coming: now it is the oldest
    EXPECT_EQ(onGpu(), (std::vector<std::string>{"halves.png", "red.png", "tall.png"}));
}

TEST_F(ImageBudgetTest, DecodedPixelsGoBeforeTextures) {
    showOnly("red.png");
    showOnly("none");
    ASSERT_NE(cache->pixels("green.png"), nullptr); // decoded, never drawn
    EXPECT_EQ(cache->pixelBytes(), kSquareBytes);
    output->setMemoryBudget(kSquareBytes);
    step();
    EXPECT_TRUE(cache->namesWithPixels().empty());
    EXPECT_EQ(cache->pixelBytes(), 0u);
    EXPECT_EQ(output->textureNames(), std::vector<std::string>{"red.png"});
}

TEST_F(ImageBudgetTest, AnEvictedImageDrawsAgainFromItsFile) {
    output->setMemoryBudget(kSquareBytes);
    showOnly("red.png");
    showOnly("green.png");
    ASSERT_EQ(output->textureNames(), std::vector<std::string>{"green.png"});
    showOnly("red.png");
    EXPECT_EQ(output->textureNames(), std::vector<std::string>{"red.png"});
    EXPECT_TRUE(near(at({200, 200}), kRed));
    EXPECT_TRUE(near(at({200 + 47, 200 - 47}), kRed)); // the whole box, at its old size
    EXPECT_TRUE(near(at({200 + 53, 200}), kBlack));
    EXPECT_TRUE(near(at({400, 200}), kBlack));
}

TEST_F(ImageBudgetTest, ReleasingAndEvictingKeepTheCountRight) {
    for (const char* image : {"red.png", "green.png", "halves.png"})
        showOnly(image);
    cache->evict("green.png");
    EXPECT_EQ(output->textureBytes(), kSquareBytes + kHalvesBytes);
    output->releaseUnused(); // the running scene shows every sprite, visible or not
    EXPECT_EQ(output->textureBytes(), kSquareBytes + kHalvesBytes);
    director().replaceScene(Scene::create());
    step();
    EXPECT_EQ(output->textureBytes(), 0u);
    EXPECT_EQ(output->imageBytes(), 0u);
}

} // namespace
} // namespace engine::test
