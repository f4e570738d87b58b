// A race goes the way its level and cars make it go, however the program got there: the same
// race, driven again once the heap has been reshuffled (as another start-up path, another
// working folder or the races run before leave it), takes both cars along bit for bit the same
// path.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "level_race.h"

namespace zd::test {
namespace {

// Small blocks of mixed sizes, half of them freed again in a shuffled order: what is allocated
// next lands at addresses in an order unrelated to the order it is asked for.
class ShuffledHeap {
public:
    explicit ShuffledHeap(unsigned seed) {
        std::mt19937 random(seed);
        for (int i = 0; i < 20000; ++i) blocks.emplace_back(new char[16 + random() % 1600]);
        std::shuffle(blocks.begin(), blocks.end(), random);
        blocks.resize(blocks.size() / 2);
    }

private:
    std::vector<std::unique_ptr<char[]>> blocks;
};

// Both cars' poses after every frame of the race's first `seconds`.
std::vector<float> drive(int level, int car, double seconds) {
    Race race(level, car);
    std::vector<float> poses;
    while (race.world.engine.time().game_clock < seconds && race.frame())
        for (const Driver* d : {&race.player, &race.opponent}) {
            const Vec3 p = d->car->position();
            const Quat q = d->car->rotation();
            poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
    return poses;
}

// The first frame at which two recordings part (one pose pair per frame), or -1.
int parting_frame(const std::vector<float>& a, const std::vector<float>& b) {
    constexpr std::size_t kPerFrame = 14;
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; i += kPerFrame)
        if (std::memcmp(&a[i], &b[i], std::min(kPerFrame, n - i) * sizeof(float)) != 0)
            return int(i / kPerFrame);
    return a.size() == b.size() ? -1 : int(n / kPerFrame);
}

// Level 29 is where a race first went another way when started from another folder.
TEST(RaceDeterminism, TheSameRaceRunsTheSameWhereverItsMemoryLies) {
    constexpr int kLevel = 29, kCar = 3;
    constexpr double kSeconds = 40;
    const std::vector<float> first = drive(kLevel, kCar, kSeconds);
    for (unsigned seed : {1u, 2u, 3u}) {
        ShuffledHeap shuffled(seed);
        EXPECT_EQ(parting_frame(drive(kLevel, kCar, kSeconds), first), -1)
            << "after heap shuffle " << seed;
    }
}

}  // namespace
}  // namespace zd::test
