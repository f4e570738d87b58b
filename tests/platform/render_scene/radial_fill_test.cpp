// Radial fills cut into quads: the swept share of the picture, exact texture coordinates.

#include "platform/render_scene/radial_fill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace zd::test {
namespace {

// A 200 x 100 quad at (50, 20) showing the texture rectangle (0.2, 0.1) to (0.6, 0.9).
gfx::UiQuad whole() {
    gfx::UiQuad q = gfx::UiQuad::rect({50, 20}, {200, 100}, {1, 0, 0, 1});
    q.uv = {0.2f, 0.1f, 0.6f, 0.9f};
    return q;
}

// Where the whole quad's texture lands at a pixel (v runs up while pixels run down).
glm::vec2 expected_uv(glm::vec2 p) {
    const float s = (p.x - 50) / 200, t = (p.y - 20) / 100;
    return {0.2f + s * 0.4f, 0.9f - t * 0.8f};
}

// The corners' texture coordinates as the renderer assigns them (see gl_ui_pass.cpp).
std::array<glm::vec2, 4> corner_uvs(const gfx::UiQuad& q) {
    return {{{q.uv.x, q.uv.w}, {q.uv.z, q.uv.w}, {q.uv.z, q.uv.y}, {q.uv.x, q.uv.y}}};
}

float triangle_area(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const glm::vec2 u = b - a, v = c - a;
    return std::abs(u.x * v.y - u.y * v.x) / 2;
}

bool inside(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const float whole_area = triangle_area(a, b, c);
    if (whole_area < 1e-6f) return false;
    return std::abs(triangle_area(p, a, b) + triangle_area(p, b, c) + triangle_area(p, c, a) -
                    whole_area) < 1e-3f;
}

// Pixels in the quad's own proportions: (0, 0) its top-left, (1, 1) its bottom-right.
bool covered(const std::vector<gfx::UiQuad>& pieces, float s, float t) {
    const glm::vec2 p(50 + 200 * s, 20 + 100 * t);
    for (const auto& q : pieces) {
        const auto& c = q.corners;
        if (inside(p, c[0], c[1], c[2]) || inside(p, c[0], c[2], c[3])) return true;
    }
    return false;
}

std::vector<gfx::UiQuad> fill(float amount, int origin, bool clockwise) {
    std::vector<gfx::UiQuad> out;
    append_radial_fill(whole(), {amount, origin, clockwise}, out);
    return out;
}

struct AreaCase {
    float amount;
    int origin;
    bool clockwise;
    float share;  // of the quad's area
};

class RadialFillArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(RadialFillArea, PiecesCoverTheSweptShareOnce) {
    const AreaCase c = GetParam();
    float area = 0;
    for (const auto& q : fill(c.amount, c.origin, c.clockwise)) {
        const auto& p = q.corners;
        area += triangle_area(p[0], p[1], p[2]) + triangle_area(p[0], p[2], p[3]);
    }
    EXPECT_NEAR(area, c.share * 200 * 100, 1.0f);
}

// Whole eighths reach an edge's middle or a corner, so their share equals the amount; in
// between the sweep is an angle (a tenth of a turn from the middle of an edge covers
// tan 36 degrees / 8 of the unit square).
INSTANTIATE_TEST_SUITE_P(
    Shares, RadialFillArea,
    ::testing::Values(AreaCase{0.0f, 0, true, 0.0f}, AreaCase{0.125f, 0, true, 0.125f},
                      AreaCase{0.25f, 1, false, 0.25f}, AreaCase{0.5f, 2, true, 0.5f},
                      AreaCase{0.625f, 3, false, 0.625f}, AreaCase{0.875f, 2, true, 0.875f},
                      AreaCase{1.0f, 0, true, 1.0f}, AreaCase{1.5f, 1, true, 1.0f},
                      AreaCase{0.1f, 0, true,
                               std::tan(36.0f * std::numbers::pi_v<float> / 180) / 8}));

TEST(RadialFill, SweepsFromTheOriginEdgeInTheChosenSense) {
    // A quarter from the top edge: clockwise on screen it covers the top-right quarter.
    const auto clockwise = fill(0.25f, 2, true);
    EXPECT_TRUE(covered(clockwise, 0.75f, 0.25f));
    EXPECT_FALSE(covered(clockwise, 0.25f, 0.25f));
    EXPECT_FALSE(covered(clockwise, 0.75f, 0.75f));
    const auto counter = fill(0.25f, 2, false);
    EXPECT_TRUE(covered(counter, 0.25f, 0.25f));
    EXPECT_FALSE(covered(counter, 0.75f, 0.25f));
    // Three eighths from the bottom, clockwise: bottom-left quarter and the lower half of
    // the top-left one, nothing to the right.
    const auto three_eighths = fill(0.375f, 0, true);
    EXPECT_TRUE(covered(three_eighths, 0.25f, 0.75f));
    EXPECT_TRUE(covered(three_eighths, 0.1f, 0.4f));
    EXPECT_FALSE(covered(three_eighths, 0.4f, 0.1f));
    EXPECT_FALSE(covered(three_eighths, 0.75f, 0.75f));
}

TEST(RadialFill, EveryPieceShowsTheTextureWhereTheWholeQuadWould) {
    for (float amount : {0.1f, 0.3f, 0.55f, 0.8f, 0.95f}) {
        for (int origin = 0; origin < 4; ++origin) {
            for (bool clockwise : {true, false}) {
                for (const auto& q : fill(amount, origin, clockwise)) {
                    const auto uvs = corner_uvs(q);
                    // A triangle piece's second triangle collapses onto its first corner, so
                    // its last corner draws nothing.
                    const int drawn = q.corners[3] == q.corners[0] ? 3 : 4;
                    for (int i = 0; i < drawn; ++i) {
                        const glm::vec2 want = expected_uv(q.corners[i]);
                        EXPECT_NEAR(uvs[i].x, want.x, 1e-4f) << amount << " " << origin;
                        EXPECT_NEAR(uvs[i].y, want.y, 1e-4f) << amount << " " << origin;
                    }
                    EXPECT_EQ(q.color, whole().color);
                }
            }
        }
    }
}

}  // namespace
}  // namespace zd::test
