/*
 * Turns a sound file into a Clip of 16-bit samples. The whole file is read and its leading bytes
 * choose the format: WAV is decoded at once, while Ogg is only measured and given functions that
 * read the path again later. The first call to samples runs that decoder and keeps the result;
 * long Ogg clips can also be opened as streams. Loading errors are returned as text, later ones
 * are logged.
 */
#include "platform/audio/clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/audio/clip_stream.h"
#include "platform/audio/decoders.h"
#include "platform/audio/pcm_convert.h"
#include "platform/base/log.h"

namespace zd::audio {
namespace {

// Far above any clip the game ships; keeps a stray huge file from being read whole.
constexpr std::uintmax_t max_file_bytes = 256u << 20;

using Bytes = std::vector<std::uint8_t>;

bool starts_with(const Bytes& bytes, const char* magic) {
    const std::size_t n = std::strlen(magic);
    // The size is tested first, so a file shorter than the magic is never compared past its end.
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

bool read_file(const std::filesystem::path& path, Bytes& bytes, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot open: " + ec.message();
        return false;
    }
    // Must precede the resize below, which allocates the full size.
    if (size > max_file_bytes) {
        error = "file too large for a sound clip (" + std::to_string(size) + " bytes)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    bytes.resize(static_cast<std::size_t>(size));
    // One test covers a file that would not open and one that has shrunk since it was measured. An
    // empty file passes here and is turned down by make_clip for its format.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        error = "cannot read the file";
        return false;
    }
    return true;
}

std::vector<std::int16_t> to_stored(const std::vector<float>& samples) {
    std::vector<std::int16_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), detail::stored_sample);
    return out;
}

bool wav_clip(const Bytes& bytes, std::string name, std::shared_ptr<Clip>& clip,
              std::string& error) {
    std::vector<float> samples;
    if (!detail::decode_wav(bytes, samples, error)) return false;
    clip = std::make_shared<Clip>(std::move(name), to_stored(samples));
    return true;
}

// Tracks longer than this are streamed when heard rather than decoded whole.
constexpr std::size_t stream_frames = 8 * mix_rate;

// The stream is only checked here; the file is read again when the clip is first heard, so
// that clips nobody hears (headless runs, sounds never played) hold no memory.
bool ogg_clip(const Bytes& bytes, const std::filesystem::path& path, std::shared_ptr<Clip>& clip,
              std::string& error) {
    std::size_t frames = 0;
    bool mix_layout = false;
    if (!detail::ogg_mix_frames(bytes, frames, mix_layout, error)) return false;
    // The path is captured by value because this runs long after the call has returned. A failure
    // is only logged; if nothing was decoded, samples fills the clip with silence of the measured
    // length.
    auto decode = [path]() {
        Bytes file;
        std::vector<float> samples;
        std::string reason;
        if (!read_file(path, file, reason) || !detail::decode_ogg(file, samples, reason))
            log_warning("audio: " + path.string() + ": " + reason);
        return to_stored(samples);
    };
    // Stays empty for short clips or those in another layout, which makes open_stream return null.
    // A clip of exactly eight seconds is not streamed.
    Clip::StreamOpener open;
    if (mix_layout && frames > stream_frames)
        open = [path, frames]() -> std::unique_ptr<ClipStream> {
            Bytes file;
            std::string reason;
            std::unique_ptr<ClipStream> stream;
            if (read_file(path, file, reason))
                stream = ClipStream::open_ogg(std::move(file), frames, reason);
            if (!stream) log_warning("audio: " + path.string() + ": " + reason);
            return stream;
        };
    clip = std::make_shared<Clip>(path.stem().string(), frames, std::move(decode), std::move(open));
    return true;
}

bool make_clip(Bytes bytes, const std::filesystem::path& path, std::shared_ptr<Clip>& clip,
               std::string& error) {
    bool ok = false;
    if (starts_with(bytes, "RIFF")) {
        ok = wav_clip(bytes, path.stem().string(), clip, error);
    } else if (starts_with(bytes, "OggS")) {
        ok = ogg_clip(bytes, path, clip, error);
    } else {
        error = "not a WAV or Ogg Vorbis file";
    }
    // clip is still null when decoding failed, so ok has to be tested first.
    if (ok && clip->frames() == 0) {
        error = "the file holds no sound";
        ok = false;
    }
    return ok;
}

}  // namespace

// frames_ has to be declared ahead of samples_: members are initialised in declaration order, and
// the move empties the argument being counted.
Clip::Clip(std::string name, std::vector<std::int16_t> samples)
    : name(std::move(name)), frames_(samples.size() / mix_channels), samples_(std::move(samples)) {
    // Uses up the flag, so that samples returns the stored data instead of calling decode_, which
    // is empty here.
    std::call_once(decoded_, [] {});
}

Clip::Clip(std::string name, std::size_t frames, Decoder decode)
    : name(std::move(name)), frames_(frames), decode_(std::move(decode)) {}

Clip::Clip(std::string name, std::size_t frames, Decoder decode, StreamOpener open)
    : name(std::move(name)), frames_(frames), decode_(std::move(decode)), open_(std::move(open)) {}

std::unique_ptr<ClipStream> Clip::open_stream() const {
    return open_ ? open_() : nullptr;
}

std::span<const std::int16_t> Clip::samples() const {
    // Threads asking at the same time wait for one decode. The span points into samples_, so it
    // must not outlive the clip.
    std::call_once(decoded_, [this] {
        samples_ = decode_();
        // Holds the data to the length frames_ promised: a short decode is padded with zeros, a
        // long one is cut.
        samples_.resize(frames_ * mix_channels);
        // Releases the decoder and the path it captured.
        decode_ = nullptr;
    });
    return samples_;
}

ClipLoad load_clip(const std::filesystem::path& path) {
    Bytes bytes;
    std::shared_ptr<Clip> clip;
    std::string error;
    // make_clip runs only after a successful read, so error holds the reason of the step that
    // failed.
    if (!read_file(path, bytes, error) || !make_clip(std::move(bytes), path, clip, error))
        return {nullptr, path.string() + ": " + error};
    return {std::move(clip), {}};
}

}  // namespace zd::audio
