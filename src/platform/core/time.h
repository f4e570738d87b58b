#pragma once
// The engine's clocks. The frame loop advances them; game code reads them.

#include <cstdint>

namespace zd {

struct Time {
    float time_scale = 1.0f;
    float delta_time = 0;           // scaled duration of the last frame
    float unscaled_delta_time = 0;  // real duration of the last frame
    double game_clock = 0;          // scaled seconds since start
    double realtime = 0;            // real seconds since start
    float fixed_delta_time = 0.01f; // physics step (scaled seconds)
    double fixed_clock = 0;         // scaled time simulated by physics
    std::uint64_t frame = 0;        // frames completed
    bool in_fixed_step = false;
};

}  // namespace zd
