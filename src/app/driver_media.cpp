// Driver commands that talk to the engine's backends: vehicles, physics, animation records,
// and the ones whose backends have not joined yet.

#include "app/driver.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_driver.h"
#include "platform/audio/audio_system.h"
#include "platform/physics_scene/physics_system.h"
#include "platform/physics_scene/rigidbody.h"
#include "platform/vehicle_scene/ai_driver.h"
#include "platform/vehicle_scene/vehicle_controller.h"

namespace zd {
namespace {

Value vehicle_state(Object& o, VehicleController& v) {
    Value wheels = Value::array();
    for (int i = 0; i < 4; ++i) wheels.push_back(v.wheel_grounded(i));
    auto* rb = o.get_component<Rigidbody>();
    Value ai = nullptr;
    if (auto* driver = o.get_component<AiDriver>())
        ai = {{"enabled", driver->enabled()},
              {"route_point", driver->route_point()},
              {"route_length", driver->route_length()}};
    return {{"engine_on", v.engine_on()},
            {"gas", v.gas},
            {"brake", v.brake},
            {"steer", v.steer},
            {"handbrake", v.handbrake},
            {"speed_kmh", v.speed_kmh()},
            {"top_speed", v.top_speed},
            {"brake_torque", v.brake_torque},
            {"nitrous_reserve", v.nitrous_reserve},
            {"wheels_grounded", wheels},
            {"resetting", v.resetting()},
            {"control_scheme", v.control_scheme},
            {"kinematic", rb ? rb->isKinematic : false},
            {"gravity", rb ? rb->useGravity : false},
            {"ai", ai}};
}

void set_vehicle(Object& o, VehicleController& v, const Value& r) {
    auto number = [&](const char* name, float& out) {
        if (!r.contains(name)) return;
        if (!r[name].is_number()) throw DriverError(std::string("\"") + name + "\" must be a number");
        out = r[name].get<float>();
    };
    number("gas", v.gas);
    number("brake", v.brake);
    number("steer", v.steer);
    number("handbrake", v.handbrake);
    number("top_speed", v.top_speed);
    number("brake_torque", v.brake_torque);
    number("nitrous_reserve", v.nitrous_reserve);
    if (r.contains("engine_on")) r["engine_on"].get<bool>() ? v.start_engine() : v.stop_engine();
    if (r.contains("resetting")) v.set_resetting(r["resetting"].get<bool>());
    if (r.contains("control_scheme")) v.control_scheme = r["control_scheme"].get<int>();
    auto* rb = o.get_component<Rigidbody>();
    if (rb && r.contains("kinematic")) rb->set_kinematic(r["kinematic"].get<bool>());
    if (rb && r.contains("gravity")) rb->set_use_gravity(r["gravity"].get<bool>());
    if (r.contains("ai") && r["ai"].is_object()) {
        auto* driver = o.get_component<AiDriver>();
        if (!driver) throw DriverError("\"" + o.path() + "\" has no AI driver");
        if (r["ai"].contains("enabled")) driver->set_enabled(r["ai"]["enabled"].get<bool>());
        if (r["ai"].contains("route_point")) driver->set_route_point(r["ai"]["route_point"].get<int>());
    }
}

}  // namespace

void Driver::add_media_commands() {
    add("vehicle", [this](const Value& r) {
        Object& o = object_at(r);
        auto* v = o.get_component<VehicleController>();
        if (!v) throw DriverError("\"" + o.path() + "\" carries no vehicle controller");
        set_vehicle(o, *v, r);
        return vehicle_state(o, *v);
    });

    add("physics", [this](const Value& r) {
        auto* physics = PhysicsSystem::of(game_.engine());
        if (!physics) throw DriverError("no physics in this run");
        if (r.contains("gravity")) {
            const Value& g = r["gravity"];
            if (!g.is_array() || g.size() != 3) throw DriverError("\"gravity\" must be [x, y, z]");
            physics->world().set_gravity({g[0].get<float>(), g[1].get<float>(), g[2].get<float>()});
        }
        glm::vec3 g = physics->world().gravity();
        Value pairs = Value::array();
        for (auto [a, b] : physics->world().ignored_layer_pairs()) pairs.push_back({a, b});
        return Value{{"gravity", {g.x, g.y, g.z}}, {"ignored_layer_pairs", pairs}};
    });

    add("audio", [this](const Value& r) {
        try {
            return audio_state(object_at(r));
        } catch (const NoAudioSource& e) {
            throw DriverError(e.what());
        }
    });
    records_.connect("sounds");
    game_.audio().set_play_listener(
        [this](const audio::PlayRecord& record) { records_.add("sounds", sound_record(record)); });

    records_.connect("anim");
    Animator::parameter_listener = [this](const Object& o, std::string_view name, const Value& v) {
        records_.add("anim", Value{{"path", o.path()}, {"name", std::string(name)}, {"value", v}});
    };

    // Commands whose backends join the game with later work answer with a clear error.
    for (const char* cmd : {"click", "slider", "text", "image", "material", "render",
                            "screenshot", "ads", "ad_finish"}) {
        std::string name = cmd;
        add(name, [name](const Value&) -> Value {
            throw DriverError("\"" + name + "\" is not available in this build yet");
        });
    }
}

}  // namespace zd
