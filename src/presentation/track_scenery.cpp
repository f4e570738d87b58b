/*
 * Raises scenery along the route of the current level and takes it away again. Each update calls
 * build, which returns at once unless a level it has not built for is present with a usable route.
 * It then settles ground_height, has plan work out the pieces as plain data, and creates one
 * object per piece under a single "Land" object. plan reads ground_height, so the height must be
 * settled first. clear destroys the land and forgets the level, which lets the next update build
 * again.
 */
#include "presentation/track_scenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

namespace zd {
namespace {

// A generator of our own, so the land never draws on the race's random stream.
struct Dice {
    std::uint32_t state;
    // The state wraps modulo 2^32. The shift keeps its upper 24 bits, which a float holds exactly,
    // and 1/16777216 is 2^-24, so the result runs from 0 up to but not including 1.
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) * (1.0f / 16777216.0f);
    }
    float between(float a, float b) { return a + (b - a) * next(); }
};

float horizontal_distance(Vec3 a, Vec3 b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

// The lowest road within `reach` of `point`, and how close the route comes to it.
struct RoadNearby {
    float lowest = std::numeric_limits<float>::max();
    float closest = std::numeric_limits<float>::max();
};

// Measures to the route's points, not to the stretches between them, so the distances are only as
// fine as the points are close. With no point in reach, `lowest` keeps its huge starting value,
// which the caller tests for.
RoadNearby road_near(const std::vector<Vec3>& route, Vec3 point, float reach) {
    RoadNearby near;
    for (const Vec3& q : route) {
        const float d = horizontal_distance(q, point);
        near.closest = std::min(near.closest, d);
        if (d <= reach) near.lowest = std::min(near.lowest, q.y);
    }
    return near;
}

Color shade(Color base, float amount) {
    return {base.r * amount, base.g * amount, base.b * amount, base.a};
}

}  // namespace

// Walks the route stretch by stretch, stops every `spacing` metres and tries one spot on each
// side, where the style decides what to raise. A piece that finds too little room is dropped or
// lowered. All draws come from one stream, so adding, removing or skipping a draw changes the
// pieces that follow it.
std::vector<TrackScenery::Piece> TrackScenery::plan(const std::vector<Vec3>& route,
                                                    unsigned seed) const {
    std::vector<Piece> pieces;
    if (route.size() < 2 || spacing <= 0) return pieces;
    // The style goes into the starting state so that two styles with the same seed draw different
    // numbers.
    Dice dice{seed * 2654435761u + static_cast<std::uint32_t>(style) + 1u};
    float lowest_road = std::numeric_limits<float>::max();
    for (const Vec3& q : route) lowest_road = std::min(lowest_road, q.y);

    // The tallest a piece of this footprint may stand here, or nothing when the road is too low
    // or the piece would sit right under it.
    const auto room = [&](Vec3 at, float footprint) -> float {
        const RoadNearby near = road_near(route, at, footprint * 0.5f + 25.0f);
        if (near.closest < 10.0f) return 0;  // right under the road: the view down stays open
        // With no road point in reach, the lowest point of the whole route stands in, which is the
        // most cautious choice.
        const float road = near.lowest < std::numeric_limits<float>::max() ? near.lowest : lowest_road;
        // A road at 30 over ground at -4, with a clearance of 10, leaves 24. The result can be
        // zero or negative, so callers compare it with a least height before adding a piece.
        return road - clearance - ground_height;
    };
    const auto add = [&](MeshShape mesh, Vec3 at, Vec3 size, Color tint, bool water = false) {
        pieces.push_back({mesh, at, size, tint, water});
    };

    // What is left of the spacing carries over from one stretch to the next. With a spacing of 40
    // and two stretches of 30, the first has no row and leaves 10, so the second gets its row 10
    // in, which is 40 along the route.
    float next_row = spacing;  // along the current stretch; the first row one spacing in
    int row = 0;
    for (std::size_t i = 1; i < route.size(); ++i) {
        const Vec3 from = route[i - 1], to = route[i];
        Vec3 along(to.x - from.x, 0, to.z - from.z);
        const float step = glm::length(along);
        // Points that coincide in plan view would make the division below one by zero.
        if (step <= 1e-3f) continue;
        along /= step;
        const Vec3 right(along.z, 0, -along.x);
        for (; next_row < step; next_row += spacing, ++row) {
            const float at = next_row;
            const Vec3 base = from + along * at;
            for (float side : {-1.0f, 1.0f}) {
                Vec3 spot = base + right * (side * dice.between(near_side, far_side));
                spot.y = ground_height;
                switch (style) {
                    case SceneryStyle::meadow: {
                        // Water takes every fourth row on each side, staggered: rows 1, 5, 9 on
                        // the positive side and 3, 7, 11 on the other. Where the lake does not
                        // fit, the spot stays empty. Without a water material, these rows get
                        // hills like the rest.
                        if (row % 4 == (side > 0 ? 1 : 3) && water_material) {
                            const Vec3 lake(dice.between(50, 90), 0.2f, dice.between(30, 60));
                            if (room(spot, std::max(lake.x, lake.z)) > 1)
                                add(MeshShape::cylinder, spot + Vec3(0, 0.15f, 0), lake,
                                    {1, 1, 1, 1}, true);
                            break;
                        }
                        const float width = dice.between(40, 90);
                        const float height = std::min(dice.between(10, 30), room(spot, width));
                        if (height < 4) break;
                        // The sphere's centre lies at ground level, so the lower half is buried
                        // and the doubled height leaves a dome `height` tall.
                        add(MeshShape::sphere, spot, {width, height * 2, width * dice.between(0.6f, 1)},
                            shade({0.85f, 1, 0.8f, 1}, dice.between(0.75f, 1.05f)));
                        // A copse between the hill and the road.
                        for (int k = 0; k < 3; ++k) {
                            // Steps back from the hill's centre toward the route, past the hill's
                            // edge. For a wide hill close to the road this can land on the road
                            // itself, where room returns 0 and the tree is skipped.
                            const Vec3 foot = spot - right * (side * (width * 0.5f + dice.between(2, 10))) +
                                              along * dice.between(-14, 14);
                            const float tall = dice.between(9, 15);
                            // Trees are left out rather than shortened, unlike hills.
                            if (room(foot, 8) < tall) continue;
                            // The trunk reaches 0.6 of `tall` and the crown spans 0.36 to 1.0 of
                            // it, so they overlap and the top is exactly the height checked above.
                            // At 10 m, the trunk ends at 6 and the crown runs from 3.6 to 10.
                            add(MeshShape::cylinder, foot + Vec3(0, tall * 0.3f, 0), {1.2f, tall * 0.6f, 1.2f},
                                {0.42f, 0.3f, 0.2f, 1});
                            add(MeshShape::sphere, foot + Vec3(0, tall * 0.68f, 0),
                                {tall * 0.55f, tall * 0.64f, tall * 0.55f},
                                shade({0.55f, 0.8f, 0.45f, 1}, dice.between(0.6f, 0.85f)));
                        }
                        break;
                    }
                    case SceneryStyle::desert: {
                        const float width = dice.between(22, 48);
                        const float height = std::min(dice.between(10, 32), room(spot, width));
                        if (height < 4) break;
                        // A cylinder is lifted by half its height to stand on the ground, where
                        // the spheres are left half buried.
                        add(MeshShape::cylinder, spot + Vec3(0, height * 0.5f, 0),
                            {width, height, width * dice.between(0.7f, 1)},
                            shade({1, 0.82f, 0.66f, 1}, dice.between(0.7f, 1)));
                        // The rock lies on the far side of the mesa, away from the route.
                        const Vec3 rock = spot + right * (side * (width * 0.5f + dice.between(6, 14)));
                        const float size = dice.between(5, 11);
                        if (room(rock, size) > size)
                            add(MeshShape::sphere, rock, {size, size * 0.9f, size * 1.2f},
                                shade({0.9f, 0.75f, 0.6f, 1}, dice.between(0.6f, 0.9f)));
                        break;
                    }
                    case SceneryStyle::city: {
                        for (int k = 0; k < 2; ++k) {
                            // The two lots lie 13 m before and 13 m after the spot, along the
                            // route.
                            const Vec3 lot = spot + along * (k * 26.0f - 13.0f);
                            const float width = dice.between(14, 24);
                            const float height = std::min(dice.between(16, 60), room(lot, width));
                            // Moves on to the second lot, which has its own room, instead of
                            // giving up the spot.
                            if (height < 6) continue;
                            const float tone = dice.between(0.6f, 1);
                            add(MeshShape::box, lot + Vec3(0, height * 0.5f, 0),
                                {width, height, dice.between(14, 24)},
                                {tone, tone * dice.between(0.92f, 1), tone * dice.between(0.85f, 1.05f), 1});
                        }
                        break;
                    }
                    case SceneryStyle::snow: {
                        // The same stagger as the meadow's lakes, but every fifth row: 2, 7, 12 on
                        // the positive side and 4, 9, 14 on the other.
                        if (row % 5 == (side > 0 ? 2 : 4) && water_material) {
                            const Vec3 ice(dice.between(45, 80), 0.2f, dice.between(30, 55));
                            if (room(spot, std::max(ice.x, ice.z)) > 1)
                                add(MeshShape::cylinder, spot + Vec3(0, 0.15f, 0), ice, {1, 1, 1, 1}, true);
                            break;
                        }
                        const float width = dice.between(35, 75);
                        const float height = std::min(dice.between(14, 34), room(spot, width));
                        if (height < 5) break;
                        add(MeshShape::sphere, spot, {width, height * 2, width * dice.between(0.7f, 1)},
                            shade({0.95f, 0.97f, 1, 1}, dice.between(0.8f, 1)));
                        // Bare rock where the wind has blown the snow off, nearer the road.
                        const Vec3 rock = spot - right * (side * (width * 0.45f));
                        const float size = dice.between(8, 16);
                        // Half the size is enough room because the lower half of the sphere is
                        // below the ground.
                        if (room(rock, size) > size * 0.5f)
                            add(MeshShape::sphere, rock, {size * 1.3f, size, size},
                                shade({0.5f, 0.52f, 0.56f, 1}, dice.between(0.7f, 1)));
                        break;
                    }
                }
            }
        }
        next_row -= step;
    }
    return pieces;
}

void TrackScenery::update() {
    build();
}

void TrackScenery::on_disable() {
    clear();
}

// Returns true only in the frame that raises the land. While the level or its route is not ready,
// nothing is changed, so the next update tries again and any earlier land stays.
bool TrackScenery::build() {
    Object* level = engine().find_with_tag("Car_Level");
    if (!level || level == built_for_) return false;
    const Object* route_root = level->find_child("Route");
    if (!route_root || route_root->children().size() < 2) return false;
    clear();
    built_for_ = level;
    std::vector<Vec3> route;
    float lowest_road = std::numeric_limits<float>::max();
    for (const Object* point : route_root->children()) {
        route.push_back(point->position());
        lowest_road = std::min(lowest_road, point->position().y);
    }
    ground_height = lowest_road - drop;
    // The floor's top is its centre plus half its height, and the ground goes 2 below that. With
    // the lowest road at 30 the drop gives -4; a floor centred at -10 and 2 thick has its top at
    // -9, so the ground ends up at -11.
    if (const Object* lose = level->find_child("Lose/LoseFloor"))
        ground_height = std::min(ground_height, lose->position().y + lose->lossy_scale().y * 0.5f - 2);
    if (Object* plane = ground.get()) {
        Vec3 at = plane->position();
        plane->set_position({at.x, ground_height, at.z});
    }
    // The name picks the variation, so a level loaded again under the same name gets the same
    // seed.
    const auto seed = static_cast<unsigned>(std::hash<std::string>{}(level->name()));
    Object* land = engine().create_object("Land", &object());
    built_.push_back(Ref<Object>::from(land));
    for (const Piece& piece : plan(route, seed)) {
        Object* o = engine().create_object("Piece", land);
        o->set_position(piece.position);
        o->set_local_scale(piece.scale);
        auto* renderer = o->add_component<MeshRenderer>();
        renderer->mesh = piece.mesh;
        // Pieces share the two material assets, and each one's tint is kept on its renderer, so
        // the assets are not changed.
        renderer->set_shared_material(piece.water ? water_material : piece_material);
        renderer->color = piece.tint;
        renderer->cast_shadows = false;
    }
    return true;
}

// Only the "Land" object is listed in built_. A reference whose object has already gone is passed
// over.
void TrackScenery::clear() {
    for (const Ref<Object>& o : built_)
        if (Object* target = o.get()) engine().destroy(target);
    built_.clear();
    built_for_ = nullptr;
}

}  // namespace zd
