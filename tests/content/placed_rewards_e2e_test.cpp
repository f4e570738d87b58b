// The rewarded videos of the main menu as a player meets them: coins with their confirmation
// panel, one more level and the next locked car, through the automation driver.

#include <gtest/gtest.h>

#include "e2e/played_game.h"

namespace zd::test {
namespace {

// The same placement stands behind the coin, level and car offers tested here.
const std::string kVideo = "rewarded_not_enough_coins";

// GoogleTest builds a new fixture for each test, so each one starts with its own game and no coins
// or unlocks pass between them.
class MenuRewards : public ::testing::Test {
protected:
    void SetUp() override {
        game.boot_to_menu();
        // The video is made ready only after the boot; the frames that follow let the menu notice
        // it.
        game.ok({{"cmd", "ads"}, {"placement", kVideo}, {"ready", true}});
        game.step(2);
    }
    // Presses the offer and watches its video to the end.
    void watch(const std::string& offer, const char* result = "finished") {
        game.step(2);  // the offer has found the ads object
        game.click(offer);
        EXPECT_FALSE(game.active(offer)) << "the offer hides while its video plays";
        game.ok({{"cmd", "ad_finish"}, {"result", result}});
        game.step(2);
    }
    // Read from the stored preference and not from the label, so a reward counts only once it is
    // saved.
    int coins() { return game.pref("total_coins").get<int>(); }

    PlayedGame game;
};

TEST_F(MenuRewards, AFinishedVideoAddsCoinsAndShowsThemUntilConfirmed) {
    // Taken before the video because the test checks the gain, whatever the starting balance is.
    const int before = coins();
    watch("Canvas/MainPanel/FreeCoins");
    EXPECT_EQ(coins(), before + 100);
    EXPECT_TRUE(game.active("Canvas/RewardPanel"));
    EXPECT_FALSE(game.active("Canvas/MainPanel")) << "the panel covers the menu";
    EXPECT_EQ(game.text("Canvas/RewardPanel/Box/Amount/Value"), "100");
    // The box pops up, the backdrop fades in and a coin flies up and goes.
    EXPECT_TRUE(game.active("Canvas/RewardPanel/Box/Flyer"));
    // One second is enough for the animations to end: the box at full size, the backdrop at an
    // alpha of 0.55. The small tolerances allow for easing that stops just short.
    game.step(60);
    const auto scale = game.ok({{"cmd", "transform"}, {"path", "Canvas/RewardPanel/Box"}})["local_scale"];
    EXPECT_NEAR(scale[0].get<float>(), 1, 0.02);
    EXPECT_NEAR(game.ok({{"cmd", "image"}, {"path", "Canvas/RewardPanel"}})["color"][3].get<float>(), 0.55,
                0.02);
    EXPECT_FALSE(game.active("Canvas/RewardPanel/Box/Flyer"));
    game.click("Canvas/RewardPanel/Box/Ok");
    EXPECT_FALSE(game.active("Canvas/RewardPanel"));
    EXPECT_TRUE(game.active("Canvas/MainPanel"));
    EXPECT_TRUE(game.active("Canvas/MainPanel/FreeCoins")) << "the offer is back with the menu";
    EXPECT_EQ(game.text("Canvas/MainPanel/Coins/Value"), std::to_string(before + 100));
}

TEST_F(MenuRewards, ASkippedVideoGivesNothing) {
    const int before = coins();
    // The same steps as a finished video except for the result, so only that can withhold the
    // coins.
    watch("Canvas/MainPanel/FreeCoins", "skipped");
    EXPECT_EQ(coins(), before);
    EXPECT_FALSE(game.active("Canvas/RewardPanel"));
}

TEST_F(MenuRewards, TheNotEnoughCoinsNoticeOffersCoinsAndKeepsTheCarScreen) {
    game.click("Canvas/MainPanel/CarsButton");
    // Moves on to the second car, which is locked and costs more than a new player has; trying to
    // buy it raises the notice.
    game.click("Canvas/Weapon_Selection/Next");
    game.click("Canvas/Weapon_Selection/Car2/Locked/Buy");
    ASSERT_TRUE(game.active("Canvas/NotEnoughCoins"));
    const int before = coins();
    watch("Canvas/NotEnoughCoins/Box/Video");
    // The notice pays 200, twice the 100 of the main menu's offer.
    EXPECT_EQ(coins(), before + 200);
    game.click("Canvas/RewardPanel/Box/Ok");
    EXPECT_TRUE(game.active("Canvas/NotEnoughCoins"));
    EXPECT_TRUE(game.active("Canvas/Weapon_Selection")) << "the car screen stays under the notice";
}

TEST_F(MenuRewards, OneMoreLevelIsUnlockedAndConfirmed) {
    game.click("Canvas/MainPanel/PlayButton");
    // Read before the video, which raises the count. With 1 level unlocked, the button to press
    // afterwards is that of level 2.
    const int unlocked = game.pref("levels_unlocked").get<int>();
    const std::string next = kLevelButton + std::to_string(unlocked + 1);
    watch("Canvas/LevelSelectionPanel/UnlockLevel");
    EXPECT_EQ(game.pref("levels_unlocked"), unlocked + 1);
    EXPECT_TRUE(game.active("Canvas/LevelRewardPanel"));
    game.click("Canvas/LevelRewardPanel/Box/Ok");
    EXPECT_TRUE(game.active("Canvas/LevelSelectionPanel"));
    // The preference alone would not show that the level can be played, so the test also enters it
    // and waits for the race scene.
    game.click(next);
    EXPECT_TRUE(game.step_until_scene("2", 120)) << "the new level opens";
}

TEST_F(MenuRewards, TheNextLockedCarBecomesOwnedAndSelected) {
    game.click("Canvas/MainPanel/CarsButton");
    watch("Canvas/Weapon_Selection/UnlockCar");
    // The reward must both unlock car 2 and select it, which are two separate preferences.
    EXPECT_EQ(game.pref("weapons_unlocked_2"), 1);
    EXPECT_EQ(game.pref("weapon_sel_1"), 2);
    EXPECT_TRUE(game.active("Canvas/Weapon_Selection/Car2/Owned"));
}

// Does not use the fixture, whose set-up would make the video ready before the first check.
TEST(MenuRewardOffers, UnlockOffersWaitForAReadyVideo) {
    PlayedGame game;
    game.boot_to_menu();
    game.click("Canvas/MainPanel/PlayButton");
    game.step(2);
    // The screen is left and entered again after each change, so every check sees an offer decided
    // on a fresh opening.
    game.click("Canvas/LevelSelectionPanel/BackButton");
    game.click("Canvas/MainPanel/PlayButton");
    EXPECT_FALSE(game.active("Canvas/LevelSelectionPanel/UnlockLevel"));
    game.ok({{"cmd", "ads"}, {"placement", kVideo}, {"ready", true}});
    game.click("Canvas/LevelSelectionPanel/BackButton");
    game.click("Canvas/MainPanel/PlayButton");
    EXPECT_TRUE(game.active("Canvas/LevelSelectionPanel/UnlockLevel"));
    // The video stays ready while the network goes away, so the hidden offer is down to the
    // network alone.
    game.ok({{"cmd", "net"}, {"reachable", false}});
    game.click("Canvas/LevelSelectionPanel/BackButton");
    EXPECT_FALSE(game.active("Canvas/MainPanel/FreeCoins")) << "no network, no offer";
}

}  // namespace
}  // namespace zd::test
