#pragma once
// No device: the game loop moves the play heads, so clip lengths and is-playing follow
// exactly the time the loop decides (fixed frame times in tests and automation). Nothing is
// heard, so no clip is ever decoded.

#include "platform/audio/audio_output.h"

namespace zd::audio {

class HeadlessAudio final : public AudioOutput {
public:
    HeadlessAudio() { mixer_.set_audible(false); }
    void update(double frame_seconds) override { mixer_.advance(frame_seconds); }
    std::string_view driver() const override { return "headless"; }
};

}  // namespace zd::audio
