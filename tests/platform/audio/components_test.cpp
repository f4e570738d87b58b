/*
 * Plays clips through audio sources on a real engine and checks the result in three places: what
 * the source says of itself, the sample pulled from the mixer, and the play records handed to a
 * listener. Each test hangs its source below one shared parent object, so switching that parent
 * off or destroying it reaches the source through the hierarchy. Time moves by stepping frames by
 * hand, which lets clip lengths be counted in whole frames. The last test starts from scene data
 * instead and follows a clip from its asset path to a playing source.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/all_types.h"
#include "platform/audio/audio_driver.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/test_clips.h"
#include "platform/base/log.h"
#include "platform/core/content.h"
#include "support/frame.h"

namespace zd {
namespace {

using test::kFrame;

// Constant samples of 0.5 make an expected output a plain product of gains, wherever the play head
// stands. The frame count is cut to a whole number, and the name goes to both the asset and the
// clip in it.
ClipAsset clip_of(double seconds, std::string name = "tone") {
    const auto frames = static_cast<std::size_t>(seconds * audio::mix_rate);
    return ClipAsset{name, audio::test::constant_clip(0.5f, frames, name)};
}

class AudioComponents : public ::testing::Test {
protected:
    void SetUp() override {
        register_all_types();
        audio.set_play_listener([this](const audio::PlayRecord& r) { plays.push_back(r); });
    }

    // The component gets its clip only after it was added, so nothing has sounded when this
    // returns and tests start playback themselves.
    AudioSource* make_source(const std::string& name, ClipAsset clip = {}) {
        Object* o = engine.create_object(name, holder);
        auto* source = o->add_component<AudioSource>();
        source->set_clip(std::move(clip));
        return source;
    }
    // Left channel of the next mixer frames: what the device would hear.
    float heard() {
        float out[2];
        audio.mixer().mix(out, 1);
        return out[0];
    }

    Engine engine;
    // Must stay below the engine: members are built in this order and destroyed in reverse, so the
    // audio system goes before the engine it was given.
    AudioSystem audio{engine, true};
    Object* holder = engine.create_object("Race");
    std::vector<audio::PlayRecord> plays;
};

TEST_F(AudioComponents, PlayAndOneShotKeepTimeOnTheRealClock) {
    AudioSource* source = make_source("Music", clip_of(0.5));
    EXPECT_DOUBLE_EQ(source->clip_length(), 0.5);
    source->play();
    EXPECT_TRUE(source->is_playing());
    engine.time().time_scale = 0;  // paused game: the sound goes on
    // Half a second is 30 frames of kFrame, so after 29 the clip has one frame left.
    for (int i = 0; i < 29; ++i) engine.frame(kFrame);
    EXPECT_TRUE(source->is_playing());
    engine.frame(kFrame);
    EXPECT_FALSE(source->is_playing()) << "30 frames are exactly the clip";

    // The clip has ended by now, so only the one-shot can hold the source busy; 0.25 seconds are
    // 15 frames.
    source->play_one_shot(clip_of(0.25), 0.5f);
    for (int i = 0; i < 14; ++i) engine.frame(kFrame);
    EXPECT_TRUE(source->is_playing()) << "a one-shot alone keeps the source busy";
    engine.frame(kFrame);
    EXPECT_FALSE(source->is_playing());
}

TEST_F(AudioComponents, DeactivationAndDestructionSilenceEverything) {
    AudioSource* looping = make_source("Music", clip_of(0.1));
    looping->set_loop(true);
    looping->play();
    // Two seconds outlast the test, so the silence below comes from the deactivation and not from
    // a one-shot that ran out.
    looping->play_one_shot(clip_of(2), 1);
    engine.frame(kFrame);
    ASSERT_GT(heard(), 0.0f);

    holder->set_active(false);
    EXPECT_FALSE(looping->is_playing());
    EXPECT_FLOAT_EQ(heard(), 0.0f);
    looping->play();
    EXPECT_FALSE(looping->is_playing()) << "an inactive source cannot play";

    // With the earlier records gone, one new record shows that the looping clip starts again and
    // the one-shot does not.
    plays.clear();
    holder->set_active(true);
    EXPECT_TRUE(looping->is_playing()) << "play on awake starts the clip again";
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].loop);

    // Destruction waits for the end of the frame, so one has to run before listening.
    engine.destroy(holder);
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(heard(), 0.0f);
}

TEST_F(AudioComponents, VolumeMuteAndListenerReachTheMixer) {
    AudioSource* source = make_source("Sfx", clip_of(1));
    source->set_play_on_awake(false);
    Object* camera = engine.create_object("Main Camera");
    camera->add_component<AudioListener>()->volume = 0.5f;
    source->set_volume(0.5f);
    source->play();
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(heard(), 0.125f);  // 0.5 clip × 0.5 source × 0.5 listener

    source->set_mute(true);
    // No frame runs between the setter and this check: set_mute reaches the mixer at once, unlike
    // the reflected writes below.
    EXPECT_FLOAT_EQ(heard(), 0.0f);
    EXPECT_TRUE(source->is_playing()) << "muted sources keep playing";

    // Written through reflection (scene tools, the driver): applied by the next frame.
    struct NoRefs final : RefResolver {
        // A bool and a float hold no references, so the resolver can turn down every lookup.
        bool object(std::string_view, Object*&) override { return false; }
        bool component(std::string_view, const TypeInfo&, Component*&) override { return false; }
        bool template_exists(std::string_view) override { return false; }
    } no_refs;
    AudioSource::static_type().find_field("mute")->set(source, false, no_refs);
    AudioSource::static_type().find_field("volume")->set(source, 1.0f, no_refs);
    engine.frame(kFrame);
    // 0.5 clip × 1.0 source × 0.5 listener.
    EXPECT_FLOAT_EQ(heard(), 0.25f);
}

TEST_F(AudioComponents, RecordsAndDriverStateDescribeWhatPlays) {
    AudioSource* source = make_source("Sound", clip_of(0.5, "win"));
    source->set_play_on_awake(false);
    source->play();
    source->play_one_shot(clip_of(0.25, "click"), 0.8f);
    source->play_one_shot({}, 1);  // no clip: nothing
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(sound_record(plays[0]),
              (Value{{"path", "Race/Sound"}, {"clip", "win"}, {"length", 0.5}, {"scale", 1.0}}));
    EXPECT_EQ(plays[1].kind, audio::PlayKind::one_shot);
    // Compared with 0.8f because the double 0.8 is a slightly different number; 0.5 and 1.0 above
    // are exact in both types.
    EXPECT_EQ(sound_record(plays[1])["scale"], 0.8f);

    source->set_volume(0.3f);
    EXPECT_EQ(audio_state(source->object()), (Value{{"volume", 0.3f},
                                                    {"mute", false},
                                                    {"playing", true},
                                                    {"clip", {{"name", "win"}, {"length", 0.5}}}}));
    source->set_clip({});
    EXPECT_TRUE(audio_state(source->object())["clip"].is_null());
    try {
        // The child of this object has a source, but only the object itself is looked at, so the
        // call throws.
        audio_state(*holder);
        FAIL() << "no error";
    } catch (const NoAudioSource& e) {
        EXPECT_STREQ(e.what(), "\"Race\" has no AudioSource");
    }
}

TEST_F(AudioComponents, SceneDataNamesClipsByAssetPath) {
    // Only the clip path varies, so the broken template below differs from the good one in nothing
    // else.
    auto desc = [&](const char* clip) {
        return engine.content().parse_object(
            Value{{"name", "Countdown"},
                  {"components", {{{"type", "AudioSource"}, {"clip", clip}, {"loop", true}}}}},
            "countdown.json", "");
    };
    engine.content().add_template("countdown", desc("sounds/three"));
    EXPECT_NO_THROW(engine.content().validate());
    Object* o = engine.instantiate(TemplateRef{"countdown"});
    ASSERT_NE(o, nullptr);
    const ClipAsset& clip = o->get_component<AudioSource>()->clip();
    ASSERT_TRUE(clip);
    // The clip takes its name from the last part of the asset path.
    EXPECT_EQ(clip->name, "three");
    EXPECT_TRUE(o->get_component<AudioSource>()->is_playing()) << "play on awake";

    set_log_to_stderr(false);
    engine.content().add_template("broken", desc("sounds/no_such_clip"));
    try {
        engine.content().validate();
        FAIL() << "a missing clip passed the content check";
    } catch (const ContentError& e) {
        // The error names the field as component type, dot, field name.
        EXPECT_EQ(e.field, "AudioSource.clip");
        EXPECT_NE(std::string(e.what()).find("sounds/no_such_clip"), std::string::npos);
    }
    set_log_to_stderr(true);
}

}  // namespace
}  // namespace zd
