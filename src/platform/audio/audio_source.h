#pragma once
// A scene object's voice: one mixer source, named after the object's path, that exists while
// the component is enabled on an active object. Deactivating or destroying the object stops
// the main clip and every one-shot at once, as players expect from common engines.

#include "platform/audio/clip.h"
#include "platform/audio/mixer.h"
#include "platform/core/engine.h"

namespace zd {

class AudioSystem;

using ClipAsset = Asset<audio::Clip>;

class AudioSource : public Behaviour {
    ZD_COMPONENT(AudioSource, Behaviour)
public:
    static void describe(Describe<AudioSource>& d);

    // Starts the clip from its beginning, replacing what the source played.
    void play();
    // Stops the clip; one-shots already sounding play to their end.
    void stop();
    // Plays `clip` once on top of whatever the source plays, at the source's volume × scale.
    void play_one_shot(const ClipAsset& clip, float scale = 1);
    // True while the clip or any one-shot is still sounding.
    bool is_playing() const;
    // Seconds of the source's clip; 0 without one.
    double clip_length() const;

    const ClipAsset& clip() const { return clip_; }
    void set_clip(ClipAsset clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    void set_volume(float volume);
    float pitch() const { return pitch_; }
    void set_pitch(float pitch);
    bool mute() const { return mute_; }
    void set_mute(bool mute);
    bool loop() const { return loop_; }
    void set_loop(bool loop) { loop_ = loop; }
    bool play_on_awake() const { return play_on_awake_; }
    void set_play_on_awake(bool on) { play_on_awake_ = on; }

    void on_enable() override;
    void on_disable() override;
    // Picks up volume and mute written through reflection (scene tools, the driver).
    void late_update() override { apply_levels(); }

private:
    audio::Mixer* mixer() const;  // null while the source has no mixer source
    audio::Mixer* ensure_source();
    void apply_levels();

    ClipAsset clip_;
    float volume_ = 1;
    bool mute_ = false;
    bool loop_ = false;
    bool play_on_awake_ = true;
    float pitch_ = 1;  // playback rate of the main clip (one-shots keep their own)
    AudioSystem* system_ = nullptr;  // the system that holds source_
    audio::SourceId source_ = audio::no_source;
};

}  // namespace zd
