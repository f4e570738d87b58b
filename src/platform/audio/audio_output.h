#pragma once
// Where the mixer's sound goes. The game owns one output for the whole run, reaches every
// source through mixer(), and calls update() once a frame.

#include <memory>
#include <string_view>

#include "platform/audio/mixer.h"

namespace zd::audio {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    Mixer& mixer() { return mixer_; }
    // frame_seconds: the time the loop lets pass this frame. Outputs that play on a device
    // keep their own time and ignore it.
    virtual void update(double frame_seconds) = 0;
    // The SDL driver in use, "silent" when no device could be opened, or "headless".
    virtual std::string_view driver() const = 0;

protected:
    Mixer mixer_;
};

// The sound card (through SDL) for a windowed game, the headless backend otherwise.
std::unique_ptr<AudioOutput> make_audio_output(bool headless);

}  // namespace zd::audio
