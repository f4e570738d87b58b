#include <gtest/gtest.h>

#include "audio/audio_sources_collector.h"
#include "audio/audio_volume.h"
#include "sound_fixture.h"

namespace zd::test {
namespace {

// Writes the saved music value from its per-frame step, as a settings slider does.
class SliderWriter : public Behaviour {
    ZD_COMPONENT(SliderWriter, Behaviour)
public:
    static void describe(Describe<SliderWriter>&) {}
    float value = -1;
    void update() override {
        if (value >= 0) prefs::set_float(engine(), "music_value", value);
        value = -1;
    }
};

class VolumeTest : public SoundTest {
protected:
    AudioSource* volume_source(const std::string& name, bool music, Object* parent = nullptr) {
        Object* o = engine.create_object(name, parent);
        auto* source = o->add_component<AudioSource>();
        source->set_clip(clip_of(name, 10));
        o->add_component<AudioVolume>()->isMusic = music;
        return source;
    }
};

TEST_F(VolumeTest, SavedValuesReachSourcesAndRunWideVolumes) {
    AudioSource* music = volume_source("Music", true);
    EXPECT_FLOAT_EQ(music->volume(), 0.0f) << "a missing \"music_value\" reads 0";
    EXPECT_TRUE(music->mute());
    EXPECT_FLOAT_EQ(engine.run_wide<GameManager1>().music_volume, 0.0f);

    prefs::set_float(engine, "music_value", 0.3f);
    prefs::set_float(engine, "sound_value", 1);
    music->object().send_message("update_value");
    AudioSource* sound = volume_source("Sound", false);
    EXPECT_FLOAT_EQ(music->volume(), 0.3f);
    EXPECT_FALSE(music->mute());
    EXPECT_FLOAT_EQ(sound->volume(), 1.0f);
    EXPECT_FALSE(sound->mute());
    EXPECT_FLOAT_EQ(engine.run_wide<GameManager1>().music_volume, 0.3f);
    EXPECT_FLOAT_EQ(engine.run_wide<GameManager1>().sound_volume, 1.0f);

    prefs::set_float(engine, "sound_value", 0);
    sound->object().set_active(false);
    sound->object().set_active(true);  // reactivation applies the saved value again
    EXPECT_TRUE(sound->mute());
    EXPECT_FLOAT_EQ(engine.run_wide<GameManager1>().sound_volume, 0.0f);
}

TEST_F(VolumeTest, OpenSettingsPanelAppliesASliderInTheSameFrame) {
    prefs::set_float(engine, "music_value", 1);
    AudioSource* music = volume_source("Music", true);
    Object* panel = engine.create_object("SettingsPanel");
    panel->set_active(false);
    panel->add_component<audioChange>();
    auto* slider = engine.create_object("MusicSlider")->add_component<SliderWriter>();
    engine.frame(kFrame);

    panel->set_active(true);
    EXPECT_TRUE(engine.run_wide<audioChange>().settingpanelStatus);
    slider->value = 0;
    engine.frame(kFrame);
    EXPECT_TRUE(music->mute()) << "heard in the frame the slider wrote";
    EXPECT_FLOAT_EQ(engine.run_wide<GameManager1>().music_volume, 0.0f);

    panel->set_active(false);
    EXPECT_FALSE(engine.run_wide<audioChange>().settingpanelStatus);
    slider->value = 0.7f;
    engine.frame(kFrame);
    EXPECT_TRUE(music->mute()) << "a closed panel no longer re-reads each frame";
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
}

TEST_F(VolumeTest, PauseSilencesTaggedObjectsAndResumeBringsBackOnlyThose) {
    prefs::set_float(engine, "sound_value", 1);
    Object* group = engine.create_object("AudioSources");
    AudioSource* sound = volume_source("Sound", false, group);
    group->set_tag("All_Audio_Sources");
    Object* lone = volume_source("Engine", false)->object_ptr();
    lone->set_tag("All_Audio_Sources");
    Object* off = engine.create_object("Off");
    off->set_tag("All_Audio_Sources");
    off->set_active(false);
    auto* collector = engine.create_object("HUD")->add_component<AudioSourcesCollector>();

    sound->play();
    collector->UnMute_em_all();  // before any pause: nothing
    EXPECT_TRUE(sound->is_playing());

    collector->mute_em_all();
    EXPECT_EQ(collector->all.size(), 2u);
    EXPECT_FALSE(group->active_self());
    EXPECT_FALSE(lone->active_self());
    EXPECT_FALSE(sound->is_playing());

    prefs::set_float(engine, "sound_value", 0.25f);
    collector->UnMute_em_all();
    EXPECT_TRUE(group->active_self());
    EXPECT_TRUE(lone->active_self());
    EXPECT_FALSE(off->active_self()) << "already off when the pause began";
    EXPECT_TRUE(sound->is_playing());
    EXPECT_FLOAT_EQ(sound->volume(), 0.25f) << "volume re-applied on activation";
}

TEST_F(VolumeTest, UpdateAudioPauseReappliesTheRegisteredObjectsThatStillExist) {
    AudioSource* a = volume_source("A", false);
    AudioSource* b = volume_source("B", true);
    auto* collector = engine.create_object("HUD")->add_component<AudioSourcesCollector>();
    collector->Add_Object(ref(&a->object()));
    collector->Add_Object(ref(&b->object()));
    collector->Add_Object(ref(engine.create_object("NoVolume")));
    engine.destroy(&a->object());
    engine.frame(kFrame);

    prefs::set_float(engine, "music_value", 0.5f);
    collector->Update_AudioPause();
    EXPECT_FLOAT_EQ(b->volume(), 0.5f);
    EXPECT_FLOAT_EQ(engine.run_wide<GameManager1>().music_volume, 0.5f);
}

}  // namespace
}  // namespace zd::test
