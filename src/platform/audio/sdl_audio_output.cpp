/*
 * Opens the default sound device through SDL, whose callback then pulls frames from mixer_. The
 * constructor tries the normal driver, then the dummy one. device_ settles who moves the mixer's
 * time: nonzero means the callback does, zero means update() does it from the frame time, so the
 * two never both drive it.
 */
#include "platform/audio/sdl_audio_output.h"

#include <SDL.h>

#include "platform/base/log.h"

namespace zd::audio {
namespace {

constexpr Uint16 device_frames = 1024;

}  // namespace

SdlAudioOutput::SdlAudioOutput() {
    if (open(nullptr)) return;
    log_info(std::string("audio: no sound device (") + SDL_GetError() +
             "), trying the dummy driver");
    if (open("dummy")) return;
    log_warning(std::string("audio: running silent (") + SDL_GetError() + ")");
    mixer_.set_audible(false);
}

SdlAudioOutput::~SdlAudioOutput() {
    close();
}

void SdlAudioOutput::update(double frame_seconds) {
    if (!device_) mixer_.advance(frame_seconds);
}

bool SdlAudioOutput::open(const char* driver_hint) {
    // Override: the fallback must win over an SDL_AUDIODRIVER that named a failing driver.
    if (driver_hint) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver_hint, SDL_HINT_OVERRIDE);
    const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // The hint is needed only while the subsystem starts; resetting it keeps the forced driver
    // from outliving this attempt.
    if (driver_hint) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!initialised) return false;
    SDL_AudioSpec want{};
    want.freq = mix_rate;
    want.format = AUDIO_F32SYS;
    want.channels = mix_channels;
    want.samples = device_frames;
    want.callback = &SdlAudioOutput::callback;
    want.userdata = this;
    // No allowed changes: SDL converts to whatever the device really takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device_) {
        // Balances the successful init above, so a second open() starts the subsystem afresh and
        // reads its driver hint.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    driver_ = SDL_GetCurrentAudioDriver();
    // SDL opens devices paused; the callback first runs after this.
    SDL_PauseAudioDevice(device_, 0);
    log_info("audio: playing through SDL driver " + driver_);
    return true;
}

void SdlAudioOutput::close() {
    // Zero also covers a failed open(), which has already given the subsystem back.
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
}

void SdlAudioOutput::callback(void* self, Uint8* stream, int bytes) {
    // Turns bytes into frames: with two channels a frame is 8 bytes, so 8192 bytes are 1024
    // frames.
    static_cast<SdlAudioOutput*>(self)->mixer_.mix(
        reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * mix_channels));
}

}  // namespace zd::audio
