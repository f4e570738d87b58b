/*
 * Connects an engine, a store and an audio system so that each play the audio system reports ends
 * up in one list, stamped with the game clock. Tests build objects, let time pass with run_seconds
 * and then read plays or clips().
 */
#pragma once
// A real engine with the headless audio system, an in-memory saved state and a log of every
// play, for the game's sound components.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/all_types.h"
#include "audio/audio_change.h"
#include "common/prefs.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/test_clips.h"
#include "platform/core/content.h"
#include "platform/services/prefs_store.h"
#include "race/game_manager.h"
#include "support/frame.h"

namespace zd::test {


// Muted plays are logged too, so a test can tell a sound that was silenced from one that was never
// started.
struct Played {
    std::string source;
    std::string clip;
    float scale;
    bool muted;
    double at;  // game clock
};

// A clip of exactly `seconds`.
inline ClipAsset clip_of(const std::string& name, double seconds) {
    // The cast drops any part of an audio frame.
    const auto frames = static_cast<std::size_t>(seconds * audio::mix_rate);
    return ClipAsset{name, audio::test::constant_clip(0.5f, frames, name)};
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        register_all_types();
        engine.set_service<PrefsStore>(store.get());
        audio.set_play_listener([this](const audio::PlayRecord& r) {
            plays.push_back({r.source, r.clip, r.scale, r.muted, engine.time().game_clock});
        });
    }

    void run_seconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just below a whole number does not
        // lose one: 2.9 s gives 174 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.frame(kFrame);
    }
    std::vector<std::string> clips() const {
        std::vector<std::string> out;
        for (const auto& p : plays) out.push_back(p.clip);
        return out;
    }
    // Builds a template of the shipped assets (assets/templates/NAME.json).
    Object* instantiate_shipped(const std::string& name) {
        const auto file =
            std::filesystem::path(ZD_SOURCE_DIR) / "assets" / "templates" / (name + ".json");
        std::ifstream in(file);
        // The template must be in the content before it can be instantiated by name. The file is
        // read again on each call.
        engine.content().add_template(
            name, engine.content().parse_object(Value::parse(in), file.string(), ""));
        return engine.instantiate(TemplateRef{name});
    }

    // The order of these members matters: the audio system takes the engine, and the engine is
    // given a plain pointer to the store, so the store is built first and destroyed last.
    std::unique_ptr<PrefsStore> store = PrefsStore::in_memory();
    Engine engine;
    AudioSystem audio{engine, true};
    std::vector<Played> plays;
};

}  // namespace zd::test
