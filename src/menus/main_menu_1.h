#pragma once
// The main menu's controller: switches its panels (main, level selection, car screen,
// settings, car controls, languages, item store, rate prompts, loading), starts levels,
// handles the settings toggles and forwards ad requests to the ad manager.

#include <string>
#include <vector>

#include "audio/play_btn_sound.h"
#include "common/ad_caller.h"
#include "common/ports/main_menu_panels.h"
#include "platform/core/engine.h"

namespace zd {

class main_menu_1 : public Behaviour, public AdCaller, public MainMenuPanels {
    ZD_COMPONENT(main_menu_1, Behaviour)
public:
    static void describe(Describe<main_menu_1>& d);

    // Run-wide: the latest menu controller, and the mission shown (always 0).
    struct RunWide {  // one set per run: engine().run_wide<main_menu_1>()
        Ref<main_menu_1> instance;
        int mission_no = 0;
    };

    Ref<Object> main_menu_panel;
    Ref<Object> level_selection_panel;
    Ref<Object> character_Selection;
    Object* level_selection() const override { return level_selection_panel.get(); }
    Object* car_selection() const override { return character_Selection.get(); }
    Ref<Object> setting_menu_panel;
    Ref<Object> car_Control_Panel;
    Ref<Object> languages_panel;
    Ref<Object> store_penel_play;
    Ref<Object> loading_panel;
    Ref<Object> rate_us_panel;
    Ref<Object> want_to_rate;
    Ref<Object> adv_panel;
    std::vector<Ref<Object>> anim;
    std::vector<Ref<Object>> control_Ticks;
    std::vector<Ref<Object>> sound_objs;
    int level_no = 0;
    int levels_unlocked = 1;
    bool isMusicMute = false;
    bool isSoundMute = false;
    bool once = false;
    Ref<play_btn_Sound> playButtonSound;

    void awake() override;
    void start() override;

    // Panels.
    void play_btn_presssed();
    void carSelection();
    void open_character_panel();
    void open_level_panel();
    void setting_btn_pressed();
    void back_of_setting_pressed();
    void back_of_level_selection_pressed();
    void Open_Car_controls_Panel();
    void Back_Of_Car_controls_Panel();
    void language_change();
    void store_open();
    void store_open_header();

    // Settings.
    void controlsInSettings(int index);
    // The tick of the stored steering mode, and only that one.
    void show_control_tick();
    void music_clicked(Ref<Object> button);
    void sound_clicked(Ref<Object> button);

    // Languages.
    void language_selection_panel(int language);
    void language_has_been_changed();

    // Levels.
    void level_btn_pressed(int level);
    void LevelButtonPressed(Ref<Object> button);
    void play_game();

    // Leaving, rating, links.
    void exit();
    void exit_rate();
    void yes_or_no(int answer);
    void show_pop_up();
    void quit();
    void rate_us_btn_pressed();
    void more_game_pressed();
    void open_more_games1();
    void privacy();
    void share_game();
    void OnApplicationPause() {}
    void Fb_open() {}

private:
    void write_first_run_values();
    void choose_first_panel();
    void hide_anim();
    void toggle(bool& mute, const char* key, float& volume, bool music);
    void sound(void (play_btn_Sound::*play)());
};

}  // namespace zd
