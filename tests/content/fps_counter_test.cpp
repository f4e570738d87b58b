// The race's frame-rate counter in the running game: off on a fresh install, F3 switches it on
// and off, and the choice is kept.

#include <gtest/gtest.h>

#include "content/running_game.h"
#include "platform/input/input.h"
#include "common/prefs.h"
#include "platform/ui/text.h"

namespace zd::test {
namespace {

class FpsCounter : public RunningGame {
protected:
    // One press of F3 as the window loop delivers it: down, a frame, up.
    void press_f3() {
        Input& input = game.input();
        input.begin_frame();
        input.set_key(SDLK_F3, true);
        frames(1);
        input.begin_frame();
        input.set_key(SDLK_F3, false);
        frames(1);
    }
    const std::string counter = "FpsCanvas/FpsCounter";
};

TEST_F(FpsCounter, F3ShowsAndHidesItAndTheChoiceIsKept) {
    ASSERT_TRUE(boot_to_main_menu());
    ASSERT_TRUE(start_race(1));
    EXPECT_FALSE(shown(counter)) << "off by default";

    press_f3();
    ASSERT_TRUE(shown(counter));
    EXPECT_EQ(prefs::get_int(game.engine(), "show_fps"), 1);
    frames(70);  // a whole interval of the probe
    const std::string text = game.engine().find(counter)->get_component<Text>()->text;
    EXPECT_NE(text.find(" FPS"), std::string::npos) << "shown in a release build too: " << text;

    ASSERT_TRUE(start_race(1));
    EXPECT_TRUE(shown(counter)) << "kept for the next race";
    press_f3();
    EXPECT_FALSE(shown(counter));
    EXPECT_EQ(prefs::get_int(game.engine(), "show_fps"), 0);
}

}  // namespace
}  // namespace zd::test
