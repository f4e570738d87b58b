// The references the content sets, used as a player meets them: the rate prompt's button sound,
// the menu music's alarm track, the loading screen and item store that the race scene gives its
// HUD, and the shake of a broken level crate.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/running_game.h"
#include "platform/audio/audio_system.h"
#include "race/car_status.h"

namespace zd::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Records what every source plays, from the main menu on (the audio starts with the game).
class FilledReferences : public RunningGame {
protected:
    void SetUp() override {
        ASSERT_TRUE(boot_to_main_menu());
        game.audio().set_play_listener(
            [this](const audio::PlayRecord& r) { plays.push_back(r.source + " " + r.clip); });
    }
    std::vector<std::string> plays;
};

TEST_F(FilledReferences, TheRatePromptClicksWithTheCamerasButtonSound) {
    // A new player picks a language first, and is asked whether they like the game.
    ASSERT_TRUE(click("Canvas/LanguagesPanel/Language1"));
    frames(2);
    ASSERT_TRUE(click("Canvas/MainPanel/ExitButton"));
    frames(2);
    ASSERT_TRUE(click("Canvas/WantToRate/Box/Yes"));
    frames(2);
    ASSERT_TRUE(shown("Canvas/RateUsPanel"));
    plays.clear();
    ASSERT_TRUE(click("Canvas/RateUsPanel/Box/Later"));
    frames(2);
    EXPECT_FALSE(shown("Canvas/RateUsPanel"));
    EXPECT_TRUE(shown("Canvas/MainPanel"));
    EXPECT_THAT(plays, Contains(HasSubstr("click")));
}

TEST_F(FilledReferences, TheMenuMusicSwitchesToItsAlarmTrack) {
    Object* music = game.engine().find_with_tag("ingame_music");
    ASSERT_NE(music, nullptr);
    plays.clear();
    music->send_message("change_music");
    frames(2);
    EXPECT_THAT(plays, Contains(HasSubstr("music_alarm")));
}

TEST_F(FilledReferences, TheFailPanelOpensTheRaceStoreAndGoesHomeThroughTheLoadingScreen) {
    ASSERT_TRUE(start_race(1));
    game.engine().find_with_tag("ingamegui")->send_message("game_is_ended", Value(false));
    frames(2);
    ASSERT_TRUE(shown("RaceHUD/FailPanel"));

    ASSERT_TRUE(click("RaceHUD/FailPanel/ShopButton"));
    frames(2);
    EXPECT_TRUE(shown("StorePanel"));
    ASSERT_TRUE(click("StorePanel/BackButton"));
    frames(2);
    EXPECT_FALSE(shown("StorePanel"));
    EXPECT_TRUE(shown("RaceHUD/FailPanel"));

    ASSERT_TRUE(click("RaceHUD/FailPanel/HomeButton"));
    frames(1);
    EXPECT_TRUE(shown("LoadingPanel"));
    EXPECT_TRUE(wait_for_scene("main_menu"));
}

// What a level's crate breaks into jolts the view when it lands near the camera.
TEST_F(FilledReferences, ALevelCrateBreaksIntoPiecesThatShakeTheView) {
    ASSERT_TRUE(start_race(3));
    const Break* crate = nullptr;
    game.engine().for_each_object([&](Object& o) {
        if (!crate) crate = o.get_component<Break>();
    });
    ASSERT_NE(crate, nullptr) << "level 3 has crates";
    Object* camera = game.engine().find("Main Camera");
    ASSERT_NE(camera, nullptr);
    ASSERT_FALSE(shown("Main Camera/ShakingCamera"));
    game.engine().instantiate(crate->brokenObject, camera->position() + Vec3(0, 0, 5),
                              quat_from_euler({0, 0, 0}));
    frames(2);
    EXPECT_TRUE(shown("Main Camera/ShakingCamera"));
}

}  // namespace
}  // namespace zd::test
