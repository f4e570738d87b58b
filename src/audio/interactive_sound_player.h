#pragma once
// The race's sound object: effect sounds and radio voice lines that other components ask for
// by named message ("play_win", "play_CheckPoint", ...). It tags its own object
// "interactive_sound" so that senders can find it. Most operations are skipped while the
// sound setting is off; voice lines wait for the line before them, one at a time.

#include <vector>

#include "platform/audio/audio_source.h"

namespace zd {

class interactive_sound_player : public Behaviour {
    ZD_COMPONENT(interactive_sound_player, Behaviour)
public:
    static void describe(Describe<interactive_sound_player>& d);

    Ref<AudioSource> audio_player;  // on the same object; every sound plays through it
    Ref<Object> main_menu_music;    // the object tagged "ingame_music", found at start
    float generic_vol = 0.8f;       // scale of voice lines and of clips drawn from lists
    bool is_queued = false;
    ClipAsset queued_clip;
    ClipAsset current_clip;
    int temp = 0;  // play_fire_sound sounds on every second call
    bool Iamstarted = false;
    bool agin = false;  // player_hit has sounded in this group of six calls
    int counter = 0;

    // Effects, each a one-shot at scale 1.
    ClipAsset win, hitSound, fireSound, checkPointSound, updateSound, explodesound, looser;
    ClipAsset head_shot, random_military_sound, request_air_support, under_heavy_fire;
    ClipAsset barrel_blast, building_blast, wood_hit, enemy_dead_sound, player_blast_hit,
        enemy_hit_sound;
    ClipAsset pickupItem, Bossaught, ObjectiveComplete;  // heard whatever the sound setting
    ClipAsset fire_sound, player_bullet_hit;
    // Radio voice lines, through the queue.
    ClipAsset open_fire, you_not_forjob, you_are_notgood, shoot_for_head, try_again, try_some_time;
    // Lists a clip is drawn from at random.
    std::vector<ClipAsset> wave_sounds, you_are_spotted, golden_bullet, keyboard_sound, mans_left;

    void play_wave_sound();
    void play_you_spotted();
    void play_golden_shot();
    void keyboard_sound_play();
    void play_fire_sound();
    void player_hit();
    void play_mans_left();
    void start_random_sounds();
    // Turns the music object's source down to 0; the volume settings bring it back.
    void play_mission_accomplished();
    // Plays `clip` now, or after the line that is sounding when none is waiting yet.
    void play_voice_line(const ClipAsset& clip);

    void awake() override;
    void start() override;
    void on_disable() override { stop_all_sequences(); }

private:
    template <ClipAsset interactive_sound_player::*clip, bool gated = true>
    void effect();
    template <ClipAsset interactive_sound_player::*clip>
    void voice_line() {
        play_voice_line(this->*clip);
    }
    void gated_nothing() {}
    void accepted() {}

    void play_random(const std::vector<ClipAsset>& clips, float scale);
    Sequence play_queued_line(double wait_seconds);
    Sequence remarks();
    void stop_all_sequences();
};

}  // namespace zd
