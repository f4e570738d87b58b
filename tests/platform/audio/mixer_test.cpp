/*
 * Checks the mixer by its numbers: clips with known samples go in, and the mixed frames show which
 * voices sounded, at what gain and from which position. A source has one main clip, which play
 * replaces, and any number of one-shots that add to it. Both mix and advance move the play heads,
 * so the expected values depend on the order of the calls within a test. Constant clips test gain
 * and summing, ramps test position.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/test_clips.h"

namespace zd::audio {
namespace {

using test::constant_clip;
using test::ramp_clip;

// Clips store 16-bit samples: a mixed value may be off by the rounding of each clip's sample.
constexpr float rounding = 2.0f / sample_scale;

// Mixes `frames` frames and returns the left channel (both channels carry the same here).
std::vector<float> mix_left(Mixer& mixer, int frames) {
    // The fill value lies outside the output range of -1 to 1, so a frame that the mixer leaves
    // unwritten or adds to shows up as a wrong sample.
    std::vector<float> out(static_cast<std::size_t>(frames) * mix_channels, -9.0f);
    mixer.mix(out.data(), frames);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) {
        EXPECT_FLOAT_EQ(out[2 * i], out[2 * i + 1]);
        left.push_back(out[2 * i]);
    }
    return left;
}

// Moves every play head that is not held by one frame, which later expectations in the same test
// have to count.
float mix_one(Mixer& mixer) {
    return mix_left(mixer, 1).front();
}

TEST(Mixer, OneShotsAddOnTopOfEachOtherAndOfTheMainClip) {
    Mixer mixer;
    const SourceId s = mixer.add_source("car");
    mixer.one_shot(s, constant_clip(0.8f, 100), 0.5f);
    mixer.one_shot(s, constant_clip(0.8f, 50), 0.5f);
    auto out = mix_left(mixer, 120);
    // Each one-shot gives 0.8 × 0.5 = 0.4. Both sound in frames 0 to 49, one in frames 50 to 99,
    // and from frame 100 there is silence.
    EXPECT_NEAR(out[0], 0.8f, rounding);
    EXPECT_NEAR(out[49], 0.8f, rounding);
    EXPECT_NEAR(out[50], 0.4f, rounding);  // the shorter one has ended
    EXPECT_NEAR(out[100], 0.0f, rounding);
    EXPECT_FALSE(mixer.is_playing(s));

    mixer.play(s, constant_clip(0.25f, 10));
    mixer.one_shot(s, constant_clip(0.5f, 10));
    EXPECT_NEAR(mix_one(mixer), 0.75f, rounding);
}

TEST(Mixer, SumIsClippedToFullScale) {
    Mixer mixer;
    const SourceId s = mixer.add_source("loud");
    mixer.one_shot(s, constant_clip(0.8f, 10));
    mixer.one_shot(s, constant_clip(0.8f, 10));
    // A source with nothing to play sits between the two sounding ones and must add nothing.
    mixer.add_source("other");
    const SourceId t = mixer.add_source("negative");
    mixer.one_shot(t, constant_clip(-0.3f, 10));
    // Clipping each source before the sum would give 1.0 - 0.3 = 0.7 instead.
    EXPECT_NEAR(mix_one(mixer), 1.0f, rounding);  // 1.6 - 0.3 clipped after summing
}

// One row of settings and the level they should give. The expected value is for a one-shot; the
// test derives the main clip's level from it, so scale must not be zero.
struct Gain {
    const char* name;
    float volume;
    bool muted;
    float master;
    float scale;
    float expected;  // from a clip of 0.5

    friend void PrintTo(const Gain& p, std::ostream* os) { *os << p.name; }
};

class MixerGain : public testing::TestWithParam<Gain> {};

TEST_P(MixerGain, AppliesToMainClipAndOneShots) {
    const Gain g = GetParam();
    for (bool one_shot : {false, true}) {
        Mixer mixer;
        const SourceId s = mixer.add_source("src");
        mixer.set_volume(s, g.volume);
        mixer.set_mute(s, g.muted);
        mixer.set_master_volume(g.master);
        if (one_shot) {
            mixer.one_shot(s, constant_clip(0.5f, 10), g.scale);
        } else {
            mixer.play(s, constant_clip(0.5f, 10));
        }
        // The scale belongs to the one-shot alone, so it is divided out for the main clip. With
        // half volume and half scale the one-shot gives 0.125 and the main clip 0.125 / 0.5 =
        // 0.25.
        const float expected = one_shot ? g.expected : g.expected / g.scale;
        EXPECT_NEAR(mix_one(mixer), expected, rounding) << (one_shot ? "one-shot" : "main clip");
        EXPECT_TRUE(mixer.is_playing(s));  // muted or not, it plays
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MixerGain,
                         testing::Values(Gain{"full", 1, false, 1, 1, 0.5f},
                                         Gain{"half_volume", 0.5f, false, 1, 1, 0.25f},
                                         Gain{"half_volume_half_scale", 0.5f, false, 1, 0.5f,
                                              0.125f},
                                         Gain{"muted", 1, true, 1, 0.5f, 0.0f},
                                         Gain{"half_master", 1, false, 0.5f, 1, 0.25f},
                                         Gain{"volume_capped_at_1", 3, false, 1, 1, 0.5f},
                                         Gain{"volume_floored_at_0", -1, false, 1, 1, 0.0f}),
                         test::ByName{});

// Volume and mute are applied while mixing, not fixed when the one-shot starts, so a change is
// heard in the very next frame. Unmuting brings back the volume set before.
TEST(Mixer, VolumeAndMuteReachOneShotsAlreadySounding) {
    Mixer mixer;
    const SourceId s = mixer.add_source("src");
    mixer.one_shot(s, constant_clip(0.5f, 100));
    EXPECT_NEAR(mix_one(mixer), 0.5f, rounding);
    mixer.set_volume(s, 0.5f);
    EXPECT_NEAR(mix_one(mixer), 0.25f, rounding);
    mixer.set_mute(s, true);
    EXPECT_NEAR(mix_one(mixer), 0.0f, rounding);
    mixer.set_mute(s, false);
    EXPECT_NEAR(mix_one(mixer), 0.25f, rounding);
}

TEST(Mixer, OneShotsOutliveStopAndReplacedMainClip) {
    Mixer mixer;
    const SourceId s = mixer.add_source("src");
    mixer.play(s, constant_clip(0.25f, 100), true);
    mixer.one_shot(s, constant_clip(0.5f, 100));
    // Replaces the looping 0.25 clip but leaves the one-shot alone: 0.125 + 0.5 = 0.625. Had the
    // old loop stayed, the sum would be 0.875.
    mixer.play(s, constant_clip(0.125f, 100));
    EXPECT_NEAR(mix_one(mixer), 0.625f, rounding);
    // stop ends the main clip only; stop_all below ends the one-shots as well.
    mixer.stop(s);
    EXPECT_TRUE(mixer.is_playing(s));
    EXPECT_NEAR(mix_one(mixer), 0.5f, rounding);
    mixer.stop_all(s);
    EXPECT_FALSE(mixer.is_playing(s));
    EXPECT_NEAR(mix_one(mixer), 0.0f, rounding);
}

TEST(Mixer, PlayRestartsFromTheBeginning) {
    Mixer mixer;
    const SourceId s = mixer.add_source("src");
    auto ramp = ramp_clip(1000);
    mixer.play(s, ramp);
    // Brings the head to frame 500, where the ramp reads 0.5. Playing the same clip again must
    // start at 0 and not carry on from there.
    mix_left(mixer, 500);
    mixer.play(s, ramp);
    EXPECT_NEAR(mix_one(mixer), 0.0f, rounding);
    mixer.play(s, nullptr);  // no clip: just stops
    EXPECT_FALSE(mixer.is_playing(s));
}

TEST(Mixer, LoopingWrapsAndNeverEnds) {
    Mixer mixer;
    const SourceId s = mixer.add_source("music");
    mixer.play(s, ramp_clip(100), true);
    auto out = mix_left(mixer, 260);
    // The ramp has 100 frames, so frame i reads (i mod 100) / 100: frame 100 is back at 0 and
    // frame 259 reads 0.59.
    EXPECT_NEAR(out[99], 0.99f, rounding);
    EXPECT_NEAR(out[100], 0.0f, rounding);
    EXPECT_NEAR(out[259], 0.59f, rounding);
    mixer.advance(10.0);  // 480000 frames: a whole number of loops
    EXPECT_TRUE(mixer.is_playing(s));
    // The head stood at frame 260 before the jump, and whole loops leave it at the same place, 60
    // frames into the ramp.
    EXPECT_NEAR(mix_one(mixer), 0.60f, rounding);
}

TEST(Mixer, AdvanceMovesEveryPlayHeadWithoutSound) {
    Mixer mixer;
    const SourceId a = mixer.add_source("a");
    const SourceId b = mixer.add_source("b");
    mixer.play(a, ramp_clip(mix_rate));
    mixer.one_shot(b, ramp_clip(mix_rate), 0.5f);
    // A quarter second is 12000 of 48000 frames, so both ramps stand at 0.25; b's one-shot is
    // halved to 0.125.
    mixer.advance(0.25);
    EXPECT_NEAR(mix_one(mixer), 0.25f + 0.125f, rounding);
    mixer.advance(0.75);
    EXPECT_FALSE(mixer.is_playing(a));
    EXPECT_FALSE(mixer.is_playing(b));
}

TEST(Mixer, AdvanceCarriesFractionsOfAFrame) {
    Mixer mixer;
    const SourceId s = mixer.add_source("src");
    mixer.play(s, constant_clip(0.5f, mix_rate));  // exactly one second
    // A seventh of a second is about 6857.14 frames. Dropping the fraction each time would leave
    // the head at 47999 after seven steps, one frame short of the end, and the clip would still
    // count as playing.
    for (int i = 0; i < 6; ++i) mixer.advance(1.0 / 7);
    EXPECT_TRUE(mixer.is_playing(s));
    mixer.advance(1.0 / 7);
    EXPECT_FALSE(mixer.is_playing(s));

    mixer.play(s, ramp_clip(10));
    for (int i = 0; i < 3; ++i) mixer.advance(1.0 / mix_rate / 3);  // three thirds of a frame
    // The three thirds add up to one frame, so the head is at frame 1 of 10. Without the carry it
    // would still read 0.
    EXPECT_NEAR(mix_one(mixer), 0.1f, rounding);
}

TEST(Mixer, PauseHoldsEveryVoiceOfTheSource) {
    Mixer mixer;
    const SourceId s = mixer.add_source("src");
    mixer.play(s, ramp_clip(100));
    mix_left(mixer, 10);
    mixer.set_pause(s, true);
    // A one-shot started during the pause is accepted but waits at its first frame.
    mixer.one_shot(s, constant_clip(0.5f, 5));
    EXPECT_FALSE(mixer.is_playing(s));
    EXPECT_NEAR(mix_one(mixer), 0.0f, rounding);
    // One second is far longer than either clip, so both would be over if the pause did not hold
    // them.
    mixer.advance(1.0);
    mixer.set_pause(s, false);
    EXPECT_TRUE(mixer.is_playing(s));
    // The ramp goes on from frame 10, which reads 0.1, and the waiting one-shot adds its 0.5.
    EXPECT_NEAR(mix_one(mixer), 0.1f + 0.5f, rounding);
}

TEST(Mixer, UnknownAndRemovedSourcesAreIgnored) {
    Mixer mixer;
    const SourceId s = mixer.add_source("src");
    mixer.play(s, constant_clip(0.5f, 100), true);
    mixer.remove_source(s);
    EXPECT_FALSE(mixer.is_playing(s));
    // Calls with a removed id or with no_source must do nothing, so a caller may outlive its
    // source without checking first.
    mixer.play(s, constant_clip(0.5f, 100));
    mixer.one_shot(no_source, constant_clip(0.5f, 100));
    mixer.set_volume(s, 1);
    EXPECT_NEAR(mix_one(mixer), 0.0f, rounding);
    // The id is not handed out again straight away, so an old id held by a caller does not reach
    // the new source.
    EXPECT_NE(mixer.add_source("again"), s);
}

TEST(Mixer, RecordsEveryPlayAndOneShot) {
    Mixer mixer;
    std::vector<PlayRecord> plays;
    // No mixing happens in this test, so the records have to arrive from the play and one_shot
    // calls themselves.
    mixer.set_play_listener([&](const PlayRecord& r) { plays.push_back(r); });
    const SourceId s = mixer.add_source("race/sound_object");
    mixer.set_volume(s, 0.5f);
    mixer.set_mute(s, true);
    mixer.play(s, constant_clip(0.1f, mix_rate / 2, "music_race"), true);
    mixer.one_shot(s, constant_clip(0.1f, mix_rate, "win"), 0.8f);
    // Neither null clip leaves a record, which is why only two are expected.
    mixer.one_shot(s, nullptr);
    mixer.play(s, nullptr);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].source, "race/sound_object");
    EXPECT_EQ(plays[0].clip, "music_race");
    EXPECT_EQ(plays[0].kind, PlayKind::play);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_DOUBLE_EQ(plays[0].length, 0.5);
    EXPECT_EQ(plays[1].clip, "win");
    EXPECT_EQ(plays[1].kind, PlayKind::one_shot);
    EXPECT_NEAR(plays[1].scale, 0.8f, rounding);
    EXPECT_DOUBLE_EQ(plays[1].length, 1.0);
    // Volume and mute are recorded apart: a muted source still reports its 0.5, and the one-shot's
    // own scale is not multiplied in.
    EXPECT_NEAR(plays[1].volume, 0.5f, rounding);
    EXPECT_TRUE(plays[1].muted);
}

}  // namespace
}  // namespace zd::audio
