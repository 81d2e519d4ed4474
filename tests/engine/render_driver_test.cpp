// Which of SDL's render drivers the renderer asks for: GL where it exists, else GL ES 2 (browsers,
// phones), never the software one while either is offered.

#include "engine/render/render_driver.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* where;
    std::vector<std::string> offered;
    int expected;
};

class RenderDriverTest : public ::testing::TestWithParam<Case> {};

TEST_P(RenderDriverTest, prefers_gl_then_gles2) {
    EXPECT_EQ(engine::preferredRenderDriver(GetParam().offered), GetParam().expected) << GetParam().where;
}

INSTANTIATE_TEST_SUITE_P(Platforms, RenderDriverTest,
                         ::testing::Values(Case{"desktop", {"opengl", "opengles2", "software"}, 0},
                                           Case{"desktop, GL listed after GL ES", {"opengles2", "opengl"}, 1},
                                           Case{"browser", {"opengles2", "software"}, 0},
                                           Case{"phone", {"opengles2", "opengles", "software"}, 0},
                                           Case{"software only", {"software"}, -1},
                                           Case{"GL ES 1 only", {"opengles", "software"}, -1},
                                           Case{"nothing", {}, -1}));

} // namespace
