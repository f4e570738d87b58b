// The boot scene: consent, the ad network's start, the first-run values, and the timed bar
// that lets the main menu loaded behind it become active.

#include "menu_scenes.h"
#include "menus/preloadingscene.h"
#include "platform/ui/slider.h"
#include "race/game_manager.h"

namespace zd::test {
namespace {

using Boot = MenuScenes;

// The boot fills the store first and the menu comes after it, adding only keys that are absent.
// The two audio values are the exception: the boot writes 0.5 and the menu's toggles raise them to
// 1 on their first start.
TEST_F(Boot, FreshInstallWritesTheBootValuesThenTheMenuAddsItsOwn) {
    load("preloading");
    EXPECT_EQ(prefs::get_int(engine, "PlayerConsent"), 1);
    EXPECT_FALSE(shown("Canvas/ConsentDialog"));
    EXPECT_EQ(network.metadata("gdpr", "consent"), std::nullopt) << "no dialog, no metadata";
    EXPECT_TRUE(network.initialized());
    const struct {
        const char* key;
        int value;
    } ints[] = {{"total_coins", 10},
                {"air_strike_count", 2},
                {"medic_pack_count", 3},
                {"grenade_count", 2},
                {"tut", 0},
                {"rate_us_pressed", 0},
                {"yes_no_rate_us", -1},
                {"consent", -1},
                {"level_start_count", 1},
                {"level_no_5_fail_count", 1},
                {"Reward_ad_count", 1}};
    for (const auto& c : ints) EXPECT_EQ(prefs::get_int(engine, c.key), c.value) << c.key;
    // Of the failure counters, the one for level 5 is written at boot and the one for level 6 is
    // not.
    EXPECT_FALSE(prefs::has_key(engine, "level_no_6_fail_count"));
    EXPECT_FALSE(prefs::has_key(engine, "levels_unlocked")) << "the menu writes it";
    EXPECT_FLOAT_EQ(prefs::get_float(engine, "music_value"), 0.5f);
    EXPECT_FLOAT_EQ(engine.run_wide<GameManager1>().sound_volume, 0.5f);
    EXPECT_FLOAT_EQ(prefs::get_float(engine, "fake_loading_time_factor"), 6.0f);
    EXPECT_TRUE(prefs::has_key(engine, "which_country"));

    // The bar fills over five seconds; the menu replaces the boot only then.
    run_seconds(2.5);
    EXPECT_EQ(scene(), "preloading");
    EXPECT_NEAR(get<Slider>("Canvas/LoadingPanel/Bar").value(), 0.5f, 0.02f);
    run_seconds(2.6);
    EXPECT_EQ(scene(), "main_menu");
    // The menu's objects need to start before the values they write can be read.
    run(2);
    EXPECT_EQ(prefs::get_int(engine, "levels_unlocked"), 1);
    EXPECT_EQ(prefs::get_int(engine, "air_strike_count"), 2)
        << "the menu's 1 applies only when absent";
    EXPECT_FLOAT_EQ(prefs::get_float(engine, "music_value"), 1.0f) << "the toggle's first start";
    EXPECT_FLOAT_EQ(prefs::get_float(engine, "sound_value"), 1.0f);
    EXPECT_TRUE(engine.find_with_tag("ads_obj")) << "the ads object outlives the boot";
}

// First-run values may be written only for keys that do not exist yet. Consent and music are
// stored as 0 here, so a boot that took zero for missing would overwrite them.
TEST_F(Boot, ASecondStartChangesNothingStored) {
    load("preloading");
    // Progress and answers of the first run.
    prefs::set_int(engine, "PlayerConsent", 0);
    // Differs from the boot's 10, so a rewrite would show.
    prefs::set_int(engine, "total_coins", 3);
    prefs::set_float(engine, "music_value", 0.0f);
    prefs::set_int(engine, "yes_no_rate_us", 1);
    // Comparing the whole store also catches a key that the second boot adds, not just a changed
    // value.
    const auto before = store->all();
    load("preloading");
    EXPECT_EQ(store->all(), before);
    EXPECT_FALSE(shown("Canvas/ConsentDialog"));
}

// The scene's switch for fewer coins has an effect only in a development build, where it turns
// 999999 into 20. Other builds give 10 either way. The development build also sets ignore_country.
TEST_F(Boot, FirstRunCoinsFollowTheBuild) {
    const struct {
        bool dev;
        bool fewer;  // the scene's doNotIncreaseCoins
        int coins;
        bool ignore_country;
    } cases[] = {{false, false, 10, false},
                 {false, true, 10, false},
                 {true, false, 999999, true},
                 {true, true, 20, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dev " << c.dev << " fewer " << c.fewer);
        // First-run values are written only into an empty store, so each row needs one of its own.
        auto fresh = PrefsStore::in_memory();
        engine.set_service<PrefsStore>(fresh.get());
        app.set_dev_build(c.dev);
        // Built detached so that doNotIncreaseCoins is set before activation lets the component
        // run.
        Object* boot = engine.create_detached("Boot");
        boot->add_component<preloadingscene>()->doNotIncreaseCoins = c.fewer;
        engine.attach(boot, nullptr);
        engine.activate_tree(boot);
        engine.frame(kFrame);
        EXPECT_EQ(prefs::get_int(engine, "total_coins"), c.coins);
        EXPECT_EQ(engine.run_wide<preloadingscene>().ignore_country, c.ignore_country);
        engine.destroy(boot);
        engine.frame(kFrame);
        // The engine holds a plain pointer to the store, and fresh is destroyed at the end of this
        // pass, so the shared store must be back in place by then.
        engine.set_service<PrefsStore>(store.get());
    }
}

// The network receives the answer as the text "true" or "false", while the store keeps it as 1 or
// 0.
TEST_F(Boot, TheConsentAnswerReachesTheNetworkAndTheStore) {
    load("preloading");
    for (bool yes : {false, true}) {
        // The dialog stays closed on a fresh install, so the test opens it by hand, once for each
        // answer.
        at("Canvas/ConsentDialog").set_active(true);
        click(yes ? "Canvas/ConsentDialog/Yes" : "Canvas/ConsentDialog/No");
        EXPECT_EQ(network.metadata("gdpr", "consent"), yes ? "true" : "false");
        EXPECT_EQ(prefs::get_int(engine, "PlayerConsent"), yes ? 1 : 0);
        EXPECT_FALSE(shown("Canvas/ConsentDialog"));
    }
    // A little over the five seconds the bar takes to fill.
    run_seconds(5.2);
    EXPECT_EQ(scene(), "main_menu") << "answering twice loads the menu once";
}

}  // namespace
}  // namespace zd::test
