/*
 * Sends messages by name to the sound object and checks in the play log which clip was started,
 * how loud and when. Tests of single sounds use the shipped template, while tests of the queue use
 * a bare object with clips of known length, so that the moments can be worked out. Game time moves
 * only when a test runs frames, so messages sent in a row arrive at the same instant.
 */
#include <gtest/gtest.h>

#include "audio/audio_volume.h"
#include "audio/interactive_sound_player.h"
#include "sound_fixture.h"

namespace zd::test {
namespace {

class SoundPlayerTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        prefs::set_float(engine, "sound_value", 1);
        prefs::set_float(engine, "music_value", 1);
    }
    // The shipped sound object, with every clip field filled from assets/sounds.
    interactive_sound_player* shipped_player() {
        return instantiate_shipped("audio/race_sound")->get_component<interactive_sound_player>();
    }
    // A bare sound object whose clips the test sets itself.
    interactive_sound_player* bare_player() {
        Object* o = engine.create_object("Sound");
        // Play on awake is off so that the source adds nothing to the log by itself.
        o->add_component<AudioSource>()->set_play_on_awake(false);
        o->add_component<AudioVolume>();
        // The player comes last because it looks for the AudioSource on its own object.
        return o->add_component<interactive_sound_player>();
    }
};

TEST_F(SoundPlayerTest, TagsItselfAndTakesItsSource) {
    interactive_sound_player* player = bare_player();
    // The builder sets no tag and no frame has run, so both the tag and the source are in place as
    // soon as the component is added.
    EXPECT_EQ(engine.find_with_tag("interactive_sound"), &player->object());
    EXPECT_EQ(player->audio_player.get(), player->object().get_component<AudioSource>());
}

// A gated operation starts nothing when sound_value is 0. The others still start their clip and
// leave the silence to the volume component.
struct Op {
    const char* name;
    const char* clip;  // what it plays (a prefix for clips drawn from a list)
    float scale;
    bool gated;
};

// An entry such as "wave_" stands for a list from which one clip is drawn, so only the start of
// the name is compared.
const Op kOps[] = {
    {"play_win", "win", 1, true},
    {"play_hit", "bullet_hit", 1, true},
    {"play_fire", "gunshot", 1, true},
    {"play_CheckPoint", "checkpoint", 1, true},
    {"play_update", "air_time_ding", 1, true},
    {"play_explode", "explosion", 1, true},
    {"play_looser", "lose", 1, true},
    {"play_head_shot", "head_shot", 1, true},
    {"play_random_military_sound", "move_move", 1, true},
    {"play_request_air_support", "request_air_support", 1, true},
    {"play_under_heavyfire", "under_heavy_fire", 1, true},
    {"barrel_shot_sound", "barrel_blast", 1, true},
    {"building_blast_sound", "building_blast", 1, true},
    {"wood_hit_sound", "wood_hit", 1, true},
    {"enemy_death_sound", "enemy_down", 1, true},
    {"play_blast_shot", "player_blast_hit", 1, true},
    {"play_enemy_hit_sound", "enemy_hit", 1, true},
    {"play_PickUpItem_Sound", "pickup", 1, false},
    {"OnBossCaught", "boss_caught", 1, false},
    {"ObjectiveCompleteSound", "objective_complete", 1, false},
    {"play_open_fire", "open_fire", 0.8f, true},
    {"play_youare_notforjob", "not_for_this_job", 0.8f, true},
    {"play_youare_notgood", "not_good_enough", 0.8f, true},
    {"play_shoot_for_head", "shoot_for_the_head", 0.8f, true},
    {"play_try_again", "try_again", 0.8f, true},
    {"try_some_othertime", "try_some_other_time", 0.8f, true},
    {"play_wave_sound", "wave_", 0.8f, true},
    {"play_you_spotted", "spotted_", 0.8f, true},
    {"play_golden_shot", "golden_shot_", 0.8f, true},
    {"keyboard_sound_play", "keyboard_", 1, true},
    {"player_hit", "player_hit", 1, true},
};

TEST_F(SoundPlayerTest, EveryOperationPlaysItsClipAndTheGatedOnesObeyTheSoundSetting) {
    for (float sound_value : {1.0f, 0.0f}) {
        // Set before the player is built, so its volume component starts out with this value.
        prefs::set_float(engine, "sound_value", sound_value);
        for (const Op& op : kOps) {
            SCOPED_TRACE(std::string(op.name) + " at sound " + std::to_string(sound_value));
            // Each row needs a new player, because some operations depend on earlier calls: a
            // voice line waits behind the one before it, and player_hit skips calls after the
            // first.
            interactive_sound_player* player = shipped_player();
            plays.clear();
            player->object().send_message(op.name);
            if (op.gated && sound_value == 0) {
                EXPECT_TRUE(plays.empty());
            } else {
                ASSERT_EQ(plays.size(), 1u);
                // rfind with position 0 matches only at the start of the string, which makes this
                // a prefix test.
                EXPECT_EQ(plays[0].clip.rfind(op.clip, 0), 0u) << plays[0].clip;
                EXPECT_FLOAT_EQ(plays[0].scale, op.scale);
                // Only ungated operations get here with sound_value at 0, and their plays must be
                // muted.
                EXPECT_EQ(plays[0].muted, sound_value == 0) << "the volume component mutes";
            }
            // The old player goes before the next row builds its own, and the frame gives the
            // engine a chance to finish the removal.
            engine.destroy(&player->object());
            engine.frame(kFrame);
        }
    }
}

TEST_F(SoundPlayerTest, MessagesWithoutASoundPlayNothing) {
    interactive_sound_player* player = shipped_player();
    // Messages the game may send although no clip belongs to them, and one that does not exist at
    // all; none may fail or make a sound.
    for (const char* name : {"play_generic_mission_fail", "play_spotted_sound", "play_kill_em_all",
                             "play_kill_them_all", "no_such_operation"})
        player->object().send_message(name);
    // An emptied clip field turns a working operation into a silent one.
    player->win = {};
    player->object().send_message("play_win");
    EXPECT_TRUE(plays.empty());
}

TEST_F(SoundPlayerTest, GoldenShotOnlyIntoSilence) {
    interactive_sound_player* player = shipped_player();
    player->object().send_message("play_win");
    // No frame has run since the win sound, so it is still playing and the golden shot gives way
    // to it.
    player->object().send_message("play_golden_shot");
    EXPECT_EQ(clips(), std::vector<std::string>{"win"});
}

TEST_F(SoundPlayerTest, VoiceLineWaitsForTheLineBeforeItOneAtATime) {
    interactive_sound_player* player = bare_player();
    // With these lengths the times are: open_fire at 0 s, try_again asked for at 1 s,
    // shoot_for_head at 2 s. The wait is the full 4 s of the line before, counted from the
    // request, so try_again plays at 5 s and not at 4 s when open_fire ends.
    player->open_fire = clip_of("open_fire", 4);
    player->try_again = clip_of("try_again", 1);
    player->shoot_for_head = clip_of("shoot_for_head", 1);
    Object& sound = player->object();

    sound.send_message("play_open_fire");
    run_seconds(1);
    sound.send_message("play_try_again");
    EXPECT_TRUE(player->is_queued);
    run_seconds(1);
    sound.send_message("play_shoot_for_head");  // one is waiting already: plays at once
    EXPECT_EQ(clips(), (std::vector<std::string>{"open_fire", "shoot_for_head"}));
    // The clock is now at 4.9 s, just short of the 5 s at which the waiting line is due; the next
    // 0.2 s carry it past.
    run_seconds(2.9);
    EXPECT_EQ(plays.size(), 2u);
    run_seconds(0.2);
    ASSERT_EQ(clips(), (std::vector<std::string>{"open_fire", "shoot_for_head", "try_again"}));
    EXPECT_NEAR(plays[2].at - plays[0].at, 5.0, 1.5 * kFrame) << "the whole 4 s from the request";
    EXPECT_FLOAT_EQ(plays[2].scale, 0.8f);
    // The place in the queue is free again once the waiting line has started.
    EXPECT_FALSE(player->is_queued);
    EXPECT_EQ(player->current_clip.name, "try_again");
}

TEST_F(SoundPlayerTest, DeactivationDropsTheWaitingLineAndFreesTheQueue) {
    interactive_sound_player* player = bare_player();
    player->open_fire = clip_of("open_fire", 4);
    player->try_again = clip_of("try_again", 1);
    Object& sound = player->object();
    sound.send_message("play_open_fire");
    sound.send_message("play_try_again");
    ASSERT_TRUE(player->is_queued);

    // Inactive for 5 s, longer than the 4 s wait, so a wait that ran on regardless would have
    // shown up in the log.
    sound.set_active(false);
    EXPECT_FALSE(player->audio_player->is_playing()) << "deactivation silences the object";
    run_seconds(5);
    sound.set_active(true);
    run_seconds(1);
    EXPECT_EQ(clips(), std::vector<std::string>{"open_fire"}) << "the waiting line was dropped";

    sound.send_message("play_open_fire");
    sound.send_message("play_try_again");
    // If deactivation had left is_queued set, the second line would have played at once, as when
    // one is waiting already, and the count would be 3.
    EXPECT_EQ(plays.size(), 2u) << "the queue works again after a pause";
    // Long enough for the new 4 s wait. It would also bring out an old wait that had only been
    // paused: that one would have had 3 s left after the second spent active above.
    run_seconds(4.1);
    EXPECT_EQ(clips(), (std::vector<std::string>{"open_fire", "open_fire", "try_again"}));
}

TEST_F(SoundPlayerTest, FireSoundsOnEverySecondCallAtARandomQuietVolume) {
    interactive_sound_player* player = shipped_player();
    std::vector<std::size_t> after;
    for (int i = 0; i < 4; ++i) {
        player->object().send_message("play_fire_sound");
        after.push_back(plays.size());
    }
    // The log size after each call: the first is silent, the second sounds, and so on in turn.
    EXPECT_EQ(after, (std::vector<std::size_t>{0, 1, 1, 2}));
    for (const Played& p : plays) {
        EXPECT_EQ(p.clip, "gun_burst");
        EXPECT_GE(p.scale, 0.01f);
        EXPECT_LE(p.scale, 0.5f);
    }
    // The scale is drawn anew for each sound, so two in a row are expected to differ.
    EXPECT_NE(plays[0].scale, plays[1].scale);
}

TEST_F(SoundPlayerTest, PlayerHitSoundsOncePerGroupOfSix) {
    interactive_sound_player* player = shipped_player();
    std::vector<int> sounding_calls;
    // 13 calls cover two full groups of six and the first call of a third, which shows that the
    // count starts over more than once.
    for (int call = 1; call <= 13; ++call) {
        const std::size_t before = plays.size();
        player->object().send_message("player_hit");
        if (plays.size() > before) sounding_calls.push_back(call);
    }
    EXPECT_EQ(sounding_calls, (std::vector<int>{1, 7, 13}));
}

TEST_F(SoundPlayerTest, RemarksRepeatWhileEnemiesRemain) {
    interactive_sound_player* player = shipped_player();
    Object* enemy = engine.create_object("Soldier");
    enemy->set_tag("enemy_soldier");
    player->object().send_message("start_random_sounds");
    // The second request must not start a second sequence, which would double the remarks counted
    // below.
    player->object().send_message("start_random_sounds");
    // Remarks fall at about 3 s and 6 s; the extra 0.05 s keeps the second clear of the edge.
    run_seconds(6.05);
    ASSERT_EQ(plays.size(), 2u) << "one sequence, a remark every 3 s";
    EXPECT_EQ(plays[0].clip.rfind("men_left_", 0), 0u);
    EXPECT_NEAR(plays[1].at - plays[0].at, 3.0, 1.5 * kFrame);

    engine.destroy(enemy);
    // Time for three more remarks, had the sequence gone on without an enemy.
    run_seconds(9);
    EXPECT_EQ(plays.size(), 2u);
    EXPECT_EQ(engine.running_sequences(), 0u) << "the remarks end with the last enemy";
    // The start is remembered after the sequence has ended, so asking again does nothing.
    player->object().send_message("start_random_sounds");
    EXPECT_EQ(engine.running_sequences(), 0u) << "once per lifetime";
}

TEST_F(SoundPlayerTest, MissionAccomplishedSilencesTheMusicUntilTheVolumeIsApplied) {
    // 0.6 differs from both 0 and full volume, so the checks can tell a silenced, an untouched and
    // a restored source apart.
    prefs::set_float(engine, "music_value", 0.6f);
    Object* music = instantiate_shipped("audio/race_music");
    interactive_sound_player* player = shipped_player();
    engine.frame(kFrame);  // the sound object finds the music at start
    ASSERT_EQ(player->main_menu_music.get(), music);
    auto* music_source = music->get_component<AudioSource>();

    prefs::set_float(engine, "sound_value", 0);
    // A changed setting reaches an existing object only when its volume component is told to
    // update.
    player->object().get_component<AudioVolume>()->update_value();
    player->object().send_message("play_mission_accomplished");
    EXPECT_FLOAT_EQ(music_source->volume(), 0.6f) << "gated like the other sounds";

    prefs::set_float(engine, "sound_value", 1);
    player->object().get_component<AudioVolume>()->update_value();
    player->object().send_message("play_mission_accomplished");
    EXPECT_FLOAT_EQ(music_source->volume(), 0.0f);
    run_seconds(1);
    EXPECT_FLOAT_EQ(music_source->volume(), 0.0f);
    // The music is turned down to zero and not stopped, which is why applying the volume is enough
    // to bring it back.
    EXPECT_TRUE(music_source->is_playing());
    music->get_component<AudioVolume>()->update_value();
    EXPECT_FLOAT_EQ(music_source->volume(), 0.6f);

    // The player still holds its reference to the music found at start, so the message has to cope
    // with an object that is gone.
    engine.destroy(music);
    engine.frame(kFrame);
    player->object().send_message("play_mission_accomplished");  // no music: nothing happens
}

}  // namespace
}  // namespace zd::test
