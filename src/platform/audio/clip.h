#pragma once
// A sound clip decoded once into the mixer's own format, so the audio thread only copies and
// adds samples.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zd::audio {

inline constexpr int mix_rate = 48000;
inline constexpr int mix_channels = 2;

struct Clip {
    std::string name;
    std::vector<float> samples;  // interleaved stereo at mix_rate

    std::size_t frames() const { return samples.size() / mix_channels; }
    double length_seconds() const { return static_cast<double>(frames()) / mix_rate; }
};

// Either a clip or the reason there is none.
struct ClipLoad {
    std::shared_ptr<const Clip> clip;
    std::string error;

    explicit operator bool() const { return clip != nullptr; }
};

// Reads a WAV or Ogg Vorbis file (told apart by content, not by extension) and converts it to
// the mixer's format. The clip is named after the file's stem. A missing, unreadable or damaged
// file gives an error naming the file; it never throws.
ClipLoad load_clip(const std::filesystem::path& path);

}  // namespace zd::audio
