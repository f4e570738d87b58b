#include "hud/in_game_gui.h"

#include "audio/audio_sources_collector.h"
#include "audio/audio_volume.h"
#include "audio/play_btn_sound.h"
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

void InGameGUI::describe(Describe<InGameGUI>& d) {
    d.field("timerText", &InGameGUI::timerText)
        .field("timeTaken", &InGameGUI::timeTaken)
        .field("objs_to_disable", &InGameGUI::objs_to_disable)
        .field("pause_panel", &InGameGUI::pause_panel)
        .field("loading_obj", &InGameGUI::loading_obj)
        .field("store_panel", &InGameGUI::store_panel)
        .field("level_success_panel", &InGameGUI::level_success_panel)
        .field("level_fail_panel", &InGameGUI::level_fail_panel)
        .field("control_ticks", &InGameGUI::control_ticks)
        .field("sound_objs", &InGameGUI::sound_objs)
        .field("audio_Collector", &InGameGUI::audio_Collector)
        .field("RefreshBtn", &InGameGUI::RefreshBtn)
        .field("starEffect", &InGameGUI::starEffect)
        .field("EndEffect", &InGameGUI::EndEffect)
        .field("game_end_total_coins", &InGameGUI::game_end_total_coins)
        .field("doubled_panel", &InGameGUI::doubled_panel)
        .field("double_coins_text", &InGameGUI::double_coins_text)
        .field("share_us_panel", &InGameGUI::share_us_panel)
        .field("share_added_coins", &InGameGUI::share_added_coins)
        .field("rate_us_check", &InGameGUI::rate_us_check)
        .field("rate_us_panel", &InGameGUI::rate_us_panel)
        .field("get_A_Life", &InGameGUI::get_A_Life)
        .field("life_Content", &InGameGUI::life_Content)
        .field("Nec_Panel", &InGameGUI::Nec_Panel)
        .field("AirTime_Panel", &InGameGUI::AirTime_Panel)
        .field("AirTime_points", &InGameGUI::AirTime_points)
        .field("AirTime_StatusText", &InGameGUI::AirTime_StatusText)
        .field("XP_Panel", &InGameGUI::XP_Panel)
        .field("XP_points", &InGameGUI::XP_points)
        .field("current_Lap", &InGameGUI::current_Lap)
        .field("total_Laps", &InGameGUI::total_Laps)
        .field("victory_Position", &InGameGUI::victory_Position)
        .field("fail_Position", &InGameGUI::fail_Position)
        .field("Wrong_Direction_Panel", &InGameGUI::Wrong_Direction_Panel)
        .field("start_time", &InGameGUI::start_time)
        .field("timer_Stopped", &InGameGUI::timer_Stopped)
        .field("level_no", &InGameGUI::level_no)
        .field("isMusicMute", &InGameGUI::isMusicMute)
        .field("isSoundMute", &InGameGUI::isSoundMute)
        .field("ads_obj", &InGameGUI::ads_obj)
        .field("button_sounds", &InGameGUI::button_sounds)
        .field("is_game_ended", &InGameGUI::is_game_ended)
        .field("game_status", &InGameGUI::game_status)
        .field("total_coins", &InGameGUI::total_coins)
        .field("level_coins", &InGameGUI::level_coins)
        .field("waitTime_For_Paid_Life", &InGameGUI::waitTime_For_Paid_Life)
        .field("once_new_Life", &InGameGUI::once_new_Life)
        .field("airTimePoints", &InGameGUI::airTimePoints)
        .static_field("is_Waiting", &is_Waiting)
        // The race screen, pause and leaving the race.
        .op("update_time", &InGameGUI::update_time)
        .op("enable_para_objs", &InGameGUI::enable_para_objs)
        .op("disable_para_objs", &InGameGUI::disable_para_objs)
        .op("enable_Controls_Tick", &InGameGUI::enable_Controls_Tick)
        .op("paused_btn_pressed", &InGameGUI::paused_btn_pressed)
        .op("resume_pressed", &InGameGUI::resume_pressed)
        .op("restart_btn_pressed", &InGameGUI::restart_btn_pressed)
        .op("home_btn_pressed", &InGameGUI::home_btn_pressed)
        .op("next_button_pressed", &InGameGUI::next_button_pressed)
        .op("upgrade_button_pressed", &InGameGUI::upgrade_button_pressed)
        .op("buy_button_pressed", &InGameGUI::buy_button_pressed)
        .op("start_play", &InGameGUI::start_play)
        .op("music_clicked", &InGameGUI::music_clicked)
        .op("sound_clicked", &InGameGUI::sound_clicked)
        .op("open_more_games", &InGameGUI::open_more_games)
        .op("open_privacy_link", &InGameGUI::open_privacy_link)
        .op("Mission_Success", &InGameGUI::Mission_Success)
        .op("Show_Banner", &InGameGUI::Show_Banner)
        .op("Hide_Banner", &InGameGUI::Hide_Banner)
        .op("show_ad_without_date_checker", &InGameGUI::show_ad_without_date_checker)
        .op("show_ad_with_date_checker", &InGameGUI::show_ad_with_date_checker)
        // The result, coins and revive.
        .op("game_is_ended", &InGameGUI::game_is_ended)
        .op("calculate_scores", &InGameGUI::calculate_scores)
        .op("destroyallcars", &InGameGUI::destroyallcars)
        .op("get_Paid_Life", &InGameGUI::get_Paid_Life)
        .op("Give_The_Life", &InGameGUI::Give_The_Life)
        .op("revive_video_playing", &InGameGUI::revive_video_playing)
        .op("reward_video_add_coins", &InGameGUI::reward_video_add_coins)
        .op("ok_pressed_doubled", &InGameGUI::ok_pressed_doubled)
        .op("oprn_rate_check", &InGameGUI::oprn_rate_check)
        .op("check_is_heyzap_avail", &InGameGUI::check_is_heyzap_avail)
        .op("success_effect_completed", &InGameGUI::success_effect_completed)
        .op("yes_or_no", &InGameGUI::yes_or_no)
        .op("rate_us_pressed", &InGameGUI::rate_us_pressed)
        .op("share_game", &InGameGUI::share_game)
        .op("simple_share", &InGameGUI::simple_share)
        .op("share_close_btn", &InGameGUI::share_close_btn)
        .op("ok_pressed_share_added_coins", &InGameGUI::ok_pressed_share_added_coins)
        // Air time, stunt points and race progress.
        .op("Show_AirTime", &InGameGUI::Show_AirTime)
        .op("Update_AirTime", &InGameGUI::Update_AirTime)
        .op("Disable_AirTime", &InGameGUI::Disable_AirTime)
        .op("Show_XP", &InGameGUI::Show_XP)
        .op("Update_Laps", &InGameGUI::Update_Laps)
        .op("Set_Position_In_Victory", &InGameGUI::Set_Position_In_Victory)
        .op("Enable_WrongDirectionPanel", &InGameGUI::Enable_WrongDirectionPanel)
        .op("Disable_WrongDirectionPanel", &InGameGUI::Disable_WrongDirectionPanel);
}

// ---- lifecycle ------------------------------------------------------------------------------

void InGameGUI::awake() {
    ads_obj = ref(engine().find_with_tag("ads_obj"));
    // The desktop window never dims while the game runs, the race screen is landscape by its
    // shape and the main loop runs at 60 frames a second: nothing to switch here.
}

void InGameGUI::start() {
    if (Object* camera = engine().find_with_tag("MainCamera"))
        button_sounds = ref(camera->get_component<play_btn_Sound>());
    start_time = engine().time().game_clock;
    level_no = GameManager::level_no;
    prefs::set_int_if_absent("video_watched", 0);
    // A revive timer left running by an earlier race scene does not drain this one's.
    is_Waiting = false;
    disable_para_objs();
}

void InGameGUI::update() {
    if (timer_Stopped) return;
    update_time();
    revive_timer_step();
}

// ---- the race clock and the in-race controls ------------------------------------------------

void InGameGUI::update_time() {
    if (!game_starter::is_Race_Begin) {
        set_text(timerText, "0:00");
        return;
    }
    if (!timerText || !timeTaken) return;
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
    for (auto& tick : control_ticks) set_active(tick, false);
    const int type = prefs::get_int("control_type");
    if (type >= 0 && type < static_cast<int>(control_ticks.size()))
        set_active(control_ticks[static_cast<std::size_t>(type)], true);
}

// ---- pause ----------------------------------------------------------------------------------

void InGameGUI::paused_btn_pressed() {
    Show_Banner("PauseBanner");
    show_ad_without_date_checker("PauseInterstitial");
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
    game_starter::is_level_restart = true;
    leave_for("start_loading_loaded", nullptr);
    start_game_sound();
}

void InGameGUI::home_btn_pressed() {
    leave_for("start_loading", "main_menu");
    click_sound();
}

void InGameGUI::next_button_pressed() {
    engine().time().time_scale = 1;
    level_no += 1;
    GameManager::level_no = level_no;
    start_game_sound();
    GameManager1::make_character_selection = true;
    leave_for("start_loading", "main_menu");
}

void InGameGUI::upgrade_button_pressed() {
    GameManager1::make_character_selection = true;
    leave_for("start_loading", "main_menu");
}

// Normal speed, then the loading screen takes over.
void InGameGUI::leave_for(const char* message, const char* scene) {
    engine().time().time_scale = 1;
    Object* loading = loading_obj.get();
    if (!loading) return;
    loading->set_active(true);
    if (scene)
        loading->send_message(message, Value(scene));
    else
        loading->send_message(message);
}

void InGameGUI::buy_button_pressed() {
    Object* store = store_panel.get();
    if (!store) return;
    store->set_active(true);
    peers::send_with_object(*store, "set_prev_panel", level_fail_panel.get());
}

void InGameGUI::start_play() {
    engine().time().time_scale = 1;
    engine().scenes().reload_active();
}

// ---- audio toggles, links and sounds --------------------------------------------------------

void InGameGUI::music_clicked(Ref<Object>) {
    if (Object* camera = engine().find_with_tag("MainCamera")) camera->send_message("Click");
    toggle_audio(isMusicMute, "music_value", GameManager1::music_volume);
}

void InGameGUI::sound_clicked(Ref<Object>) {
    toggle_audio(isSoundMute, "sound_value", GameManager1::sound_volume);
}

void InGameGUI::toggle_audio(bool& muted, const char* key, float& volume) {
    muted = !muted;
    volume = muted ? 0.0f : 1.0f;
    prefs::set_float(key, volume);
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

void InGameGUI::Mission_Success() {
    object().send_message("player_won");
}

void InGameGUI::click_sound() {
    if (auto* sounds = button_sounds.get()) sounds->Click();
}

void InGameGUI::start_game_sound() {
    if (auto* sounds = button_sounds.get()) sounds->Start_Game();
}

// ---- the ad wrappers ------------------------------------------------------------------------

void InGameGUI::Show_Banner(std::string type) {
    peers::show_banner(ads_obj.get(), type);
}
void InGameGUI::Hide_Banner() {
    peers::hide_banner(ads_obj.get());
}
void InGameGUI::show_ad_without_date_checker(std::string type) {
    peers::show_interstitial(ads_obj.get(), type, false);
}
void InGameGUI::show_ad_with_date_checker(std::string type) {
    peers::show_interstitial(ads_obj.get(), type, true);
}

}  // namespace zd
