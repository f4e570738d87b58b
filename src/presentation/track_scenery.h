#pragma once
// The land under and beside an elevated track: once the race's level is in place, hills and
// lakes, mesas and rocks, blocks of buildings or snowy peaks (by `style`) are raised along its
// route on both sides, every top well below the road so nothing reaches the racing line. The
// pieces are plain shapes without colliders; the same level always gets the same land.

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render_scene/material.h"
#include "platform/render_scene/mesh_renderer.h"

namespace zd {

enum class SceneryStyle { meadow, desert, city, snow };

template <>
struct EnumNames<SceneryStyle> {
    static constexpr std::array<std::string_view, 4> names{"meadow", "desert", "city", "snow"};
};

class TrackScenery : public Behaviour {
    ZD_COMPONENT(TrackScenery, Behaviour)
public:
    static void describe(Describe<TrackScenery>& d) {
        d.ZD_FIELD(style)
            .field("pieceMaterial", &TrackScenery::piece_material)
            .field("waterMaterial", &TrackScenery::water_material)
            .ZD_FIELD(spacing)
            .field("nearSide", &TrackScenery::near_side)
            .field("farSide", &TrackScenery::far_side)
            .ZD_FIELD(clearance)
            .ZD_FIELD(drop)
            .ZD_FIELD(ground);
    }

    SceneryStyle style = SceneryStyle::meadow;
    Asset<MaterialAsset> piece_material;
    Asset<MaterialAsset> water_material;  // lakes and ice; none: no water
    float spacing = 40;    // metres of route between two rows of pieces
    float near_side = 20;  // the closest a piece's centre comes to the route, sideways
    float far_side = 100;
    float clearance = 10;  // every top stays this far below the road above it
    float drop = 34;       // the ground lies this far below the lowest road...
    Ref<Object> ground;    // ...and this plane is moved there
    // ...or lower, under the level's losing floor, so a falling car is out before it lands.
    float ground_height = 0;

    // One piece of land as it will be placed: a built-in shape, its world position and size.
    struct Piece {
        MeshShape mesh;
        Vec3 position;
        Vec3 scale;
        Color tint;
        bool water = false;
    };
    // What this style raises along `route` (world points in driving order) from ground_height;
    // `seed` picks the variation.
    std::vector<Piece> plan(const std::vector<Vec3>& route, unsigned seed) const;

    void update() override;
    void on_disable() override;

    int pieces_built() const { return static_cast<int>(built_.size()); }

private:
    bool build();
    void clear();

    std::vector<Ref<Object>> built_;
    const Object* built_for_ = nullptr;
};

}  // namespace zd
