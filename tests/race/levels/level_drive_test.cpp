// Every level can be won: the player's car, driven by the AI driver along the level's route
// with real physics, reaches the finish volume without touching a losing volume, and so does
// the level's opponent.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "level_race.h"

namespace zd::test {
namespace {

void expect_won(int level, int player_car) {
    Race race(level, player_car);
    race.run();
    const Driver& p = race.player;
    const Driver& o = race.opponent;
    EXPECT_EQ(p.result, "win") << "the player's car " << p.where();
    EXPECT_EQ(p.checkpoints, race.checkpoints()) << "the player's car missed a checkpoint";
    EXPECT_EQ(o.result, "win") << "the opponent " << o.where();
    std::printf("level %2d, car %d: player %.1f s, opponent %.1f s\n", level, player_car, p.time,
                o.time);
}

// A few levels of every environment and of every stage of difficulty (relay opponents in 14,
// 19 and 24, a show car in 10), each with one of the four cars.
struct Drive {
    int level, car;
};
class LevelDrive : public ::testing::TestWithParam<Drive> {};

TEST_P(LevelDrive, PlayerAndOpponentReachTheFinish) {
    SCOPED_TRACE(level_template(GetParam().level));
    expect_won(GetParam().level, GetParam().car);
}

INSTANTIATE_TEST_SUITE_P(Spread, LevelDrive,
                         ::testing::Values(Drive{1, 1}, Drive{6, 2}, Drive{10, 3}, Drive{14, 4},
                                           Drive{19, 1}, Drive{24, 2}, Drive{27, 3}, Drive{30, 4},
                                           Drive{35, 1}, Drive{40, 2}, Drive{45, 3}, Drive{50, 4}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) + "Car" +
                                    std::to_string(info.param.car);
                         });

// Every level with one car, as the "slow" test entries run it (ZD_LEVEL_CAR=1 to 4).
TEST(AllLevels, PlayerAndOpponentReachTheFinish) {
    const char* car = std::getenv("ZD_LEVEL_CAR");
    if (!car) GTEST_SKIP() << "run by the slow test entries";
    for (int level = 1; level <= kLevelCount; ++level) {
        SCOPED_TRACE(level_template(level));
        expect_won(level, std::atoi(car));
    }
}

}  // namespace
}  // namespace zd::test
