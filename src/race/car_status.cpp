/*
 * Runs a car's part in a race. The player's car combines its ramp sensor's ground flag with a
 * downward ray each frame to time jumps and drive the HUD, while trigger tags end the race, record
 * a checkpoint or award XP. A win slows time and reaches GameManager after a short wait; a loss
 * goes to the HUD instead. An opponent skips all that and only notes which side of the player it
 * touched and loses health. Two smaller behaviours follow: one ends the game directly through
 * GameManager, the other swaps its object for pieces and pushes nearby bodies.
 */
#include "race/car_status.h"

#include "common/ports/race_hud.h"
#include "platform/physics_scene/colliders.h"
#include "platform/physics_scene/physics_system.h"
#include "platform/physics_scene/rigidbody.h"
#include "platform/render_scene/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/vehicle_scene/vehicle_controller.h"
#include "race/check_ramp.h"
#include "race/game_manager.h"
#include "race/game_starter.h"
#include "race/level_start.h"
#include "race/point_checked.h"

namespace zd {
namespace {

// Searches depth first, the object itself before its children, so the first match in child order
// is returned. A null object gives null, which lets callers pass an unchecked pointer.
template <class T>
T* component_in_children(Object* o) {
    if (!o) return nullptr;
    if (T* c = o->get_component<T>()) return c;
    for (Object* child : o->children())
        if (T* c = component_in_children<T>(child)) return c;
    return nullptr;
}

}  // namespace

void CarStatus::describe(Describe<CarStatus>& d) {
    d.ZD_FIELD(Is_AiCar)
        .ZD_FIELD(Ai_CarHealth)
        .ZD_FIELD(Explosion)
        .ZD_FIELD(Destroyed_Car)
        .ZD_FIELD(Hit_Effect)
        .ZD_FIELD(in_FrontOfPlayer)
        .ZD_FIELD(animation_Cameras)
        .ZD_FIELD(lights)
        .ZD_FIELD(colliders)
        .ZD_FIELD(checkRampCollider)
        .ZD_FIELD(_timer)
        .ZD_FIELD(_once)
        .ZD_FIELD(check)
        .ZD_FIELD(_Once)
        .ZD_FIELD(MyPlayer)
        .ZD_FIELD(gui_script)
        .ZD_FIELD(game_manager)
        .ZD_FIELD(Level_Script)
        .ZD_OP(Enable_Animation_Camera)
        .ZD_OP(off_Animation_Cam)
        .ZD_OP(make_damage);
}

void CarStatus::awake() {
    // The references found here by tag stay empty when the scene has no such object, which is why
    // later uses test them first.
    if (auto* physics = PhysicsSystem::of(engine())) physics->ignore_layer_collision(8, 16);
    if (Object* level = engine().find_with_tag("Car_Level"))
        Level_Script = Ref<Vehicle_LevelScript>::from(level->get_component<Vehicle_LevelScript>());
    if (Object* hud_object = engine().find_with_tag("ingamegui")) {
        gui_script = Ref<Object>::from(hud_object);
        game_manager = Ref<GameManager>::from(hud_object->get_component<GameManager>());
    }
}

void CarStatus::start() {
    MyPlayer = Ref<VehicleController>::from(object().get_component<VehicleController>());
    // Only the player's colliders object is switched on late, three seconds in; an opponent's is
    // left as it was set up.
    if (!Is_AiCar) start_sequence(enable_colliders_later(), "colliders");
}

Sequence CarStatus::enable_colliders_later() {
    co_await wait_seconds(3);
    if (Object* c = colliders.get()) c->set_active(true);
}

// The component is looked up on each call, so callers must expect null whenever the HUD object is
// missing. The same holds for ramp_sensor below.
RaceHud* CarStatus::hud() const {
    Object* o = gui_script.get();
    return o ? o->get_component<RaceHud>() : nullptr;
}

checkRamp* CarStatus::ramp_sensor() const {
    Object* o = checkRampCollider.get();
    return o ? o->get_component<checkRamp>() : nullptr;
}

// ---- the player's per-frame step ------------------------------------------------------------

void CarStatus::update() {
    auto& run = engine().run_wide<game_starter>();
    if (Is_AiCar) return;
    RaceHud* gui = hud();
    const checkRamp* sensor = ramp_sensor();
    // A car with no sensor counts as off the ground, which also keeps the refresh button disabled.
    const bool G = sensor && sensor->_isOnGround;

    // The lookup repeats each frame until the HUD yields a button; after that the stored reference
    // serves.
    if (!refresh_button_ref_.get() && gui) refresh_button_ref_ = Ref<Button>::from(gui->refresh_button());
    if (Button* refresh = refresh_button_ref_.get()) refresh->interactable = G;

    auto* physics = PhysicsSystem::of(engine());
    const Vec3 down{0, -1, 0};
    bool H = false;
    if (physics) {
        const int ground = physics->layer_mask("Ground");
        // The ray reaches one unit below the car, so H means ground is near, while G means the
        // sensor is touching it. The two can differ, and the steps below need both. A zero mask
        // casts no ray and leaves H false.
        H = ground && physics->raycast(object().position(), down, 1.0f,
                                       static_cast<std::uint32_t>(ground), false).has_value();
    }

    // The points are tested only with ground contact, so the award waits for the landing.
    if (G && gui && gui->air_time_points() >= 550) {
        _timer = 0;
        gui->Show_XP();
    }

    VehicleController* car = MyPlayer.get();
    const Vec3 e = object().euler();
    // The limits of -30 to 30 need signed angles: a tilt given as 350 degrees has to count as -10.
    const float pitch = signed_angle(e.x), roll = signed_angle(e.z);
    const bool level = pitch > -30 && pitch < 30 && roll > -30 && roll < 30;
    // Near the ground the car is landing; with no ground near, no contact and more than 50 km/h it
    // is flying. Near the ground but not yet touching it, neither branch changes the jump state.
    if (H) {
        // Back on its wheels after a reset: the next jump is timed again.
        if (G && level && car) car->set_resetting(false);
        // check makes the landing work run once per flight: the flying branch clears it and this
        // block sets it. Clearing _once as well lets the next jump open the display again.
        if (!check && G) {
            _timer = 0;
            _once = false;
            check = true;
            if (gui) gui->Disable_AirTime();
            if (auto* rb = object().get_component<Rigidbody>()) rb->set_constraints(RigidbodyConstraints::None);
        }
    } else if (!G && car && car->speed_kmh() > 50) {
        // A car tilted past 30 degrees on either axis earns no time in that frame; _timer keeps
        // its value until the car is level again.
        if (level) {
            check = false;
            const bool on_ramp = sensor && sensor->onRamp;
            if (!_once && run.is_Race_Begin && !on_ramp) {
                // Leaves update while a reset is under way, so the drop that follows a reset is
                // not scored as a jump. As _once stays false, the display can still open once the
                // flag is cleared.
                if (car->resetting()) return;
                _timer = 0;
                if (gui) gui->Show_AirTime();
                _once = true;
            }
            if (run.is_Race_Begin && !on_ramp) {
                // The points grow with the flight's own (scaled) time.
                _timer += engine().time().delta_time;
                // At most one update is made per frame, and the count restarts from zero. With
                // frames of 0.06 s the timer reads 0.06, 0.12, 0.18 and then 0.24, so the fourth
                // frame draws new points.
                if (_timer >= kAirSecondsPerUpdate) {
                    _timer = 0;
                    const int points = engine().random().int_inclusive(90, 169);
                    if (gui) gui->Update_AirTime(points);
                    if (Object* sound = engine().find_with_tag("interactive_sound"))
                        sound->send_message("play_update");
                }
            }
        }
    }
    // Contact closes the display even when the short ray finds no ground, a case the landing
    // branch above does not cover.
    if (G && gui) gui->Disable_AirTime();
    // This long ray looks far below the car, so the display closes while it is still falling
    // towards something tagged "lose", before the trigger is reached.
    if (physics)
        if (auto hit = physics->raycast(object().position(), down, 1e6f, phys::kAllLayers, true);
            hit && hit->object->compare_tag("lose") && gui)
            gui->Disable_AirTime();
}

// ---- contacts -------------------------------------------------------------------------------

void CarStatus::on_trigger_enter(const Contact& contact) {
    Object* other = contact.other;
    if (!other) return;
    // An opponent reacts to two tags only and keeps the last answer between contacts. The return
    // below keeps it from ending the race or moving the player's checkpoint.
    if (Is_AiCar) {
        if (other->compare_tag("playerFront")) in_FrontOfPlayer = true;
        else if (other->compare_tag("playerBack")) in_FrontOfPlayer = false;
        return;
    }
    RaceHud* gui = hud();
    // Win and lose share _Once, so the first of them decides and later contacts with either are
    // ignored. The flag belongs to this car; one created by a revive starts with its own.
    if (other->compare_tag("win") && !_Once) {
        if (Object* effect = gui ? gui->end_effect() : nullptr) effect->set_active(true);
        if (Object* sound = engine().find_with_tag("interactive_sound")) sound->send_message("play_win");
        End_Game();
        _Once = true;
    } else if (other->compare_tag("lose") && !_Once) {
        End_Game_Fail();
        _Once = true;
    } else if (other->compare_tag("XP")) {
        if (gui) gui->Show_XP();
    } else if (other->compare_tag("checkPoint")) {
        if (auto* point = component_in_children<point_Checked>(other)) point->_checked();
        // revive_OnCheckPoint reads this reference to place the new car, so the last checkpoint
        // touched is the one that counts.
        if (Object* starter = engine().find_with_tag("gamestarter"))
            if (auto* gs = starter->get_component<game_starter>()) gs->recentCheckPoint = Ref<Object>::from(other);
    }
}

// The finish: fireworks over the line and the engine off, so the car rolls out through the
// slow motion before the result panel.
void CarStatus::End_Game() {
    engine().time().time_scale = 0.2f;
    if (Object* env = engine().find_with_tag("env"))
        if (auto* pos = env->get_component<Level_Start_Position>()) pos->start_Fireworks();
    if (auto* car = object().get_component<VehicleController>()) car->stop_engine();
    // The result must be set before call_game_end runs, because that picks its sound and message
    // from it.
    if (GameManager* gm = game_manager.get()) gm->is_game_status = true;
    // The car has to stay enabled during the wait: on_disable stops its sequences, and the game
    // end would then not be called from here.
    start_sequence(end_after_slow_motion(), "End_Game");
}

Sequence CarStatus::end_after_slow_motion() {
    co_await wait_seconds(0.2);
    if (GameManager* gm = game_manager.get()) gm->call_game_end();
}

void CarStatus::End_Game_Fail() {
    // Normal pace comes back first, since a speed zone may have left the scale at 1.8. GameManager
    // is not told of the loss here; what follows is up to the HUD.
    engine().time().time_scale = 1;
    if (RaceHud* gui = hud()) gui->get_Paid_Life();
}

// All cameras go off before one goes on, so no two from the list stay active together. A number
// outside the list, such as -1, simply leaves them all off.
void CarStatus::Enable_Animation_Camera(int n) {
    if (Is_AiCar) return;
    for (auto& cam : animation_Cameras)
        if (Object* c = cam.get()) c->set_active(false);
    if (n >= 0 && static_cast<std::size_t>(n) < animation_Cameras.size())
        if (Object* c = animation_Cameras[static_cast<std::size_t>(n)].get()) c->set_active(true);
}

void CarStatus::off_Animation_Cam() {
    for (auto& cam : animation_Cameras)
        if (Object* c = cam.get()) c->set_active(false);
    // Unlike the cameras, the lights are destroyed, so they cannot be switched on again later.
    if (Object* l = lights.get()) engine().destroy(l);
}

// Takes health from an opponent, flashes its body and replaces it with a wreck at zero or below.
// From 100, hits of 40 leave 60, then 20, then -20, so the third one destroys it.
void CarStatus::make_damage(int amount) {
    if (!Is_AiCar) return;
    Ai_CarHealth -= amount;
    if (Object* body = Hit_Effect.get()) {
        if (auto* renderer = body->get_component<MeshRenderer>()) {
            renderer->material().shader = "Character/Ghost Shader";
            renderer->material().set_float("_Brightness", 1.5f);
        }
        start_sequence(flash_off(), "flash");
    }
    if (Ai_CarHealth <= 0) {
        // The position is read once so that explosion and wreck appear at the same spot; only the
        // wreck takes the car's rotation.
        const Vec3 at = object().position();
        engine().instantiate(Explosion, at, Quat(1, 0, 0, 0));
        engine().instantiate(Destroyed_Car, at, object().rotation());
        if (Object* sound = engine().find_with_tag("interactive_sound")) sound->send_message("play_explode");
        engine().destroy(&object());
    }
}

Sequence CarStatus::flash_off() {
    co_await wait_seconds(0.5);
    // The body is fetched again after the wait, as it may be gone by then. Only the brightness
    // returns to 0; the shader set by the hit stays.
    if (Object* body = Hit_Effect.get())
        if (auto* renderer = body->get_component<MeshRenderer>()) renderer->material().set_float("_Brightness", 0);
}

// ---- the other end trigger and breakables ---------------------------------------------------

void Car_Level_Fail_Complete::describe(Describe<Car_Level_Fail_Complete>& d) {
    d.ZD_FIELD(game_manager);
}

void Car_Level_Fail_Complete::start() {
    if (Object* hud_object = engine().find_with_tag("ingamegui"))
        game_manager = Ref<GameManager>::from(hud_object->get_component<GameManager>());
}

// Without a manager nothing happens, not even the fireworks. The result is stored before
// call_game_end because that call reads it.
void Car_Level_Fail_Complete::end(bool won) {
    GameManager* gm = game_manager.get();
    if (!gm) return;
    gm->is_game_status = won;
    if (won)
        if (Object* env = engine().find_with_tag("env"))
            if (auto* pos = env->get_component<Level_Start_Position>()) pos->start_Fireworks();
    gm->call_game_end();
}

// The engine stops when the race ends here. (Stopped at every trigger, as it once was, the car
// died at its first checkpoint or ramp sensor.)
void Car_Level_Fail_Complete::on_trigger_enter(const Contact& contact) {
    if (!contact.other) return;
    const bool won = contact.other->compare_tag("win");
    // Other triggers must leave here, before the race is ended and the engine stopped.
    if (!won && !contact.other->compare_tag("lose")) return;
    end(won);
    if (auto* car = object().get_component<VehicleController>()) car->stop_engine();
}

// Solid contacts end the race as triggers do but leave the engine running. On a loss this object's
// box collider is switched off before the end is declared.
void Car_Level_Fail_Complete::on_collision_enter(const Contact& contact) {
    if (!contact.other) return;
    if (contact.other->compare_tag("win")) {
        end(true);
    } else if (contact.other->compare_tag("lose")) {
        if (auto* box = object().get_component<BoxCollider>()) box->set_enabled(false);
        end(false);
    }
}

void Break::describe(Describe<Break>& d) {
    d.ZD_FIELD(brokenObject)
        .ZD_FIELD(radius)
        .ZD_FIELD(power)
        .ZD_FIELD(upwards);
}

void Break::on_trigger_enter(const Contact& contact) {
    if (broken_ || !contact.other || !contact.other->compare_tag("car")) return;
    // Set at once so that a further contact, for instance from a second collider of the same car,
    // does not create the pieces twice.
    broken_ = true;
    const Vec3 at = object().position();
    engine().destroy(&object());
    if (Object* pieces = engine().instantiate(brokenObject, at, object().rotation()))
        pieces->set_local_scale(object().local_scale());
    if (auto* physics = PhysicsSystem::of(engine()))
        for (Collider* c : physics->overlap_sphere(at, radius))
            for (Object* o = &c->object(); o; o = o->parent())
                if (auto* rb = o->get_component<Rigidbody>()) {
                    rb->add_explosion_force(power, at, radius, upwards);
                    break;
                }
}

}  // namespace zd
