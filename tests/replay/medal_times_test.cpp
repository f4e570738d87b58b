// Every level comes with its medal times, worked out by the level tools from the autopilot's
// winning time: gold is that time, silver and bronze a fixed margin slower.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace zd::replay {
namespace {

TEST(MedalTimes, EveryLevelCarriesGoldSilverAndBronzeInOrder) {
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ZD_SOURCE_DIR "/assets/templates/levels")) {
        std::ifstream in(entry.path());
        const auto level = nlohmann::json::parse(in);
        const std::string name = entry.path().filename().string();
        const nlohmann::json* script = nullptr;
        for (const auto& c : level["components"])
            if (c["type"] == "Vehicle_LevelScript") script = &c;
        ASSERT_TRUE(script) << name;
        ASSERT_TRUE(script->contains("gold_time")) << name << " has no medal times";
        const double gold = (*script)["gold_time"], silver = (*script)["silver_time"],
                     bronze = (*script)["bronze_time"];
        EXPECT_GT(gold, 5) << name;
        EXPECT_NEAR(silver, gold * 1.10, 0.11) << name;
        EXPECT_NEAR(bronze, gold * 1.25, 0.11) << name;
        ++levels;
    }
    EXPECT_GE(levels, 30);
}

}  // namespace
}  // namespace zd::replay
