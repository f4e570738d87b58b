#pragma once
// The countdown, the finish object and the fireworks of a race start.

#include "platform/audio/clip.h"
#include "platform/core/engine.h"
#include "race/vehicle_level_script.h"

namespace zd {

class AudioSource;

// Runs the countdown; its operations are called by the countdown object's animation.
class Level_Start_Countdown : public Behaviour {
    ZD_COMPONENT(Level_Start_Countdown, Behaviour)
public:
    static void describe(Describe<Level_Start_Countdown>& d);
    Ref<Object> starter;
    Ref<AudioSource> audio_player;
    Asset<audio::Clip> three, two, one, go_go;
    Ref<Object> gui_script;  // the race HUD's object
    Ref<Object> player_obj;

    void start() override;
    void PlaySFX(int n);
    void Start_Race();
    void destroy_();

private:
    void play(const Asset<audio::Clip>& clip);
    void set_player_kinematic(bool on);
};

// Places the finish object at the level's win position.
class Vehicle_ENV_Script : public Behaviour {
    ZD_COMPONENT(Vehicle_ENV_Script, Behaviour)
public:
    static void describe(Describe<Vehicle_ENV_Script>& d);
    TemplateRef End_Point;
    Ref<Vehicle_LevelScript> Level_Script;
    void start() override;
};

class Level_Start_Position : public Behaviour {
    ZD_COMPONENT(Level_Start_Position, Behaviour)
public:
    static void describe(Describe<Level_Start_Position>& d);
    Ref<Object> Fireworks;
    void start_Fireworks();
};

}  // namespace zd
