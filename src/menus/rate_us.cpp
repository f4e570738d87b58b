/*
 * Drives the rate prompt and the button that leads to either the rating page or more games.
 * Opening the prompt raises the run-wide is_rate_us flag and hides the menu panel; the rating and
 * in-game close handlers lower the flag and hide the prompt again. The button takes its icon and
 * its link from the saved yes_no_rate_us answer.
 */
#include "menus/rate_us.h"

#include "common/prefs.h"
#include "menus/main_menu_1.h"
#include "menus/menu_calls.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zd {

void rate_us_panel::describe(Describe<rate_us_panel>& d) {
    d.ZD_RUN_WIDE(is_rate_us)
        .ZD_FIELD(mainmenuPanel)
        .ZD_FIELD(playButtonSound)
        .ZD_OP(rate_us_pressed)
        .ZD_OP(rate_us_ingame_pressed)
        .ZD_OP(close_ingame_pressed)
        .ZD_OP(close_main_menu_pressed);
}

// The sound is looked up whenever the prompt opens: the prompt may be clicked in the frame that
// opened it, before it would start.
void rate_us_panel::on_enable() {
    playButtonSound = menus::find_button_sound(engine());
    engine().run_wide<rate_us_panel>().is_rate_us = true;
    if (Object* menu = mainmenuPanel.get(); menu && menu->active_self()) menu->set_active(false);
}

// The menu's variant: it brings back the panel that on_enable hid, then hides the banner through
// the menu controller if there is one.
void rate_us_panel::rate_us_pressed() {
    menus::play(playButtonSound, &play_btn_Sound::Click);
    menus::open_link(engine(), "rate_us_link");
    engine().run_wide<rate_us_panel>().is_rate_us = false;
    object().set_active(false);
    if (Object* menu = mainmenuPanel.get()) {
        menu->set_active(true);
        if (auto* controller = engine().run_wide<main_menu_1>().instance.get())
            controller->Hide_Banner();
    }
}

// The race screen's variant records the press in the saved state and has no menu panel to restore.
void rate_us_panel::rate_us_ingame_pressed() {
    menus::play(playButtonSound, &play_btn_Sound::Click);
    menus::open_link(engine(), "rate_us_link");
    engine().run_wide<rate_us_panel>().is_rate_us = false;
    prefs::set_int(engine(), saved::rate_us_pressed, 1);
    object().set_active(false);
}

void rate_us_panel::close_ingame_pressed() {
    menus::play(playButtonSound, &play_btn_Sound::Click);
    engine().run_wide<rate_us_panel>().is_rate_us = false;
    object().set_active(false);
}

// Closing the prompt from the main menu quits the game.
void rate_us_panel::close_main_menu_pressed() {
    menus::quit(engine());
}

void rate_us_check::describe(Describe<rate_us_check>& d) {
    d.ZD_FIELD(text)
        .ZD_FIELD(icon)
        .ZD_FIELD(rate_us)
        .ZD_FIELD(more_Games)
        .ZD_OP(Do_Rate_Us_Things)
        .ZD_OP(call_listner);
}

// Runs from both start and on_enable, so it must give the same result when repeated.
void rate_us_check::Do_Rate_Us_Things() {
    text = ref(object().get_component_in_children<Text>(true));
    const int answer = prefs::get_int(engine(), saved::yes_no_rate_us);
    if (auto* button = object().get_component<Button>()) {
        // Earlier handlers are dropped first; otherwise each new showing would add one more
        // listener and a single click would open the link several times.
        button->on_click.calls.clear();
        button->on_click.remove_all_listeners();
        button->on_click.add_listener([this] { call_listner(); });
    }
    // Only an answer of 0 picks more_Games; 1 and the first-run value -1 both show rate_us.
    if (Image* shown = icon.get()) shown->sprite = answer == 0 ? more_Games : rate_us;
}

// The answer is read again at the click, so the link follows the value saved at that moment.
void rate_us_check::call_listner() {
    const bool likes = prefs::get_int(engine(), saved::yes_no_rate_us) != 0;
    menus::open_link(engine(), likes ? "rate_us_link" : "more_games_link");
}

}  // namespace zd
