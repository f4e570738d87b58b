// Buttons whose effect a desktop would otherwise hide, in the running game: SHARE copies the
// text with its link to the clipboard and says so; a link that finds no browser says so; in
// the menus and in a race, in the player's language.

#include <gtest/gtest.h>

#include "e2e/played_game.h"

namespace zd::test {
namespace {

const std::string kToast = "ToastCanvas/Box";

std::string said(PlayedGame& game) {
    return game.active(kToast) ? game.text(kToast + "/Text") : std::string();
}

TEST(TruthfulButtons, ShareCopiesTheLinkAndAFailedLinkSaysThereIsNoBrowser) {
    PlayedGame game;
    game.boot_to_menu();
    EXPECT_EQ(said(game), "");
    game.click("Canvas/MainPanel/ShareButton");
    const std::string copied = game.ok({{"cmd", "clipboard"}})["text"];
    EXPECT_EQ(copied.rfind("Try this game as a challenge https://", 0), 0u) << copied;
    EXPECT_EQ(said(game), "LINK COPIED");
    game.step(3 * 60);
    EXPECT_EQ(said(game), "") << "the message goes after a moment";

    game.click("Canvas/MainPanel/PrivacySlide/PrivacyButton");
    EXPECT_EQ(said(game), "") << "a browser opened it";
    game.ok({{"cmd", "browser"}, {"found", false}});
    game.click("Canvas/MainPanel/PrivacySlide/PrivacyButton");
    EXPECT_EQ(said(game), "NO BROWSER FOUND");
    EXPECT_EQ(game.records("urls").size(), 2u);

    // In a race, paused: the message shows over the pause menu, in real time.
    game.open_level(1);
    game.click("StartPanel/Panel/StartButton");
    game.step(6 * 60);
    game.click(kHud + "Controls/PauseButton");
    game.close_interstitial();
    ASSERT_TRUE(game.active(kHud + "PausePanel"));
    game.click(kHud + "PausePanel/PrivacyButton");
    EXPECT_EQ(said(game), "NO BROWSER FOUND");
    game.step(3 * 60);
    EXPECT_EQ(said(game), "");
}

TEST(TruthfulButtons, TheMessagesSpeakThePlayersLanguage) {
    PlayedGame game;
    game.set_pref_int("language_selected", 4);
    game.boot_to_menu();
    game.click("Canvas/MainPanel/ShareButton");
    EXPECT_EQ(said(game), "LINK KOPIERT");
    game.ok({{"cmd", "browser"}, {"found", false}});
    game.click("Canvas/MainPanel/PrivacySlide/PrivacyButton");
    EXPECT_EQ(said(game), "KEIN BROWSER GEFUNDEN");
}

}  // namespace
}  // namespace zd::test
