#pragma once
// What the automation driver reports about sound: an object's audio source (the "audio"
// command) and each play or one-shot (the "sounds" records).

#include <stdexcept>

#include "platform/audio/play_record.h"
#include "platform/core/engine.h"

namespace zd {

// Asked for the audio state of an object that carries no AudioSource.
struct NoAudioSource : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// {volume, mute, playing, clip: {name, length} or null}. Throws NoAudioSource.
Value audio_state(Object& object);
// {path, clip, length, scale}.
Value sound_record(const audio::PlayRecord& record);

}  // namespace zd
