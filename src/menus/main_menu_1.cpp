/*
 * Prepares the saved values and the opening panel when the menu starts, then moves between panels
 * as buttons are pressed. awake publishes this controller run-wide; start finds the ads object,
 * fills in absent saved values, reads the unlocked levels and chooses the first panel. The button
 * handlers then hide one panel and show another, often with a sound or a banner change. No field
 * records which panel is open, so a handler names the pair it switches and relies on being reached
 * from the right panel. Only the store looks for the active panel itself.
 */
#include "menus/main_menu_1.h"

#include "common/prefs.h"
#include "hud/peer_calls.h"
#include "menus/menu_calls.h"
#include "menus/show_values.h"
#include "platform/ui/physics_2d.h"
#include "race/game_manager.h"

namespace zd {

void main_menu_1::describe(Describe<main_menu_1>& d) {
    using M = main_menu_1;
    // instance and mission_no live in the RunWide struct, one set per run, so they are registered
    // apart from the fields each controller holds.
    d.ZD_RUN_WIDE(instance)
        .ZD_RUN_WIDE(mission_no)
        .field("main_menu_panel", &M::main_menu_panel)
        .field("level_selection_panel", &M::level_selection_panel)
        .field("character_Selection", &M::character_Selection)
        .field("setting_menu_panel", &M::setting_menu_panel)
        .field("car_Control_Panel", &M::car_Control_Panel)
        .field("languages_panel", &M::languages_panel)
        .field("store_penel_play", &M::store_penel_play)
        .field("loading_panel", &M::loading_panel)
        .field("rate_us_panel", &M::rate_us_panel)
        .field("want_to_rate", &M::want_to_rate)
        .field("adv_panel", &M::adv_panel)
        .field("anim", &M::anim)
        .field("control_Ticks", &M::control_Ticks)
        .field("sound_objs", &M::sound_objs)
        .field("level_no", &M::level_no)
        .field("levels_unlocked", &M::levels_unlocked)
        .field("isMusicMute", &M::isMusicMute)
        .field("isSoundMute", &M::isSoundMute)
        .field("once", &M::once)
        .field("playButtonSound", &M::playButtonSound)
        .op("play_btn_presssed", &M::play_btn_presssed)
        .op("carSelection", &M::carSelection)
        .op("open_character_panel", &M::open_character_panel)
        .op("open_level_panel", &M::open_level_panel)
        .op("setting_btn_pressed", &M::setting_btn_pressed)
        .op("back_of_setting_pressed", &M::back_of_setting_pressed)
        .op("back_of_level_selection_pressed", &M::back_of_level_selection_pressed)
        .op("Open_Car_controls_Panel", &M::Open_Car_controls_Panel)
        .op("Back_Of_Car_controls_Panel", &M::Back_Of_Car_controls_Panel)
        .op("language_change", &M::language_change)
        .op("store_open", &M::store_open)
        .op("store_open_header", &M::store_open_header)
        .op("controlsInSettings", &M::controlsInSettings)
        .op("show_control_tick", &M::show_control_tick)
        .op("music_clicked", &M::music_clicked)
        .op("sound_clicked", &M::sound_clicked)
        .op("language_selection_panel", &M::language_selection_panel)
        .op("language_has_been_changed", &M::language_has_been_changed)
        .op("level_btn_pressed", &M::level_btn_pressed)
        .op("LevelButtonPressed", &M::LevelButtonPressed)
        .op("play_game", &M::play_game)
        .op("exit", &M::exit)
        .op("exit_rate", &M::exit_rate)
        .op("yes_or_no", &M::yes_or_no)
        .op("show_pop_up", &M::show_pop_up)
        .op("quit", &M::quit)
        .op("rate_us_btn_pressed", &M::rate_us_btn_pressed)
        .op("more_game_pressed", &M::more_game_pressed)
        .op("open_more_games1", &M::open_more_games1)
        .op("privacy", &M::privacy)
        .op("share_game", &M::share_game)
        .op("OnApplicationPause", &M::OnApplicationPause)
        .op("Fb_open", &M::Fb_open);
    // The ad calls inherited from AdCaller are registered by that base, which keeps their list in
    // one place.
    AdCaller::describe_ad_calls(d);
}

// ---- start ----------------------------------------------------------------------------------

void main_menu_1::awake() {
    // The awake of a later controller overwrites this, so the reference follows the newest menu.
    engine().run_wide<main_menu_1>().instance = ref(this);
    // A static setting rather than one of this object: it reaches 2D bodies outside the menu
    // panels too.
    Physics2D::set_gravity({0.0f, 0.0f});
}

void main_menu_1::start() {
    // The ads object first: a banner left by the boot goes before any panel shows.
    find_ads_object(engine());
    Hide_Banner();
    write_first_run_values();
    // Until this lookup the reference is empty and sound() plays nothing.
    playButtonSound = menus::find_button_sound(engine());
    // With 1 stored, exit_rate goes straight to the rating panel. An answer already saved by
    // yes_or_no is kept.
    prefs::set_int_if_absent(engine(), saved::yes_no_rate_us, 1);
    // Unlike the values around it, this one is overwritten at every menu start.
    prefs::set_string(engine(), saved::like_game, "yes");
    // Read after the first-run values are written, so a new save gives 1 here and not a missing
    // key.
    levels_unlocked = prefs::get_int(engine(), saved::levels_unlocked);
    choose_first_panel();
    // The values were already refreshed once while being written; this second pass comes after the
    // opening panel has been switched on.
    show_values::refresh_all(engine());
}

// Each only when absent: the boot has normally written most of them already.
void main_menu_1::write_first_run_values() {
    prefs::set_int_if_absent(engine(), saved::consent_taken_or_not, 1);
    prefs::set_int_if_absent(engine(), saved::control_type, 0);
    prefs::set_int_if_absent(engine(), saved::levels_unlocked, 1);
    prefs::set_float_if_absent(engine(), saved::sen_value, 0.5f);
    prefs::set_int_if_absent(engine(), saved::Playing_first_time, 1);
    prefs::set_int_if_absent(engine(), saved::total_coins, 10);
    prefs::set_int_if_absent(engine(), saved::air_strike_count, 1);
    prefs::set_int_if_absent(engine(), saved::medic_pack_count, 2);
    prefs::set_int_if_absent(engine(), saved::grenade_count, 2);
    prefs::set_int_if_absent(engine(), saved::tut, 0);
    prefs::set_int_if_absent(engine(), saved::rate_us_pressed, 0);
    prefs::set_float_if_absent(engine(), saved::music_value, 1.0f);
    prefs::set_float_if_absent(engine(), saved::sound_value, 1.0f);
    show_values::refresh_all(engine());
}

// Picks one of three openings, and the order matters: the run-wide flag wins over the language
// check, so a return to level selection is not diverted to another panel.
void main_menu_1::choose_first_panel() {
    auto& run = engine().run_wide<GameManager1>();
    if (run.make_character_selection) {
        // Cleared at once, so the request counts for a single menu start and the next one opens
        // normally.
        run.make_character_selection = false;
        menus::set_active(main_menu_panel, false);
        menus::set_active(level_selection_panel, true);
    } else if (prefs::has_key(engine(), saved::language_selected)) {
        Hide_Banner();
        menus::set_active(languages_panel, false);
        menus::set_active(main_menu_panel, true);
    } else {
        // The very first start: the player picks a language first.
        prefs::set_int(engine(), saved::language_selected, 1);
        // The language key is already stored at this point. Leaving the game without a choice
        // therefore still counts as chosen, and the language panel does not open by itself again.
        menus::set_active(languages_panel, true);
        menus::set_active(main_menu_panel, false);
    }
}

// ---- panels ---------------------------------------------------------------------------------

void main_menu_1::sound(void (play_btn_Sound::*play)()) {
    // The argument is a pointer to a method of play_btn_Sound, called on the cached player. An
    // empty reference is skipped there, so handlers need no check of their own.
    menus::play(playButtonSound, play);
}

void main_menu_1::hide_anim() {
    // Empty references in the list are skipped by menus::set_active.
    for (const auto& o : anim) menus::set_active(o, false);
}

void main_menu_1::play_btn_presssed() {
    Show_Banner(BANNERTYPE::LevelSelectionBanner);
    sound(&play_btn_Sound::Click);
    menus::set_active(main_menu_panel, false);
    menus::set_active(level_selection_panel, true);
}

void main_menu_1::carSelection() {
    Hide_Banner();
    sound(&play_btn_Sound::Click);
    menus::set_active(main_menu_panel, false);
    menus::set_active(character_Selection, true);
    hide_anim();
}

// Makes the same panel change as carSelection but leaves the banner and the anim objects as they
// are.
void main_menu_1::open_character_panel() {
    menus::set_active(main_menu_panel, false);
    menus::set_active(character_Selection, true);
    sound(&play_btn_Sound::Click);
}

// Expects the character panel to be the open one; the main panel is not touched, so it must be
// hidden already.
void main_menu_1::open_level_panel() {
    menus::set_active(character_Selection, false);
    menus::set_active(level_selection_panel, true);
    sound(&play_btn_Sound::Click);
}

void main_menu_1::setting_btn_pressed() {
    Show_Banner(BANNERTYPE::SimpleBanner);
    sound(&play_btn_Sound::Click);
    // No result is checked, so the settings panel opens whether or not an ad was shown.
    show_ad_with_date_checker(INTERSTITIALTYPE::SettingsInterstitial);
    menus::set_active(main_menu_panel, false);
    menus::set_active(setting_menu_panel, true);
    hide_anim();
}

void main_menu_1::back_of_setting_pressed() {
    Hide_Banner();
    menus::set_active(setting_menu_panel, false);
    menus::set_active(main_menu_panel, true);
    sound(&play_btn_Sound::Back);
}

void main_menu_1::back_of_level_selection_pressed() {
    Hide_Banner();
    // adv_panel is switched on here as well, which the other back handlers in this group do not
    // do.
    menus::set_active(adv_panel, true);
    menus::set_active(level_selection_panel, false);
    menus::set_active(main_menu_panel, true);
    sound(&play_btn_Sound::Back);
}

void main_menu_1::Open_Car_controls_Panel() {
    // The ticks are set while the panel is still hidden, so it opens with the stored steering mode
    // marked.
    show_control_tick();
    menus::set_active(setting_menu_panel, false);
    menus::set_active(car_Control_Panel, true);
    sound(&play_btn_Sound::Click);
}

// Goes up one level only, to the settings panel; back_of_setting_pressed makes the step from there
// to the main panel.
void main_menu_1::Back_Of_Car_controls_Panel() {
    menus::set_active(car_Control_Panel, false);
    menus::set_active(setting_menu_panel, true);
    sound(&play_btn_Sound::Back);
}

// Either language handler, language_selection_panel or language_has_been_changed, closes this
// panel again and returns to the main one.
void main_menu_1::language_change() {
    menus::set_active(languages_panel, true);
    menus::set_active(main_menu_panel, false);
    sound(&play_btn_Sound::Click);
}

// The store remembers the panel it covers and shows it again when it closes.
void main_menu_1::store_open() {
    // The store is shown before the search below, so it opens even when none of the four panels is
    // active.
    menus::set_active(store_penel_play, true);
    for (const Ref<Object>* panel :
         {&main_menu_panel, &setting_menu_panel, &level_selection_panel, &character_Selection}) {
        Object* shown = panel->get();
        // Passes over unset and inactive panels. With the main panel hidden and settings open, the
        // first is skipped and settings becomes the one to return to.
        if (!shown || !shown->active_self()) continue;
        // The store object gets the panel before it is hidden. If no object carries the tag, the
        // panel is still hidden but no return panel is set.
        if (Object* store = engine().find_with_tag("store"))
            peers::set_return_panel(*store, shown);
        shown->set_active(false);
        // Only the first active panel, in list order, is covered; a second active one would stay
        // visible.
        break;
    }
}

// A second registered operation with the same effect, so a change to store_open reaches both
// buttons.
void main_menu_1::store_open_header() {
    store_open();
}

}  // namespace zd
