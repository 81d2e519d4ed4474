/*
 * Checks how a sprite takes its size from a named image, and what it reports when that image is
 * missing or none was named. The fixture registers two images of known size, and each test creates
 * sprites by name, then reads back their state. Tests also inspect the log lines and texture
 * queries recorded along the way.
 */
#include "engine/scene/sprite.h"
#include "test_support.h"

using namespace engine;
using engine::test::EngineTest;

namespace {

class SpriteTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        textures.add("pizza.png", {200, 150});
        textures.add("slice.png", {64, 32});
    }
};

} // namespace

TEST_F(SpriteTest, ContentSizeIsTheImageSize) {
    Sprite* s = Sprite::create("pizza.png");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->hasImage());
    EXPECT_EQ(s->getTexture(), "pizza.png");
    EXPECT_EQ(s->imageName(), "pizza.png");
    EXPECT_EQ(s->getContentSize(), Size(200, 150));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    s->setPosition(100, 100);
    // With the anchor at the centre, the origin is position minus half the size: 100 - 200/2 = 0
    // and 100 - 150/2 = 25.
    EXPECT_EQ(s->getBoundingBox(), Rect(0, 25, 200, 150));
}

TEST_F(SpriteTest, MissingImageGivesEmptySpriteAndOneLogLine) {
    Sprite* a = Sprite::create("nowhere.png");
    Sprite* b = Sprite::create("nowhere.png");
    for (Sprite* s : {a, b}) {
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->hasImage());
        EXPECT_EQ(s->getContentSize(), Size(0, 0));
        EXPECT_EQ(s->getTexture(), "nowhere.png");
    }
    // Two sprites ask for the same missing name, yet one line is expected, so reporting is per
    // name, not per sprite.
    EXPECT_EQ(countLogged("missing image: nowhere.png"), 1);
}

TEST_F(SpriteTest, SetTextureReplacesImageAndSize) {
    Sprite* s = Sprite::create("pizza.png");
    s->setTexture("slice.png");
    EXPECT_EQ(s->getTexture(), "slice.png");
    EXPECT_EQ(s->getContentSize(), Size(64, 32));
    EXPECT_TRUE(s->hasImage());

    // A failed replacement must clear the old 64x32 size, not keep it.
    s->setTexture("gone.png");
    EXPECT_FALSE(s->hasImage());
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    EXPECT_TRUE(logged("missing image: gone.png"));

    s->setTexture("pizza.png");
    EXPECT_TRUE(s->hasImage());
    EXPECT_EQ(s->getContentSize(), Size(200, 150));
}

TEST_F(SpriteTest, EmptySpriteAsksForNoImage) {
    Sprite* s = Sprite::create();
    EXPECT_FALSE(s->hasImage());
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // No lookup may happen at all, not even one with an empty name.
    EXPECT_TRUE(textures.queries().empty());
    EXPECT_TRUE(logLines.empty());
}
