#pragma once
// The run's audio output on the engine's frame loop. Each frame it moves the play heads by the
// real frame time, so sound goes on while the game is paused at time scale 0, and applies the
// active listener's master volume. It is the engine's AudioSystem service: AudioSource and
// AudioListener components find it there, and do nothing while there is none.
//
// Create it after the engine and destroy it before: it adds itself to the engine and takes
// itself off again.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/core/engine.h"

namespace zd {

class AudioListener;

class AudioSystem final : public EngineSystem {
public:
    AudioSystem(Engine& engine, std::unique_ptr<audio::AudioOutput> output);
    // The SDL device for a windowed game, the headless backend for tests and automation.
    AudioSystem(Engine& engine, bool headless);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* of(const Engine& engine) { return engine.service<AudioSystem>(); }

    audio::Mixer& mixer() { return output_->mixer(); }
    std::string_view driver() const { return output_->driver(); }
    // Hears every play and one-shot of every source (the driver's "sounds" records).
    void set_play_listener(audio::PlayListener listener);

    void begin_frame() override;

    // Kept by AudioListener components; the first one enabled wins.
    void listener_enabled(AudioListener& listener);
    void listener_disabled(AudioListener& listener);

private:
    Engine& engine_;
    std::unique_ptr<audio::AudioOutput> output_;
    std::vector<AudioListener*> listeners_;
};

}  // namespace zd
