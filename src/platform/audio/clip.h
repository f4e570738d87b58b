#pragma once
// A sound clip in the mixer's own format (interleaved 16-bit stereo at mix_rate). A clip read
// from a file knows its length from the file's header and decodes its samples on first use,
// once for every source that plays it, so loading content costs neither time nor memory for
// sounds that are never heard.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace zd::audio {

inline constexpr int mix_rate = 48000;
inline constexpr int mix_channels = 2;
// A stored sample of full scale; the mixer divides by it.
inline constexpr float sample_scale = 32768.0f;

class ClipStream;

class Clip {
public:
    // Makes the decoded samples; called at most once.
    using Decoder = std::function<std::vector<std::int16_t>()>;
    using StreamOpener = std::function<std::unique_ptr<ClipStream>()>;

    // A clip of samples already decoded.
    Clip(std::string name, std::vector<std::int16_t> samples);
    // A clip of `frames` frames that `decode` produces on first use. Whatever it gives is cut
    // or padded with silence to that length, so the length never changes once asked for.
    Clip(std::string name, std::size_t frames, Decoder decode);
    // A long clip, which a device plays through streams; decoded whole only if asked to.
    Clip(std::string name, std::size_t frames, Decoder decode, StreamOpener open);

    std::string name;

    std::size_t frames() const { return frames_; }
    double length_seconds() const { return static_cast<double>(frames_) / mix_rate; }
    // The samples, decoding them on the first call (safe from any thread).
    std::span<const std::int16_t> samples() const;

    bool streams() const { return static_cast<bool>(open_); }
    // A stream of its own for one voice (main thread); null when the file cannot be read.
    std::unique_ptr<ClipStream> open_stream() const;

private:
    std::size_t frames_;
    mutable std::once_flag decoded_;
    mutable Decoder decode_;
    mutable std::vector<std::int16_t> samples_;
    StreamOpener open_;
};

// Either a clip or the reason there is none.
struct ClipLoad {
    std::shared_ptr<const Clip> clip;
    std::string error;

    explicit operator bool() const { return clip != nullptr; }
};

// Checks a WAV or Ogg Vorbis file (told apart by content, not by extension) and makes a clip
// of it: a WAV is converted at once, an Ogg Vorbis stream when first used; a long Ogg Vorbis
// track in the mixer's layout (music) is streamed. The clip is named
// after the file's stem. A missing, unreadable or damaged file, or one whose header promises
// no sound, gives an error naming the file; it never throws.
ClipLoad load_clip(const std::filesystem::path& path);

}  // namespace zd::audio
