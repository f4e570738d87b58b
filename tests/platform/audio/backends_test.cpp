/*
 * Checks that sounds start, are reported and end on time, whether or not anything can be heard.
 * The headless tests drive time entirely through update(seconds), so they are exact and need no
 * real waiting, while the SDL test runs against the real clock with a deadline. In all of them a
 * clip is started on a mixer source, time is passed, and is_playing tells whether it has ended.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/audio/clip_library.h"
#include "platform/audio/headless_audio.h"
#include "platform/audio/sdl_audio_output.h"
#include "platform/audio/test_clips.h"

namespace zd::audio {
namespace {

using test::constant_clip;

// A 60 Hz frame is 800 mixer frames: a source must read playing exactly while fewer frames
// than the clip holds have passed.
TEST(HeadlessAudio, IsPlayingLastsExactlyTheClipLength) {
    ClipLibrary library(std::filesystem::path(ZD_SOURCE_DIR) / "assets");
    auto three = library.get("sounds/three");
    ASSERT_NE(three, nullptr);
    HeadlessAudio audio;
    Mixer& mixer = audio.mixer();
    const SourceId countdown = mixer.add_source("countdown");
    const SourceId music = mixer.add_source("music");
    mixer.one_shot(countdown, three);
    // A looping clip of a tenth of a second runs alongside, to show that only the one-shot ends.
    mixer.play(music, constant_clip(0.1f, mix_rate / 10), true);
    int frames = 0;
    while (mixer.is_playing(countdown)) {
        ASSERT_LT(frames, 600) << "never ended";
        audio.update(1.0 / 60);
        ++frames;
        // Checked after every frame: a clip of 1600 mixer frames would still play after one update
        // (800) and be over after the second, since 1600 < 1600 is false.
        EXPECT_EQ(mixer.is_playing(countdown), frames * 800u < three->frames()) << frames;
    }
    EXPECT_NEAR(frames / 60.0, three->length_seconds(), 1.0 / 60);
    EXPECT_TRUE(mixer.is_playing(music));
}

// Nothing hears a headless run: its clips keep time by their lengths and are never decoded.
TEST(HeadlessAudio, PlaysWithoutDecoding) {
    int decodes = 0;
    // The length is given up front, so the mixer can time the clip without calling the decoder,
    // which counts its calls.
    auto lazy = std::make_shared<Clip>("music", mix_rate / 10, [&] {
        ++decodes;
        return std::vector<std::int16_t>(mix_rate / 10 * mix_channels, 1000);
    });
    HeadlessAudio audio;
    const SourceId music = audio.mixer().add_source("music");
    const SourceId hits = audio.mixer().add_source("hits");
    audio.mixer().play(music, lazy);
    audio.mixer().one_shot(hits, lazy);
    // Five frames are about 83 ms, short of the clip's 100 ms; the further 100 ms below carries it
    // past the end.
    for (int i = 0; i < 5; ++i) audio.update(1.0 / 60);
    EXPECT_TRUE(audio.mixer().is_playing(music));
    audio.update(0.1);
    EXPECT_FALSE(audio.mixer().is_playing(music));
    EXPECT_FALSE(audio.mixer().is_playing(hits));
    EXPECT_EQ(decodes, 0);
}

TEST(HeadlessAudio, TimeStandsStillWhenTheLoopGivesNone) {
    HeadlessAudio audio;
    const SourceId s = audio.mixer().add_source("src");
    // Ten mixer frames are so short that even one ordinary 60 Hz update would end the clip, so any
    // time leaking in would show.
    audio.mixer().play(s, constant_clip(0.1f, 10));
    for (int i = 0; i < 100; ++i) audio.update(0.0);  // time scale 0
    EXPECT_TRUE(audio.mixer().is_playing(s));
    audio.update(1.0);
    EXPECT_FALSE(audio.mixer().is_playing(s));
}

TEST(Backends, BothRecordPlaysThroughTheMixer) {
    std::vector<std::unique_ptr<AudioOutput>> outputs;
    outputs.push_back(make_audio_output(true));
    outputs.push_back(make_audio_output(false));
    for (auto& output : outputs) {
        std::vector<PlayRecord> plays;
        output->mixer().set_play_listener([&](const PlayRecord& r) { plays.push_back(r); });
        const SourceId s = output->mixer().add_source("hud/camera");
        output->mixer().one_shot(s, constant_clip(0.1f, 480, "click"), 1.0f);
        // No update has run: the play must be reported as soon as it starts.
        ASSERT_EQ(plays.size(), 1u) << output->driver();
        EXPECT_EQ(plays[0].source, "hud/camera");
        EXPECT_EQ(plays[0].clip, "click");
        // 480 frames at 48000 a second are 0.01 s.
        EXPECT_DOUBLE_EQ(plays[0].length, 0.01);
    }
}

// With no sound card the output must fall back instead of failing; whichever way it ends up
// (a device, the dummy driver, or silent), clips still end.
TEST(SdlAudioOutput, FallsBackAndKeepsTime) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    SdlAudioOutput output;
    // The driver is chosen during construction, so the variable can go at once and does not reach
    // later tests.
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_NE(output.driver(), "no_such_driver");
    EXPECT_EQ(output.has_device(), output.driver() != "silent");
    const SourceId s = output.mixer().add_source("src");
    output.mixer().one_shot(s, constant_clip(0.1f, mix_rate / 20));
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (output.mixer().is_playing(s) && std::chrono::steady_clock::now() < give_up) {
        // Each round passes 10 ms to update and also sleeps 10 ms, so the 50 ms clip advances
        // whether a device or update keeps the time.
        output.update(0.01);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(output.mixer().is_playing(s)) << output.driver();
}

}  // namespace
}  // namespace zd::audio
