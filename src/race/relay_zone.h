#pragma once
// Relay zones keep a running opponent near the player: when the player's car drives through,
// the relay opponent that fell behind is frozen and the zone's own opponent is woken at the
// zone's route point.

#include "platform/core/engine.h"

namespace zd {

class Vehicle_LevelScript;

class whatToDo : public Behaviour {
    ZD_COMPONENT(whatToDo, Behaviour)
public:
    static void describe(Describe<whatToDo>& d);

    int collider_Id = 0;
    int newAI_WayPoint = 0;
    Ref<Object> currentAICar;

    void on_trigger_enter(const Contact& contact) override;

private:
    void wake_next();
};

// Wakes relay opponent `id` of the level at route point `waypoint`: its vehicle controller,
// car status and box collider on, its body dynamic, its AI driver on from that point, and its
// beam-in effect started; each only where the car has it. An opponent that is gone is skipped.
void Enable_Next_AI_Car(Vehicle_LevelScript& level, int id, int waypoint);
// Stops a relay opponent where it is: AI driver off, handbrake on, controller and status off.
void freeze_relay_opponent(Object& car);

}  // namespace zd
