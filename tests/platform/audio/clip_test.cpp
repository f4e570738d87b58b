#include "platform/audio/clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/decoders.h"
#include "platform/audio/test_clips.h"
#include "support/temp_dir.h"

namespace zd::audio {
namespace {

using namespace std::string_literals;

constexpr double pi = 3.14159265358979323846;

const std::filesystem::path data_dir =
    std::filesystem::path(ZD_SOURCE_DIR) / "tests/platform/audio/data";

// Largest distance between the clip's left channel and a sine of `hz` at half scale that
// starts at frame 0: catches a wrong rate, a shifted start and lost or doubled samples.
double distance_from_tone(const Clip& clip, double hz) {
    double worst = 0;
    for (std::size_t i = 0; i < clip.frames(); ++i) {
        const double tone = 0.5 * std::sin(2 * pi * hz * static_cast<double>(i) / mix_rate);
        worst = std::max(worst, std::abs(clip.samples()[i * mix_channels] / sample_scale - tone));
    }
    return worst;
}

float peak(const Clip& clip) {
    float p = 0;
    for (std::int16_t s : clip.samples()) p = std::max(p, std::abs(s / sample_scale));
    return p;
}

std::string bytes_of(const std::filesystem::path& file, std::size_t n = std::string::npos) {
    std::ostringstream all;
    all << std::ifstream(file, std::ios::binary).rdbuf();
    std::string bytes = all.str();
    if (bytes.size() > n) bytes.resize(n);
    return bytes;
}

std::size_t decoded_frames(const std::filesystem::path& ogg) {
    const std::string bytes = bytes_of(ogg);
    std::vector<float> samples;
    std::string error;
    EXPECT_TRUE(detail::decode_ogg(
        {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, samples, error))
        << error;
    return samples.size() / mix_channels;
}

struct Reference {
    const char* name;  // the file
    double seconds;
    double hz;

    friend void PrintTo(const Reference& p, std::ostream* os) { *os << p.name; }
};

class ReferenceClip : public testing::TestWithParam<Reference> {};

// The reference tones come in other rates and layouts; after loading they must be the same
// tone at the mixer rate, as long as before, on both channels.
TEST_P(ReferenceClip, DecodesToMixerRateStereo) {
    const Reference ref = GetParam();
    const ClipLoad load = load_clip(data_dir / ref.name);
    ASSERT_TRUE(load) << load.error;
    const Clip& clip = *load.clip;
    EXPECT_EQ(clip.name, std::filesystem::path(ref.name).stem().string());
    EXPECT_NEAR(clip.length_seconds(), ref.seconds, 0.003);
    EXPECT_LT(distance_from_tone(clip, ref.hz), 0.05);  // generated at -6 dBFS
    for (std::size_t i = 0; i < clip.frames(); ++i)     // Vorbis codes the two a little apart
        ASSERT_NEAR(clip.samples()[2 * i] / sample_scale, clip.samples()[2 * i + 1] / sample_scale,
                    0.02)
            << "frame " << i;
}

INSTANTIATE_TEST_SUITE_P(Formats, ReferenceClip,
                         testing::Values(Reference{"tone_375hz_22050_mono.wav", 0.5, 375},
                                         Reference{"tone_500hz_44100_stereo.ogg", 1.0, 500}),
                         test::ByName{});

TEST(ShippedClips, EveryGeneratedSoundLoads) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(ZD_SOURCE_DIR) / "assets/sounds")) {
        if (entry.path().extension() != ".ogg") continue;
        const ClipLoad load = load_clip(entry.path());
        ASSERT_TRUE(load) << load.error;
        EXPECT_GT(load.clip->length_seconds(), 0.01) << entry.path();
        // The length comes from the header before decoding; it must be what decoding gives.
        EXPECT_EQ(load.clip->frames(), decoded_frames(entry.path())) << entry.path();
        EXPECT_GT(peak(*load.clip), 0.1) << entry.path() << " is silent";
        ++count;
    }
    EXPECT_GT(count, 0);
}

struct Broken {
    const char* name;
    std::string bytes;

    friend void PrintTo(const Broken& p, std::ostream* os) { *os << p.name; }
};

class BrokenClip : public testing::TestWithParam<Broken> {};

TEST_P(BrokenClip, GivesAnErrorNamingTheFile) {
    const zd::test::TempDir dir("zd_broken_clip");
    const auto file = dir / GetParam().name;
    std::ofstream(file, std::ios::binary) << GetParam().bytes;
    const ClipLoad load = load_clip(file);
    EXPECT_FALSE(load);
    EXPECT_NE(load.error.find(file.string()), std::string::npos) << load.error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenClip,
    testing::Values(Broken{"empty.ogg", ""}, Broken{"text.ogg", "not a sound at all"},
                    Broken{"riff_only.wav", "RIFF\x10\0\0\0WAVEjunk"s},
                    Broken{"ogg_magic_only.ogg", "OggS" + std::string(60, '\x7f')},
                    Broken{"cut_headers.ogg",
                           bytes_of(data_dir / "tone_500hz_44100_stereo.ogg", 90)},
                    Broken{"cut_wav.wav", bytes_of(data_dir / "tone_375hz_22050_mono.wav", 30)}),
    test::ByName{});

// Every source shares one decode, whichever thread asks first; a decoder that gives too little
// or too much is held to the length the clip announced.
TEST(Clip, DecodesOnceOnFirstUseToItsAnnouncedLength) {
    for (std::size_t decoded : {std::size_t{3}, std::size_t{10}, std::size_t{20}}) {
        std::atomic<int> calls = 0;
        const Clip clip("lazy", 10, [&] {
            ++calls;
            return std::vector<std::int16_t>(decoded * mix_channels, 1000);
        });
        EXPECT_EQ(clip.frames(), 10u);
        EXPECT_EQ(calls, 0);
        std::vector<std::thread> players;
        for (int i = 0; i < 4; ++i) players.emplace_back([&] { clip.samples(); });
        for (auto& p : players) p.join();
        EXPECT_EQ(calls, 1);
        const auto samples = clip.samples();
        ASSERT_EQ(samples.size(), 10u * mix_channels);
        EXPECT_EQ(samples.front(), 1000);
        EXPECT_EQ(samples.back(), decoded < 10 ? 0 : 1000) << decoded << " frames decoded";
    }
}

TEST(LoadClip, MissingFileGivesAnError) {
    const ClipLoad load = load_clip(data_dir / "no_such_clip.ogg");
    EXPECT_FALSE(load);
    EXPECT_NE(load.error.find("no_such_clip.ogg"), std::string::npos) << load.error;
}

}  // namespace
}  // namespace zd::audio
