// The menus without a mouse, in the running game through the driver: the keys a desktop
// player presses (arrows, Enter, Escape) and where the focus goes.

#include <gtest/gtest.h>

#include "e2e/played_game.h"

namespace zd::test {
namespace {

using json = nlohmann::json;

// Every test has its own running game and talks to it in JSON commands: a key goes in, a frame
// lets the menus react, then the focus, the active panels or the records are read back. The tests
// move from the main menu to a modal over the car screen, and on to the race, where the same keys
// change owner between the menus and the car.
class KeyboardMenus : public ::testing::Test {
protected:
    // The answer says whether the menus used the key; false means it was left to the game. No
    // frame is stepped here, so a test that needs the key's effect steps one itself.
    bool key(const char* name) { return game.ok({{"cmd", "key"}, {"key", name}})["used"]; }
    std::string focus() {
        const json f = game.ok({{"cmd", "focus"}});
        // With nothing focused the path is null, and reading that as a string would throw; an
        // empty string lets the comparison fail with a readable message instead.
        return f["path"].is_null() ? std::string() : f["path"].get<std::string>();
    }
    bool focus_shown() { return game.ok({{"cmd", "focus"}})["shown"]; }
    // A key, then a frame so that a modal opened or closed by it has its say.
    void press(const char* name) {
        // The "used" answer is dropped here; tests that check it call key() and step on their own.
        key(name);
        game.step(1);
    }
    // A house interstitial on screen takes the focus on its close button; Escape closes it.
    void escape_the_interstitial() {
        const std::string picture = "CustomInterstitial/Picture";
        // The ad may or may not come up, so its absence is no failure and the test goes on.
        if (!game.active(picture)) return;
        EXPECT_EQ(focus(), picture + "/Close");
        press("escape");
        EXPECT_FALSE(game.active(picture));
    }

    PlayedGame game;
};

TEST_F(KeyboardMenus, ArrowsEnterAndEscapeWalkTheMainMenu) {
    game.boot_to_menu();
    EXPECT_TRUE(key("down"));
    EXPECT_EQ(focus(), "Canvas/MainPanel/PlayButton") << "the first key shows the focus on PLAY";
    EXPECT_TRUE(focus_shown());
    press("down");
    EXPECT_EQ(focus(), "Canvas/MainPanel/CarsButton");
    press("up");
    press("enter");
    ASSERT_TRUE(game.active("Canvas/LevelSelectionPanel"));
    EXPECT_EQ(focus(), kLevelButton + "1") << "the newest open level takes the focus";
    press("escape");
    EXPECT_TRUE(game.active("Canvas/MainPanel/PlayButton"));
    EXPECT_FALSE(game.active("Canvas/LevelSelectionPanel"));
    EXPECT_EQ(focus(), "Canvas/MainPanel/PlayButton") << "back where it was";

    // An interstitial can come up ahead of the question about leaving, so it is closed before the
    // question is looked for.
    press("escape");
    escape_the_interstitial();
    ASSERT_TRUE(game.active("Canvas/WantToRate")) << "Escape on the main menu asks about leaving";
    EXPECT_EQ(focus(), "Canvas/WantToRate/Box/Yes");
    press("escape");
    EXPECT_FALSE(game.active("Canvas/WantToRate")) << "and Escape again closes the question";
    EXPECT_TRUE(game.records("quit").empty());
    EXPECT_EQ(focus(), "Canvas/MainPanel/PlayButton");
}

TEST_F(KeyboardMenus, TheNotEnoughCoinsNoticeKeepsTheKeysUntilItCloses) {
    game.boot_to_menu();
    // With no coins the purchase must fail, which is what brings up the notice.
    game.set_pref_int("total_coins", 0);
    game.click("Canvas/MainPanel/CarsButton");
    game.click("Canvas/Weapon_Selection/Next");
    const std::string buy = "Canvas/Weapon_Selection/Car2/Locked/Buy";
    ASSERT_TRUE(game.active(buy));
    press("down");
    EXPECT_EQ(focus(), buy);
    press("enter");
    ASSERT_TRUE(game.active("Canvas/NotEnoughCoins"));
    EXPECT_EQ(focus(), "Canvas/NotEnoughCoins/Box/Ok");
    // Two directions are tried, as either could lead to a button of the car screen behind.
    press("down");
    press("left");
    EXPECT_EQ(focus(), "Canvas/NotEnoughCoins/Box/Ok") << "nothing behind the notice is reachable";
    press("enter");
    EXPECT_FALSE(game.active("Canvas/NotEnoughCoins"));
    EXPECT_TRUE(game.active("Canvas/Weapon_Selection")) << "BACK behind the notice was not pressed";
    EXPECT_EQ(focus(), buy) << "the focus came back to BUY";
    press("escape");
    EXPECT_FALSE(game.active("Canvas/Weapon_Selection")) << "Escape is the screen's BACK";
}

TEST_F(KeyboardMenus, EnterStartsTheRaceAndEscapePausesAndResumesIt) {
    game.boot_to_menu();
    game.open_level(1);
    ASSERT_TRUE(game.active("StartPanel/Panel/StartButton"));
    EXPECT_TRUE(key("enter"));
    game.step(1);
    EXPECT_FALSE(game.active("StartPanel/Panel/StartButton")) << "Enter pressed START";
    // The arrows belong to the car only once the race has begun, so the test waits for the race's
    // own flag.
    ASSERT_TRUE(game.step_until(
        [&] {
            return game.ok({{"cmd", "static_get"}, {"name", "game_starter.is_Race_Begin"}})["value"] == true;
        },
        8 * 60, 10));
    EXPECT_FALSE(key("left")) << "while racing the arrows drive the car";
    EXPECT_FALSE(focus_shown());
    EXPECT_FALSE(key("escape")) << "the pause key's";
    game.step(1);
    ASSERT_TRUE(game.active(kHud + "PausePanel")) << "Escape pauses";
    escape_the_interstitial();
    EXPECT_TRUE(game.active(kHud + "PausePanel")) << "closing the ad leaves the game paused";
    EXPECT_EQ(focus(), kHud + "PausePanel/ResumeButton");
    // The same key that was not used while racing is used now, since the open pause panel gives
    // the keys back to the menus.
    EXPECT_TRUE(key("escape"));
    game.step(1);
    EXPECT_FALSE(game.active(kHud + "PausePanel")) << "and resumes";
    // A hidden panel alone would not prove that the game runs again; the time scale must be back
    // at 1 too.
    EXPECT_EQ(game.ok({{"cmd", "time"}})["timescale"], 1.0);
}

}  // namespace
}  // namespace zd::test
