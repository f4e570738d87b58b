#pragma once
// The race HUD, on the race scene's UI object tagged "ingamegui" beside GameManager: the race
// clock, the in-race controls shown at the go signal, the pause menu and the buttons that leave
// a race; the result with its coins, the paid revive and the rate and share prompts; the
// air-time, stunt-point, lap, position and wrong-direction displays.

#include <string>
#include <vector>

#include "common/ad_caller.h"
#include "common/ports/hud_rewards.h"
#include "common/ports/race_hud.h"
#include "common/ports/success_effect.h"
#include "platform/core/engine.h"

namespace zd {

class AudioSourcesCollector;
class Button;
class Image;
class Text;
class play_btn_Sound;

class InGameGUI : public Behaviour,
                  public AdCaller,
                  public RaceHud,
                  public HudRewards,
                  public SuccessEffectListener {
    ZD_COMPONENT(InGameGUI, Behaviour)
public:
    static void describe(Describe<InGameGUI>& d);

    // ---- scene data: the race screen -----------------------------------------------------
    Ref<Text> timerText;
    Ref<Text> timeTaken;
    std::vector<Ref<Object>> objs_to_disable;  // the in-race controls
    Ref<Object> pause_panel;
    Ref<Object> loading_obj;
    Ref<Object> store_panel;
    Ref<Object> level_success_panel;
    Ref<Object> level_fail_panel;
    std::vector<Ref<Object>> control_ticks;  // by control type 0 to 3
    std::vector<Ref<Object>> sound_objs;     // carrying the volume component
    Ref<AudioSourcesCollector> audio_Collector;
    Ref<Button> RefreshBtn;
    Ref<Object> starEffect;
    Ref<Object> EndEffect;

    // ---- scene data: the result and the revive ----------------------------------------------
    Ref<Text> game_end_total_coins;
    Ref<Object> doubled_panel;
    Ref<Text> double_coins_text;
    Ref<Object> share_us_panel;
    Ref<Object> share_added_coins;
    Ref<Object> rate_us_check;
    Ref<Object> rate_us_panel;
    Ref<Object> get_A_Life;
    Ref<Image> life_Content;  // the revive timer, by its fill
    Ref<Object> Nec_Panel;

    // ---- scene data: air time, stunt points and race progress -------------------------------
    Ref<Object> AirTime_Panel;
    Ref<Text> AirTime_points;
    Ref<Text> AirTime_StatusText;
    Ref<Object> XP_Panel;
    Ref<Text> XP_points;
    Ref<Text> current_Lap;
    Ref<Text> total_Laps;
    Ref<Text> victory_Position;
    Ref<Text> fail_Position;
    Ref<Object> Wrong_Direction_Panel;

    // ---- state ------------------------------------------------------------------------------
    double start_time = 0;  // the game clock at which the race clock reads zero
    bool timer_Stopped = false;
    int level_no = 0;
    bool isMusicMute = false;
    bool isSoundMute = false;
    Ref<play_btn_Sound> button_sounds;
    bool is_game_ended = false;
    bool game_status = false;
    int total_coins = 0;
    int level_coins = 0;
    float waitTime_For_Paid_Life = 5;
    bool once_new_Life = false;
    int airTimePoints = 0;
    // Run-wide: the revive timer is running.
    struct RunWide {  // one set per run: engine().run_wide<InGameGUI>()
        bool is_Waiting = false;
    };

    static constexpr float kStuntPopupSeconds = 2;

    void awake() override;
    void start() override;
    void update() override;

    // ---- race screen, pause and leaving the race ---------------------------------------------
    void update_time();
    void enable_para_objs() override;
    void disable_para_objs();
    void enable_Controls_Tick();
    void paused_btn_pressed();
    void resume_pressed();
    void restart_btn_pressed();
    void home_btn_pressed();
    void next_button_pressed();
    void upgrade_button_pressed();
    void buy_button_pressed();
    void start_play();
    void music_clicked(Ref<Object> button);
    void sound_clicked(Ref<Object> button);
    void open_more_games();
    void open_privacy_link();
    void Mission_Success();

    // ---- result, coins and revive ------------------------------------------------------------
    void game_is_ended(bool won);
    void calculate_scores();
    void destroyallcars();
    void get_Paid_Life() override;
    void Give_The_Life(int watched) override;
    // The revive offer's countdown stands still while the video the player chose plays.
    void revive_video_playing(bool playing) override;
    void reward_video_add_coins() override;
    void ok_pressed_doubled();
    void oprn_rate_check();
    void check_is_heyzap_avail();
    void success_effect_completed() override;
    void yes_or_no(int answer);
    void rate_us_pressed();
    void share_game();
    void simple_share();
    void share_close_btn();
    void ok_pressed_share_added_coins();

    // ---- air time, stunt points and race progress --------------------------------------------
    void Show_AirTime() override;
    void Update_AirTime(int add) override;
    void Disable_AirTime() override;
    void Show_XP() override;
    int air_time_points() const override { return airTimePoints; }
    void set_start_time(double game_clock) override { start_time = game_clock; }
    Object* star_effect() const override { return starEffect.get(); }
    Object* end_effect() const override { return EndEffect.get(); }
    Button* refresh_button() const override { return RefreshBtn.get(); }
    void Update_Laps(int lap);
    void Set_Position_In_Victory(int position);
    void Enable_WrongDirectionPanel();
    void Disable_WrongDirectionPanel();

private:
    void revive_timer_step();
    void pay_winner();
    void leave_for(const char* message, const char* scene);
    void toggle_audio(bool& muted, const char* key, float& volume);
    void click_sound();
    void start_game_sound();
    Sequence hide_stunt_points();
};

}  // namespace zd
