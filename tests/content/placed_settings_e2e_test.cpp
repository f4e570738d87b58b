// The settings panel as a player uses it: the music slider is heard as it moves, and the
// frame-rate counter switch reaches the race screen.

#include <gtest/gtest.h>

#include "e2e/played_game.h"

namespace zd::test {
namespace {

// Looks the volume up afresh for each check, so it is the music's current one and not a remembered
// value.
float music_volume(PlayedGame& game) {
    return game.ok({{"cmd", "audio"}, {"path", "ingame_music"}})["volume"].get<float>();
}

TEST(Settings, TheMusicSliderChangesThePlayingMusicAtOnce) {
    PlayedGame game;
    game.boot_to_menu();
    game.click("Canvas/MainPanel/SettingsButton");
    game.close_interstitial();
    ASSERT_TRUE(game.ok({{"cmd", "audio"}, {"path", "ingame_music"}})["playing"].get<bool>());
    // The two values are 0.7 apart, far beyond the 0.02 tolerance, so a volume that never moved
    // could match one of them but not both.
    for (const float value : {0.2f, 0.9f}) {
        game.ok({{"cmd", "slider"}, {"path", "Canvas/SettingsPanel/MusicSlider"}, {"value", value}});
        game.step(1);
        EXPECT_NEAR(music_volume(game), value, 0.02) << "heard within a frame";
    }
    game.click("Canvas/SettingsPanel/BackButton");
    // Back has closed the panel, so this 0.5 goes to a hidden slider. The volume must still be
    // 0.9, the last value of the loop above.
    game.ok({{"cmd", "slider"}, {"path", "Canvas/SettingsPanel/MusicSlider"}, {"value", 0.5}});
    game.step(1);
    EXPECT_NEAR(music_volume(game), 0.9, 0.02) << "only the shown panel changes what is heard";
}

TEST(Settings, TheFpsSwitchShowsTheCounterInTheRace) {
    PlayedGame game;
    game.boot_to_menu();
    game.click("Canvas/MainPanel/SettingsButton");
    game.close_interstitial();
    const std::string button = "Canvas/SettingsPanel/FpsButton";
    // Checked before the click because the button is a switch: the On picture afterwards proves a
    // change only if Off was shown first.
    EXPECT_TRUE(game.active(button + "/Off"));
    game.click(button);
    EXPECT_TRUE(game.active(button + "/On"));
    EXPECT_EQ(game.pref("show_fps"), 1);
    game.click("Canvas/SettingsPanel/BackButton");
    game.open_level(1);
    EXPECT_TRUE(game.active("FpsCanvas/FpsCounter"));
}

}  // namespace
}  // namespace zd::test
