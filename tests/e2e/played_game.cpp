/*
 * Turns a player's moves into JSON requests to the driver process and reads the screen back from
 * the replies. The waits rest on step_until, which alternates a look at the game with a step
 * request, so their limits count game frames rather than wall time. The larger moves run in order:
 * boot_to_menu, open_level, start_race_with_autopilot, step_until_result. play_level_by_clicks
 * instead begins at the level selection and ends in the main menu.
 */
#include "e2e/played_game.h"

#include <gtest/gtest.h>

namespace zd::test {

PlayedGame::PlayedGame(std::filesystem::path data_dir, std::vector<std::string> extra_args)
    : process_(
          [&] {
              // Put in front, so the caller's own arguments follow the fixed seed on the command
              // line.
              extra_args.insert(extra_args.begin(), {"--seed", "5"});
              return extra_args;
          }(),
          std::move(data_dir)) {}

bool PlayedGame::step_until(const std::function<bool()>& done, int frames, int chunk) {
    // The look comes before the step, so a condition that already holds costs no frames. `chunk`
    // must be positive, and the total rounds up to whole chunks: 25 frames by 10 steps 30.
    for (int i = 0; i < frames; i += chunk) {
        if (done()) return true;
        step(chunk);
    }
    return done();
}

bool PlayedGame::step_until_scene(const std::string& name, int frames) {
    return step_until([&] { return scene() == name; }, frames);
}

bool PlayedGame::step_until_active(const std::string& path, int frames) {
    return step_until([&] { return active(path); }, frames);
}

std::string PlayedGame::scene() {
    json name = ok({{"cmd", "scene"}})["name"];
    return name.is_string() ? name.get<std::string>() : std::string();
}

bool PlayedGame::active(const std::string& path) {
    json found = ok({{"cmd", "find"}, {"path", path}, {"inactive", true}})["objects"];
    // A path that finds nothing counts as not active, and of several matches the first decides.
    return !found.empty() && found[0]["activeInHierarchy"] == true;
}

std::string PlayedGame::text(const std::string& path) {
    return ok({{"cmd", "text"}, {"path", path}})["text"].get<std::string>();
}

void PlayedGame::set_pref_int(const std::string& key, int value) {
    ok({{"cmd", "prefs_set"}, {"key", key}, {"type", "int"}, {"value", value}});
}

nlohmann::json PlayedGame::field(const std::string& path, const std::string& component,
                                 const std::string& field) {
    return ok(
        {{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
}

nlohmann::json PlayedGame::records(const std::string& kind, bool clear) {
    return ok({{"cmd", "records"}, {"kind", kind}, {"clear", clear}})["items"];
}

std::string PlayedGame::player_car() {
    json car = field("GameStarter", "game_starter", "Player_Car");
    return car.is_string() ? car.get<std::string>() : std::string();
}

void PlayedGame::boot_to_menu() {
    ok({{"cmd", "load"}, {"scene", "preloading"}});
    // A failed ASSERT returns from this helper but not from the calling test, which goes on.
    ASSERT_TRUE(step_until_scene("main_menu", 7 * 60));
    step(2);
    if (active("Canvas/LanguagesPanel")) click("Canvas/LanguagesPanel/Language1");
}

void PlayedGame::open_level(int level) {
    click("Canvas/MainPanel/PlayButton");
    click(kLevelButton + std::to_string(level));
    ASSERT_TRUE(step_until_scene("2", 120));
    step(2);
}

void PlayedGame::start_race_with_autopilot() {
    ok({{"cmd", "autopilot"}, {"drive", true}});
    click("StartPanel/Panel/StartButton");
}

bool PlayedGame::step_until_result(int seconds) {
    return step_until(
        [&] {
            // The game holds still under a house interstitial: a player closes it.
            close_interstitial();
            return active(kHud + "SuccessPanel") || active(kHud + "FailPanel") ||
                   active(kHud + "ReviveOffer");
        },
        seconds * 60, 10);
}

void PlayedGame::close_interstitial() {
    const std::string picture = "CustomInterstitial/Picture";
    if (!active(picture)) return;
    // After 600 frames with the timer still up this records a failure, yet the click is sent
    // anyway.
    EXPECT_TRUE(step_until([&] { return !active(picture + "/Timer"); }, 10 * 60, 10));
    click(picture + "/Close");
}

int PlayedGame::play_level_by_clicks(int level, const std::string& leave_by) {
    click(kLevelButton + std::to_string(level));
    // EXPECT, because gtest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(step_until_scene("2", 120));
    step(2);
    close_interstitial();
    start_race_with_autopilot();
    EXPECT_TRUE(step_until_result(120));
    EXPECT_TRUE(active(kHud + "SuccessPanel")) << "level " << level << " is won";
    step(120);  // the win's slow motion, the coins counting up, the level-end interstitial
    close_interstitial();
    // The like-the-game question of some levels: a player in a hurry says no.
    if (active(kHud + "SuccessPanel/RateCheck")) click(kHud + "SuccessPanel/RateCheck/NoButton");
    // Read before the click below, which leaves the scene that holds the panel.
    const int paid = std::stoi(text(kHud + "SuccessPanel/Coins"));
    click(kHud + "SuccessPanel/" + leave_by);
    EXPECT_TRUE(step_until_scene("main_menu", 600));
    step(2);
    return paid;
}

}  // namespace zd::test
