/*
 * Decodes a whole Ogg Vorbis file from memory into the mixer's format, or works out its length in
 * mixer frames without decoding the sound. Both paths get their decoder from open(), whose handle
 * closes it on every return. Decoding gathers floats in the file's own layout first and converts
 * them in one go at the end.
 */
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <memory>

#include "platform/audio/clip.h"
#include "platform/audio/decoders.h"
#include "platform/audio/pcm_convert.h"

namespace zd::audio::detail {
namespace {

using VorbisPtr = std::unique_ptr<stb_vorbis, decltype(&stb_vorbis_close)>;

constexpr int chunk_frames = 4096;

// The decoder reads straight from `file`, which must outlive the handle. On failure the handle is
// null and `error` is set.
VorbisPtr open(std::span<const std::uint8_t> file, std::string& error) {
    int code = 0;
    VorbisPtr vorbis(
        stb_vorbis_open_memory(file.data(), static_cast<int>(file.size()), &code, nullptr),
        &stb_vorbis_close);
    if (!vorbis) error = "damaged Ogg Vorbis stream (decoder error " + std::to_string(code) + ")";
    return vorbis;
}

PcmSpec float_spec(const stb_vorbis_info& info) {
    return {AUDIO_F32SYS, info.channels, static_cast<int>(info.sample_rate)};
}

}  // namespace

bool decode_ogg(std::span<const std::uint8_t> file, std::vector<float>& out, std::string& error) {
    VorbisPtr vorbis = open(file, error);
    if (!vorbis) return false;
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    std::vector<float> decoded;
    // The size counts floats, not frames: 8192 for stereo, 4096 for mono.
    std::vector<float> chunk(static_cast<std::size_t>(chunk_frames) * info.channels);
    for (;;) {
        const int frames = stb_vorbis_get_samples_float_interleaved(
            vorbis.get(), info.channels, chunk.data(), static_cast<int>(chunk.size()));
        if (frames <= 0) break;
        // A chunk may come back partly filled, so only the frames just decoded are appended.
        decoded.insert(decoded.end(), chunk.begin(), chunk.begin() + frames * info.channels);
    }
    return convert_to_mix_format(float_spec(info), decoded.data(), decoded.size() * sizeof(float),
                                 out, error);
}

bool ogg_mix_frames(std::span<const std::uint8_t> file, std::size_t& frames, bool& mix_layout,
                    std::string& error) {
    VorbisPtr vorbis = open(file, error);
    if (!vorbis) return false;
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    if (!check_layout(float_spec(info), error)) return false;
    // The stream's length counts frames at the file's own rate, so it is rescaled to mix_rate.
    frames = mix_frames(stb_vorbis_stream_length_in_samples(vorbis.get()), info.sample_rate);
    mix_layout =
        info.channels == mix_channels && info.sample_rate == static_cast<unsigned>(mix_rate);
    return true;
}

}  // namespace zd::audio::detail
