#include "platform/audio/clip_stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/audio/mixer.h"

namespace zd::audio {
namespace {

const std::filesystem::path music =
    std::filesystem::path(ZD_SOURCE_DIR) / "assets/sounds/music_race.ogg";

std::shared_ptr<const Clip> load_music() {
    ClipLoad load = load_clip(music);
    EXPECT_TRUE(load) << load.error;
    return load.clip;
}

// The same track decoded whole, as a plain clip of samples.
std::shared_ptr<const Clip> whole_copy(const Clip& clip) {
    const auto samples = clip.samples();
    return std::make_shared<Clip>("whole",
                                  std::vector<std::int16_t>(samples.begin(), samples.end()));
}

TEST(ClipStream, GivesTheFramesOfTheWholeDecodeWhateverTheReads) {
    const auto clip = load_music();
    ASSERT_TRUE(clip && clip->streams()) << "music is long enough to be streamed";
    const auto whole = clip->samples();
    auto stream = clip->open_stream();
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(stream->frames(), clip->frames());

    // Forward in uneven reads to the very last frame (the tail a first attempt shifted).
    std::size_t frame = 0, step = 1;
    while (frame < stream->frames()) {
        const auto got = stream->from(frame);
        ASSERT_FALSE(got.empty()) << "frame " << frame;
        const std::size_t n = std::min(got.size() / mix_channels, step);
        for (std::size_t i = 0; i < n * mix_channels; ++i)
            ASSERT_EQ(got[i], whole[frame * mix_channels + i]) << "frame " << frame + i / 2;
        frame += n;
        step = step * 7 % 5003 + 1;
    }
    EXPECT_TRUE(stream->from(stream->frames()).empty());
    // Back to the top and jumps ahead, as loops and muted stretches read it.
    for (const std::size_t at : {std::size_t{0}, std::size_t{123457}, clip->frames() - 1,
                                 std::size_t{5}, clip->frames() / 2})
        for (int c = 0; c < mix_channels; ++c)
            EXPECT_EQ(stream->sample(at, c), whole[at * mix_channels + c]) << at;
}

// Two looping mixers, one streaming the track and one playing the whole decode, must write
// the very same sound across the loop's end, at the plain rate and pitched.
TEST(ClipStream, LoopsInAMixerExactlyLikeTheWholeTrack) {
    const auto clip = load_music();
    ASSERT_TRUE(clip && clip->streams());
    const auto whole = whole_copy(*clip);
    for (const float pitch : {1.0f, 1.5f, 0.75f}) {
        Mixer streamed, decoded;
        const SourceId a = streamed.add_source("music"), b = decoded.add_source("music");
        streamed.play(a, clip, true);
        decoded.play(b, whole, true);
        streamed.set_pitch(a, pitch);
        decoded.set_pitch(b, pitch);
        const double before_end = clip->length_seconds() / pitch - 0.25;
        streamed.advance(before_end);
        decoded.advance(before_end);
        std::vector<float> x(2 * 997), y(2 * 997);
        for (int block = 0; block < 40; ++block) {  // 0.8 s: over the loop point and on
            streamed.mix(x.data(), 997);
            decoded.mix(y.data(), 997);
            ASSERT_EQ(x, y) << "pitch " << pitch << ", block " << block;
        }
        EXPECT_TRUE(streamed.is_playing(a));
    }
}

}  // namespace
}  // namespace zd::audio
