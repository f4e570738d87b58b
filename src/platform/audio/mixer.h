#pragma once
// The software mixer behind every audio source. Each source has one main voice (play/stop)
// and any number of one-shots layered on top. The audio thread calls mix(); everything else
// is called from the main thread. One mutex guards the voices and is held only briefly; the
// audio thread never allocates or frees: finished voices keep their clip until the main
// thread replaces or drops them.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/audio/clip_stream.h"
#include "platform/audio/play_record.h"

namespace zd::audio {

using SourceId = std::uint32_t;
inline constexpr SourceId no_source = 0;

class Mixer {
public:
    Mixer() = default;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // name: how plays of this source are recorded (the owning object's path).
    SourceId add_source(std::string name);
    // Silences the source at once and forgets it. Calls with an unknown id do nothing.
    void remove_source(SourceId source);

    // Starts clip from its beginning as the source's main clip, replacing what it played.
    // A null clip just stops the main clip.
    void play(SourceId source, std::shared_ptr<const Clip> clip, bool loop = false);
    // Stops the main clip; one-shots already sounding play to their end.
    void stop(SourceId source);
    // Stops the main clip and every one-shot (the owning object is disabled).
    void stop_all(SourceId source);
    // Plays clip once on top of whatever the source plays, at the source's volume × scale.
    void one_shot(SourceId source, std::shared_ptr<const Clip> clip, float scale = 1);

    // Volume 0..1 applies to the main clip and the one-shots, also those already sounding.
    void set_volume(SourceId source, float volume);
    float volume(SourceId source) const;
    // Playback rate of the source's main clip: 2 plays it an octave higher and twice as fast
    // (engine sounds follow the revs). Clamped to 0.05..8; one-shots keep their own pitch.
    void set_pitch(SourceId source, float pitch);
    float pitch(SourceId source) const;
    // A muted source keeps playing (and keeps time) unheard.
    void set_mute(SourceId source, bool muted);
    // A paused source holds every voice where it is, including one-shots started meanwhile.
    void set_pause(SourceId source, bool paused);

    // True while the main clip or any one-shot is still sounding, so a source that only
    // plays one-shots reads as busy until the last one ends (what voice-line queues wait on).
    // A paused source reads false: nothing is sounding.
    bool is_playing(SourceId source) const;

    // The listener's volume 0..1 over everything.
    void set_master_volume(float volume);
    float master_volume() const;
    // Holds every source where it is, as pausing each would (a full-screen ad is up).
    void set_pause_all(bool paused);
    bool paused_all() const;

    // Audio thread: writes frames of interleaved stereo and moves the play heads.
    void mix(float* out, int frames);
    // Moves every play head by this much time without producing sound (no device, or a
    // device-less backend driven by the game loop). Fractions of a frame carry over.
    void advance(double seconds);

    // Called on the main thread for every play and one-shot, after the voice has started.
    void set_play_listener(PlayListener listener);

    // Whether a device hears the mix (the default). A mixer nobody hears only moves its play
    // heads, which needs each clip's length and never its samples: nothing is decoded.
    void set_audible(bool audible) { audible_ = audible; }
    bool audible() const { return audible_; }

private:
    struct Voice {
        std::shared_ptr<const Clip> clip;
        std::unique_ptr<ClipStream> stream;  // a long clip's own decoder, on a device
        std::size_t frame = 0;
        double fraction = 0;  // between `frame` and the next, when pitched
        float scale = 1;
        bool loop = false;

        bool sounding() const;
        void mix_into(float* out, std::size_t frames, float gain, float pitch = 1);
        void skip(std::size_t frames, float pitch = 1);

    private:
        void mix_pitched(float* out, std::size_t frames, float gain, float pitch);
        std::span<const std::int16_t> frames_from(std::size_t at);
        std::int16_t sample(std::size_t at, int channel);
    };
    struct Source {
        std::string name;
        float volume = 1;
        float pitch = 1;
        bool muted = false;
        bool paused = false;
        Voice main;
        std::vector<Voice> one_shots;
    };

    Source* find(SourceId source);
    const Source* find(SourceId source) const;
    static PlayRecord make_record(const Source& source, const Voice& voice, PlayKind kind);
    template <typename F>
    void with_source(SourceId source, F&& change);

    mutable std::mutex mutex_;
    std::unordered_map<SourceId, Source> sources_;
    SourceId next_id_ = 1;
    float master_ = 1;
    bool paused_all_ = false;
    double frame_carry_ = 0;
    bool audible_ = true;
    PlayListener listener_;
};

}  // namespace zd::audio
