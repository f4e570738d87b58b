// Full-screen ads in the running game: the game holds still while one is up and goes on as it
// was; the revive offer's video revives a lost car at its checkpoint, or, skipped, gives the
// offer back with its seconds running on; no interstitial comes over a reward video.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "e2e/played_game.h"

namespace zd::test {
namespace {

using json = nlohmann::json;

const std::string kOffer = kHud + "ReviveOffer/";
const std::string kRevivePlacement = "rewarded_not_enough_coins";

double time_scale(PlayedGame& game) { return game.ok({{"cmd", "time"}})["timescale"]; }
double revive_fill(PlayedGame& game) {
    return game.ok({{"cmd", "image"}, {"path", kHud + "ReviveOffer/Timer"}})["fill"];
}

int shows(PlayedGame& game) {
    int n = 0;
    for (const auto& call : game.records("ads")) n += call["op"] == "show";
    return n;
}

// Level 1 with the autopilot, which leaves the road after the first checkpoint.
void lose_the_car(PlayedGame& game) {
    game.boot_to_menu();
    game.open_level(1);
    game.start_race_with_autopilot();
    game.ok({{"cmd", "autopilot"}, {"leave_track_after", 1}});
    ASSERT_TRUE(game.step_until_result(60));
    ASSERT_TRUE(game.active(kHud + "ReviveOffer"));
    game.ok({{"cmd", "ads"}, {"placement", kRevivePlacement}, {"ready", true}});
    game.ok({{"cmd", "ads"}, {"placement", "video_game_end"}, {"ready", true}});
    game.step(60);  // a second of the offer's five
}

TEST(FullScreenAdsInTheGame, TheReviveVideoHoldsTheOfferAndAFinishedOneRevivesAtTheCheckpoint) {
    PlayedGame game;
    lose_the_car(game);
    const double before = revive_fill(game);
    EXPECT_NEAR(before, 0.8, 0.02);
    game.records("ads", true);
    game.click(kOffer + "VideoButton");
    game.step(10 * 60);  // a whole video's length, longer than the offer
    EXPECT_EQ(time_scale(game), 0) << "the race holds still under the video";
    EXPECT_NEAR(revive_fill(game), before, 0.02) << "the offer's seconds stand still";
    EXPECT_TRUE(game.active(kHud + "ReviveOffer"));
    EXPECT_FALSE(game.active(kHud + "FailPanel"));

    game.ok({{"cmd", "ad_finish"}, {"result", "finished"}});
    game.step(2);
    EXPECT_EQ(time_scale(game), 1) << "and runs again as it was";
    EXPECT_FALSE(game.active(kHud + "ReviveOffer"));
    ASSERT_NE(game.player_car(), "") << "revived";
    const json checkpoint = game.field("GameStarter", "game_starter", "recentCheckPoint");
    const json car = game.ok({{"cmd", "transform"}, {"path", game.player_car()}})["position"];
    const json at = game.ok({{"cmd", "transform"}, {"path", checkpoint}})["position"];
    for (int axis : {0, 2}) EXPECT_NEAR(car[axis].get<double>(), at[axis].get<double>(), 3.0);
    EXPECT_EQ(shows(game), 1) << "one video, no interstitial after it";
    EXPECT_FALSE(game.active("CustomInterstitial/Picture"));

    ASSERT_TRUE(game.step_until_result(60));
    EXPECT_TRUE(game.active(kHud + "SuccessPanel")) << "the revived car finishes";
}

// A window's frames can last a tenth of a second, a fiftieth of the offer: a press in the
// offer's last frames starts the video in a frame that still runs at full speed. The offer
// waits for the video it started all the same.
TEST(FullScreenAdsInTheGame, AVideoBegunInTheOffersLastFrameStillRevives) {
    PlayedGame game;
    lose_the_car(game);
    const double last_frame = 1.0 / 60 / 5;  // one frame's share of the five seconds
    ASSERT_TRUE(game.step_until([&] { return revive_fill(game) <= last_frame; }, 5 * 60));
    ASSERT_GT(revive_fill(game), 0);
    game.click(kOffer + "VideoButton");
    game.step(5 * 60);
    EXPECT_GT(revive_fill(game), 0) << "the offer waits for its video";
    EXPECT_FALSE(game.active(kHud + "FailPanel"));

    game.ok({{"cmd", "ad_finish"}, {"result", "finished"}});
    game.step(2);
    EXPECT_NE(game.player_car(), "") << "revived";
    EXPECT_FALSE(game.active(kHud + "ReviveOffer"));
    EXPECT_FALSE(game.active(kHud + "FailPanel"));
    EXPECT_EQ(time_scale(game), 1);
}

TEST(FullScreenAdsInTheGame, ASkippedReviveVideoGivesTheOfferBackWithItsTimerRunningOn) {
    PlayedGame game;
    lose_the_car(game);
    game.click(kOffer + "VideoButton");
    EXPECT_FALSE(game.active(kOffer + "VideoButton")) << "the button waits for its video";
    game.step(5 * 60);
    const double held = revive_fill(game);
    game.ok({{"cmd", "ad_finish"}, {"result", "skipped"}});
    game.step(2);
    EXPECT_EQ(time_scale(game), 1);
    EXPECT_EQ(game.player_car(), "") << "no revive for a skipped video";
    EXPECT_TRUE(game.active(kOffer + "VideoButton")) << "the offer is back";
    game.step(60);
    EXPECT_LT(revive_fill(game), held - 0.15) << "its timer runs on";

    game.records("ads", true);
    ASSERT_TRUE(game.step_until([&] { return game.active(kHud + "FailPanel"); }, 6 * 60, 10));
    EXPECT_EQ(time_scale(game), 0) << "the lost race stops behind its panel";
}

// The pause menu's interstitial is a network video: the race stays paused under the menu
// when the video closes, with its sounds held meanwhile.
TEST(FullScreenAdsInTheGame, AnInterstitialOverThePauseMenuLeavesTheRacePaused) {
    PlayedGame game;
    game.boot_to_menu();
    game.open_level(1);
    game.start_race_with_autopilot();
    ASSERT_TRUE(game.step_until([&] { return game.active(kHud + "Controls/PauseButton"); }, 600));
    game.step(60);
    game.ok({{"cmd", "ads"}, {"placement", "video_level_start"}, {"ready", true}});
    game.records("ads", true);
    game.click(kHud + "Controls/PauseButton");
    ASSERT_EQ(shows(game), 1);
    game.step(30);
    EXPECT_EQ(time_scale(game), 0);
    game.ok({{"cmd", "ad_finish"}, {"result", "finished"}});
    game.step(2);
    EXPECT_EQ(time_scale(game), 0) << "still paused under the menu";
    EXPECT_TRUE(game.active(kHud + "PausePanel"));
    game.click(kHud + "PausePanel/ResumeButton");
    game.step(2);
    EXPECT_EQ(time_scale(game), 1);
}

// The network's video is a showcase of one of the house games of the promo folder, in the
// player's language, whose install button opens that game's store page.
TEST(FullScreenAdsInTheGame, TheVideoShowsAHouseGameWhoseInstallButtonOpensItsStorePage) {
    PlayedGame game;
    game.ok({{"cmd", "load"}, {"scene", "preloading"}});
    ASSERT_TRUE(game.step_until_scene("main_menu", 7 * 60));
    game.step(2);
    game.click("Canvas/LanguagesPanel/Language2");  // French
    game.ok({{"cmd", "ads"}, {"placement", "video_main_menu"}, {"ready", true}});
    game.click("Canvas/MainPanel/SettingsButton");  // the settings' interstitial
    game.step(2);
    const std::string video = "AdsObject/VideoAdOverlay/VideoAd/";
    ASSERT_TRUE(game.active(video));
    EXPECT_EQ(game.text(video + "Skip/Label"), "PASSER");
    EXPECT_EQ(game.text(video + "Bar/Install/Label"), "INSTALLER");
    const std::string name = game.text(video + "Bar/Name");
    EXPECT_FALSE(name.empty()) << "the game's name";
    const json picture = game.ok({{"cmd", "image"}, {"path", video + "Screen"}})["texture"];
    ASSERT_TRUE(picture.is_string());
    EXPECT_EQ(picture.get<std::string>().rfind("promo/", 0), 0u) << picture;
    game.step(3 * 60);
    EXPECT_EQ(time_scale(game), 0) << "the menu holds still under the video too";

    game.records("urls", true);
    game.click(video + "Bar/Install");
    const json urls = game.records("urls");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_NE(urls[0].get<std::string>().find("play.google.com"), std::string::npos) << urls[0];
    // The picture is the game's own: the house interstitial of the same store page.
    const std::string shown = picture;
    if (shown.rfind("promo/inst/", 0) == 0) {
        std::ifstream in(std::string(ZD_SOURCE_DIR) + "/assets/promo/inst/inst_links.html");
        std::string links, link;
        std::getline(in, links);
        std::stringstream all(links);
        for (int i = std::stoi(shown.substr(11)); i > 0; --i) std::getline(all, link, ',');
        EXPECT_EQ(link, urls[0]) << shown << " is another game's";
    }
    EXPECT_EQ(game.ok({{"cmd", "key"}, {"key", "escape"}})["used"], true) << "Escape skips";
    game.step(2);
    EXPECT_FALSE(game.active(video));
    EXPECT_FALSE(game.active(kHud + "PausePanel"));
    EXPECT_EQ(time_scale(game), 1);
}

}  // namespace
}  // namespace zd::test
