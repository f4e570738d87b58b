// The menus in a real window under a virtual display, played with real key events (xdotool):
// the first-run language panel is walked with the arrows and Enter, and Escape closes the exit
// question it opens on the main menu without leaving the game; the rebinding screen is reached
// and used with keys alone and writes the player's controls file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/driver_process.h"

namespace zd {
namespace {

TEST(WindowKeys, ArrowsEnterAndEscapeDriveTheMenusInAWindow) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1 && command -v xdotool > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "no xvfb-run or xdotool";
    const test::TempDir home("zd_window_keys");
    const auto data = home / "data";
    const std::string env = "XDG_CONFIG_HOME=" + (home / "config").string() +
                            " XDG_STATE_HOME=" + (home / "state").string();
    // Boot (about 6 s), then: Down shows the focus on the first language, Down moves it to the
    // second, Enter picks that one; on the main menu Escape asks about
    // leaving (behind a house interstitial: Escape closes that first), Escape closes it.
    const std::string script =
        env + " " + test::DriverProcess::executable().string() + " --data-dir " + data.string() +
        " --resolution 1024x768 & pid=$!; "
        "for i in $(seq 100); do w=$(xdotool search --name Zendrift 2>/dev/null | head -1); "
        "[ -n \"$w\" ] && break; sleep 0.1; done; sleep 9; xdotool windowfocus $w; "
        "for k in Down Down Return; do xdotool key $k; sleep 0.5; done; sleep 1; "
        "for k in Escape Escape Escape Escape; do xdotool key $k; sleep 0.6; done; sleep 1; "
        "kill -0 $pid && echo alive > " + (home / "alive.txt").string() + "; kill $pid; wait $pid";
    const std::string command = "cd / && TMPDIR=" + home.string() + " timeout -s TERM 45 xvfb-run -a -s '-screen 0 1280x800x24' sh -c '" +
                                script + "' > /dev/null 2>&1";
    (void)!std::system(command.c_str());
    EXPECT_TRUE(std::filesystem::exists(home / "alive.txt")) << "Escape never quits the game";
    test::DriverProcess saved({}, data);
    EXPECT_EQ(saved.ok({{"cmd", "prefs_get"}, {"key", "language_selected"}})["value"], 2)
        << "Down, Down, Enter on the languages panel chose the second language";
}

bool window_tools() {
    return std::system("command -v xvfb-run > /dev/null 2>&1 && command -v xdotool > /dev/null 2>&1") == 0;
}

TEST(WindowKeys, TheRebindingScreenTakesRealKeysAndWritesTheControlsFile) {
    if (!window_tools()) GTEST_SKIP() << "no xvfb-run or xdotool";
    const auto home = test::fresh_temp_dir("zd_window_rebind");
    const auto data = home / "data";
    {
        test::DriverProcess first_run({}, data);  // the language is chosen already
        first_run.ok({{"cmd", "prefs_set"}, {"key", "language_selected"}, {"type", "int"}, {"value", 1}});
    }
    const std::string env = "XDG_CONFIG_HOME=" + (home / "config").string() +
                            " XDG_STATE_HOME=" + (home / "state").string();
    // Main menu: Down shows the focus on PLAY, three more reach SETTINGS; there Down, Down,
    // Right, Right, Up reach KEY BINDINGS, where the focus starts on the first row
    // (accelerate): it takes X, the second (reverse) takes W from accelerate; Escape goes back.
    const std::string keys =
        "Down Down Down Down Return  Down Down Right Right Up Return  "
        "Return x Down Return w Escape";
    const std::string script =
        env + " " + test::DriverProcess::executable().string() + " --data-dir " + data.string() +
        " --skip-boot --resolution 1024x768 & pid=$!; "
        "for i in $(seq 100); do w=$(xdotool search --name Zendrift 2>/dev/null | head -1); "
        "[ -n \"$w\" ] && break; sleep 0.1; done; sleep 4; xdotool windowfocus $w; "
        "for k in " + keys + "; do xdotool key $k; sleep 0.4; done; sleep 1; "
        "kill $pid; wait $pid";
    const std::string command = "cd / && timeout -s TERM 60 xvfb-run -a -s '-screen 0 1280x800x24' sh -c '" +
                                script + "' > /dev/null 2>&1";
    (void)!std::system(command.c_str());
    std::ifstream file(home / "config" / "zendrift" / "desktop.json");
    ASSERT_TRUE(file.good()) << "no controls file was written";
    const auto controls = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(controls.is_object());
    EXPECT_EQ(controls["keyboard"]["accelerate"], nlohmann::json::array({"X", "Up"}));
    EXPECT_EQ(controls["keyboard"]["reverse"], nlohmann::json::array({"W", "Down", "S"}));
    std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace zd
