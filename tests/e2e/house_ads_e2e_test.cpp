// The game's own ads in the running game: the interstitial, the banner and the game icon show
// the pictures of the local cross-promotion folder, and each opens the store page of the game it
// shows.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "e2e/played_game.h"

namespace zd::test {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

const fs::path kPromo = fs::path(ZD_SOURCE_DIR) / "assets" / "promo";

std::string read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream s(text);
    for (std::string part; std::getline(s, part, separator);) parts.push_back(part);
    return parts;
}

// The folder's address as the game downloads it, e.g. "file:///.../assets/promo/".
std::string promo_base(PlayedGame& game) {
    return game.ok({{"cmd", "settings"}})["settings"]["promo_base_local"].get<std::string>();
}

std::string last_url(PlayedGame& game) {
    const json urls = game.records("urls", true);
    return urls.empty() ? std::string() : urls.back().get<std::string>();
}

// Wins level 1 at once: the car reaches the finish volume.
void win_level_one(PlayedGame& game) {
    game.open_level(1);
    json win = game.ok({{"cmd", "find"}, {"tag", "win"}})["objects"];
    ASSERT_FALSE(win.empty());
    game.ok({{"cmd", "contact"},
             {"a", game.player_car()},
             {"b", win[0]["path"]},
             {"phase", "enter"},
             {"kind", "trigger"}});
}

TEST(HouseAdsInTheGame, TheInterstitialShowsAPromoPictureAndOpensThatGamesStorePage) {
    const struct Moment {
        const char* name;
        std::function<void(PlayedGame&)> bring_up;
    } moments[] = {
        {"opening the settings a moment after the boot",
         [](PlayedGame& g) {
             g.step(60);  // the downloads started by the boot have landed
             g.click("Canvas/MainPanel/SettingsButton");
         }},
        {"the end of a won race", win_level_one},
    };
    const std::string picture_view = "CustomInterstitial/Picture";
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.name);
        PlayedGame game;
        game.boot_to_menu();
        const std::string base = promo_base(game);
        moment.bring_up(game);
        ASSERT_TRUE(game.step_until_active(picture_view, 5 * 60));

        const std::string picture = game.ok({{"cmd", "image"}, {"path", picture_view}})["texture"];
        ASSERT_EQ(picture.rfind(base + "inst/", 0), 0u) << picture << " is not downloaded";
        const std::string file = picture.substr(base.size());  // "inst/6.jpg"
        EXPECT_TRUE(fs::exists(kPromo / file));
        const int number = std::stoi(fs::path(file).stem().string());
        const auto links = split(read(kPromo / "inst" / "inst_links.html"), ',');
        ASSERT_LE(number, static_cast<int>(links.size()));

        game.records("urls", true);
        game.click(picture_view);
        EXPECT_EQ(last_url(game), links[number - 1]) << "picture " << number << " opens its game";
        EXPECT_FALSE(game.active(picture_view)) << "and closes";
    }
}

TEST(HouseAdsInTheGame, TheBannerAndTheGameIconShowDownloadedGamesAndOpenTheirStorePages) {
    const struct View {
        const char* name;
        const char* opened_by;  // the button that brings it up, or none
        std::string root;       // its icon is root + "Icon", its game's name root + "Name"
    } views[] = {
        {"banner", "Canvas/MainPanel/PlayButton", "CustomBanner/Banner/"},
        {"game icon", nullptr, "Canvas/MainPanel/NativeIconAd/Game/"},
    };
    for (const auto& view : views) {
        SCOPED_TRACE(view.name);
        PlayedGame game;
        game.boot_to_menu();
        const std::string native = promo_base(game) + "native/";
        if (view.opened_by) game.click(view.opened_by);
        // Built-in and downloaded games take turns every 3 seconds.
        std::string picture;
        ASSERT_TRUE(game.step_until(
            [&] {
                picture = game.ok({{"cmd", "image"}, {"path", view.root + "Icon"}})["texture"]
                              .get<std::string>();
                return picture.rfind(native, 0) == 0;
            },
            30 * 60, 30))
            << "no downloaded icon; the last one shown was " << picture;

        const fs::path icon = kPromo / "native" / picture.substr(native.size());
        EXPECT_TRUE(fs::exists(icon));
        const auto entry = split(read(fs::path(icon).replace_extension(".html")), ',');
        ASSERT_EQ(entry.size(), 2u) << "a native entry is \"link,name\"";
        EXPECT_EQ(game.text(view.root + "Name"), entry[1]);
        game.records("urls", true);
        game.click(view.root.substr(0, view.root.size() - 1));
        EXPECT_EQ(last_url(game), entry[0]);
    }
}

}  // namespace
}  // namespace zd::test
