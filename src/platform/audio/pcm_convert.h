#pragma once
// Converts decoded PCM of any SDL sample format, channel count and rate to the mixer's
// interleaved float stereo at mix_rate.

#include <SDL_audio.h>

#include <cstddef>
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

bool convert_to_mix_format(const PcmSpec& from, const void* data, std::size_t bytes,
                           std::vector<float>& out, std::string& error);

}  // namespace zd::audio::detail
