// Camera matrices in the game's axis convention, without a GPU.

#include "platform/render/camera_math.h"

#include <gtest/gtest.h>

#include "render_test_util.h"

namespace zd::gfx::testing {
namespace {

// Projects world points and viewport fractions onto a 400 by 300 picture and compares the pixels
// with values worked out by hand. The projection tests pass a CameraView and this frame size to
// world_to_screen, whose result can be empty, so they check it before reading a position. Screen y
// counts down from the top edge while viewport fractions count up from the bottom, and the tests
// pin both directions.
constexpr glm::ivec2 frame{400, 300};

struct ProjectCase {
    const char* name;
    glm::quat rotation;
    glm::vec3 point;
    // Expected side of the picture's centre: -1 left/up, +1 right/down, 0 on the centre line.
    int across, down;
};

class Projection : public ::testing::TestWithParam<ProjectCase> {};

TEST_P(Projection, PointLandsOnTheExpectedSide) {
    const ProjectCase& c = GetParam();
    CameraView camera;
    camera.rotation = c.rotation;
    const auto at = world_to_screen(camera, frame, c.point);
    ASSERT_TRUE(at);
    auto side = [](float value, float middle) {
        // Less than one pixel from the middle counts as on the line, which absorbs rounding in the
        // rotations: with a middle of 200, 200.4 gives 0 and 201.5 gives 1.
        return std::abs(value - middle) < 1.0f ? 0 : value < middle ? -1 : 1;
    };
    EXPECT_EQ(side(at->x, frame.x / 2.0f), c.across);
    EXPECT_EQ(side(at->y, frame.y / 2.0f), c.down);
}

// Positive pitch looks down: the pitch_down point lies 30 degrees below the horizon (tan 30 is
// 0.57735), so a 30 degree pitch centres it. A roll of 90 turns the camera's up to world -x, which
// puts a point at +x below the centre.
INSTANTIATE_TEST_SUITE_P(
    Axes, Projection,
    ::testing::Values(ProjectCase{"ahead", euler(0, 0, 0), {0, 0, 5}, 0, 0},
                      ProjectCase{"right", euler(0, 0, 0), {1, 0, 5}, 1, 0},
                      ProjectCase{"up", euler(0, 0, 0), {0, 1, 5}, 0, -1},
                      ProjectCase{"yaw_toward_x", euler(0, 90, 0), {5, 0, 0}, 0, 0},
                      ProjectCase{"pitch_down", euler(30, 0, 0), {0, -5 * 0.57735f, 5}, 0, 0},
                      ProjectCase{"rolled", euler(0, 0, 90), {1, 0, 5}, 0, 1},
                      ProjectCase{"looking_down_heading_up", euler(90, 0, 0), {0, -5, 1}, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Projection, PointsBehindTheCameraHaveNoPlace) {
    EXPECT_FALSE(world_to_screen(CameraView{}, frame, {0, 0, -5}));
}

TEST(Projection, FieldOfViewIsVertical) {
    CameraView camera;
    camera.fov = 90.0f;
    // At 45 degrees up a point sits on the top edge, whatever the width.
    const auto top = world_to_screen(camera, frame, {0, 5, 5});
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->y, 0.0f, 0.5f);
}

TEST(Viewport, FractionsBecomePixelsFromTheBottomLeft) {
    const ViewportPixels map = viewport_pixels({0.75f, 0.75f, 0.25f, 0.25f}, frame);
    EXPECT_EQ(map.x, 300);
    EXPECT_EQ(map.y, 225);
    EXPECT_EQ(map.width, 100);
    EXPECT_EQ(map.height, 75);
    // Unclipped, this would span x 360 to 560 and be 600 high, so the width has to shrink to 40
    // and the height to 300.
    const ViewportPixels outside = viewport_pixels({0.9f, 0.0f, 0.5f, 2.0f}, frame);
    EXPECT_EQ(outside.x + outside.width, frame.x);
    EXPECT_EQ(outside.height, frame.y);
}

TEST(Viewport, CameraInACornerProjectsIntoThatCorner) {
    CameraView map;
    map.viewport = {0.75f, 0.75f, 0.25f, 0.25f};
    const auto at = world_to_screen(map, frame, {0, 0, 5});
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, 350.0f, 0.5f);
    // The viewport spans 225 to 300 from the bottom; its middle, 262.5, is 37.5 from the top.
    EXPECT_NEAR(at->y, 37.5f, 0.5f);
}

}  // namespace
}  // namespace zd::gfx::testing
