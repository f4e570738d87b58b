/*
 * Runs the race screen frame by frame: start() sets the clock's zero and hides the in-race
 * controls, then update() redraws the time and steps the revive timer until the result sets
 * timer_Stopped. The restart, home, next and upgrade buttons go through leave_for(), which
 * restores normal speed and hands over to the loading object by message. What must outlive this
 * scene, such as the level number, the restart flag and the volumes, is written to run-wide state
 * shared with other classes.
 */
#include "hud/in_game_gui.h"

#include "audio/audio_sources_collector.h"
#include "audio/audio_volume.h"
#include "audio/play_btn_sound.h"
#include "common/control_types.h"
#include "common/prefs.h"
#include "hud/peer_calls.h"
#include "hud/race_clock.h"
#include "hud/widgets.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "race/game_manager.h"
#include "race/game_starter.h"

namespace zd {
using hud::set_active;
using hud::set_text;

// is_Waiting is registered as run-wide because it lives in RunWide, one value per run, and not in
// this instance like the fields above it.
void InGameGUI::describe(Describe<InGameGUI>& d) {
    d.ZD_FIELD(timerText)
        .ZD_FIELD(timeTaken)
        .ZD_FIELD(objs_to_disable)
        .ZD_FIELD(pause_panel)
        .ZD_FIELD(loading_obj)
        .ZD_FIELD(store_panel)
        .ZD_FIELD(level_success_panel)
        .ZD_FIELD(level_fail_panel)
        .ZD_FIELD(control_ticks)
        .ZD_FIELD(sound_objs)
        .ZD_FIELD(audio_Collector)
        .ZD_FIELD(RefreshBtn)
        .ZD_FIELD(starEffect)
        .ZD_FIELD(EndEffect)
        .ZD_FIELD(game_end_total_coins)
        .ZD_FIELD(doubled_panel)
        .ZD_FIELD(double_coins_text)
        .ZD_FIELD(share_us_panel)
        .ZD_FIELD(share_added_coins)
        .ZD_FIELD(rate_us_check)
        .ZD_FIELD(rate_us_panel)
        .ZD_FIELD(get_A_Life)
        .ZD_FIELD(life_Content)
        .ZD_FIELD(Nec_Panel)
        .ZD_FIELD(AirTime_Panel)
        .ZD_FIELD(AirTime_points)
        .ZD_FIELD(AirTime_StatusText)
        .ZD_FIELD(XP_Panel)
        .ZD_FIELD(XP_points)
        .ZD_FIELD(current_Lap)
        .ZD_FIELD(total_Laps)
        .ZD_FIELD(victory_Position)
        .ZD_FIELD(fail_Position)
        .ZD_FIELD(Wrong_Direction_Panel)
        .ZD_FIELD(start_time)
        .ZD_FIELD(timer_Stopped)
        .ZD_FIELD(level_no)
        .ZD_FIELD(isMusicMute)
        .ZD_FIELD(isSoundMute)
        .ZD_FIELD(button_sounds)
        .ZD_FIELD(is_game_ended)
        .ZD_FIELD(game_status)
        .ZD_FIELD(total_coins)
        .ZD_FIELD(level_coins)
        .ZD_FIELD(waitTime_For_Paid_Life)
        .ZD_FIELD(once_new_Life)
        .ZD_FIELD(airTimePoints)
        .ZD_RUN_WIDE(is_Waiting)
        // The race screen, pause and leaving the race.
        .ZD_OP(update_time)
        .ZD_OP(enable_para_objs)
        .ZD_OP(disable_para_objs)
        .ZD_OP(enable_Controls_Tick)
        .ZD_OP(paused_btn_pressed)
        .ZD_OP(resume_pressed)
        .ZD_OP(restart_btn_pressed)
        .ZD_OP(home_btn_pressed)
        .ZD_OP(next_button_pressed)
        .ZD_OP(upgrade_button_pressed)
        .ZD_OP(buy_button_pressed)
        .ZD_OP(start_play)
        .ZD_OP(music_clicked)
        .ZD_OP(sound_clicked)
        .ZD_OP(open_more_games)
        .ZD_OP(open_privacy_link)
        .ZD_OP(Mission_Success)
        // The result, coins and revive.
        .ZD_OP(game_is_ended)
        .ZD_OP(calculate_scores)
        .ZD_OP(destroyallcars)
        .ZD_OP(get_Paid_Life)
        .ZD_OP(Give_The_Life)
        .ZD_OP(revive_video_playing)
        .ZD_OP(reward_video_add_coins)
        .ZD_OP(ok_pressed_doubled)
        .ZD_OP(oprn_rate_check)
        .ZD_OP(check_is_heyzap_avail)
        .ZD_OP(success_effect_completed)
        .ZD_OP(yes_or_no)
        .ZD_OP(rate_us_pressed)
        .ZD_OP(share_game)
        .ZD_OP(simple_share)
        .ZD_OP(share_close_btn)
        .ZD_OP(ok_pressed_share_added_coins)
        // Air time, stunt points and race progress.
        .ZD_OP(Show_AirTime)
        .ZD_OP(Update_AirTime)
        .ZD_OP(Disable_AirTime)
        .ZD_OP(Show_XP)
        .ZD_OP(Update_Laps)
        .ZD_OP(Set_Position_In_Victory)
        .ZD_OP(Enable_WrongDirectionPanel)
        .ZD_OP(Disable_WrongDirectionPanel);
    describe_ad_calls(d);
}

// ---- lifecycle ------------------------------------------------------------------------------

void InGameGUI::awake() {
    ads_obj = ref(engine().find_with_tag("ads_obj"));
    // The desktop window never dims while the game runs, the race screen is landscape by its
    // shape and the main loop runs at 60 frames a second: nothing to switch here.
}

void InGameGUI::start() {
    // Without a tagged camera button_sounds keeps what it held, and the two sound helpers stay
    // silent if that is empty.
    if (Object* camera = engine().find_with_tag("MainCamera"))
        button_sounds = ref(camera->get_component<play_btn_Sound>());
    // A first zero for the race clock; set_start_time() can move it later, so elapsed time must be
    // worked out from this field and not from the scene's start.
    start_time = engine().time().game_clock;
    // A working copy of the run-wide level number. next_button_pressed() changes both, and
    // pay_winner() compares this copy with the unlocked level.
    level_no = engine().run_wide<GameManager>().level_no;
    // Written only when absent, so a value saved earlier survives a new race.
    prefs::set_int_if_absent(engine(), saved::video_watched, 0);
    // A revive timer left running by an earlier race scene does not drain this one's.
    engine().run_wide<InGameGUI>().is_Waiting = false;
    disable_para_objs();
}

void InGameGUI::update() {
    // Once the result is in, both the clock and the revive timer stand still, so an offer cannot
    // expire after the race has been decided.
    if (timer_Stopped) return;
    update_time();
    revive_timer_step();
}

// ---- the race clock and the in-race controls ------------------------------------------------

void InGameGUI::update_time() {
    // Before the race begins the label is held at 0:00 however far the game clock has moved past
    // start_time, and timeTaken is left alone.
    if (!engine().run_wide<game_starter>().is_Race_Begin) {
        set_text(timerText, "0:00");
        return;
    }
    // The two labels are written as a pair: with either one missing, neither changes.
    if (!timerText || !timeTaken) return;
    // The text is for elapsed seconds: with start_time at 12 and the game clock at 75,
    // race_clock_text() gets 63.
    const std::string text = race_clock_text(engine().time().game_clock - start_time);
    set_text(timerText, text);
    set_text(timeTaken, text);
}

void InGameGUI::enable_para_objs() {
    for (auto& o : objs_to_disable) set_active(o, true);
}

void InGameGUI::disable_para_objs() {
    for (auto& o : objs_to_disable) set_active(o, false);
}

void InGameGUI::enable_Controls_Tick() {
    // Every tick is cleared first, so at most one is lit afterwards.
    for (auto& tick : control_ticks) set_active(tick, false);
    // The saved type goes through controls::usable() before it serves as an index. A result
    // outside the list, such as 4 with four ticks, lights none.
    const int type = controls::usable(engine(), prefs::get_int(engine(), saved::control_type));
    if (type >= 0 && type < static_cast<int>(control_ticks.size()))
        set_active(control_ticks[static_cast<std::size_t>(type)], true);
}

// ---- pause ----------------------------------------------------------------------------------

void InGameGUI::paused_btn_pressed() {
    // What is set here has its counterpart in resume_pressed(): the banner, the mute, the panel
    // and the speed. A step added to one usually needs its reverse in the other.
    Show_Banner(BANNERTYPE::PauseBanner);
    show_ad_without_date_checker(INTERSTITIALTYPE::PauseInterstitial);
    if (auto* audio = audio_Collector.get()) audio->mute_em_all();
    set_active(pause_panel, true);
    engine().time().time_scale = 0;
    click_sound();
}

void InGameGUI::resume_pressed() {
    Hide_Banner();
    if (auto* audio = audio_Collector.get()) audio->UnMute_em_all();
    engine().time().time_scale = 1;
    set_active(pause_panel, false);
    click_sound();
}

// ---- leaving the race -----------------------------------------------------------------------

void InGameGUI::restart_btn_pressed() {
    // Kept run-wide because this instance goes with its scene, and set before the loading object
    // gets its message.
    engine().run_wide<game_starter>().is_level_restart = true;
    leave_for("start_loading_loaded", nullptr);
    start_game_sound();
}

void InGameGUI::home_btn_pressed() {
    leave_for("start_loading", "main_menu");
    click_sound();
}

// Moves on by one level, from 4 to 5 for example, and writes the number run-wide, where start() of
// the next race screen reads it. No upper limit is applied here.
void InGameGUI::next_button_pressed() {
    engine().time().time_scale = 1;
    level_no += 1;
    engine().run_wide<GameManager>().level_no = level_no;
    start_game_sound();
    // Set before leaving for the main menu. home_btn_pressed() goes to the same scene without
    // touching this flag, which is the only difference in what the two ask of the menu besides the
    // level number.
    engine().run_wide<GameManager1>().make_character_selection = true;
    leave_for("start_loading", "main_menu");
}

void InGameGUI::upgrade_button_pressed() {
    engine().run_wide<GameManager1>().make_character_selection = true;
    leave_for("start_loading", "main_menu");
}

// Normal speed, then the loading screen takes over.
void InGameGUI::leave_for(const char* message, const char* scene) {
    // Done before the check for a loading object, because a pause or a lost race leaves the scale
    // at 0.
    engine().time().time_scale = 1;
    Object* loading = loading_obj.get();
    // Without a loading object no scene change is requested, though the caller's run-wide changes
    // remain.
    if (!loading) return;
    // Activated before the message is sent, so that its handler works on an active object.
    loading->set_active(true);
    // A null scene means a message that takes no argument, as for a restart; otherwise the scene's
    // name travels with it.
    if (scene)
        loading->send_message(message, Value(scene));
    else
        loading->send_message(message);
}

void InGameGUI::buy_button_pressed() {
    Object* store = store_panel.get();
    if (!store) return;
    store->set_active(true);
    // The fail panel is named as the one to return to. It is not hidden here.
    peers::set_return_panel(*store, level_fail_panel.get());
}

// Reloads the scene directly, without the loading object and without setting is_level_restart,
// unlike restart_btn_pressed().
void InGameGUI::start_play() {
    engine().time().time_scale = 1;
    engine().scenes().reload_active();
}

// ---- audio toggles, links and sounds --------------------------------------------------------

void InGameGUI::music_clicked(Ref<Object>) {
    if (Object* camera = engine().find_with_tag("MainCamera")) camera->send_message("Click");
    toggle_audio(isMusicMute, saved::music_value, engine().run_wide<GameManager1>().music_volume);
}

void InGameGUI::sound_clicked(Ref<Object>) {
    toggle_audio(isSoundMute, saved::sound_value, engine().run_wide<GameManager1>().sound_volume);
}

// Serves both switches: muted and volume refer to the caller's flag and run-wide volume, so one
// flip changes both in place. The volume is all or nothing, 0 when muted and 1 otherwise.
void InGameGUI::toggle_audio(bool& muted, const char* key, float& volume) {
    muted = !muted;
    volume = muted ? 0.0f : 1.0f;
    prefs::set_float(engine(), key, volume);
    // The components and the collector are told last, once the new volume stands both in run-wide
    // state and in the saved values. Objects without an AudioVolume are passed over.
    for (auto& o : sound_objs)
        if (Object* holder = o.get())
            if (auto* v = holder->get_component<AudioVolume>()) v->update_value();
    if (auto* audio = audio_Collector.get()) audio->Update_AudioPause();
}

void InGameGUI::open_more_games() {
    peers::open_link(engine(), peers::Link::more_games);
}
void InGameGUI::open_privacy_link() {
    peers::open_link(engine(), peers::Link::privacy);
}

// Only passes the win on, as a message to this same object; the result and coins are not touched
// here.
void InGameGUI::Mission_Success() {
    object().send_message("player_won");
}

void InGameGUI::click_sound() {
    if (auto* sounds = button_sounds.get()) sounds->Click();
}

void InGameGUI::start_game_sound() {
    if (auto* sounds = button_sounds.get()) sounds->Start_Game();
}

}  // namespace zd
