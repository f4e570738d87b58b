#pragma once
// The level descriptor on the root of every level template (tagged "Car_Level").

#include "platform/core/engine.h"

namespace zd {

class Vehicle_LevelScript : public Behaviour {
    ZD_COMPONENT(Vehicle_LevelScript, Behaviour)
public:
    static void describe(Describe<Vehicle_LevelScript>& d) {
        d.ZD_FIELD(player_start_pos)
            .ZD_FIELD(env_Num)
            .ZD_FIELD(ai_CarNum)
            .ZD_FIELD(Level_Win_Position)
            .ZD_FIELD(ai_Car_spawnPos)
            .ZD_FIELD(Level_Ai_Cars)
            .ZD_FIELD(gold_time)
            .ZD_FIELD(silver_time)
            .ZD_FIELD(bronze_time)
            .ZD_OP(Enable_Next_AI_Car);
    }
    Ref<Object> player_start_pos;  // its position and rotation
    int env_Num = 1;
    int ai_CarNum = 0;
    Ref<Object> Level_Win_Position;
    Ref<Object> ai_Car_spawnPos;
    std::vector<Ref<Object>> Level_Ai_Cars;
    // Medal times in seconds, worked out by the level tools from the autopilot's winning time;
    // 0 when the level has none.
    float gold_time = 0;
    float silver_time = 0;
    float bronze_time = 0;

    // Wakes relay opponent `id` at route point `waypointNum` (the relay zones' rule).
    void Enable_Next_AI_Car(int id, int waypointNum);
};

}  // namespace zd
