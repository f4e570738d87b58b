#pragma once
// A level raced as the level tests drive it: the level with its finish object and checkpoint
// markers, the player's car (with the race's upgrades) and the level's opponent, both on their
// AI drivers, frame by frame at the headless frame time.

#include <string>

#include "level_world.h"
#include "race/vehicle_level_script.h"

namespace zd::test {

struct Driver {
    Object* car = nullptr;
    TriggerCounter* log = nullptr;
    std::string result;  // "win" or "lose", whichever came first
    double time = 0;
    int checkpoints = 0;  // passed before the result

    // Once through (or out), the car is parked: what it meets afterwards does not count.
    void watch(double clock);
    // Where the car is and how far it got, for failure messages.
    std::string where() const;
};

class Race {
public:
    Race(int level, int player_car);

    // One frame; false, doing nothing, once both cars are through (or out) or time is up. The
    // player's win slows the game for the result, which this race does not wait for.
    bool frame();
    void run() {
        while (frame()) {
        }
    }
    int checkpoints();

    LevelWorld world;
    Vehicle_LevelScript* descriptor = nullptr;
    Driver player, opponent;

private:
    Driver drive(const std::string& car, const Ref<Object>& start);
};

}  // namespace zd::test
