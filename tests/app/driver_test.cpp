// The automation driver, end to end: the real executable over pipes.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/driver_process.h"

namespace zd::test {
namespace {

using json = nlohmann::json;

// Points the game at the tests' own content folder and fixes the seed, so the scene names, tags
// and object counts asserted below depend on that data and must change with it.
std::vector<std::string> content_args() {
    return {"--content", std::string(ZD_SOURCE_DIR) + "/tests/app/data/content", "--seed", "7"};
}

TEST(Driver, HelloLoadSceneAndTree) {
    DriverProcess game(content_args());
    json hello = game.ok({{"cmd", "hello"}});
    EXPECT_EQ(hello["version"], 1);
    EXPECT_EQ(hello["first_scene"], "first");
    EXPECT_EQ(game.ok({{"cmd", "scene"}})["name"], nullptr) << "nothing loads before \"load\"";

    EXPECT_EQ(game.ok({{"cmd", "load"}, {"scene", "first"}})["scene"], "first");
    json tree = game.ok({{"cmd", "tree"}, {"path", "Hud"}})["objects"];
    // The list starts with the object asked for and goes on to what lies below it. ASSERT stops
    // the test here because the next lines index up to tree[3].
    ASSERT_EQ(tree.size(), 4u);
    EXPECT_EQ(tree[0]["components"], json::array({"GameManager"}));
    EXPECT_EQ(tree[2]["path"], "Hud/Item");
    // A second sibling of the same name is told apart by a "#2" suffix. It is listed although it
    // is inactive, so tree hides nothing that find would leave out.
    EXPECT_EQ(tree[3]["path"], "Hud/Item#2");
    EXPECT_EQ(tree[3]["activeInHierarchy"], false);
    // Without "inactive" find skips inactive objects, and a path without a suffix matches every
    // sibling of that name: of the two Hud/Item objects one is active, so the counts are 1 and
    // then 2.
    EXPECT_EQ(game.ok({{"cmd", "find"}, {"path", "Hud/Item"}})["objects"].size(), 1u);
    EXPECT_EQ(game.ok({{"cmd", "find"}, {"path", "Hud/Item"}, {"inactive", true}})["objects"].size(), 2u);
    EXPECT_EQ(game.ok({{"cmd", "find"}, {"tag", "interactive_sound"}})["objects"][0]["path"], "Sound");
    EXPECT_EQ(game.ok({{"cmd", "find"}, {"component", "level_complete_check"}, {"inactive", true}})
                  ["objects"][0]["activeInHierarchy"], false)
        << "levels_unlocked 0 <= 2 hides the badge";
}

TEST(Driver, BadRequestsNeverEndTheProcess) {
    DriverProcess game(content_args());
    // send_line passes raw text, which is the way to send something that is not JSON at all.
    EXPECT_EQ(game.send_line("this is not json")["ok"], false);
    // Printing the id back would overflow the stack.
    const json deep = game.send_line("{\"cmd\":\"hello\",\"id\":" + std::string(100000, '[') +
                                     std::string(100000, ']') + "}");
    // The nested brackets are well-formed JSON, so the refusal has to come from a depth limit and
    // not from a syntax error. value() falls back to an empty string when there is no "error", so
    // a wrong answer fails the check and is printed instead of throwing.
    EXPECT_NE(deep.value("error", "").find("nests deeper"), std::string::npos) << deep.dump();
    // Each row pairs a request with a fragment its error must contain, so the wording around the
    // fragment is free to change. The numbers are chosen to get past the JSON parser and fail on
    // range: 1e300 is a valid double but too large for a float, and 18446744073709551615 is the
    // largest unsigned 64-bit value, which would read as -1 if taken as signed.
    struct Case {
        // A braced list made up only of pairs that start with a string becomes a JSON object, so
        // {{"cmd", "warp"}} is an object with one key.
        json request;
        const char* error;
    } cases[] = {
        {{{"cmd", "warp"}}, "unknown command"},
        {{{"cmd", "load"}, {"scene", "nowhere"}}, "no scene named"},
        {{{"cmd", "get"}, {"path", "Nobody"}, {"component", "GameManager"}, {"field", "x"}},
         "no object at"},
        {{{"cmd", "step"}}, "frames"},
        {{{"cmd", "records"}, {"kind", "gossip"}}, "unknown record kind"},
        {{{"cmd", "clock"}, {"utc", "2026-13-01"}}, "YYYY-MM-DD"},
        {{{"cmd", "clock"}, {"utc", "2023-02-31"}}, "a day that exists"},
        {{{"cmd", "step"}, {"seconds", 1e300}}, "\"seconds\" must be a number from 0 to"},
        {{{"cmd", "step"}, {"seconds", -1}}, "\"seconds\" must be"},
        {{{"cmd", "step"}, {"frames", 18446744073709551615ULL}}, "\"frames\" must be"},
        {{{"cmd", "step"}, {"frames", 100000000}}, "\"frames\" must be a whole number from 0"},
        // Values beyond 32 bits were cut to their low bits (4294967396 read back as 100).
        {{{"cmd", "prefs_set"}, {"key", "total_coins"}, {"type", "int"}, {"value", 4294967396LL}},
         "whole number from -2147483648 to 2147483647"},
        {{{"cmd", "prefs_set"}, {"key", "music_value"}, {"type", "float"}, {"value", 1e300}},
         "float value is at most"},
        {{{"cmd", "static_set"}, {"name", "GameManager.level_no"}, {"value", 4294967396LL}},
         "whole number from -2147483648 to 2147483647"},
        {{{"cmd", "static_set"}, {"name", "GameManager.level_no"}, {"value", 1e300}},
         "whole number from"},
    };
    // All rows go to the same process, so each answer also shows that the bad request before it
    // did no lasting harm.
    for (const auto& c : cases) {
        json answer = game.send(c.request);
        EXPECT_EQ(answer["ok"], false) << c.request.dump();
        EXPECT_NE(answer.value("error", "").find(c.error), std::string::npos) << answer.dump();
    }
    // The last row has no row after it, so a plain hello shows that the process outlived that one
    // too.
    EXPECT_EQ(game.ok({{"cmd", "hello"}})["version"], 1);
}

TEST(Driver, FieldsCallsMessagesAndRunWideValues) {
    DriverProcess game(content_args());
    game.ok({{"cmd", "load"}, {"scene", "first"}});
    game.ok({{"cmd", "static_set"}, {"name", "GameManager.level_no"}, {"value", 7}});
    EXPECT_EQ(game.ok({{"cmd", "static_get"}, {"name", "GameManager.level_no"}})["value"], 7);
    // The value was set by class name and is read here through a component of one object, which
    // ties the two ways of access to the same storage.
    EXPECT_EQ(game.ok({{"cmd", "get"}, {"path", "Hud"}, {"component", "GameManager"},
                       {"field", "level_no"}})["value"], 7)
        << "class-wide fields read on any instance";

    // Without a "component" the call is a message to the whole object. Its effect is visible in
    // the next request, with no step in between.
    game.ok({{"cmd", "call"}, {"path", "Hud"}, {"method", "player_won"}});  // a named message
    EXPECT_EQ(game.ok({{"cmd", "get"}, {"path", "Hud"}, {"component", "GameManager"},
                       {"field", "game_end_called"}})["value"], true);
    // With a "component" the call goes to that one component and the method's return value comes
    // back in "value".
    json answer = game.ok({{"cmd", "call"}, {"path", "Hud"}, {"component", "GameManager"},
                           {"method", "is_game_ended"}});
    EXPECT_EQ(answer["value"], true);
    // A message that nothing on the object handles still counts as success, unlike an unknown path
    // or command.
    game.ok({{"cmd", "call"}, {"path", "Hud"}, {"method", "nobody_has_this"}});

    game.ok({{"cmd", "set"}, {"path", "Hud"}, {"component", "GameManager"},
             {"field", "is_game_status"}, {"value", false}});
    // A string is refused for a bool field: values are checked against the field's type and not
    // converted.
    EXPECT_EQ(game.send({{"cmd", "set"}, {"path", "Hud"}, {"component", "GameManager"},
                         {"field", "is_game_status"}, {"value", "yes"}})["ok"], false);

    game.ok({{"cmd", "activate"}, {"path", "Hud/Item"}, {"active", false}});
    // The other Hud/Item was inactive from the start, so switching off this one leaves find with
    // nothing. An empty result is still an ok answer.
    EXPECT_EQ(game.ok({{"cmd", "find"}, {"path", "Hud/Item"}})["objects"].size(), 0u);
    game.ok({{"cmd", "enable"}, {"path", "Hud"}, {"component", "GameManager"}, {"enabled", false}});
    // A disabled component stays on its object and is named in a separate "disabled" list, while
    // the object itself remains active.
    EXPECT_EQ(game.ok({{"cmd", "tree"}, {"path", "Hud"}})["objects"][0]["disabled"],
              json::array({"GameManager"}));

    json t = game.ok({{"cmd", "transform"}, {"path", "Sound"}, {"position", {1, 2, 3}},
                      {"rotation", {0, 90, 0}}});
    // Rotation is in degrees. A turn of 90 about the y axis swings forward from +z to +x, so its
    // first number becomes 1.
    EXPECT_NEAR(t["forward"][0].get<double>(), 1.0, 1e-4);
    EXPECT_NEAR(t["position"][2].get<double>(), 3.0, 1e-4);
}

TEST(Driver, StepTimeAndTheDelayedGameEnd) {
    DriverProcess game(content_args());
    game.ok({{"cmd", "load"}, {"scene", "first"}});
    // The checks below compare differences, so it does not matter how many frames or seconds
    // loading has already used up.
    json before = game.ok({{"cmd", "time"}});
    json step = game.ok({{"cmd", "step"}, {"seconds", 0.5}});
    // Seconds are turned into fixed frames of 1/60 s: 0.5 s makes 30 frames.
    EXPECT_EQ(step["frame"].get<int>() - before["frame"].get<int>(), 30);
    json after = game.ok({{"cmd", "time"}});
    EXPECT_NEAR(after["game_clock"].get<double>() - before["game_clock"].get<double>(), 0.5, 1e-4);
    // The realtime clock follows the stepped time as well, not the time the process really took,
    // otherwise this narrow tolerance could not hold on a slow machine.
    EXPECT_NEAR(after["realtime"].get<double>() - before["realtime"].get<double>(), 0.5, 1e-4);
}

TEST(Driver, SavedStateSettingsRecordsAndPlatformFacts) {
    // Two processes use this folder one after the other; the second finds only what the first left
    // on disk.
    auto dir = fresh_temp_dir("zd_driver_prefs");
    {
        DriverProcess game(content_args(), dir);
        EXPECT_EQ(game.ok({{"cmd", "prefs_get"}, {"key", "total_coins"}})["present"], false);
        game.ok({{"cmd", "prefs_set"}, {"key", "total_coins"}, {"type", "int"}, {"value", 510}});
        game.ok({{"cmd", "prefs_set"}, {"key", "music_value"}, {"type", "float"}, {"value", 0.5}});
        // The declared type and the value must agree, so text for an int is refused.
        EXPECT_EQ(game.send({{"cmd", "prefs_set"}, {"key", "x"}, {"type", "int"}, {"value", "a"}})["ok"],
                  false);
        json all = game.ok({{"cmd", "prefs_all"}})["prefs"];
        EXPECT_EQ(all["total_coins"], json({{"type", "int"}, {"value", 510}}));

        json settings = game.ok({{"cmd", "settings"}, {"values", {{"release_date", "2027-01-02"}}}});
        EXPECT_EQ(settings["settings"]["release_date"], "2027-01-02");
        // The answer carries the full set of settings, including ones the request did not mention.
        EXPECT_TRUE(settings["settings"].contains("promo_base_local"));
        EXPECT_EQ(game.send({{"cmd", "settings"}, {"values", {{"release_date", 5}}}})["ok"], false);

        // These requests only have to be accepted; their effect is not read back here.
        game.ok({{"cmd", "net"}, {"reachable", false}});
        game.ok({{"cmd", "clock"}, {"utc", "2027-03-04"}});
        game.ok({{"cmd", "screen"}, {"width", 800}, {"height", 600}});
        game.ok({{"cmd", "records"}, {"kind", "log"}, {"clear", true}});
        EXPECT_TRUE(game.ok({{"cmd", "records"}, {"kind", "urls"}})["items"].empty());
        game.ok({{"cmd", "quit"}});
        // Waiting for the exit makes sure the first process is done with the folder before the
        // second one opens it.
        EXPECT_EQ(game.wait(), 0);
    }
    DriverProcess again(content_args(), dir);
    EXPECT_EQ(again.ok({{"cmd", "prefs_get"}, {"key", "total_coins"}})["value"], 510);
    // The type is saved along with the value, so 0.5 comes back as a float after the restart.
    EXPECT_EQ(again.ok({{"cmd", "prefs_get"}, {"key", "music_value"}})["type"], "float");
    std::filesystem::remove_all(dir);
}

TEST(Driver, ContactHooksReachBothObjects) {
    DriverProcess game(content_args());
    game.ok({{"cmd", "load"}, {"scene", "first"}});
    game.ok({{"cmd", "contact"}, {"a", "Hud"}, {"b", "Sound"}, {"phase", "enter"}, {"kind", "trigger"}});
    // Only the phase differs from the accepted request above, so it must be the phase that is
    // refused.
    EXPECT_EQ(game.send({{"cmd", "contact"}, {"a", "Hud"}, {"b", "Sound"}, {"phase", "later"},
                         {"kind", "trigger"}})["ok"], false);
}

TEST(Driver, TheAutopilotIsSwitchedOnAndOffAndToldWhenToLeaveTheRoad) {
    DriverProcess game(content_args());
    // Without arguments the command only reports the state, and it does so even before a scene is
    // loaded.
    EXPECT_EQ(game.ok({{"cmd", "autopilot"}})["drive"], false);
    EXPECT_EQ(game.send({{"cmd", "autopilot"}, {"leave_track_after", 1}})["ok"], false)
        << "only a driving autopilot leaves the road";
    EXPECT_EQ(game.send({{"cmd", "autopilot"}, {"drive", "yes"}})["ok"], false);
    // Both values may come in one request: drive is on by the time leave_track_after is judged,
    // though the same number was out of place while it was off.
    json on = game.ok({{"cmd", "autopilot"}, {"drive", true}, {"leave_track_after", 2}});
    EXPECT_EQ(on["drive"], true);
    EXPECT_EQ(on["racing"], false) << "no race in this scene";
    EXPECT_EQ(on["checkpoints"], 0);
    EXPECT_EQ(on["left_track"], false);
    // Driving is on at this point, so the refusal is for the negative number and not for the rule
    // checked above.
    EXPECT_EQ(game.send({{"cmd", "autopilot"}, {"leave_track_after", -1}})["ok"], false);
    game.ok({{"cmd", "load"}, {"scene", "first"}});
    game.ok({{"cmd", "step"}, {"frames", 3}});  // driving where there is no race is harmless
    EXPECT_EQ(game.ok({{"cmd", "autopilot"}, {"drive", false}})["drive"], false);
}

// The commands that reach the engine's backends, on the game's own main menu.
TEST(Driver, BackendCommandsAnswerFromTheRealMenu) {
    // No --content here: this test needs the game's own scenes, so renaming objects of the main
    // menu can break it.
    DriverProcess game({"--seed", "7"});
    game.ok({{"cmd", "load"}, {"scene", "main_menu"}});
    json render = game.ok({{"cmd", "render"}});
    ASSERT_FALSE(render["cameras"].empty());
    EXPECT_EQ(render["cameras"][0]["path"], "Main Camera");
    EXPECT_NEAR(game.ok({{"cmd", "physics"}})["gravity"][1].get<double>(), -9.81, 1e-3);

    const std::string slider = "Canvas/SettingsPanel/MusicSlider";
    json moved = game.ok({{"cmd", "slider"}, {"path", slider}, {"value", 0.25}});
    EXPECT_NEAR(moved["value"].get<double>(), 0.25, 1e-6);
    // Nothing but the slider was touched, so the stored value shows that moving it by command
    // fires the same change event the game listens to.
    EXPECT_NEAR(game.ok({{"cmd", "prefs_get"}, {"key", "music_value"}})["value"].get<double>(),
                0.25, 1e-6)
        << "the change event stored the volume";

    game.ok({{"cmd", "ads"}, {"placement", "video_main_menu"}, {"ready", true}});
    // A placement that is ready is not yet showing, so there is no video to finish.
    EXPECT_EQ(game.send({{"cmd", "ad_finish"}, {"result", "finished"}})["error"],
              "no video is on screen");
    EXPECT_EQ(game.send({{"cmd", "ad_finish"}, {"result", "maybe"}})["ok"], false);

    const auto shot = game.data_dir() / "menu.png";
    game.ok({{"cmd", "screenshot"}, {"file", shot.string()}});
    // The file must be complete when the answer arrives. Its size shows that a picture was
    // written, not what is in it.
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

}  // namespace
}  // namespace zd::test
