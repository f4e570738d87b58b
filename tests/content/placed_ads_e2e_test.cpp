// The house-ad views, the banner of the race and the release gate where a player meets them,
// through the automation driver on the real scenes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "e2e/played_game.h"

namespace zd::test {
namespace {

using json = nlohmann::json;

const std::string kBanner = "CustomBanner/Banner";

// The settings command is sent without "values", so it only reads. The get call throws if the
// setting is missing or is not a string.
std::string setting(PlayedGame& game, const std::string& name) {
    return game.ok({{"cmd", "settings"}})["settings"][name].get<std::string>();
}

// Gives an empty string when nothing was opened, so a comparison in the caller fails cleanly
// instead of back() being called on an empty array.
std::string last_url(PlayedGame& game) {
    const json urls = game.records("urls", true);
    return urls.empty() ? std::string() : urls.back().get<std::string>();
}

// rfind with position 0 can match only at the start of the address, which makes it a prefix test.
bool requested(PlayedGame& game, const std::string& prefix) {
    const json requests = game.records("requests");
    for (const auto& r : requests)
        if (r["url"].get<std::string>().rfind(prefix, 0) == 0) return true;
    return false;
}

// A file that cannot be opened gives an empty string, not an error.
std::string read_asset(const std::string& path) {
    std::ifstream in(std::string(ZD_SOURCE_DIR) + "/assets/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Entry `n` (from 1) of the shipped interstitial list.
std::string inst_link(int n) {
    std::stringstream list(read_asset("promo/inst/inst_links.html"));
    std::string entry;
    // Each getline overwrites the entry, so the loop ends on the n-th one: with "a,b,c" and n = 2
    // it reads a, then b. A line end left on the entry is then stripped, or it would not equal the
    // opened address.
    for (int i = 0; i < n && std::getline(list, entry, ','); ++i) {
    }
    while (!entry.empty() && (entry.back() == '\n' || entry.back() == '\r')) entry.pop_back();
    return entry;
}

// N of a picture address ".../N.jpg".
int picture_number(const std::string& address) {
    // atoi stops at the first character that is not a digit, so ".../inst/12.jpg" gives 12.
    const auto slash = address.rfind('/');
    return std::atoi(address.c_str() + slash + 1);
}

// A game whose release gate is open, as it is for a player past the release date.
void boot_released(PlayedGame& game) {
    // The preference goes in before the boot, so that the first menu load already finds it.
    game.set_pref_int("dev_rel", 1);
    game.boot_to_menu();
}

TEST(RaceBanner, ShowsAtLoadingHidesAtTheStartAndComesBackAtPauseAndResult) {
    PlayedGame game;
    game.boot_to_menu();
    game.open_level(1);
    EXPECT_TRUE(game.active(kBanner)) << "the level-load banner";

    game.start_race_with_autopilot();
    game.step(5);
    EXPECT_FALSE(game.active(kBanner)) << "hidden once the start is pressed";
    // The driver steps 60 frames to the second, so this waits at most 15 seconds for the race
    // controls.
    ASSERT_TRUE(game.step_until_active(kHud + "Controls/PauseButton", 15 * 60));

    game.click(kHud + "Controls/PauseButton");
    game.close_interstitial();  // the pause interstitial covers the banner until closed
    EXPECT_TRUE(game.active(kBanner)) << "the pause banner";
    game.click(kHud + "PausePanel/ResumeButton");
    game.step(2);
    EXPECT_FALSE(game.active(kBanner)) << "hidden again on resume";

    // The finish is reached by a made-up trigger contact between the car and the first object
    // tagged "win", so the result does not depend on the autopilot driving the whole level.
    json win = game.ok({{"cmd", "find"}, {"tag", "win"}})["objects"];
    ASSERT_FALSE(win.empty());
    game.ok({{"cmd", "contact"}, {"a", game.player_car()}, {"b", win[0]["path"]},
             {"phase", "enter"}, {"kind", "trigger"}});
    ASSERT_TRUE(game.step_until_result(10));
    game.step(120);
    // As at the pause, the banner is checked only after the interstitial has been closed.
    game.close_interstitial();
    EXPECT_TRUE(game.active(kBanner)) << "the level-end banner";

    game.records("urls", true);
    game.click(kBanner);
    EXPECT_EQ(last_url(game).rfind("https://", 0), 0u) << "the banner opens its game";
}

TEST(MainMenuHouseAds, AreGatedByTheReleaseAndOpenTheGamesTheyShow) {
    {
        // The block ends this game before the released one starts, and the trace text is added
        // only to failures inside it.
        SCOPED_TRACE("before the release");
        PlayedGame game;
        // The date is set before the boot because the menu's state is checked straight after it.
        game.ok({{"cmd", "clock"}, {"utc", "2016-05-27"}});
        game.boot_to_menu();
        EXPECT_FALSE(game.active("Canvas/MainPanel/AdvPanel"));
        EXPECT_TRUE(game.active("Canvas/MainPanel/LanguageButton"));
    }
    PlayedGame game;
    boot_released(game);
    const std::string store = setting(game, "android_store_prefix");
    ASSERT_TRUE(game.active("Canvas/MainPanel/AdvPanel"));

    // The top-new-games button shows the downloaded pictures in turn and opens the game on the
    // picture: picture N of the server goes with entry N of its list.
    const std::string button = "Canvas/MainPanel/AdvPanel/NewGames";
    // Asks the driver anew on each call, so the waits below see the picture change.
    const auto picture = [&] {
        return game.ok({{"cmd", "image"}, {"path", button + "/Picture"}})["texture"].get<std::string>();
    };
    EXPECT_EQ(picture(), "promo/builtin/inst_0.jpg") << "before the download";
    // The leading slash matters little here, but the folder does: the built-in picture lies under
    // promo/builtin, so only a picture from the inst folder ends the wait.
    ASSERT_TRUE(game.step_until([&] { return picture().find("/promo/inst/") != std::string::npos; },
                                20 * 60, 10));
    // Kept for two uses: its number picks the expected link now, and the last wait below needs a
    // picture that differs from it.
    const std::string first = picture();
    game.records("urls", true);
    game.click(button);
    EXPECT_EQ(last_url(game), inst_link(picture_number(first))) << first;

    // The featured game starts on the first panel and steps on each time the menu comes back;
    // once the native games are downloaded a panel shows the downloaded game of its slot.
    const std::string card = "Canvas/MainPanel/FeaturedGame/";
    EXPECT_TRUE(game.active(card + "Panel0"));
    const auto icon0 = [&] {
        return game.ok({{"cmd", "image"}, {"path", card + "Panel0/Icon"}})["texture"].get<std::string>();
    };
    // Any icon other than the built-in one ends the wait; the next check then says which download
    // it must be.
    ASSERT_TRUE(game.step_until([&] { return icon0() != "promo/builtin/icon_1.jpg"; }, 20 * 60, 10));
    EXPECT_THAT(icon0(), testing::EndsWith("/promo/native/canyon-rally.jpg"));
    EXPECT_EQ(game.text(card + "Panel0/Name"), "Canyon Rally");
    game.click(card + "Panel0");
    EXPECT_EQ(last_url(game), store + "com.zendrift.canyonrally");

    // Each house interstitial fetches one more picture, and the button takes it up in turn.
    game.click("Canvas/MainPanel/SettingsButton");
    game.close_interstitial();
    game.click("Canvas/SettingsPanel/BackButton");
    // Leaving the settings brought the menu back once, so the card has stepped from Panel0 to
    // Panel1.
    EXPECT_TRUE(game.active(card + "Panel1"));
    game.step(70);
    EXPECT_EQ(game.text(card + "Panel1/Name"), "Harbor Chase") << "the name comes back too";
    game.click(card + "Panel1");
    EXPECT_EQ(last_url(game), store + "com.zendrift.harborchase");

    ASSERT_TRUE(game.step_until([&] { return picture() != first; }, 20 * 60, 10))
        << "the next downloaded picture";
    game.click(button);
    EXPECT_EQ(last_url(game), inst_link(picture_number(picture())));
}

TEST(MainMenuHouseAds, KeepTheirBuiltInGamesWhenNothingIsDownloaded) {
    PlayedGame game;
    // Both picture servers are pointed at a local port where no server is expected, before the
    // boot, so that the downloads fail from the first one on.
    game.ok({{"cmd", "settings"},
             {"values", {{"promo_base_local", "http://127.0.0.1:9/"},
                         {"promo_base_global", "http://127.0.0.1:9/"}}}});
    boot_released(game);
    const std::string store = setting(game, "android_store_prefix");
    // Two seconds of frames give the downloads time to be tried before the built-in pictures are
    // checked.
    game.step(120);
    EXPECT_EQ(game.ok({{"cmd", "image"}, {"path", "Canvas/MainPanel/AdvPanel/NewGames/Picture"}})
                  ["texture"], "promo/builtin/inst_0.jpg");
    const std::string card = "Canvas/MainPanel/FeaturedGame/";
    EXPECT_EQ(game.ok({{"cmd", "image"}, {"path", card + "Panel0/Icon"}})["texture"],
              "promo/builtin/icon_1.jpg");
    EXPECT_EQ(game.text(card + "Panel0/Name"), "Desert Jump");
    game.records("urls", true);
    game.click(card + "Panel0");
    EXPECT_EQ(last_url(game), store + "com.zendrift.desertjump");
}

TEST(MenuHouseAds, TheSettingsCarAndUpgradeScreensAdvertiseAndOpenTheirGames) {
    PlayedGame game;
    boot_released(game);
    const std::string store = setting(game, "android_store_prefix");
    // Returns the path of the first active panel among name0 to name(n-1), or an empty string if
    // none is active. With n = 3 and "Panel" it tries Panel0, Panel1 and Panel2.
    auto shown_of = [&](const std::string& root, int n, const char* name) {
        for (int i = 0; i < n; ++i)
            if (game.active(root + name + std::to_string(i))) return root + name + std::to_string(i);
        return std::string();
    };

    // Settings: one of the game panels, changing every 5 seconds.
    game.click("Canvas/MainPanel/SettingsButton");
    game.close_interstitial();
    // The panels rotate, so the test looks for the one now active and checks only the common start
    // of its store address.
    const std::string panel = shown_of("Canvas/SettingsPanel/GamePanels/", 3, "Panel");
    ASSERT_FALSE(panel.empty());
    game.records("urls", true);
    game.click(panel);
    EXPECT_EQ(last_url(game).rfind(store + "com.zendrift.", 0), 0u);
    game.click("Canvas/SettingsPanel/BackButton");

    // The car screen: a rotating game icon opening the store page of the game it shows.
    game.click("Canvas/MainPanel/CarsButton");
    const std::string ad = "Canvas/Weapon_Selection/GameAd/";
    game.step(2);
    // The component sits on GameAd itself, so the trailing slash is cut from the path. The package
    // is read before the click because the click must open the game shown at that moment.
    const std::string shown_pkg =
        game.field(ad.substr(0, ad.size() - 1), "custom_ad_static", "pkg_id").get<std::string>();
    ASSERT_FALSE(shown_pkg.empty());
    game.click(ad + "Game");
    EXPECT_EQ(last_url(game), store + shown_pkg);

    // Back from the upgrades, the car screen shows one of its ready-made banners.
    const std::string banners = "Canvas/Weapon_Selection/GameBanner/";
    // This check gives the later one its meaning: a banner found after the upgrades cannot have
    // been there from the start.
    EXPECT_TRUE(shown_of(banners, 4, "Banner").empty()) << "no banner when the screen opens";
    game.click("Canvas/Weapon_Selection/Car1/Owned/Upgrade");
    game.click("Canvas/Weapon_Selection/UpgradePanel/BackButton");
    const std::string banner = shown_of(banners, 4, "Banner");
    ASSERT_FALSE(banner.empty());
    game.records("urls", true);
    game.click(banner);
    EXPECT_FALSE(last_url(game).empty());
}

TEST(CountryLookup, IsRepeatedAfterEachSceneLoadWhileItFails) {
    PlayedGame game;
    game.ok({{"cmd", "settings"}, {"values", {{"geoip_address", "http://127.0.0.1:9/geo"}}}});
    game.boot_to_menu();
    game.step(30);
    ASSERT_EQ(game.pref("which_country"), "Pakistan") << "a failed look-up";
    // The requests of the boot are taken out of the way here, so the one found below has to come
    // from the race scene.
    game.records("requests", true);
    game.open_level(1);
    game.step(30);
    EXPECT_TRUE(requested(game, "http://127.0.0.1:9/geo")) << "asked again in the race";
}

TEST(ReleaseGate, TheRaceSceneChecksItAgain) {
    PlayedGame game;
    // The race scene is loaded directly, without the menu, and the test never sets dev_rel itself.
    // A value of 1 can therefore come only from what runs in this scene; the country is stored
    // first so that it is known by then.
    game.ok({{"cmd", "prefs_set"}, {"key", "which_country"}, {"type", "string"}, {"value", "France"}});
    game.ok({{"cmd", "load"}, {"scene", "2"}});
    EXPECT_EQ(game.pref("dev_rel"), 1) << "opened by the race scene's own check";
}

TEST(MoreGamesLink, TheMainMenuTakesItFromTheLocalServerOnAndroid) {
    // This test starts the driver process itself because it passes its own command line, with the
    // platform and a fixed seed.
    DriverProcess game({"--seed", "5", "--platform", "android"});
    game.ok({{"cmd", "load"}, {"scene", "main_menu"}});
    // Sixty frames in all, which leaves time for the request to go out before the records are
    // read.
    for (int i = 0; i < 30; ++i) game.ok({{"cmd", "step"}, {"frames", 2}});
    bool asked = false;
    const json requests = game.ok({{"cmd", "records"}, {"kind", "requests"}})["items"];
    for (const auto& r : requests)
        asked = asked || r["url"].get<std::string>().find("/promo/zdl00/zdl00_") != std::string::npos;
    EXPECT_TRUE(asked) << requests.dump();
    EXPECT_EQ(game.ok({{"cmd", "static_get"}, {"name", "links.more_games_link1"}})["value"],
              "https://play.google.com/store/apps/developer?id=Zendrift+Games");
}

}  // namespace
}  // namespace zd::test
