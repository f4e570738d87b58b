// The main menu's language choice, the ways out of the game with their rate prompts, and the
// buttons that open links or share the game.

#include "common/prefs.h"
#include "menus/language_manager.h"
#include "menus/main_menu_1.h"
#include "menus/menu_calls.h"
#include "menus/share.h"
#include "platform/anim/animator.h"
#include "platform/ui/event_system.h"

namespace zd {

// ---- languages ------------------------------------------------------------------------------

void main_menu_1::language_selection_panel(int language) {
    // Saved before the manager is told, so anything that reads the key during that call finds the
    // new language.
    prefs::set_int(engine(), saved::language_selected, language);
    if (auto* manager = Language_Changer_Manager::Instance(engine()))
        manager->language_has_been_changed();
    menus::set_active(languages_panel, false);
    menus::set_active(main_menu_panel, true);
    menus::click(engine());
}

// The chosen language button is highlighted: its animator runs, its siblings' stop.
void main_menu_1::language_has_been_changed() {
    // Saves no language itself: it only moves the highlight and closes the panel, unlike
    // language_selection_panel, which stores the number.
    Hide_Banner();
    EventSystem* events = EventSystem::current(engine());
    // Without an event system or a selected object the animators stay as they are, but the panel
    // still closes.
    if (Object* pressed = events ? events->selected() : nullptr) {
        if (Object* parent = pressed->parent())
            for (Object* sibling : parent->children())
                for (Animator* a : sibling->get_components_in_children<Animator>(true))
                    a->set_enabled(false);
        // Must come after the loop, because the pressed button is among its parent's children and
        // was stopped with them. Only the animator on the button itself is started again, not
        // those on objects below it.
        if (auto* own = pressed->get_component<Animator>()) own->set_enabled(true);
    }
    menus::set_active(languages_panel, false);
    menus::set_active(main_menu_panel, true);
    menus::click(engine());
}

// ---- leaving and rating ---------------------------------------------------------------------

void main_menu_1::exit() {
    // This way out does not quit by itself; it ends at the rating panel whatever answer is stored.
    Show_Banner(BANNERTYPE::SimpleBanner);
    sound(&play_btn_Sound::Click);
    show_ad_with_date_checker(INTERSTITIALTYPE::ExitInterstitial);
    show_pop_up();
}

void main_menu_1::exit_rate() {
    sound(&play_btn_Sound::Click);
    show_ad_with_date_checker(INTERSTITIALTYPE::ExitInterstitial);
    const int answer = prefs::get_int(engine(), saved::yes_no_rate_us);
    // The stored answer decides: -1 asks whether to rate, 1 opens the rating panel, anything else
    // quits. The question appears once per controller, so a second call with -1 still stored falls
    // through to quit.
    if (!once && answer == -1) {
        menus::set_active(want_to_rate, true);
        once = true;
    } else if (answer == 1) {
        show_pop_up();
    } else {
        quit();
    }
}

void main_menu_1::yes_or_no(int answer) {
    // Other numbers are ignored: the question stays open and nothing is saved.
    if (answer != 0 && answer != 1) return;
    menus::set_active(want_to_rate, false);
    // Saved before acting, so the next exit_rate follows the answer without asking: 1 opens the
    // rating panel, 0 quits.
    prefs::set_int(engine(), saved::yes_no_rate_us, answer);
    if (answer == 1)
        show_pop_up();
    else
        quit();
}

void main_menu_1::show_pop_up() {
    menus::set_active(rate_us_panel, true);
}

void main_menu_1::quit() {
    menus::quit(engine());
}

void main_menu_1::rate_us_btn_pressed() {
    sound(&play_btn_Sound::Click);
    // Records the press, not a finished rating: it is stored before the link opens and does not
    // depend on the outcome.
    prefs::set_int(engine(), saved::rate_us_pressed, 1);
    menus::open_link(engine(), "rate_us_link");
}

// ---- links and sharing ----------------------------------------------------------------------

void main_menu_1::more_game_pressed() {
    sound(&play_btn_Sound::Click);
    menus::open_link(engine(), "more_games_link");
}

void main_menu_1::open_more_games1() {
    menus::open_link(engine(), "more_games_link1");
}

void main_menu_1::privacy() {
    sound(&play_btn_Sound::Click);
    menus::open_link(engine(), "privacy_link");
}

void main_menu_1::share_game() {
    sound(&play_btn_Sound::Click);
    // Looked up at each press, so no reference has to be kept; without a Share object only the
    // click is heard.
    if (auto* share = engine().find_object_of_type<Share>()) share->share_game();
}

}  // namespace zd
