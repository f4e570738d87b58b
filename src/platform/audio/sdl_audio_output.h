#pragma once
// The default SDL audio device. When it cannot be opened (no sound card) the dummy driver is
// tried, and failing that the output runs silent and keeps time from update() like the
// headless backend. Neither case stops the game.

#include <SDL_audio.h>

#include <string>

#include "platform/audio/audio_output.h"

namespace zd::audio {

class SdlAudioOutput final : public AudioOutput {
public:
    SdlAudioOutput();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void update(double frame_seconds) override;
    std::string_view driver() const override { return driver_; }
    bool has_device() const { return device_ != 0; }

private:
    bool open(const char* driver_hint);
    void close();
    static void callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    std::string driver_ = "silent";
};

}  // namespace zd::audio
