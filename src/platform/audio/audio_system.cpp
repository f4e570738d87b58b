/*
 * Ties one audio output to the engine for the lifetime of this object: construction registers it
 * as a system and as a service, destruction undoes both. Each frame sets the master volume before
 * updating the output, so that update already uses it. Listeners are held in the order they were
 * enabled.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_listener.h"
#include "platform/base/log.h"

namespace zd {

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<audio::AudioOutput> output)
    : engine_(engine), output_(std::move(output)) {
    engine_.add_system(this);
    engine_.set_service<AudioSystem>(this);
}

AudioSystem::AudioSystem(Engine& engine, bool headless)
    : AudioSystem(engine, audio::make_audio_output(headless)) {}

AudioSystem::~AudioSystem() {
    engine_.remove_system(this);
    // Leaves the service alone if another system has taken it over.
    if (engine_.service<AudioSystem>() == this) engine_.set_service<AudioSystem>(nullptr);
}

void AudioSystem::set_play_listener(audio::PlayListener listener) {
    mixer().set_play_listener(std::move(listener));
}

void AudioSystem::begin_frame() {
    mixer().set_master_volume(listeners_.empty() ? 1.0f : listeners_.front()->volume);
    output_->update(engine_.time().unscaled_delta_time);
}

void AudioSystem::listener_enabled(AudioListener& listener) {
    if (!listeners_.empty())
        log_warning("audio: more than one AudioListener is active (\"" +
                    listeners_.front()->object().path() + "\" and \"" + listener.object().path() +
                    "\"); the first one is heard");
    listeners_.push_back(&listener);
}

void AudioSystem::listener_disabled(AudioListener& listener) {
    // If the front listener goes, the next in line sets the volume from the next frame on.
    std::erase(listeners_, &listener);
}

}  // namespace zd
