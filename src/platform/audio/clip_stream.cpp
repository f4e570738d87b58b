/*
 * Plays an Ogg Vorbis file from memory through a sliding window of decoded frames, begin_ to
 * begin_ + count_. A read past the window decodes forward chunk by chunk, and a read before it
 * rewinds the decoder. Reads share that one window, so a span from from() holds only until the
 * next read that decodes or rewinds.
 */
#define STB_VORBIS_HEADER_ONLY
#include "platform/audio/clip_stream.h"

#include <stb/stb_vorbis.h>

#include <algorithm>

#include "platform/audio/clip.h"
#include "platform/audio/pcm_convert.h"

namespace zd::audio {
namespace {

constexpr std::size_t chunk_frames = 4096;

}  // namespace

std::unique_ptr<ClipStream> ClipStream::open_ogg(std::vector<std::uint8_t> file, std::size_t frames,
                                                 std::string& error) {
    int code = 0;
    stb_vorbis* vorbis =
        stb_vorbis_open_memory(file.data(), static_cast<int>(file.size()), &code, nullptr);
    if (!vorbis) {
        error = "damaged Ogg Vorbis stream (decoder error " + std::to_string(code) + ")";
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    // Nothing here resamples or remixes, so any other layout is refused. No ClipStream owns the
    // decoder yet, hence the close by hand.
    if (info.channels != mix_channels || info.sample_rate != static_cast<unsigned>(mix_rate)) {
        stb_vorbis_close(vorbis);
        error = "not in the mixer's layout";
        return nullptr;
    }
    // The decoder keeps reading from the file's buffer; moving the vector hands that buffer on
    // without changing its address.
    return std::unique_ptr<ClipStream>(new ClipStream(std::move(file), vorbis, frames));
}

ClipStream::ClipStream(std::vector<std::uint8_t> file, stb_vorbis* vorbis, std::size_t frames)
    : file_(std::move(file)),
      vorbis_(vorbis),
      frames_(frames),
      decoded_(chunk_frames * mix_channels),
      chunk_(chunk_frames * mix_channels) {
    decode_next();
    if (count_ > 0) std::copy_n(chunk_.begin(), mix_channels, first_);
}

ClipStream::~ClipStream() {
    stb_vorbis_close(vorbis_);
}

std::span<const std::int16_t> ClipStream::from(std::size_t frame) {
    if (frame >= frames_) return {};
    // With full chunks, asking for frame 5000 after the first one moves begin_ to 4096 and returns
    // 3192 frames from offset 904.
    if (frame < begin_) restart();
    while (frame >= begin_ + count_) decode_next();
    const std::size_t offset = frame - begin_;
    return {chunk_.data() + offset * mix_channels, (count_ - offset) * mix_channels};
}

std::int16_t ClipStream::sample(std::size_t frame, int channel) {
    if (frame == 0 && begin_ > 0) return first_[channel];
    const auto frames = from(frame);
    return frames.empty() ? std::int16_t{0} : frames[static_cast<std::size_t>(channel)];
}

void ClipStream::restart() {
    stb_vorbis_seek_start(vorbis_);
    // decode_next() adds count_ to begin_, so both must be zero for the window to start at frame
    // 0.
    begin_ = count_ = 0;
    ended_ = false;
    decode_next();
}

// The next chunk after the one held; past the decoder's end, silence up to frames().
void ClipStream::decode_next() {
    begin_ += count_;
    int got = 0;
    if (!ended_)
        got = stb_vorbis_get_samples_float_interleaved(vorbis_, mix_channels, decoded_.data(),
                                                       static_cast<int>(decoded_.size()));
    if (got <= 0) ended_ = true;
    const std::size_t left = frames_ > begin_ ? frames_ - begin_ : 0;
    // With frames_ 10000 and a decoder that ends at 9000, the chunks are 4096, 4096 and 808
    // frames, then 1000 of silence.
    count_ = std::min(ended_ ? chunk_frames : static_cast<std::size_t>(got), left);
    const std::size_t converted = ended_ ? 0 : count_ * mix_channels;
    std::transform(decoded_.begin(), decoded_.begin() + static_cast<std::ptrdiff_t>(converted),
                   chunk_.begin(), detail::stored_sample);
    std::fill(chunk_.begin() + static_cast<std::ptrdiff_t>(converted),
              chunk_.begin() + static_cast<std::ptrdiff_t>(count_ * mix_channels), 0);
}

}  // namespace zd::audio
