/*
 * Builds cars and wheels on the CPU as plain triangle meshes, with no OpenGL calls. A table of
 * measurements per style feeds everything: the side profile of the lower body is extruded into the
 * paint mesh and that of the cabin into the trim mesh, and boxes are then merged in for roof or
 * roll bars, lamps and bumpers. Later steps pick profile corners by index, so the corner order in
 * the table matters as much as the numbers. Wheels come from cylinders and boxes and use no table.
 */
#include "platform/render/car_meshes.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>
#include <vector>

#include "platform/render/mesh_shapes.h"

namespace zd::gfx {
namespace {

const glm::vec4 kGlass(0.10f, 0.13f, 0.18f, 1.0f);
const glm::vec4 kHeadlight(1.0f, 0.97f, 0.82f, 1.0f);
const glm::vec4 kTailLight(0.85f, 0.05f, 0.04f, 1.0f);
const glm::vec4 kBumper(0.16f, 0.16f, 0.17f, 1.0f);
const glm::vec4 kGrille(0.05f, 0.05f, 0.06f, 1.0f);
const glm::vec4 kTyre(0.07f, 0.07f, 0.07f, 1.0f);
const glm::vec4 kRim(0.78f, 0.79f, 0.82f, 1.0f);

using Profile = std::vector<glm::vec2>;  // (z, y) corners, convex, in either turning order

// Corner order is part of the contract: body[2] is the top of the nose, body[4] the top of the
// tail, cabin[2] and cabin[3] the front and rear of the roof. extrude() accepts either turning
// order, but the lamps and the roof are placed by these indices.
struct Style {
    float width, length, sill;
    Profile body;   // side view of the lower body
    Profile cabin;  // side view of the glasshouse
    // A fraction of `width`, not a length: the sport cabin is 0.74 * 1.82 = 1.35 wide.
    float cabin_width;
    float roof_thickness;
    bool open_top;  // a buggy: roll bars instead of a roof
};

// Texture coordinates are the side view itself, u along the car and v up, so they do not vary
// across the width.
void add_vertex(MeshData& m, glm::vec3 p, glm::vec3 n) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back({p.z, p.y});
}

// A convex side profile pushed out to `width` along x, with flat faces facing outward.
MeshData extrude(const Profile& profile, float width) {
    // Caps and sides share no vertices, which keeps every normal flat. Five corners give 10 cap
    // and 20 side vertices, with 18 + 30 = 48 indices.
    MeshData m;
    const float h = 0.5f * width;
    // The average of the corners lies inside a convex profile, so it can tell outward from inward
    // below.
    glm::vec2 centre(0.0f);
    for (glm::vec2 p : profile) centre += p;
    centre /= static_cast<float>(profile.size());
    auto cap = [&](float x, float side) {
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        for (glm::vec2 p : profile) add_vertex(m, {x, p.y, p.x}, {side, 0, 0});
        // A fan from the first corner, n - 2 triangles for n corners; it fills the outline
        // correctly only because the profile is convex.
        for (std::uint32_t i = 1; i + 1 < profile.size(); ++i) {
            const glm::vec3 a = m.positions[base], b = m.positions[base + i],
                            c = m.positions[base + i + 1];
            // The cross product must point along the outward normal. With x right, y up and z
            // ahead that reads clockwise from outside, the winding the renderer treats as front;
            // testing each triangle frees the table from a fixed turning order.
            const bool outward = glm::dot(glm::cross(b - a, c - a), glm::vec3(side, 0, 0)) > 0;
            if (outward)
                m.indices.insert(m.indices.end(), {base, base + i, base + i + 1});
            else
                m.indices.insert(m.indices.end(), {base, base + i + 1, base + i});
        }
    };
    cap(h, 1.0f);
    cap(-h, -1.0f);
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const glm::vec2 a = profile[i], b = profile[(i + 1) % profile.size()];
        const glm::vec2 edge = b - a;
        glm::vec2 out(edge.y, -edge.x);  // perpendicular in (z, y)
        // For the sport body's floor, `out` starts as (0, -4.3) and the edge's middle is 0.232
        // below the centre, so the product is positive and the normal stays pointing down.
        if (glm::dot(out, (a + b) * 0.5f - centre) < 0) out = -out;
        // A profile corner is (z, y), so its x component goes to world z. Neighbouring corners
        // must differ, as a zero edge has no direction to normalise.
        const glm::vec3 n = glm::normalize(glm::vec3(0, out.y, out.x));
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        add_vertex(m, {-h, a.y, a.x}, n);
        add_vertex(m, {h, a.y, a.x}, n);
        add_vertex(m, {h, b.y, b.x}, n);
        add_vertex(m, {-h, b.y, b.x}, n);
        const glm::vec3 p0 = m.positions[base], p1 = m.positions[base + 1],
                        p2 = m.positions[base + 2];
        if (glm::dot(glm::cross(p1 - p0, p2 - p0), n) > 0)
            m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        else
            m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    return m;
}

glm::mat4 at(glm::vec3 p) {
    return glm::translate(glm::mat4(1.0f), p);
}

void add_box(MeshData& into, glm::vec3 size, glm::vec3 centre, const glm::vec4& colour) {
    MeshData box = make_box(size);
    paint_mesh(box, colour);
    append_mesh(into, std::move(box), at(centre));
}

Style style_of(CarStyle style) {
    switch (style) {
        case CarStyle::sport:  // low wedge, long sloping glass
            return {1.82f, 4.3f, 0.14f,
                    {{-2.15f, 0.14f}, {2.15f, 0.14f}, {2.15f, 0.34f}, {1.1f, 0.58f},
                     {-2.15f, 0.66f}},
                    {{-1.35f, 0.62f}, {0.95f, 0.6f}, {0.05f, 1.02f}, {-0.95f, 1.02f}},
                    0.74f, 0.04f, false};
        case CarStyle::muscle:  // long flat bonnet, upright cabin set back
            return {1.9f, 4.6f, 0.16f,
                    {{-2.3f, 0.16f}, {2.3f, 0.16f}, {2.3f, 0.6f}, {0.6f, 0.72f},
                     {-2.3f, 0.74f}},
                    {{-1.6f, 0.72f}, {0.35f, 0.72f}, {-0.25f, 1.16f}, {-1.35f, 1.16f}},
                    0.8f, 0.05f, false};
        case CarStyle::buggy:  // short, high sills, open cockpit
            // The roof thickness of 0 is never read here, because open_top takes the roll bar
            // branch.
            return {1.86f, 3.7f, 0.26f,
                    {{-1.85f, 0.26f}, {1.85f, 0.26f}, {1.85f, 0.44f}, {0.9f, 0.7f},
                     {-1.85f, 0.72f}},
                    {{-0.95f, 0.7f}, {0.55f, 0.7f}, {0.2f, 0.9f}, {-0.85f, 0.9f}},
                    0.8f, 0.0f, true};
        case CarStyle::van:  // tall box with a short nose
            // The cabin starts at 0.78, just under the flat body top at 0.8, so no gap opens
            // between them.
            return {1.9f, 4.5f, 0.16f,
                    {{-2.25f, 0.16f}, {2.25f, 0.16f}, {2.25f, 0.62f}, {1.7f, 0.8f},
                     {-2.25f, 0.8f}},
                    {{-2.2f, 0.78f}, {1.6f, 0.78f}, {0.9f, 1.5f}, {-2.2f, 1.5f}},
                    0.88f, 0.06f, false};
    }
    // Reached only by a value outside the enumerators, which then gets the sport car.
    return style_of(CarStyle::sport);
}

float top_at(const Profile& p) {
    float top = p[0].y;
    for (glm::vec2 q : p) top = std::max(top, q.y);
    return top;
}

void add_lights_and_bumpers(MeshData& trim, const Style& s) {
    const float front = 0.5f * s.length, back = -0.5f * s.length;
    const float lamp_y = s.body[2].y - 0.08f;
    for (float side : {-1.0f, 1.0f}) {
        // Measured in from the flank: 0.91 - 0.28 = 0.63 on the sport car, so a lamp 0.36 wide
        // ends at 0.81, inside the body.
        const float x = side * (0.5f * s.width - 0.28f);
        add_box(trim, {0.36f, 0.12f, 0.06f}, {x, lamp_y, front + 0.01f}, kHeadlight);
        add_box(trim, {0.34f, 0.12f, 0.06f}, {x, s.body[4].y - 0.14f, back - 0.01f}, kTailLight);
    }
    add_box(trim, {0.6f * s.width, 0.12f, 0.05f}, {0, lamp_y - 0.02f, front + 0.015f}, kGrille);
    // Half the height is added to the sill, so the bumper's lower edge is level with the floor:
    // 0.14 to 0.28 on the sport car.
    add_box(trim, {s.width + 0.04f, 0.14f, 0.16f}, {0, s.sill + 0.07f, front}, kBumper);
    add_box(trim, {s.width + 0.04f, 0.14f, 0.16f}, {0, s.sill + 0.07f, back}, kBumper);
}

void add_roll_bars(MeshData& paint, const Style& s) {
    // For the buggy 0.9 + 0.42 = 1.32. The posts then run from 0.7, about the height of its body
    // top, up to 1.32; that 0.7 and the z positions are fixed numbers that suit the buggy's
    // profile.
    const float top = top_at(s.cabin) + 0.42f;
    for (float z : {-0.85f, 0.1f}) {
        for (float side : {-1.0f, 1.0f})
            add_box(paint, {0.08f, top - 0.7f, 0.08f},
                    {side * 0.42f * s.width, 0.5f * (top + 0.7f), z}, glm::vec4(1.0f));
        add_box(paint, {0.84f * s.width + 0.08f, 0.08f, 0.08f}, {0, top, z}, glm::vec4(1.0f));
    }
    // The rails join the two hoops: -0.375 is midway between -0.85 and 0.1, and 0.95 is the
    // distance between them.
    add_box(paint, {0.08f, 0.08f, 0.95f}, {-0.42f * s.width, top, -0.375f}, glm::vec4(1.0f));
    add_box(paint, {0.08f, 0.08f, 0.95f}, {0.42f * s.width, top, -0.375f}, glm::vec4(1.0f));
}

}  // namespace

CarMeshes make_car(CarStyle style) {
    const Style s = style_of(style);
    CarMeshes car;
    car.paint = extrude(s.body, s.width);
    paint_mesh(car.paint, glm::vec4(1.0f));
    car.trim = extrude(s.cabin, s.cabin_width * s.width);
    // The glass colour goes on before the lamps and bumpers are merged in, so those keep their own
    // colours.
    paint_mesh(car.trim, kGlass);
    if (s.open_top) {
        add_roll_bars(car.paint, s);
    } else {
        // A painted roof over the glass.
        float z0 = s.cabin[3].x, z1 = s.cabin[2].x;
        // Keeps the roof's length positive whichever roof corner is listed first.
        if (z0 > z1) std::swap(z0, z1);
        // Resting on the glass: the sport roof is centred at 1.02 + 0.02 and so spans 1.02 to 1.06
        // in height, with 0.02 of overhang at each end.
        add_box(car.paint, {s.cabin_width * s.width + 0.02f, s.roof_thickness, z1 - z0 + 0.04f},
                {0, top_at(s.cabin) + 0.5f * s.roof_thickness, 0.5f * (z0 + z1)},
                glm::vec4(1.0f));
    }
    add_lights_and_bumpers(car.trim, s);
    return car;
}

// The wheel is assembled with its axle along y and both faces at +-half the width, then turned as
// a whole at the end.
MeshData make_spoked_wheel(float radius, float width, int segments) {
    MeshData wheel = make_cylinder(radius, width, segments);
    paint_mesh(wheel, kTyre);
    const float face = 0.5f * width;
    for (float side : {-1.0f, 1.0f}) {
        MeshData hub = make_cylinder(0.12f * radius / 0.36f, 0.02f, 12);
        paint_mesh(hub, kRim);
        // The disc is 0.02 thick and centred 0.005 beyond the tyre's face, so it stands 0.015
        // proud instead of sharing a plane with it.
        append_mesh(wheel, std::move(hub), at({0, side * (face + 0.005f), 0}));
        for (int i = 0; i < 5; ++i) {
            MeshData spoke = make_box({0.07f, 0.02f, 0.62f * radius});
            paint_mesh(spoke, kRim);
            const float turn = 2.0f * std::numbers::pi_v<float> * i / 5;
            // The spoke is moved out first and rotated second, so it swings round the axle in
            // steps of 72 degrees. It reaches from 0.03 to 0.65 of the radius, its inner end
            // hidden in the hub.
            append_mesh(wheel, std::move(spoke),
                        glm::rotate(glm::mat4(1.0f), turn, {0, 1, 0}) *
                            at({0, side * (face + 0.005f), 0.34f * radius}));
        }
    }
    // A quarter turn about z brings the axle from y to x; it has to come after all the parts are
    // merged.
    transform_mesh(wheel,
                   glm::rotate(glm::mat4(1.0f), 0.5f * std::numbers::pi_v<float>, {0, 0, 1}));
    return wheel;
}

}  // namespace zd::gfx
