// How the race looks in the running game: the graphics quality the player picked and the car's
// wheels, read from the models the renderer draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/vec3.hpp>
#include <vector>

#include "e2e/played_game.h"

namespace zd::test {
namespace {

using json = nlohmann::json;

// Takes the elements in x, y, z order, the way the driver reports positions and scales. An element
// that is not a number throws.
glm::vec3 vec3(const json& v) {
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// The quality is given on the command line, so every case needs a driver process of its own.
TEST(LookInTheGame, TheQualitySettingPicksShadowsMultisamplingAndFiltering) {
    struct Case {
        const char* quality;
        bool shadows;
        int msaa, anisotropy;
    };
    // Neighbouring rows differ in two values, low and medium in shadows and filtering, medium and
    // high in multisampling and filtering, so a level that falls back to the next one is noticed.
    for (const Case& c : {Case{"low", false, 0, 2}, Case{"medium", true, 0, 4},
                          Case{"high", true, 4, 16}}) {
        SCOPED_TRACE(c.quality);
        DriverProcess game({"--quality", c.quality});
        game.ok({{"cmd", "load"}, {"scene", "main_menu"}});
        const json render = game.ok({{"cmd", "render"}});
        EXPECT_EQ(render["quality"], c.quality);
        EXPECT_EQ(render["shadows"], c.shadows);
        EXPECT_EQ(render["msaa"], c.msaa);
        EXPECT_EQ(render["anisotropy"], c.anisotropy);
        game.ok({{"cmd", "quit"}});
    }
    // Started without the argument, to see which quality applies when none is given.
    DriverProcess defaults;
    EXPECT_EQ(defaults.ok({{"cmd", "render"}})["quality"], "medium");
    defaults.ok({{"cmd", "quit"}});
}

// The wheels' turn between two frames, in degrees, the short way round.
float turned(float from, float to) {
    // From 350 to 10: -340 + 540 = 200, less 180 gives 20; from 10 to 350 the result is -20. The
    // extra full turn in 540 keeps fmod's argument positive for angles from 0 to 360, as fmod
    // would keep a minus sign. The answer is right only for turns under half a circle.
    float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    return d;
}

// Level 1 started, with the test at the player car's controls instead of the player.
class DrivenRace {
public:
    // The order matters: the level must be open before its start button exists, and the car is
    // taken over once the race has begun. EXPECT is used because a constructor cannot hold gtest's
    // ASSERT macros.
    DrivenRace() {
        game.boot_to_menu();
        game.open_level(1);
        game.click("StartPanel/Panel/StartButton");
        EXPECT_TRUE(game.step_until(
            [&] {
                return game.ok({{"cmd", "static_get"},
                                {"name", "game_starter.is_Race_Begin"}})["value"] == true;
            },
            900, 10));
        car = game.player_car();
        // With the input component left on, it could write over the gas and steering that the
        // tests send.
        game.ok({{"cmd", "enable"}, {"path", car}, {"component", "PlayerCarInput"},
                 {"enabled", false}});
    }
    // The argument becomes the request itself: command and path are added to the controls given.
    // Called with nothing, it just reads the car's state.
    json vehicle(json set = json::object()) {
        set["cmd"] = "vehicle";
        set["path"] = car;
        return game.ok(set);
    }
    // Counts particles alive at this moment, not those emitted so far, so the number falls back to
    // 0 some time after an emitter stops.
    int particles(const std::string& emitter) {
        return game.ok({{"cmd", "call"}, {"path", emitter}, {"component", "ParticleEmitter"},
                        {"method", "alive"}})["value"];
    }

    PlayedGame game;
    std::string car;
};

TEST(LookInTheGame, WheelsRollWithTheRoadSpeedAndTheFrontOnesSteer) {
    DrivenRace race;
    PlayedGame& game = race.game;
    auto vehicle = [&](json set = json::object()) { return race.vehicle(std::move(set)); };
    // Sent once, the controls stay in force over the steps that follow.
    vehicle({{"gas", 1}, {"steer", 0}, {"handbrake", 0}});
    game.step(3 * 60);
    const json before = vehicle();
    // A single frame keeps the turn below the half circle that turned() can tell apart. At 40 km/h
    // a wheel of 0.36 m turns about 29.5 degrees a frame; half a circle would take some 244 km/h.
    game.step(1);
    const json after = vehicle();
    const float speed = after["speed_kmh"].get<float>();
    // At a standstill the expected turn and its tolerance would both be 0, and the comparison
    // would say nothing about rolling.
    ASSERT_GT(speed, 40.0f);
    // Rolling without slip: the road speed over the radius, a sixtieth of a second.
    const float expected = speed / 3.6f / 0.36f / 60.0f * 57.29578f;
    for (int w = 0; w < 4; ++w) {
        SCOPED_TRACE(w);
        const json& wheel = after["wheels"][w];
        // The tolerance grows with the speed: for an expected 29.5 degrees it is about 5.9.
        EXPECT_NEAR(turned(before["wheels"][w]["spin"], wheel["spin"]), expected, 0.2f * expected);
        EXPECT_NEAR(wheel["steer"].get<float>(), 0.0f, 1.0f);
        EXPECT_GT(wheel["compression"].get<float>(), 0.05f) << "the car's weight on the spring";
        EXPECT_LT(wheel["compression"].get<float>(), 0.9f);
    }

    // Multiplying the angle by the steering folds left and right into one check: -12 degrees at
    // steer -1 gives 12, which passes, while a wheel turned the wrong way gives a negative number.
    for (float steer : {1.0f, -1.0f}) {
        vehicle({{"steer", steer}, {"gas", 0.3}});
        game.step(20);
        const json turning = vehicle();
        for (int w = 0; w < 2; ++w)
            EXPECT_GT(turning["wheels"][w]["steer"].get<float>() * steer, 3.0f)
                << "front wheel " << w << " turns with the steering";
        // Wheels 2 and 3 are the rear pair and must stay straight whichever way the car steers.
        for (int w = 2; w < 4; ++w)
            EXPECT_NEAR(turning["wheels"][w]["steer"].get<float>(), 0.0f, 0.5f);
    }
    game.ok({{"cmd", "quit"}});
}

TEST(LookInTheGame, NitroFlamesTyreSmokeAndFinishFireworks) {
    DrivenRace race;
    PlayedGame& game = race.game;
    const std::string& car = race.car;
    race.vehicle({{"gas", 1}, {"steer", 0}});
    game.step(90);
    // These zeros are the baseline: particles counted later can then be put down to the nitro or
    // the handbrake.
    EXPECT_EQ(race.particles(car + "/ExhaustL"), 0);
    EXPECT_EQ(race.particles(car + "/SmokeL"), 0) << "no smoke rolling straight on";
    // Set on the controller directly, because the component that reads the player's input is
    // switched off.
    game.ok({{"cmd", "set"}, {"path", car}, {"component", "VehicleController"}, {"field", "boost"},
             {"value", true}});
    game.step(20);
    EXPECT_GT(race.particles(car + "/ExhaustL"), 3) << "flames while the nitro burns";
    game.ok({{"cmd", "set"}, {"path", car}, {"component", "VehicleController"}, {"field", "boost"},
             {"value", false}});
    // Flames already in the air need time to die out before the count can reach 0.
    game.step(30);
    EXPECT_EQ(race.particles(car + "/ExhaustL"), 0);

    race.vehicle({{"gas", 0.6}, {"steer", 0.7}, {"handbrake", 1}});
    game.step(40);
    // The two sides are added up, since a slide to one side need not smoke evenly from both rear
    // tyres.
    EXPECT_GT(race.particles(car + "/SmokeL") + race.particles(car + "/SmokeR"), 5)
        << "the handbrake slides the rear tyres";

    const std::string fireworks = "Environments/Env0/Fireworks/Burst0";
    // Reports a contact between the car and the first object tagged "win", which finishes the race
    // without driving the whole level.
    game.ok({{"cmd", "contact"}, {"a", car},
             {"b", game.ok({{"cmd", "find"}, {"tag", "win"}})["objects"][0]["path"]},
             {"phase", "enter"}, {"kind", "trigger"}});
    ASSERT_TRUE(game.step_until([&] { return game.active(fireworks); }, 300, 5));
    // The burst object has just become active; a few more frames give it particles to count.
    game.step(10);
    EXPECT_GT(race.particles(fireworks), 10) << "shells burst over the finish";

    // The word over the line instead of a tint over the whole picture, gone with the result.
    const std::string banner = "RaceHUD/EndEffect";
    EXPECT_TRUE(game.active(banner));
    EXPECT_EQ(game.text(banner + "/Finish"), "FINISH");
    const json effect = game.ok({{"cmd", "find"}, {"path", banner}})["objects"][0];
    // Counts the component names on the banner object itself; an Image among them would be the
    // tint.
    EXPECT_EQ(std::count(effect["components"].begin(), effect["components"].end(), "Image"), 0);
    // The banner must be gone by the time the result is up, so its absence is checked after this
    // wait.
    ASSERT_TRUE(game.step_until([&] { return game.active("RaceHUD/SuccessPanel"); }, 600, 10));
    EXPECT_FALSE(game.active(banner));
    game.ok({{"cmd", "quit"}});
}

// Sparks fly from the side whose wheels run along the kerb, not while the car keeps to the
// middle of the road. Level 1 starts on a straight 16 m wide: its kerbs lie 7.4 to 8 m out.
TEST(LookInTheGame, SparksFlyWhereTheWheelsScrapeTheKerb) {
    DrivenRace race;
    PlayedGame& game = race.game;
    const std::string& car = race.car;
    race.vehicle({{"gas", 1}, {"steer", 0}});
    game.step(110);
    // The car has to be moving well, or the missing sparks below would prove nothing about driving
    // in the middle.
    ASSERT_GT(race.vehicle()["speed_kmh"].get<float>(), 35.0f);
    EXPECT_EQ(race.particles(car + "/KerbSparksL") + race.particles(car + "/KerbSparksR"), 0);
    const glm::vec3 at = vec3(game.ok({{"cmd", "transform"}, {"path", car}})["position"]);
    // Only x changes; height and distance along the road are kept. With the car's centre 6.8 m
    // left, wheels 0.6 m or more to its left reach the kerb at 7.4 m, while the right ones stay on
    // the road.
    game.ok({{"cmd", "transform"}, {"path", car}, {"position", {-6.8, at.y, at.z}}});
    game.step(12);
    EXPECT_GT(race.particles(car + "/KerbSparksL"), 3) << "the left wheels on the kerb";
    EXPECT_EQ(race.particles(car + "/KerbSparksR"), 0);
    game.ok({{"cmd", "quit"}});
}

// The land under the elevated track, in each environment's first level: pieces of its own
// look along the route, none reaching the road, and the ground close enough to be seen.
TEST(LookInTheGame, EachEnvironmentRaisesItsLandUnderTheTrack) {
    PlayedGame game;
    struct Case {
        int env, level;
    };
    // One process serves all four cases: each sets its level and loads the scene again, and the
    // loop's values are gathered afresh.
    for (const Case& c : {Case{1, 1}, Case{2, 9}, Case{3, 16}, Case{4, 23}}) {
        SCOPED_TRACE("environment " + std::to_string(c.env));
        game.ok({{"cmd", "static_set"}, {"name", "GameManager.level_no"}, {"value", c.level}});
        game.ok({{"cmd", "load"}, {"scene", "2"}});
        game.step(2);
        const std::string env = "Environments/Env" + std::to_string(c.env);
        const json level = game.ok({{"cmd", "find"}, {"tag", "Car_Level"}})["objects"][0];
        std::vector<glm::vec3> route;
        // The tree holds the Route object along with its points, hence the name check in the loop
        // below.
        const json points =
            game.ok({{"cmd", "tree"}, {"path", level["path"].get<std::string>() + "/Route"}});
        for (const json& o : points["objects"])
            if (o["name"] != "Route")
                route.push_back(vec3(game.ok({{"cmd", "transform"}, {"path", o["path"]}})["position"]));
        // Without points the minimum would stay at 1e9 and the piece loop would compare nothing.
        ASSERT_GT(route.size(), 10u);
        float lowest_road = 1e9f;
        for (const glm::vec3& q : route) lowest_road = std::min(lowest_road, q.y);
        const float ground = vec3(game.ok({{"cmd", "transform"}, {"path", env + "/Ground"}})["position"]).y;
        // With the lowest road point at 12, the ground must lie between -48 and -18.
        EXPECT_LT(ground, lowest_road - 30);
        EXPECT_GT(ground, lowest_road - 60) << "near enough to show through the haze";

        int pieces = 0;
        const json land = game.ok({{"cmd", "tree"}, {"path", env + "/Land"}});
        for (const json& o : land["objects"]) {
            if (o["name"] != "Piece") continue;
            ++pieces;
            const json t = game.ok({{"cmd", "transform"}, {"path", o["path"]}});
            // The position is taken as the piece's centre and the scale as its full size, so half
            // the scale reaches its edge or top.
            const glm::vec3 at = vec3(t["position"]), size = vec3(t["local_scale"]);
            for (const glm::vec3& q : route) {
                // Skips route points that are not over the piece, treating it as a circle of
                // diameter size.x seen from above. A piece 40 high centred at -30 tops out at -10,
                // so a road point over it must be higher than -5.
                if (std::hypot(q.x - at.x, q.z - at.z) >= size.x * 0.5f) continue;
                EXPECT_LT(at.y + size.y * 0.5f, q.y - 5) << "a piece reaches the road at " << q.z;
            }
        }
        // Guards the loop above, which would pass with no pieces at all.
        EXPECT_GT(pieces, 30);
    }
    game.ok({{"cmd", "quit"}});
}

// The gauges in the player's language: speed, place against the opponent with the gap, nitro.
TEST(LookInTheGame, TheGaugesShowSpeedPlaceAndNitroInThePlayersLanguage) {
    DrivenRace race;
    PlayedGame& game = race.game;
    const std::string gauges = "RaceGauges/Panel/";
    EXPECT_TRUE(game.active(gauges + "Speedometer"));
    race.vehicle({{"gas", 1}, {"steer", 0}});
    game.step(120);
    const float speed = race.vehicle()["speed_kmh"];
    // Text and speed are read with no step between them; the 3 km/h leave room for rounding and a
    // slightly older reading. A text that does not begin with a number makes stof throw.
    EXPECT_NEAR(std::stof(game.text(gauges + "Speedometer/Speed")), speed, 3.0f);
    EXPECT_EQ(game.text(gauges + "Speedometer/Unit"), "KM/H");
    const std::string place = game.text(gauges + "Place/Position");
    EXPECT_TRUE(place == "1ST" || place == "2ND") << place;
    const std::string gap = game.text(gauges + "Place/Gap");
    // Place and gap have to agree: first place must read as ahead, second as behind.
    EXPECT_NE(gap.find(place == "1ST" ? " M AHEAD" : " M BEHIND"), std::string::npos) << gap;
    EXPECT_EQ(game.text(gauges + "Nitro/Label"), "NITRO");
    const json full = game.ok({{"cmd", "image"}, {"path", gauges + "Nitro/Bar"}});
    // A full bar before the boost is what gives the later drop its meaning.
    EXPECT_NEAR(full["fill"].get<float>(), 1.0f, 0.01f);
    // Finds the camera by its path. If none matches, the 0 returned fails the first check below.
    auto main_fov = [&] {
        const json render = game.ok({{"cmd", "render"}});
        for (const json& c : render["cameras"])
            if (c["path"] == "Main Camera") return c["fov"].get<float>();
        return 0.0f;
    };
    // Kept as the baseline for the nitro: a cruising view of 65 degrees would have to pass 69.
    const float cruising = main_fov();
    EXPECT_GT(cruising, 60.5f) << "the view widens with speed";
    game.ok({{"cmd", "set"}, {"path", race.car}, {"component", "VehicleController"},
             {"field", "boost"}, {"value", true}});
    game.step(60);
    EXPECT_LT(game.ok({{"cmd", "image"}, {"path", gauges + "Nitro/Bar"}})["fill"].get<float>(), 0.99f)
        << "the bar empties as the nitro burns";
    EXPECT_GT(main_fov(), cruising + 4.0f) << "and more on nitro";
    game.ok({{"cmd", "quit"}});
}

// The player's car sounds its engine higher as it speeds up, and with the sound setting at 0
// nothing of it plays.
TEST(LookInTheGame, TheEngineSoundRisesWithSpeedAndFollowsTheSoundSetting) {
    DrivenRace race;
    PlayedGame& game = race.game;
    const std::string engine = race.car + "/Sounds/Engine";
    // Read from the component's field each time it is called, so the values before and after the
    // gas can be compared.
    auto pitch = [&] {
        return game.ok({{"cmd", "get"}, {"path", engine}, {"component", "AudioSource"},
                        {"field", "pitch"}})["value"].get<float>();
    };
    // The idle readings must be taken before any gas is given, as both later comparisons are
    // relative to them.
    game.step(10);
    const json idle = game.ok({{"cmd", "audio"}, {"path", engine}});
    EXPECT_TRUE(idle["playing"]);
    EXPECT_EQ(idle["clip"]["name"], "engine_loop");
    const float idle_pitch = pitch();
    race.vehicle({{"gas", 1}, {"steer", 0}});
    game.step(40);
    const float moving = pitch();
    EXPECT_GT(moving, idle_pitch + 0.2f);
    EXPECT_GT(game.ok({{"cmd", "audio"}, {"path", engine}})["volume"].get<float>(),
              idle["volume"].get<float>()) << "louder under load";
    // Changed while the race runs: the engine must stop playing within two frames, not merely
    // become quiet.
    game.ok({{"cmd", "static_set"}, {"name", "GameManager1.sound_volume"}, {"value", 0.0}});
    game.step(2);
    EXPECT_FALSE(game.ok({{"cmd", "audio"}, {"path", engine}})["playing"]);
    game.ok({{"cmd", "quit"}});
}

}  // namespace
}  // namespace zd::test
