/*
 * Turns a car description into the single-box rigid body that carries the car.
 */
#include "platform/vehicle/car_desc.h"

namespace zd::vehicle {

phys::BodyDesc chassis_body(const CarDesc& car, glm::vec3 position, glm::quat rotation) {
    phys::ShapeDesc box;
    box.kind = phys::ShapeKind::Box;
    box.half_extents = car.chassis_half_extents;
    box.center = car.chassis_center;
    phys::BodyDesc body;
    body.shapes = {box};
    body.mass = car.mass;
    body.position = position;
    body.rotation = rotation;
    body.friction = 0.3f;  // scraping a wall slows the car without catching it
    body.angular_damping = 0.1f;
    // At 300 km/h a car covers about 1.4 m in a 1/60 s step, enough to skip a thin wall.
    body.continuous = true;
    return body;
}

}  // namespace zd::vehicle
