// The small behaviours where a player meets them: the race's mouse pointer, the one ads object
// of a run, the main menu's info button, the car screen's rim colours and the effects that stay
// where they were made.

#include <gtest/gtest.h>

#include "e2e/played_game.h"

namespace zd::test {
namespace {

using json = nlohmann::json;

TEST(SmallBehaviours, TheRacePointerStaysShownUntilKeysDrive) {
    PlayedGame game;
    game.boot_to_menu();
    game.open_level(1);
    EXPECT_FALSE(game.field("PointerHide", "material_changer", "cursor_hidden").get<bool>())
        << "the mouse still presses the on-screen controls";
}

TEST(SmallBehaviours, BootingAgainKeepsOneAdsObject) {
    PlayedGame game;
    game.boot_to_menu();
    game.boot_to_menu();
    const json found = game.ok({{"cmd", "find"}, {"name", "AdsObject"}, {"inactive", true}})["objects"];
    EXPECT_EQ(found.size(), 1u) << found.dump();
    EXPECT_TRUE(game.ok({{"cmd", "find"}, {"tag", "ads_obj"}})["objects"].size() == 1);
}

}  // namespace
}  // namespace zd::test
