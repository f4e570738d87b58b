/*
 * Runs three stages around a race start and finish: the countdown, the spawning of the finish
 * object and the fireworks. PlaySFX looks up the player's car and stores it in player_obj, which
 * Start_Race then uses to release the car, so a countdown step has to come before Start_Race.
 * start_Fireworks reads the level script that Vehicle_ENV_Script::start stored on the same object.
 */
#include "race/level_start.h"

#include "common/ports/port.h"
#include "common/ports/race_hud.h"
#include "common/prefs.h"
#include "platform/audio/audio_source.h"
#include "platform/physics_scene/rigidbody.h"
#include "race/car_status.h"
#include "race/drivekit.h"

namespace zd {

void Level_Start_Countdown::describe(Describe<Level_Start_Countdown>& d) {
    d.ZD_FIELD(starter)
        .ZD_FIELD(audio_player)
        .ZD_FIELD(three)
        .ZD_FIELD(two)
        .ZD_FIELD(one)
        .ZD_FIELD(go_go)
        .ZD_FIELD(gui_script)
        .ZD_FIELD(player_obj)
        .ZD_OP(PlaySFX)
        .ZD_OP(Start_Race)
        .ZD_OP(destroy_);
}

void Level_Start_Countdown::start() {
    audio_player = Ref<AudioSource>::from(object().get_component<AudioSource>());
    gui_script = Ref<Object>::from(engine().find_with_tag("ingamegui"));
}

// Steps 3, 2 and 1 each play their clip and switch to the animation camera of that number; step 4
// ends that camera and plays go_go. Other values only refresh player_obj.
void Level_Start_Countdown::PlaySFX(int n) {
    // Relay opponents share the tag "car": the player's car is the one that is not an AI car.
    player_obj = Ref<Object>::from(engine().find_with_tag("car"));
    for (Object* car : engine().find_all_with_tag("car")) {
        const auto* status = car->get_component<CarStatus>();
        if (status && !status->Is_AiCar) {
            player_obj = Ref<Object>::from(car);
            break;
        }
    }
    CarStatus* status = port_of<CarStatus>(player_obj.get());
    if (n >= 1 && n <= 3) {
        if (status) status->Enable_Animation_Camera(n);
        // A kinematic body ignores forces, so the car stays put from step 3 until Start_Race makes
        // it dynamic again.
        if (n == 3) set_player_kinematic(true);
        play(n == 1 ? one : n == 2 ? two : three);
    } else if (n == 4) {
        if (status) status->off_Animation_Cam();
        play(go_go);
    }
}

void Level_Start_Countdown::Start_Race() {
    if (Object* s = starter.get()) s->send_message("start_Engine");
    set_player_kinematic(false);
    RaceHud* hud = port_of<RaceHud>(gui_script.get());
    // By now the car is already released; without a HUD only the start time and the star effect
    // are skipped.
    if (!hud) return;
    hud->set_start_time(engine().time().game_clock);
    if (Object* star = hud->star_effect()) star->set_active(true);
}

void Level_Start_Countdown::destroy_() {
    if (Object* controls = engine().find_with_tag("Drivekit_Canvas"))
        if (auto* kit = controls->get_component<Drivekit>())
            kit->set_control_type(prefs::get_int(engine(), saved::control_type));
    // Destroying the parent takes its whole subtree along; a countdown without a parent destroys
    // just its own object.
    engine().destroy(object().parent() ? object().parent() : &object());
}

void Level_Start_Countdown::play(const Asset<audio::Clip>& clip) {
    if (AudioSource* source = audio_player.get(); source && clip) source->play_one_shot(clip, 1.0f);
}

void Level_Start_Countdown::set_player_kinematic(bool on) {
    if (Object* car = player_obj.get())
        if (auto* rb = car->get_component<Rigidbody>()) rb->set_kinematic(on);
}

void Vehicle_ENV_Script::describe(Describe<Vehicle_ENV_Script>& d) {
    d.ZD_FIELD(End_Point)
        .ZD_FIELD(Level_Script);
}

void Vehicle_ENV_Script::start() {
    if (Object* tagged = engine().find_with_tag("Car_Level"))
        Level_Script = Ref<Vehicle_LevelScript>::from(tagged->get_component<Vehicle_LevelScript>());
    Vehicle_LevelScript* script = Level_Script.get();
    if (!script || !End_Point) return;
    if (Object* at = script->Level_Win_Position.get())
        engine().instantiate(End_Point, at->position(), at->rotation());
}

void Level_Start_Position::describe(Describe<Level_Start_Position>& d) {
    d.ZD_FIELD(Fireworks)
        .ZD_OP(start_Fireworks);
}

// The shells stand over the road just beyond the finish line, where the car slows down.
void Level_Start_Position::start_Fireworks() {
    Object* f = Fireworks.get();
    if (!f) return;
    if (auto* env = object().get_component<Vehicle_ENV_Script>())
        if (Vehicle_LevelScript* script = env->Level_Script.get())
            if (Object* at = script->Level_Win_Position.get()) {
                // With the win position at (0, 0, 100) and a forward of (0, 0, 1), the fireworks
                // land at (0, 0, 130).
                f->set_position(at->position() + at->forward() * 30.0f);
                f->set_rotation(at->rotation());
            }
    // Without a win position the fireworks still start, at the place they already have.
    f->set_active(true);
}

}  // namespace zd
