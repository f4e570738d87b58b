/*
 * Tells the engine's audio system when this listener turns on or off, and does nothing while there
 * is none.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"

namespace zd {

void AudioListener::on_enable() {
    if (AudioSystem* system = AudioSystem::of(engine())) system->listener_enabled(*this);
}

void AudioListener::on_disable() {
    if (AudioSystem* system = AudioSystem::of(engine())) system->listener_disabled(*this);
}

}  // namespace zd
