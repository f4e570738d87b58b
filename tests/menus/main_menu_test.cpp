// The main menu: its first-run values, the first panel, the settings toggles and sliders, the
// rate prompts and the share action.

#include "menu_scenes.h"
#include "menus/main_menu_1.h"
#include "menus/share.h"
#include "platform/ui/driver_ops.h"
#include "platform/ui/image.h"
#include "race/game_manager.h"

namespace zd::test {
namespace {

using MainMenu = MenuScenes;

// No key is set before this load, so the values below are what the menu's start leaves behind when
// the saved state begins empty.
TEST_F(MainMenu, WithoutTheBootTheMenusOwnFirstRunValuesApply) {
    load("main_menu");
    const struct {
        const char* key;
        int value;
    } ints[] = {{"air_strike_count", 1},     {"medic_pack_count", 2},   {"total_coins", 10},
                {"levels_unlocked", 1},      {"control_type", 0},       {"yes_no_rate_us", 1},
                {"consent_taken_or_not", 1}, {"Playing_first_time", 1}, {"firstTimeGmaeOn", 1}};
    // Keys are matched by their exact spelling, so firstTimeGmaeOn is part of the saved state:
    // correcting it in one place alone would make that place read another key.
    for (const auto& c : ints) EXPECT_EQ(prefs::get_int(engine, c.key), c.value) << c.key;
    EXPECT_FLOAT_EQ(prefs::get_float(engine, "music_value"), 1.0f);
    EXPECT_FLOAT_EQ(prefs::get_float(engine, "sen_value"), 0.5f);
    EXPECT_EQ(prefs::get_string(engine, "like_game"), "yes");
    EXPECT_EQ(text("Canvas/MainPanel/Coins/Value"), "10");
    // Compares addresses: the run-wide instance has to be the very component on the Menu object,
    // since other code reaches the menu through it.
    EXPECT_EQ(engine.run_wide<main_menu_1>().instance.get(), &get<main_menu_1>("Menu"));
}

// Two loads on one store play the first and a later start. The first load writes language_selected
// on its own, with no click, which is enough to send the second to the main panel. That is why the
// other tests here store a 1 before loading: otherwise the language panel would come up instead of
// the main one.
TEST_F(MainMenu, TheFirstStartAsksForTheLanguageAndLaterStartsOpenTheMainPanel) {
    load("main_menu");
    EXPECT_TRUE(shown("Canvas/LanguagesPanel"));
    EXPECT_FALSE(shown("Canvas/MainPanel"));
    EXPECT_EQ(prefs::get_int(engine, "language_selected"), 1) << "stored before the player picks";
    load("main_menu");
    EXPECT_FALSE(shown("Canvas/LanguagesPanel"));
    EXPECT_TRUE(shown("Canvas/MainPanel"));
}

TEST_F(MainMenu, ComingBackFromARaceWithNextOpensTheLevelsOnce) {
    prefs::set_int(engine, "language_selected", 1);
    // The flag has to be up before the load, because the scene reads it while starting. That start
    // also lowers it again, so the second load, with nothing else changed, falls back to the main
    // panel.
    engine.run_wide<GameManager1>().make_character_selection = true;
    load("main_menu");
    EXPECT_TRUE(shown("Canvas/LevelSelectionPanel"));
    EXPECT_FALSE(shown("Canvas/MainPanel"));
    EXPECT_FALSE(engine.run_wide<GameManager1>().make_character_selection);
    load("main_menu");
    EXPECT_TRUE(shown("Canvas/MainPanel"));
    EXPECT_FALSE(shown("Canvas/LevelSelectionPanel"));
}

TEST_F(MainMenu, TheFirstTogglePressAfterAStartAlwaysMutes) {
    prefs::set_int(engine, "language_selected", 1);
    prefs::set_int(engine, "firstTimeGmaeOn", 1);
    // Music starts at 0 because only that case tells the rule from a plain toggle, which would go
    // from 0 to 1. Here the first press stores 0 again and only the second stores 1.
    prefs::set_float(engine, "music_value", 0.0f);
    prefs::set_float(engine, "sound_value", 0.4f);
    load("main_menu");
    click("Canvas/MainPanel/SettingsButton");
    const std::string s = "Canvas/SettingsPanel/";
    EXPECT_TRUE(shown(s + "MusicButton/Off"));
    EXPECT_TRUE(shown(s + "SoundButton/On")) << "0.4 leaves the icons as the scene has them";
    const struct {
        const char* button;
        const char* key;
        float stored;
        // Points at the run-wide field itself, so reading it after the click gives the new volume;
        // a copied float would keep the value from before the presses.
        const float* volume;
        const char* icon;
    } presses[] = {
        {"MusicButton", "music_value", 0.0f, &engine.run_wide<GameManager1>().music_volume,
         "MusicButton/Off"},
        {"MusicButton", "music_value", 1.0f, &engine.run_wide<GameManager1>().music_volume,
         "MusicButton/On"},
        {"SoundButton", "sound_value", 0.0f, &engine.run_wide<GameManager1>().sound_volume,
         "SoundButton/Off"},
    };
    // The rows build on each other in one loaded scene: music goes 0, 0, 1 over its start and two
    // presses, then sound goes from 0.4 to 0. Reordering the rows changes what each press should
    // store.
    for (const auto& p : presses) {
        SCOPED_TRACE(p.button);
        click(s + p.button);
        EXPECT_FLOAT_EQ(prefs::get_float(engine, p.key), p.stored);
        EXPECT_FLOAT_EQ(*p.volume, p.stored);
        EXPECT_TRUE(shown(s + p.icon));
    }
}

TEST_F(MainMenu, SlidersStoreTheirValueWithinTheKeysRange) {
    prefs::set_int(engine, "language_selected", 1);
    load("main_menu");
    click("Canvas/MainPanel/SettingsButton");
    const std::string s = "Canvas/SettingsPanel/";
    // Each row gives where the handle is moved and what has to be stored. Only sensitivity has a
    // floor above zero: moved to 0 it stores 0.1, while sound moved to 0 stores 0.
    const struct {
        const char* slider;
        float moved_to;
        const char* key;
        float stored;
    } cases[] = {{"SensitivitySlider", 0.0f, "sen_value", 0.1f},
                 {"SensitivitySlider", 0.7f, "sen_value", 0.7f},
                 {"MusicSlider", 0.4f, "music_value", 0.4f},
                 {"SoundSlider", 0.0f, "sound_value", 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slider);
        ui::ui_slider(at(s + c.slider), c.moved_to);
        EXPECT_FLOAT_EQ(prefs::get_float(engine, c.key), c.stored);
        // Without a value the same call reads the slider instead of moving it. The handle must
        // show the stored value and not the requested one, so after the first row it reads 0.1
        // although it was moved to 0.
        const auto reading =
            std::get<ui::SliderReading>(ui::ui_slider(at(s + c.slider), std::nullopt));
        EXPECT_FLOAT_EQ(reading.value, c.stored);
    }
    // The music row left 0.4 here, and the sound row after it must not have touched it.
    EXPECT_FLOAT_EQ(engine.run_wide<GameManager1>().music_volume, 0.4f);
    EXPECT_TRUE(shown(s + "MusicButton/On")) << "a volume between the ends keeps the icons";
}

// The list with its ticks and the chooser beside it always show the same, stored mode (on a
// device with a tilt sensor, so that all four are offered).
TEST_F(MainMenu, TheControlTicksAndTheChooserShowTheStoredMode) {
    app.set_tilt_sensor(true);
    prefs::set_int(engine, "language_selected", 1);
    // Starts from 2 because the first-run mode is 0: a panel that ignored the stored mode could
    // otherwise pass the first check.
    prefs::set_int(engine, "control_type", 2);
    load("main_menu");
    click("Canvas/MainPanel/SettingsButton");
    click("Canvas/SettingsPanel/ControlsButton");
    const std::string c = "Canvas/CarControlsPanel/";
    // Goes through all four modes in both places, so a tick left over from the previous mode fails
    // just as a missing one does.
    auto shows = [&](int mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        EXPECT_EQ(prefs::get_int(engine, "control_type"), mode);
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i);
            EXPECT_EQ(shown(c + "Mode" + n + "/Tick"), i == mode) << "tick " << i;
            EXPECT_EQ(shown(c + "Chooser/Mode" + n), i == mode) << "chooser " << i;
        }
    };
    shows(2);
    click(c + "Mode0");
    shows(0);
    click(c + "Chooser/Prev");  // from 0 round to 3
    shows(3);
    // The chooser stood at 3 before this press. Next must step from the mode just picked in the
    // list, 1 to 2; stepping from its own earlier position would give 0.
    click(c + "Mode1");
    click(c + "Chooser/Next");
    shows(2);
    for (int i = 0; i < 2; ++i) click(c + "Chooser/Next");  // 3, then round to 0
    shows(0);
    click(c + "BackButton");
    EXPECT_TRUE(shown("Canvas/SettingsPanel"));
}

// The exit buttons and the rate prompts, from the stored answer to what the player sees.
TEST_F(MainMenu, RatePromptFlows) {
    // A case starts from the stored answer (-1 not asked, 0 no, 1 yes) and makes its presses in
    // order. The question and prompt columns tell which panel is up after the last press, quits
    // counts the quit requests, and stored is the answer left behind.
    struct Case {
        const char* name;
        int answer;
        std::vector<std::string> presses;
        bool question;
        bool prompt;
        int quits;
        int stored;
    } cases[] = {
        {"not asked yet: the question", -1, {"Canvas/MainPanel/ExitButton"}, true, false, 0, -1},
        {"asked this visit: quit",
         -1,
         {"Canvas/MainPanel/ExitButton", "Canvas/MainPanel/ExitButton"},
         true,
         false,
         1,
         -1},
        {"answering no quits",
         -1,
         {"Canvas/MainPanel/ExitButton", "Canvas/WantToRate/Box/No"},
         false,
         false,
         1,
         0},
        {"answering yes rates",
         -1,
         {"Canvas/MainPanel/ExitButton", "Canvas/WantToRate/Box/Yes"},
         false,
         true,
         0,
         1},
        {"liked: the prompt at once", 1, {"Canvas/MainPanel/ExitButton"}, false, true, 0, 1},
        {"disliked: quit", 0, {"Canvas/MainPanel/ExitButton"}, false, false, 1, 0},
        {"the prompt's exit quits",
         1,
         {"Canvas/MainPanel/ExitButton", "Canvas/RateUsPanel/Box/Quit"},
         false,
         true,
         1,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own saved state and services, so an answer or a quit request from one
        // row can't count in the next.
        auto fresh = PrefsStore::in_memory();
        engine.set_service<PrefsStore>(fresh.get());
        prefs::set_int(engine, "language_selected", 1);
        prefs::set_int(engine, "yes_no_rate_us", c.answer);
        AppServices services;
        engine.set_service<AppServices>(&services);
        load("main_menu");
        for (const auto& press : c.presses) click(press);
        EXPECT_EQ(shown("Canvas/WantToRate"), c.question);
        EXPECT_EQ(shown("Canvas/RateUsPanel"), c.prompt);
        EXPECT_EQ(services.quit_requests(), c.quits);
        EXPECT_EQ(prefs::get_int(engine, "yes_no_rate_us"), c.stored);
        if (c.prompt) {
            EXPECT_FALSE(shown("Canvas/MainPanel")) << "the prompt covers the menu";
        }
        // The engine was given plain pointers to objects that end with this pass of the loop. The
        // fixture's own must be back before that, or the next pass and TearDown would work with
        // dangling ones. Failed checks above don't leave the loop, so these lines are still
        // reached.
        engine.set_service<AppServices>(&app);
        engine.set_service<PrefsStore>(store.get());
    }
}

TEST_F(MainMenu, RateAndMoreGamesButtonsOpenTheLinksOfTheStoreBuild) {
    // The two links differ in their last part, so the list of opened addresses at the end tells
    // which link each press used.
    set_run_wide("links", "rate_us_link", "https://store.example/zendrift");
    set_run_wide("links", "more_games_link", "https://store.example/publisher");
    prefs::set_int(engine, "language_selected", 1);
    prefs::set_int(engine, "yes_no_rate_us", 1);
    load("main_menu");
    EXPECT_EQ(get<Image>("Canvas/MainPanel/RateOrMore").sprite.name, "sprites/menus/rate_us");
    click("Canvas/MainPanel/ExitButton");
    click("Canvas/RateUsPanel/Box/Rate");
    EXPECT_FALSE(shown("Canvas/RateUsPanel"));
    EXPECT_TRUE(shown("Canvas/MainPanel")) << "rating brings the menu back";
    click("Canvas/MainPanel/RateOrMore");
    click("Canvas/MainPanel/RateButton");
    EXPECT_EQ(prefs::get_int(engine, "rate_us_pressed"), 1);

    // A player who does not like the game gets more games from the same button.
    prefs::set_int(engine, "yes_no_rate_us", 0);
    // Hiding and showing the panel is enough for the button to take up the changed answer; the
    // scene isn't loaded again.
    at("Canvas/MainPanel").set_active(false);
    at("Canvas/MainPanel").set_active(true);
    EXPECT_EQ(get<Image>("Canvas/MainPanel/RateOrMore").sprite.name, "sprites/menus/more_games");
    click("Canvas/MainPanel/RateOrMore");
    // In order of the presses: the prompt's Rate, RateOrMore while the answer was 1, RateButton,
    // and RateOrMore again after the answer became 0. Only the last one leads to the publisher's
    // page.
    EXPECT_EQ(app.opened_urls(),
              (std::vector<std::string>{
                  "https://store.example/zendrift", "https://store.example/zendrift",
                  "https://store.example/zendrift", "https://store.example/publisher"}));
}

TEST_F(MainMenu, SharingOnTheDesktopRecordsTheCallAndOpensNothing) {
    set_run_wide("links", "rate_us_link", "https://store.example/zendrift");
    prefs::set_int(engine, "language_selected", 1);
    load("main_menu");
    click("Canvas/MainPanel/ShareButton");
    // Has to stop the test when it fails, because the lines below index the first record.
    ASSERT_EQ(engine.run_wide<Share>().records.size(), 1u);
    EXPECT_EQ(engine.run_wide<Share>().records[0].title, "Zendrift");
    EXPECT_EQ(engine.run_wide<Share>().records[0].subject, "Real awesome game");
    // The text ends with the rate link set above, so this also shows that sharing reads the
    // run-wide link.
    EXPECT_EQ(engine.run_wide<Share>().records[0].text,
              "Try this game as a challenge https://store.example/zendrift");
    EXPECT_TRUE(app.opened_urls().empty());
}

}  // namespace
}  // namespace zd::test
