#pragma once
// A long clip (music) is not decoded whole for a device: each voice that plays it reads it
// through a stream of its own, which decodes one chunk at a time into the mixer's 16-bit
// stereo. The frames are the very ones a whole decode gives, so a streamed track sounds the
// same and loops just as seamlessly. Opened on the main thread; read on the audio thread,
// where decoding allocates nothing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct stb_vorbis;

namespace zd::audio {

class ClipStream {
public:
    // An Ogg Vorbis file already in the mixer's layout (two channels at mix_rate), cut or
    // padded with silence to `frames` like a whole decode; null, with a reason, when the file
    // cannot be decoded.
    static std::unique_ptr<ClipStream> open_ogg(std::vector<std::uint8_t> file, std::size_t frames,
                                                std::string& error);
    ~ClipStream();
    ClipStream(const ClipStream&) = delete;
    ClipStream& operator=(const ClipStream&) = delete;

    std::size_t frames() const { return frames_; }
    // Interleaved frames from `frame` on, as many as lie decoded in a row (at least one while
    // frame < frames()). Reading forward decodes on; reading back starts again from the top.
    std::span<const std::int16_t> from(std::size_t frame);
    // One sample; frame 0 stays at hand, so a loop's last frame blends into its first cheaply.
    std::int16_t sample(std::size_t frame, int channel);

private:
    ClipStream(std::vector<std::uint8_t> file, stb_vorbis* vorbis, std::size_t frames);
    void restart();
    void decode_next();

    std::vector<std::uint8_t> file_;
    stb_vorbis* vorbis_;
    std::size_t frames_;
    std::vector<float> decoded_;
    std::vector<std::int16_t> chunk_;
    std::size_t begin_ = 0;  // the first frame in chunk_
    std::size_t count_ = 0;  // frames in chunk_
    bool ended_ = false;     // the decoder has given all it has
    std::int16_t first_[2] = {0, 0};
};

}  // namespace zd::audio
