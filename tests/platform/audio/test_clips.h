#pragma once
// Small clips with known samples for mixer and backend tests, and readable names for
// parameterised cases.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/clip.h"

namespace zd::audio::test {

// Every sample of both channels is `value`.
inline std::shared_ptr<const Clip> constant_clip(float value, std::size_t frames,
                                                 std::string name = "constant") {
    const auto stored = static_cast<std::int16_t>(std::lround(value * sample_scale));
    return std::make_shared<Clip>(std::move(name),
                                  std::vector<std::int16_t>(frames * mix_channels, stored));
}

// Frame i holds i / frames on both channels, so a mixed sample tells where the play head was.
inline std::shared_ptr<const Clip> ramp_clip(std::size_t frames) {
    std::vector<std::int16_t> samples;
    for (std::size_t i = 0; i < frames; ++i) {
        const double v = static_cast<double>(i) / static_cast<double>(frames);
        const auto stored = static_cast<std::int16_t>(std::lround(v * sample_scale));
        samples.push_back(stored);
        samples.push_back(stored);
    }
    return std::make_shared<Clip>("ramp", std::move(samples));
}

// Names a parameterised case after its `name` field.
struct ByName {
    template <typename P>
    std::string operator()(const testing::TestParamInfo<P>& info) const {
        std::string n = info.param.name;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    }
};

}  // namespace zd::audio::test
