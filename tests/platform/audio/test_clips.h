#pragma once
// Small clips with known samples for mixer and backend tests, and readable names for
// parameterised cases.

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

#include "platform/audio/clip.h"

namespace zd::audio::test {

// Every sample of both channels is `value`.
inline std::shared_ptr<const Clip> constant_clip(float value, std::size_t frames,
                                                 std::string name = "constant") {
    auto clip = std::make_shared<Clip>();
    clip->name = std::move(name);
    clip->samples.assign(frames * mix_channels, value);
    return clip;
}

// Frame i holds i / frames on both channels, so a mixed sample tells where the play head was.
inline std::shared_ptr<const Clip> ramp_clip(std::size_t frames) {
    auto clip = std::make_shared<Clip>();
    clip->name = "ramp";
    for (std::size_t i = 0; i < frames; ++i) {
        const float v = static_cast<float>(i) / static_cast<float>(frames);
        clip->samples.push_back(v);
        clip->samples.push_back(v);
    }
    return clip;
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
