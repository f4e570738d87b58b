// The land raised along a track: every style fills the route's sides, no top comes within the
// clearance of the road above it, nothing stands right under the road, and a level always
// gets the same land.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "presentation/track_scenery.h"

namespace zd {
namespace {

// A straight road 600 m long at `height`, with a bend at its end, as route points every 10 m.
std::vector<Vec3> route_at(float height) {
    std::vector<Vec3> route;
    for (int i = 0; i <= 60; ++i) route.push_back({0, height, i * 10.0f});
    for (int i = 1; i <= 20; ++i) route.push_back({i * 10.0f, height, 600.0f});
    return route;
}

float horizontal(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST(TrackScenery, EveryStyleLinesTheRouteBelowTheRoad) {
    for (SceneryStyle style : {SceneryStyle::meadow, SceneryStyle::desert, SceneryStyle::city,
                               SceneryStyle::snow}) {
        SCOPED_TRACE(EnumNames<SceneryStyle>::names[static_cast<std::size_t>(style)]);
        TrackScenery land;
        land.style = style;
        land.ground_height = 6;
        const std::vector<Vec3> route = route_at(40);
        const auto pieces = land.plan(route, 3);
        EXPECT_GT(pieces.size(), 20u) << "some 80 rows of pieces along 800 m";
        for (const auto& piece : pieces) {
            const float top = piece.position.y + piece.scale.y * 0.5f;
            EXPECT_LE(top, 40 - land.clearance + 1e-3f);
            EXPECT_GE(piece.position.y, land.ground_height - 1e-3f);
            float nearest = 1e9f;
            for (const Vec3& q : route) nearest = std::min(nearest, horizontal(q, piece.position));
            EXPECT_GE(nearest, 10.0f) << "nothing right under the road";
        }
        const auto again = land.plan(route, 3);
        ASSERT_EQ(again.size(), pieces.size());
        EXPECT_EQ(again.front().position, pieces.front().position) << "the same level, the same land";
        EXPECT_NE(land.plan(route, 4).front().position, pieces.front().position);
    }
}

// A road barely above the ground leaves no room for hills or buildings; only water lies flat.
TEST(TrackScenery, ALowRoadGetsNothingThatWouldReachIt) {
    TrackScenery land;
    land.style = SceneryStyle::city;
    EXPECT_TRUE(land.plan(route_at(12), 1).empty());
    land.style = SceneryStyle::meadow;
    land.water_material.name = "materials/water";
    for (const auto& piece : land.plan(route_at(12), 1)) EXPECT_TRUE(piece.water);
}

}  // namespace
}  // namespace zd
