// The race screen in the player's language, through the driver: the start panel, the HUD and
// the pause menu read the chosen language, not English.

#include <gtest/gtest.h>

#include "e2e/played_game.h"

namespace zd::test {
namespace {

bool any_non_ascii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return true;
    return false;
}

TEST(LanguagesInTheGame, TheRaceScreenReadsThePlayersLanguage) {
    const struct {
        int language;
        const char* start;   // empty: only "not English" is checked (shaped Arabic)
        const char* paused;
        const char* resume;
    } cases[] = {
        {2, "DÉPART", "PAUSE", "REPRENDRE"},
        {3, "SALIDA", "PAUSA", "SEGUIR"},
        {4, "START", "PAUSE", "WEITER"},
        {5, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        PlayedGame game;
        game.set_pref_int("language_selected", c.language);
        game.boot_to_menu();
        game.open_level(1);
        const std::string start = game.text("StartPanel/Panel/StartButton/Label");
        if (*c.start)
            EXPECT_EQ(start, c.start);
        else
            EXPECT_TRUE(any_non_ascii(start)) << start;
        game.click("StartPanel/Panel/StartButton");
        game.step(6 * 60);
        game.click(kHud + "Controls/PauseButton");
        game.close_interstitial();
        ASSERT_TRUE(game.active(kHud + "PausePanel"));
        const std::string paused = game.text(kHud + "PausePanel/Title");
        const std::string resume = game.text(kHud + "PausePanel/ResumeButton/Label");
        if (*c.paused) {
            EXPECT_EQ(paused, c.paused);
            EXPECT_EQ(resume, c.resume);
        } else {
            EXPECT_TRUE(any_non_ascii(paused) && any_non_ascii(resume)) << paused << " " << resume;
        }
    }
}

// The gap to the opponent reads number, unit, side in every language: in Arabic from the right.
TEST(LanguagesInTheGame, TheGapLineReadsInTheLanguagesOwnDirection) {
    PlayedGame game;
    game.set_pref_int("language_selected", 5);
    game.boot_to_menu();
    game.open_level(1);
    game.click("StartPanel/Panel/StartButton");
    const std::string path = "RaceGauges/Panel/Place/Gap";
    ASSERT_TRUE(game.step_until([&] { return !game.text(path).empty(); }, 8 * 60, 10));
    const std::string gap = game.text(path);
    const std::size_t digits = gap.find_first_of("0123456789");
    ASSERT_NE(digits, std::string::npos) << gap;
    EXPECT_EQ(gap.find_last_not_of("0123456789"), digits - 1)
        << "the number stands at the right end, where an Arabic reader starts: " << gap;
    EXPECT_TRUE(any_non_ascii(gap.substr(0, digits)));
}

}  // namespace
}  // namespace zd::test
