#pragma once
// A world with ground to drive on and a car on it, for the vehicle tests.

#include <memory>

#include "platform/physics/world.h"
#include "platform/vehicle/raycast_car.h"

namespace zd::vehicle::test {

constexpr float kStep = 1.f / 60;

inline phys::BodyDesc slab(glm::vec3 center, glm::vec3 half, float pitch_deg = 0) {
    phys::ShapeDesc shape;
    shape.half_extents = half;
    phys::BodyDesc desc;
    desc.shapes = {shape};
    desc.position = center;
    desc.rotation = glm::angleAxis(glm::radians(pitch_deg), glm::vec3(1, 0, 0));
    return desc;
}

struct Track {
    // A ground top at y = 0 (or a raised track) and a car standing on it at `start`.
    explicit Track(glm::vec3 start = {0, 0.6f, 0}, float yaw_deg = 0,
                   glm::vec3 ground_half = {1500, 0.5f, 1500}, float ground_top = 0) {
        ground = world.create_body(slab({0, ground_top - ground_half.y, 0}, ground_half));
        const glm::quat yaw = glm::angleAxis(glm::radians(yaw_deg), glm::vec3(0, 1, 0));
        chassis = world.create_body(chassis_body(desc, start, yaw));
        car = std::make_unique<RaycastCar>(world, chassis, desc);
    }
    ~Track() { car.reset(); }

    void run(int steps, CarInput input) {
        car->set_input(input);
        for (int i = 0; i < steps; ++i) world.step(kStep);
    }
    void run_seconds(float seconds, CarInput input) { run(int(seconds / kStep + 0.5f), input); }
    glm::vec3 position() const { return world.position(chassis); }
    glm::vec3 up() const { return world.rotation(chassis) * glm::vec3(0, 1, 0); }
    glm::vec3 forward() const { return world.rotation(chassis) * glm::vec3(0, 0, 1); }

    phys::World world;
    CarDesc desc;
    phys::BodyId ground = 0, chassis = 0;
    std::unique_ptr<RaycastCar> car;
};

inline CarInput gas(float amount, float steer = 0) {
    CarInput input;
    input.gas = amount;
    input.steer = steer;
    return input;
}

}  // namespace zd::vehicle::test
