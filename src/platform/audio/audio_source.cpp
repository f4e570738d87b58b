/*
 * Holds a component's sound settings and forwards its playback calls to one mixer source. Calls
 * that start sound go through ensure_source, which makes the source when needed; the others use
 * mixer, which gives null when there is none. Levels are pushed by apply_levels, while the clip
 * and loop flag are handed over by play.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"

namespace zd {

void AudioSource::describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip_)
        .field("volume", &AudioSource::volume_)
        .field("mute", &AudioSource::mute_)
        .field("loop", &AudioSource::loop_)
        .field("playOnAwake", &AudioSource::play_on_awake_)
        .field("pitch", &AudioSource::pitch_)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop)
        .op("PlayOneShot", &AudioSource::play_one_shot)
        .op("isPlaying", &AudioSource::is_playing)
        .ZD_OP(clip_length);
}

void AudioSource::play() {
    if (audio::Mixer* m = ensure_source()) m->play(source_, clip_.ptr, loop_);
}

void AudioSource::stop() {
    // Uses mixer rather than ensure_source, so stopping never creates a source.
    if (audio::Mixer* m = mixer()) m->stop(source_);
}

void AudioSource::play_one_shot(const ClipAsset& clip, float scale) {
    if (!clip) return;
    if (audio::Mixer* m = ensure_source()) m->one_shot(source_, clip.ptr, scale);
}

bool AudioSource::is_playing() const {
    const audio::Mixer* m = mixer();
    return m && m->is_playing(source_);
}

double AudioSource::clip_length() const {
    return clip_ ? clip_->length_seconds() : 0.0;
}

void AudioSource::set_volume(float volume) {
    volume_ = volume;
    apply_levels();
}

void AudioSource::set_mute(bool mute) {
    mute_ = mute;
    apply_levels();
}

void AudioSource::on_enable() {
    // The source is made first, even when nothing is to play yet.
    if (ensure_source() && play_on_awake_ && clip_) play();
}

void AudioSource::on_disable() {
    // Removal must come before the fields are cleared, since mixer relies on them to find the
    // source.
    if (audio::Mixer* m = mixer()) m->remove_source(source_);
    system_ = nullptr;
    source_ = audio::no_source;
}

audio::Mixer* AudioSource::mixer() const {
    // A source made by a system that has since gone (or been replaced) is gone with it.
    AudioSystem* current = AudioSystem::of(engine());
    // system_ is only compared, never followed, as it may point to a destroyed system.
    if (!current || current != system_ || source_ == audio::no_source) return nullptr;
    return &current->mixer();
}

audio::Mixer* AudioSource::ensure_source() {
    if (audio::Mixer* m = mixer()) return m;
    AudioSystem* current = AudioSystem::of(engine());
    // A disabled component gets no source, so a play request made then is dropped, not queued.
    if (!current || !active_and_enabled()) return nullptr;
    // Both fields must be set before apply_levels, which would otherwise get null from mixer and
    // leave the new source without this component's levels.
    system_ = current;
    source_ = current->mixer().add_source(object().path());
    apply_levels();
    return &current->mixer();
}

void AudioSource::set_pitch(float pitch) {
    pitch_ = pitch;
    apply_levels();
}

void AudioSource::apply_levels() {
    if (audio::Mixer* m = mixer()) {
        m->set_volume(source_, volume_);
        m->set_mute(source_, mute_);
        m->set_pitch(source_, pitch_);
    }
}

}  // namespace zd
