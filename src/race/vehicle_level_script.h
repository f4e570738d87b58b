#pragma once
// The level descriptor on the root of every level template (tagged "Car_Level").

#include "platform/core/engine.h"

namespace zd {

class Vehicle_LevelScript : public Behaviour {
    ZD_COMPONENT(Vehicle_LevelScript, Behaviour)
public:
    static void describe(Describe<Vehicle_LevelScript>& d) {
        d.field("player_start_pos", &Vehicle_LevelScript::player_start_pos)
            .field("env_Num", &Vehicle_LevelScript::env_Num)
            .field("ai_CarNum", &Vehicle_LevelScript::ai_CarNum)
            .field("Level_Win_Position", &Vehicle_LevelScript::Level_Win_Position)
            .field("ai_Car_spawnPos", &Vehicle_LevelScript::ai_Car_spawnPos)
            .field("Level_Ai_Cars", &Vehicle_LevelScript::Level_Ai_Cars)
            .field("gold_time", &Vehicle_LevelScript::gold_time)
            .field("silver_time", &Vehicle_LevelScript::silver_time)
            .field("bronze_time", &Vehicle_LevelScript::bronze_time)
            .op("Enable_Next_AI_Car", &Vehicle_LevelScript::Enable_Next_AI_Car);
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
