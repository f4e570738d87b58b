#pragma once
// The autopilot's hands on the wheel: once a race begins it drives the player's car along the
// level's route with the car's AI driver, also after a revive puts a new car on the road. Told
// to, it leaves the road after a checkpoint instead, steering hard right with full gas the way
// a player who misses a bend would, and takes the wheel again once the car is back.

#include <cstdint>

#include "app/game.h"

namespace zd {

class AiDriver;

class Pilot {
public:
    explicit Pilot(Game& game) : game_(game) {}
    ~Pilot();
    Pilot(const Pilot&) = delete;

    // After the race's `checkpoints`-th checkpoint the car goes off the road once; 0: never.
    void leave_track_after(int checkpoints) {
        leave_after_ = checkpoints;
        left_track_ = false;
    }
    // Call once after every game frame.
    void frame();

    int checkpoints() const { return checkpoints_; }
    bool left_track() const { return left_track_; }
    bool racing() const { return racing_; }

private:
    void new_race(std::uint64_t race);
    void count_checkpoint(Object* point);
    void take_the_wheel(Object& car, AiDriver& ai);
    void hold_off_track_keys(bool down);
    Game& game_;
    std::uint64_t race_ = 0;  // the id of the race scene's starter object
    int leave_after_ = 0;
    int checkpoints_ = 0;
    bool racing_ = false;
    bool left_track_ = false;
    std::uint64_t last_point_ = 0;
    std::uint64_t driven_car_ = 0;   // the id of the car the AI driver was last handed
    std::uint64_t leaving_car_ = 0;  // the id of the car being steered off, until it is gone
};

}  // namespace zd
