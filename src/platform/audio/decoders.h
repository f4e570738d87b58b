#pragma once
// The file decoders behind load_clip. Each turns a whole file in memory into mixer-format
// samples, or leaves a reason in `error` and returns false.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zd::audio::detail {

bool decode_wav(std::span<const std::uint8_t> file, std::vector<float>& out, std::string& error);
bool decode_ogg(std::span<const std::uint8_t> file, std::vector<float>& out, std::string& error);
// Reads only the headers of an Ogg Vorbis stream: the number of mixer frames its decoded
// sound will have, and whether it is already in the mixer's layout (needs no conversion).
bool ogg_mix_frames(std::span<const std::uint8_t> file, std::size_t& frames, bool& mix_layout,
                    std::string& error);

}  // namespace zd::audio::detail
