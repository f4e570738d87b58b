/*
 * Builds the shipped music and button templates in the fixture's engine and judges them by the log
 * of plays. The first two tests send messages by name, as the game does, and clear the log
 * beforehand so that it holds only what the message caused. The last test compares the templates'
 * data with the fields the sound component declares, so it can fail after a change to either side.
 */
#include <gtest/gtest.h>

#include <set>

#include "audio/ingame_music.h"
#include "audio/interactive_sound_player.h"
#include "audio/play_btn_sound.h"
#include "platform/audio/audio_listener.h"
#include "sound_fixture.h"

namespace zd::test {
namespace {

class MusicAndButtonsTest : public SoundTest {
protected:
    // The base set-up goes first because it gives the engine the store these values are written
    // to. Both volumes are at 1 so that no play is muted by a setting.
    void SetUp() override {
        SoundTest::SetUp();
        prefs::set_float(engine, "sound_value", 1);
        prefs::set_float(engine, "music_value", 1);
    }
};

TEST_F(MusicAndButtonsTest, MusicStartsAndSwitchesToTheAlarmOnce) {
    Object* music = instantiate_shipped("audio/race_music");
    // Nobody asks for the music: the source starts by itself once the object is built and a frame
    // has run.
    engine.frame(kFrame);
    auto* source = music->get_component<AudioSource>();
    EXPECT_TRUE(source->is_playing());
    EXPECT_EQ(clips().back(), "music_race");
    EXPECT_TRUE(plays.back().scale == 1 && !plays.back().muted);

    plays.clear();
    music->send_message("change_music");
    run_seconds(1);
    // The second message comes while the alarm is already playing. A restart would add a second
    // "music_alarm" to the log.
    music->send_message("change_music");
    EXPECT_EQ(clips(), std::vector<std::string>{"music_alarm"}) << "not restarted";
    EXPECT_TRUE(music->get_component<ingame_music>()->flag_alarm);
    EXPECT_EQ(source->clip()->name, "music_alarm");
    EXPECT_TRUE(source->is_playing());
}

TEST_F(MusicAndButtonsTest, ButtonSoundsPlayTheirClipsOnTheCameraSource) {
    Object* camera = instantiate_shipped("audio/button_sounds");
    engine.frame(kFrame);
    // Message name on the left, clip name on the right. The messages are method names, so renaming
    // a method breaks its row.
    const std::pair<const char*, const char*> ops[] = {
        {"Click", "click"},      {"Purchase_Click", "purchase"},
        {"Start_Game", "start"}, {"Career", "career"},
        {"Back", "back"},        {"Whoosh", "whoosh"}};
    for (auto [op, clip] : ops) {
        plays.clear();
        camera->send_message(op);
        // ASSERT and not EXPECT, because plays[0] is read next.
        ASSERT_EQ(clips(), std::vector<std::string>{clip}) << op;
        EXPECT_EQ(plays[0].source, "Main Camera");
        EXPECT_FLOAT_EQ(plays[0].scale, 1.0f);
    }

    plays.clear();
    // Two separate gaps are tried: here the source exists but the clip is empty, below the clip is
    // set but the object has no AudioSource.
    camera->get_component<play_btn_Sound>()->btn_click = {};
    camera->send_message("Click");
    auto* bare = engine.create_object("NoSource")->add_component<play_btn_Sound>();
    bare->whoosh_Sound = clip_of("whoosh", 0.2);
    engine.frame(kFrame);
    bare->Whoosh();
    EXPECT_TRUE(plays.empty()) << "a missing clip or source plays nothing";
}

// Every clip field the race's sound object declares is filled in the shipped template, and
// every template of the folder passes the content check with real clips.
TEST_F(MusicAndButtonsTest, ShippedTemplatesFillEveryClip) {
    // Instantiating also registers each template with the engine's content, which validate() and
    // find_template() below rely on.
    for (const char* name : {"audio/race_sound", "audio/race_music", "audio/menu_music",
                             "audio/button_sounds", "audio/race_audio"})
        ASSERT_NE(instantiate_shipped(name), nullptr) << name;
    EXPECT_NO_THROW(engine.content().validate());

    const ObjectDesc* sound = engine.content().find_template("audio/race_sound");
    EXPECT_EQ(sound->tag, "interactive_sound");
    // Fields that hold running state and not a shipped clip. A new field of the player must either
    // be filled in the template or be added here, otherwise the loop below fails.
    const std::set<std::string> state = {"audio_player", "main_menu_music", "generic_vol",
                                         "is_queued",    "queued_clip",     "current_clip",
                                         "temp",         "Iamstarted",      "agin",
                                         "counter"};
    // The player has to be the last component of the template; one added after it trips the type
    // check.
    const ComponentDesc& player = sound->components.back();
    ASSERT_EQ(player.type, &interactive_sound_player::static_type());
    for (const FieldInfo* field : player.type->all_fields()) {
        if (state.count(field->name)) continue;
        ASSERT_NE(player.find(field->name), nullptr) << field->name << " is not filled";
        // Being present is not enough: an entry with an empty value fails too.
        EXPECT_FALSE(player.json(field->name).empty()) << field->name;
    }
    for (const char* music : {"audio/race_music", "audio/menu_music"})
        EXPECT_EQ(engine.content().find_template(music)->tag, "ingame_music");

    // The group is searched for among the objects built above, by tag, and its two children by
    // name.
    Object* group = engine.find_with_tag("All_Audio_Sources");
    ASSERT_NE(group, nullptr);
    EXPECT_NE(group->find_child("interactive_sound"), nullptr);
    EXPECT_NE(group->find_child("ingame_music"), nullptr);
}

}  // namespace
}  // namespace zd::test
