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

bool convert_to_mix_format(const PcmSpec& from, const void* data, std::size_t bytes,
                           std::vector<float>& out, std::string& error);

}  // namespace zd::audio::detail
