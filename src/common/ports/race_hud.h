#pragma once
// What the race asks of the race HUD (hud/in_game_gui.h, on the race scene's object tagged
// "ingamegui"); the race sits below the HUD and cannot include it.

namespace zd {

class Button;
class Object;

class RaceHud {
public:
    // Air time and stunt points.
    virtual void Show_AirTime() = 0;
    virtual void Update_AirTime(int add) = 0;
    virtual void Disable_AirTime() = 0;
    virtual void Show_XP() = 0;
    virtual int air_time_points() const = 0;

    // The start and the end of the race.
    virtual void set_start_time(double game_clock) = 0;  // the race clock reads zero then
    virtual void enable_para_objs() = 0;                 // the in-race controls
    virtual Object* star_effect() const = 0;
    virtual Object* end_effect() const = 0;
    virtual Button* refresh_button() const = 0;
    virtual void get_Paid_Life() = 0;  // the player fell off: the revive offer

protected:
    ~RaceHud() = default;
};

}  // namespace zd
