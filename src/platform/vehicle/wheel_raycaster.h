#pragma once
// Casts a car's wheel rays through the world's own queries: triggers never hold a wheel up,
// the chassis never hits itself, and the layer matrix applies as it does to the chassis.

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include "platform/physics/world.h"

namespace zd::vehicle {

class WheelRaycaster : public btVehicleRaycaster {
public:
    WheelRaycaster(phys::World& world, phys::BodyId chassis) : world(world), chassis(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override;

private:
    phys::World& world;
    phys::BodyId chassis;
};

}  // namespace zd::vehicle
