/*
 * Runs the boot in two steps. Awake settles the starting coins and the country switch; start then
 * closes the consent dialog, sets off the ads and the background load of the menu, and seeds
 * missing saved values. The loaded menu is held back until now_start lets it activate. A consent
 * answer given through yes_consent is stored and then joins the same path at consent_taken.
 */
#include "menus/preloadingscene.h"

#include "common/ports/ad_placements.h"
#include "common/ports/port.h"
#include "common/ports/release_check.h"
#include "common/prefs.h"
#include "menus/menu_calls.h"
#include "menus/show_values.h"
#include "platform/adnet/ad_network.h"
#include "platform/services/settings.h"
#include "race/game_manager.h"

namespace zd {

void preloadingscene::describe(Describe<preloadingscene>& d) {
    d.ZD_RUN_WIDE(ignore_country)
        .ZD_FIELD(can_show_direct_rate_us)
        .ZD_FIELD(can_ignour_country)
        .ZD_FIELD(doNotIncreaseCoins)
        .ZD_FIELD(doNotAlterDateChecker)
        .ZD_FIELD(ads_obj)
        .ZD_FIELD(loading_panel)
        .ZD_FIELD(dialog)
        .ZD_FIELD(date_checker)
        .ZD_FIELD(default_coins)
        .ZD_OP(consent_taken)
        .ZD_OP(start_loading)
        .ZD_OP(set_player_prefs)
        .ZD_OP(yes_consent)
        .ZD_OP(now_start)
        .ZD_OP(MakeTestingModeEnable);
}

void preloadingscene::awake() {
    if (menus::dev_build(engine())) {
        MakeTestingModeEnable();
        // Leaving here keeps the ordinary defaults below from overwriting what the development
        // set-up has just chosen.
        return;
    }
    can_ignour_country = false;
    default_coins = 10;
}

// Without a Settings service the release year falls back to 2010 and the coins to 999999, or to 20
// when doNotIncreaseCoins is set.
void preloadingscene::MakeTestingModeEnable() {
    const Settings* settings = engine().service<Settings>();
    if (Object* checker = date_checker.get(); checker && !doNotAlterDateChecker) {
        if (auto* check = checker->get_component<ReleaseCheck>())
            check->check_release_against(settings ? settings->get_int("dev_build_release_year") : 2010);
    }
    can_ignour_country = true;
    const char* coins = doNotIncreaseCoins ? "dev_build_coins_reduced" : "dev_build_coins";
    default_coins = settings ? settings->get_int(coins) : (doNotIncreaseCoins ? 20 : 999999);
}

void preloadingscene::start() {
    // A reference that is already set wins; the tag search only fills an empty one.
    if (!ads_obj) ads_obj = ref(engine().find_with_tag("ads_obj"));
    prefs::set_int_if_absent(engine(), saved::PlayerConsent, 1);
    // The key is always present by now: the dialog is never shown at start.
    menus::set_active(dialog, false);
    consent_taken();
    engine().run_wide<preloadingscene>().ignore_country = can_ignour_country;
    set_player_prefs();
}

void preloadingscene::consent_taken() {
    if (auto* ads = port_of<AdPlacements>(ads_obj.get())) ads->InitializeAds();
    start_loading();
}

void preloadingscene::start_loading() {
    menus::set_active(loading_panel, true);
    // yes_consent can lead here again after start, and a second load would replace the handle that
    // now_start releases.
    if (asyncOperation) return;  // one load of the menu per boot
    asyncOperation = engine().scenes().load_async("main_menu");
    asyncOperation->allow_activation = false;
}

// Most values are written only where their key is absent, so a returning player keeps coins, items
// and settings. default_coins must be settled before this runs, which awake sees to.
void preloadingscene::set_player_prefs() {
    auto& run = engine().run_wide<GameManager1>();
    for (int level = 1; level <= 5; ++level)
        prefs::set_int_if_absent(engine(), saved::level_fail_count(level), 1);
    for (const char* key : {saved::Admob_ad_count, saved::Vidora_ad_count, saved::Home_ad_count,
                            saved::Reward_ad_count})
        prefs::set_int_if_absent(engine(), key, 1);
    prefs::set_int_if_absent(engine(), saved::level_start_count, 1);
    prefs::set_int_if_absent(engine(), saved::consent, -1);
    prefs::set_string_if_absent(engine(), saved::which_country, "");
    prefs::set_float_if_absent(engine(), saved::fake_loading_time_factor, 6.0f);
    prefs::set_int_if_absent(engine(), saved::total_coins, default_coins);
    prefs::set_float_if_absent(engine(), saved::level_end_total_fps, 60.0f);
    prefs::set_float_if_absent(engine(), saved::sen_value, 0.5f);
    prefs::set_int_if_absent(engine(), saved::air_strike_count, 2);
    prefs::set_int_if_absent(engine(), saved::medic_pack_count, 3);
    // Both seeds are non-zero, so rate_us_check offers rating with either one; only a stored 0
    // switches it to more games.
    prefs::set_int_if_absent(engine(), saved::yes_no_rate_us, can_show_direct_rate_us ? 1 : -1);
    // The key is tested here because the run's live volume has to be set together with the saved
    // one, and only when nothing was saved.
    if (!prefs::has_key(engine(), saved::sound_value)) {
        prefs::set_float(engine(), saved::sound_value, 0.5f);
        run.sound_volume = 0.5f;
    }
    if (!prefs::has_key(engine(), saved::music_value)) {
        prefs::set_float(engine(), saved::music_value, 0.5f);
        run.music_volume = 0.5f;
    }
    prefs::set_int_if_absent(engine(), saved::grenade_count, 2);
    prefs::set_int_if_absent(engine(), saved::tut, 0);
    prefs::set_int_if_absent(engine(), saved::rate_us_pressed, 0);
    // Labels that showed their counts before the seeding would still have the old numbers, so they
    // read again once every value is in place.
    show_values::refresh_all(engine());
}

// The answer reaches the ad network before consent_taken initializes the ads.
void preloadingscene::yes_consent(bool yes) {
    if (auto* network = engine().service<AdNetwork>())
        network->set_metadata("gdpr", "consent", yes ? "true" : "false");
    prefs::set_int(engine(), saved::PlayerConsent, yes ? 1 : 0);
    menus::set_active(dialog, false);
    consent_taken();
}

// Has no effect until start_loading has created the load.
void preloadingscene::now_start() {
    if (asyncOperation) asyncOperation->allow_activation = true;
}

}  // namespace zd
