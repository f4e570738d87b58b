/*
 * Turns named operations into sounds on one shared source, audio_player, which awake fetches from
 * the same object. Plain effects play a fixed clip at full scale, list sounds draw a random clip,
 * and voice lines pass through a queue with room for one. The sound setting is checked when a
 * sound is requested, except for effects registered with gated false. Timed sequences carry the
 * queued voice line and the repeating remarks, and stop_all_sequences ends both.
 */
#include "audio/interactive_sound_player.h"

#include <utility>

#include "audio/audio_volume.h"
#include "audio/clip_play.h"

namespace zd {

namespace {

using T = interactive_sound_player;

// The clip fields of the scene data, by their names.
constexpr std::pair<const char*, ClipAsset T::*> kClipFields[] = {
    {"win", &T::win},
    {"hitSound", &T::hitSound},
    {"fireSound", &T::fireSound},
    {"checkPointSound", &T::checkPointSound},
    {"updateSound", &T::updateSound},
    {"explodesound", &T::explodesound},
    {"looser", &T::looser},
    {"head_shot", &T::head_shot},
    {"random_military_sound", &T::random_military_sound},
    {"request_air_support", &T::request_air_support},
    {"under_heavy_fire", &T::under_heavy_fire},
    {"barrel_blast", &T::barrel_blast},
    {"building_blast", &T::building_blast},
    {"wood_hit", &T::wood_hit},
    {"enemy_dead_sound", &T::enemy_dead_sound},
    {"player_blast_hit", &T::player_blast_hit},
    {"enemy_hit_sound", &T::enemy_hit_sound},
    {"pickupItem", &T::pickupItem},
    {"Bossaught", &T::Bossaught},
    {"ObjectiveComplete", &T::ObjectiveComplete},
    {"fire_sound", &T::fire_sound},
    {"player_bullet_hit", &T::player_bullet_hit},
    {"open_fire", &T::open_fire},
    {"you_not_forjob", &T::you_not_forjob},
    {"you_are_notgood", &T::you_are_notgood},
    {"shoot_for_head", &T::shoot_for_head},
    {"try_again", &T::try_again},
    {"try_some_time", &T::try_some_time},
};
// Kept apart from kClipFields because a pointer to a vector member has a different type from a
// pointer to a clip member.
constexpr std::pair<const char*, std::vector<ClipAsset> T::*> kClipListFields[] = {
    {"wave_sounds", &T::wave_sounds},     {"you_are_spotted", &T::you_are_spotted},
    {"golden_bullet", &T::golden_bullet}, {"keyboard_sound", &T::keyboard_sound},
    {"mans_left", &T::mans_left},
};

}  // namespace

void T::describe(Describe<T>& d) {
    d.ZD_FIELD(audio_player)
        .ZD_FIELD(main_menu_music)
        .ZD_FIELD(generic_vol)
        .ZD_FIELD(is_queued)
        .ZD_FIELD(queued_clip)
        .ZD_FIELD(current_clip)
        .ZD_FIELD(temp)
        .ZD_FIELD(Iamstarted)
        .ZD_FIELD(agin)
        .ZD_FIELD(counter);
    // A new clip member needs only a row in the matching table to be registered here.
    for (auto [name, clip] : kClipFields) d.field(name, clip);
    for (auto [name, clips] : kClipListFields) d.field(name, clips);

    // The string is the operation's name and can differ from the member it plays: wood_hit_sound
    // plays wood_hit. A second template argument of false skips the sound_is_off check.
    d.op("play_win", &T::effect<&T::win>)
        .op("play_hit", &T::effect<&T::hitSound>)
        .op("play_fire", &T::effect<&T::fireSound>)
        .op("play_CheckPoint", &T::effect<&T::checkPointSound>)
        .op("play_update", &T::effect<&T::updateSound>)
        .op("play_explode", &T::effect<&T::explodesound>)
        .op("play_looser", &T::effect<&T::looser>)
        .op("play_head_shot", &T::effect<&T::head_shot>)
        .op("play_random_military_sound", &T::effect<&T::random_military_sound>)
        .op("play_request_air_support", &T::effect<&T::request_air_support>)
        .op("play_under_heavyfire", &T::effect<&T::under_heavy_fire>)
        .op("barrel_shot_sound", &T::effect<&T::barrel_blast>)
        .op("building_blast_sound", &T::effect<&T::building_blast>)
        .op("wood_hit_sound", &T::effect<&T::wood_hit>)
        .op("enemy_death_sound", &T::effect<&T::enemy_dead_sound>)
        .op("play_blast_shot", &T::effect<&T::player_blast_hit>)
        .op("play_enemy_hit_sound", &T::effect<&T::enemy_hit_sound>)
        .op("play_PickUpItem_Sound", &T::effect<&T::pickupItem, false>)
        .op("OnBossCaught", &T::effect<&T::Bossaught, false>)
        .op("ObjectiveCompleteSound", &T::effect<&T::ObjectiveComplete, false>)
        .op("play_open_fire", &T::voice_line<&T::open_fire>)
        .op("play_youare_notforjob", &T::voice_line<&T::you_not_forjob>)
        .op("play_youare_notgood", &T::voice_line<&T::you_are_notgood>)
        .op("play_shoot_for_head", &T::voice_line<&T::shoot_for_head>)
        .op("play_try_again", &T::voice_line<&T::try_again>)
        .op("try_some_othertime", &T::voice_line<&T::try_some_time>)
        .ZD_OP(play_wave_sound)
        .ZD_OP(play_you_spotted)
        .ZD_OP(play_golden_shot)
        .ZD_OP(keyboard_sound_play)
        .ZD_OP(play_fire_sound)
        .ZD_OP(player_hit)
        .ZD_OP(play_mans_left)
        .ZD_OP(start_random_sounds)
        .ZD_OP(play_mission_accomplished)
        .op("play_generic_mission_fail", &T::gated_nothing)
        .op("play_spotted_sound", &T::accepted)
        .op("play_kill_em_all", &T::accepted)
        .op("play_kill_them_all", &T::accepted);
}

// Replaces whatever audio_player held with this object's own source; if there is none, the play
// operations stay silent.
void T::awake() {
    object().set_tag("interactive_sound");
    audio_player = ref(object().get_component<AudioSource>());
}

void T::start() {
    main_menu_music = ref(engine().find_with_tag("ingame_music"));
}

// The clip is a template argument, so each registered operation becomes its own function without
// parameters.
template <ClipAsset T::*clip, bool gated>
void T::effect() {
    if (gated && sound_is_off(engine())) return;
    one_shot(audio_player, this->*clip, 1);
}

// An empty list plays nothing. Each draw is independent, so the same clip can come up twice in a
// row.
void T::play_random(const std::vector<ClipAsset>& clips, float scale) {
    if (const ClipAsset* clip = random_clip(engine(), clips)) one_shot(audio_player, *clip, scale);
}

void T::play_wave_sound() {
    if (!sound_is_off(engine())) play_random(wave_sounds, generic_vol);
}

void T::play_you_spotted() {
    if (!sound_is_off(engine())) play_random(you_are_spotted, generic_vol);
}

void T::play_golden_shot() {
    const AudioSource* source = audio_player.get();
    // A golden shot is dropped, not queued, while the source is still playing.
    if (sound_is_off(engine()) || (source && source->is_playing())) return;
    play_random(golden_bullet, generic_vol);
}

void T::keyboard_sound_play() {
    if (!sound_is_off(engine())) play_random(keyboard_sound, 1);
}

void T::play_fire_sound() {
    if (sound_is_off(engine())) return;
    // Drawn before temp is examined, so silent calls also advance the engine's random generator.
    const float volume = engine().random().float_range(0.01f, 0.5f);
    // temp lets every second call through: starting from 0, the first call only sets it to 1 and
    // the second plays and resets it, so shots 2, 4 and 6 are heard.
    if (temp == 0) {
        temp = 1;
    } else if (temp == 1) {
        one_shot(audio_player, fire_sound, volume);
        temp = 0;
    }
}

void T::player_hit() {
    if (sound_is_off(engine())) return;
    // One hit in six is heard. From counter 0 and agin false, hit 1 plays and sets agin, hits 2 to
    // 5 are only counted, and hit 6 resets both silently, so hit 7 plays again.
    ++counter;
    if (!agin) {
        one_shot(audio_player, player_bullet_hit, 1);
        agin = true;
    }
    if (counter == 6) {
        agin = false;
        counter = 0;
    }
}

void T::play_voice_line(const ClipAsset& clip) {
    if (sound_is_off(engine())) return;
    const AudioSource* source = audio_player.get();
    // A line waits only if an earlier line has set current_clip, the source is busy and the single
    // slot is free. With the slot already taken, a further line is not queued: it becomes
    // current_clip and plays at once.
    if (current_clip && source && source->is_playing() && !is_queued) {
        is_queued = true;
        queued_clip = clip;
        // The whole length of the line, not what is left of it.
        start_sequence(play_queued_line(current_clip->length_seconds()), "voice_line");
        return;
    }
    current_clip = clip;
    one_shot(audio_player, clip, generic_vol);
}

// The wait is passed by value, so it stays valid after play_voice_line has returned.
Sequence T::play_queued_line(double wait) {
    co_await wait_seconds(wait);
    // The slot is freed before the line plays, so another line can queue behind this one.
    is_queued = false;
    current_clip = queued_clip;
    one_shot(audio_player, current_clip, generic_vol);
}

void T::start_random_sounds() {
    // The flag survives stop_all_sequences, so calling this again afterwards does not restart the
    // remarks.
    if (Iamstarted) return;
    Iamstarted = true;
    start_sequence(remarks(), "remarks");
}

Sequence T::remarks() {
    co_await wait_seconds(3);
    play_mans_left();
}

// Plays one remark and schedules the next through remarks, 3 seconds later, until no enemy_soldier
// is found. With sound off it returns before scheduling, so that chain ends as well.
void T::play_mans_left() {
    if (sound_is_off(engine())) return;
    if (!engine().find_with_tag("enemy_soldier")) {
        stop_all_sequences();
        return;
    }
    play_random(mans_left, 1);
    start_sequence(remarks(), "remarks");
}

void T::play_mission_accomplished() {
    if (sound_is_off(engine())) return;
    Object* music = main_menu_music.get();
    // The music is turned down, not stopped, so it keeps its place; a later update_value from an
    // AudioVolume on that object would set the volume again.
    if (AudioSource* source = music ? music->get_component<AudioSource>() : nullptr)
        source->set_volume(0);
}

void T::stop_all_sequences() {
    stop_sequences();
    // A line that was waiting is dropped with its sequence; the queue must not stay taken.
    is_queued = false;
}

}  // namespace zd
