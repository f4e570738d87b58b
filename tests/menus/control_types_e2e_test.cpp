// The race's control schemes as the settings and the pause menu offer them, in the running
// game: tilt only where the device can sense it (a phone), never on this desktop, where a
// saved tilt drives with the touch buttons.

#include <gtest/gtest.h>

#include "e2e/played_game.h"

namespace zd::test {
namespace {

const std::string kModes = "Canvas/CarControlsPanel/";

struct Device {
    const char* platform;
    bool tilt;
    int after_buttons;  // the chooser's next scheme after the touch buttons
};

TEST(ControlTypes, TiltIsOfferedOnlyWithATiltSensor) {
    for (const Device d : {Device{"desktop", false, 2}, Device{"android", true, 1}}) {
        SCOPED_TRACE(d.platform);
        PlayedGame game({}, {"--platform", d.platform});
        game.boot_to_menu();
        game.click("Canvas/MainPanel/SettingsButton");
        game.step(2);
        game.close_interstitial();
        game.click("Canvas/SettingsPanel/ControlsButton");
        game.step(1);
        EXPECT_TRUE(game.active(kModes + "Mode0"));
        EXPECT_EQ(game.active(kModes + "Mode1"), d.tilt);
        EXPECT_TRUE(game.active(kModes + "Mode2"));
        game.click(kModes + "Chooser/Next");
        EXPECT_EQ(game.pref("control_type"), d.after_buttons);
        EXPECT_TRUE(game.active(kModes + "Chooser/Mode" + std::to_string(d.after_buttons)));
        game.click(kModes + "Chooser/Prev");
        EXPECT_EQ(game.pref("control_type"), 0);
        game.click(kModes + "Chooser/Prev");
        EXPECT_EQ(game.pref("control_type"), 3);

        // A saved tilt, from a phone's save or by hand: the race drives with what it offers.
        game.set_pref_int("control_type", 1);
        game.click(kModes + "BackButton");
        game.click("Canvas/SettingsPanel/BackButton");
        game.open_level(1);
        game.click("StartPanel/Panel/StartButton");
        game.step(6 * 60);
        EXPECT_EQ(game.active("Drivekit/Tilt"), d.tilt);
        EXPECT_EQ(game.active("Drivekit/Buttons"), !d.tilt);
        EXPECT_EQ(game.pref("control_type"), d.tilt ? 1 : 0);
        game.click(kHud + "Controls/PauseButton");
        game.close_interstitial();
        ASSERT_TRUE(game.active(kHud + "PausePanel"));
        EXPECT_EQ(game.active(kHud + "PausePanel/ControlTypes/Control1"), d.tilt);
        EXPECT_TRUE(game.active(kHud + "PausePanel/ControlTypes/Control" + std::to_string(d.tilt ? 1 : 0) + "/Tick"))
            << "the tick is on the scheme in use";
    }
}

}  // namespace
}  // namespace zd::test
