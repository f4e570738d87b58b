/*
 * Builds shape and body descriptions with test defaults and steps a world at a fixed rate. The box
 * helpers build on each other, so a changed default in box() also reaches ground() and
 * trigger_box().
 */
#pragma once
// Small body builders shared by the physics tests.

#include "platform/physics/world.h"

namespace zd::phys::test {

inline ShapeDesc box_shape(glm::vec3 half, glm::vec3 center = glm::vec3(0)) {
    ShapeDesc shape;
    shape.kind = ShapeKind::Box;
    shape.half_extents = half;
    shape.center = center;
    return shape;
}

inline BodyDesc box(glm::vec3 position, glm::vec3 half = glm::vec3(0.5f), float mass = 1) {
    BodyDesc desc;
    desc.shapes = {box_shape(half)};
    desc.position = position;
    desc.mass = mass;
    return desc;
}

inline BodyDesc ground(float top = 0, float half_size = 100) {
    // The centre lies half a unit below top, so the upper face is exactly at top; mass 0 makes the
    // body static.
    return box({0, top - 0.5f, 0}, {half_size, 0.5f, half_size}, 0);
}

inline BodyDesc trigger_box(glm::vec3 position, glm::vec3 half) {
    BodyDesc desc = box(position, half, 0);
    desc.trigger = true;
    return desc;
}

inline BodyDesc on_layer(BodyDesc desc, int layer) {
    desc.layer = layer;
    return desc;
}

inline void run(World& world, int steps, float dt = 1.f / 60) {
    for (int i = 0; i < steps; ++i) world.step(dt);
}

}  // namespace zd::phys::test
