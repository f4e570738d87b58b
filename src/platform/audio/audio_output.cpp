/*
 * Chooses the backend once, at creation: the headless one on request, otherwise the SDL device
 * output.
 */
#include "platform/audio/audio_output.h"

#include "platform/audio/headless_audio.h"
#include "platform/audio/sdl_audio_output.h"

namespace zd::audio {

std::unique_ptr<AudioOutput> make_audio_output(bool headless) {
    if (headless) return std::make_unique<HeadlessAudio>();
    return std::make_unique<SdlAudioOutput>();
}

}  // namespace zd::audio
