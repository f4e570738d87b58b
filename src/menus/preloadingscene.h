#pragma once
// The boot scene's controller: settles the advertising consent, starts the ad networks, loads
// "main_menu" in the background with its activation held back, and writes the boot's first-run
// values into the saved state.

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"

namespace zd {

class preloadingscene : public Behaviour {
    ZD_COMPONENT(preloadingscene, Behaviour)
public:
    static void describe(Describe<preloadingscene>& d);

    // Run-wide: the release-date check ignores the country (development builds).
    struct RunWide {  // one set per run: engine().run_wide<preloadingscene>()
        bool ignore_country = false;
    };

    bool can_show_direct_rate_us = false;
    bool can_ignour_country = false;
    bool doNotIncreaseCoins = false;
    bool doNotAlterDateChecker = false;
    Ref<Object> ads_obj;
    Ref<Object> loading_panel;
    Ref<Object> dialog;
    Ref<Object> date_checker;
    int default_coins = 10;
    std::shared_ptr<SceneLoad> asyncOperation;

    void awake() override;
    void start() override;

    void consent_taken();
    void start_loading();
    void set_player_prefs();
    void yes_consent(bool yes);
    void now_start();
    void MakeTestingModeEnable();
};

}  // namespace zd
