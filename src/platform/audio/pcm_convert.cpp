/*
 * Brings PCM of a layout that passes check_layout to the mixer's interleaved float format. Input
 * already in that format is copied straight across. Everything else goes through a temporary SDL
 * stream: the sound, then padding silence, then a flush, after which the whole result is read at
 * once and cut to the length mix_frames gives. Failures return false with the reason left in the
 * error string.
 */
#include "platform/audio/pcm_convert.h"

#include <SDL_error.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/audio/clip.h"

namespace zd::audio::detail {
namespace {

using StreamPtr = std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)>;

// SDL takes int byte counts; feeding in frame-aligned chunks keeps large files within range.
constexpr std::size_t chunk_frames = 1 << 16;
// SDL 2's stream holds back the resampler's look-ahead even when flushed: trailing silence
// pushes the real tail out, and the result is cut back to the exact converted length.
constexpr std::size_t tail_frames = 4096;

bool is_mix_format(const PcmSpec& spec) {
    return spec.format == AUDIO_F32SYS && spec.channels == mix_channels && spec.rate == mix_rate;
}

// Each chunk is a whole number of frames, so no frame is split between two calls. With 4-byte
// frames a full chunk is 65536 * 4 = 262144 bytes, and the last one takes what remains.
bool put(SDL_AudioStream* stream, const void* data, std::size_t bytes, std::size_t frame_bytes) {
    const auto* in = static_cast<const std::uint8_t*>(data);
    for (std::size_t done = 0; done < bytes;) {
        const std::size_t n = std::min(bytes - done, chunk_frames * frame_bytes);
        if (SDL_AudioStreamPut(stream, in + done, static_cast<int>(n)) != 0) return false;
        done += n;
    }
    return true;
}

std::vector<std::uint8_t> silence(const PcmSpec& spec, std::size_t bytes) {
    // Unsigned 8-bit formats are centred on 128, every other format on 0.
    return std::vector<std::uint8_t>(bytes, spec.format == AUDIO_U8 ? 0x80 : 0x00);
}

bool fail(std::string& error, const char* what) {
    error = std::string(what) + ": " + SDL_GetError();
    return false;
}

}  // namespace

bool check_layout(const PcmSpec& spec, std::string& error) {
    if (spec.channels >= 1 && spec.channels <= 8 && spec.rate > 0) return true;
    error = "unsupported sound layout (" + std::to_string(spec.channels) + " channels, " +
            std::to_string(spec.rate) + " Hz)";
    return false;
}

// Adding half the rate before the integer division rounds to the nearest frame instead of down.
// The rate must not be zero, which check_layout has ruled out by the time the converter calls
// this.
std::size_t mix_frames(std::size_t frames, std::size_t rate) {
    return (frames * mix_rate + rate / 2) / rate;
}

bool convert_to_mix_format(const PcmSpec& from, const void* data, std::size_t bytes,
                           std::vector<float>& out, std::string& error) {
    // Must come first: zero channels would make frame_bytes zero and the modulo below a division
    // by zero.
    if (!check_layout(from, error)) return false;
    const std::size_t frame_bytes = SDL_AUDIO_BITSIZE(from.format) / 8 * from.channels;
    // Drops an incomplete last frame: with 4-byte frames, 1003 bytes become 1000.
    bytes -= bytes % frame_bytes;
    if (is_mix_format(from)) {
        out.resize(bytes / sizeof(float));
        std::memcpy(out.data(), data, bytes);
        return true;
    }
    StreamPtr stream(SDL_NewAudioStream(from.format, static_cast<Uint8>(from.channels), from.rate,
                                        AUDIO_F32SYS, mix_channels, mix_rate),
                     &SDL_FreeAudioStream);
    if (!stream) return fail(error, "cannot convert sound");
    if (!put(stream.get(), data, bytes, frame_bytes) ||
        !put(stream.get(), silence(from, tail_frames * frame_bytes).data(),
             tail_frames * frame_bytes, frame_bytes) ||
        SDL_AudioStreamFlush(stream.get()) != 0)
        return fail(error, "cannot convert sound");
    const int available = SDL_AudioStreamAvailable(stream.get());
    out.resize(static_cast<std::size_t>(available) / sizeof(float));
    const int got = SDL_AudioStreamGet(stream.get(), out.data(), available);
    if (got < 0) return fail(error, "cannot convert sound");
    const std::size_t frames_in = bytes / frame_bytes;
    const std::size_t frames_out = mix_frames(frames_in, static_cast<std::size_t>(from.rate));
    // The stream's output still includes the padding, so the expected length caps it; taking the
    // smaller count also avoids growing the buffer past what SDL delivered.
    out.resize(std::min(static_cast<std::size_t>(got) / sizeof(float) / mix_channels, frames_out) *
               mix_channels);
    return true;
}

}  // namespace zd::audio::detail
