#include "combat/race_effects.h"

#include <functional>

#include "platform/base/log.h"
#include "platform/physics_scene/rigidbody.h"
#include "platform/vehicle_scene/vehicle_controller.h"
#include "race/game_manager.h"

namespace zd {

// ---- the wooden-box dropper ------------------------------------------------------------------

void woodenBoxSpawn::describe(Describe<woodenBoxSpawn>& d) {
    d.ZD_FIELD(woodenBox).ZD_FIELD(count);
}

void woodenBoxSpawn::update() {
    if (engine().run_wide<GameManager>().level_no < kFirstLevel) return;
    if (count <= kInterval) count += engine().time().delta_time;
    if (count <= kInterval) return;
    if (car_runs_on_ground()) {
        Random& random = engine().random();
        const Vec3 turn(random.int_inclusive(0, 359), random.int_inclusive(0, 359),
                        random.int_inclusive(0, 359));
        engine().instantiate(woodenBox, object().position(), quat_from_euler(turn));
    }
    count = 0;
}

bool woodenBoxSpawn::car_runs_on_ground() const {
    // The search begins at this object and climbs; the first vehicle found decides, and without
    // one no box is dropped.
    for (const Object* o = &object(); o; o = o->parent())
        if (auto* car = o->get_component<VehicleController>())
            return car->grounded_wheels() == 4 && car->speed_kmh() > kMinSpeed;
    return false;
}

// ---- the debris scatter ----------------------------------------------------------------------

void ScatterParts::describe(Describe<ScatterParts>& d) {
    d.ZD_FIELD(partsToScatter)
        .ZD_FIELD(x)
        .ZD_FIELD(y)
        .ZD_FIELD(z)
        .ZD_FIELD(minimumForce)
        .ZD_FIELD(maximumForce);
}

// The force grows from the part's offset from the scatter's own middle, scaled on each flagged
// axis, so the parts fly apart. (Measured from the middle of the world, as it once was, the
// force grew with how far out the track lies and threw the parts at the passing cars.)
//
// The draws come from a generator of its own, seeded by where the parts lie, so that a broken
// crate never shifts the draws the race itself makes (the gun's modes, the dropped boxes).
void ScatterParts::start() {
    const Vec3 at = glm::round(object().position() * 100.0f);
    Random random(std::hash<float>{}(at.x) ^ (std::hash<float>{}(at.y) << 1) ^
                  (std::hash<float>{}(at.z) << 2));
    const bool flagged[3] = {x, y, z};
    for (const auto& entry : partsToScatter) {
        Object* part = entry.get();
        if (!part) continue;
        auto* body = part->get_component<Rigidbody>();
        if (!body) {
            log_debug("Rigid Body is not found on " + part->name());
            continue;
        }
        Vec3 force = part->position() - object().position();
        for (int axis = 0; axis < 3; ++axis)
            if (flagged[axis]) force[axis] *= random.float_range(minimumForce, maximumForce);
        body->add_force(force);
    }
}

// ---- slow motion -----------------------------------------------------------------------------

void SlowMotion::describe(Describe<SlowMotion>& d) {
    d.ZD_FIELD(bulletTimeAllowed)
        .ZD_FIELD(speed)
        .ZD_FIELD(currentBulletTimer)
        .ZD_RUN_WIDE(is_slowmo)
        .ZD_RUN_WIDE(is_slowmo_in_process)
        .ZD_OP(StartSlowMo);
}

void SlowMotion::start() {
    auto& run = engine().run_wide<SlowMotion>();
    speed = kStartSpeed;
    run.is_slowmo = false;
    run.is_slowmo_in_process = false;
}

void SlowMotion::StartSlowMo(float new_speed) {
    engine().run_wide<SlowMotion>().is_slowmo = true;
    speed = new_speed;
}

void SlowMotion::update() {
    auto& run = engine().run_wide<SlowMotion>();
    Time& time = engine().time();
    if (run.is_slowmo) {
        if (time.time_scale != 1) {
            time.time_scale = 1;
        } else {
            time.time_scale = kSlowScale;
            run.is_slowmo_in_process = true;
        }
        run.is_slowmo = false;
    }
    if (time.time_scale == kSlowScale) currentBulletTimer += time.delta_time * speed;
    if (currentBulletTimer > bulletTimeAllowed) {
        currentBulletTimer = 0;
        time.time_scale = 1;
        run.is_slowmo_in_process = false;
    }
    if (run.is_slowmo_in_process && time.time_scale == 1) run.is_slowmo_in_process = false;
}

}  // namespace zd
