#include "tests/game/harness.h"

TEST_F(GameHarness, smoke) {
    launch();
    wait(0.1);
    EXPECT_EQ(scene(), "MainScreen");
}
