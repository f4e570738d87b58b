#pragma once
// Converts decoded PCM of any SDL sample format, channel count and rate to the mixer's
// interleaved float stereo at mix_rate.

#include <SDL_audio.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zd::audio::detail {

struct PcmSpec {
    SDL_AudioFormat format;
    int channels;
    int rate;
};

// False, with a reason, for a channel count or rate the mixer cannot take.
bool check_layout(const PcmSpec& spec, std::string& error);
// How many mixer frames `frames` frames at `rate` become.
std::size_t mix_frames(std::size_t frames, std::size_t rate);

// A mixer float sample (full scale ±1) as the 16-bit sample clips store.
inline std::int16_t stored_sample(float s) {
    constexpr float scale = 32768.0f;
    const float v = std::isfinite(s) ? std::round(s * scale) : 0.0f;
    return static_cast<std::int16_t>(std::clamp(v, -scale, scale - 1));
}

bool convert_to_mix_format(const PcmSpec& from, const void* data, std::size_t bytes,
                           std::vector<float>& out, std::string& error);

}  // namespace zd::audio::detail
