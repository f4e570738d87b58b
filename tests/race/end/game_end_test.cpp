// The end of a race: declared once, handed to the race HUD 0.1 s of scaled time later with the
// outcome of that moment; the sound reflects the outcome at the call.

#include <gtest/gtest.h>

#include "race/game_manager.h"

namespace zd {
namespace {

class EndReceiver : public Behaviour {
    ZD_COMPONENT(EndReceiver, Behaviour)
public:
    static void describe(Describe<EndReceiver>& d) {
        d.op("game_is_ended", &EndReceiver::game_is_ended)
            .op("play_mission_accomplished", &EndReceiver::accomplished)
            .op("play_generic_mission_fail", &EndReceiver::failed);
    }
    void game_is_ended(bool won) { results.emplace_back(won, engine().time().game_clock); }
    void accomplished() { sounds.push_back("accomplished"); }
    void failed() { sounds.push_back("fail"); }
    std::vector<std::pair<bool, double>> results;
    std::vector<std::string> sounds;
};

TEST(GameEnd, OnceAfterATenthOfScaledTimeWithTheOutcomeThen) {
    Engine engine;
    Object* hud = engine.create_object("hud");
    auto* gm = hud->add_component<GameManager>();
    auto* results = hud->add_component<EndReceiver>();
    Object* sound = engine.create_object("sound");
    sound->set_tag("interactive_sound");
    auto* sounds = sound->add_component<EndReceiver>();
    engine.frame(1.0f / 60);

    engine.time().time_scale = 0.5f;
    const double called_at = engine.time().game_clock;
    gm->is_game_status = false;
    gm->call_game_end();
    gm->is_game_status = true;  // changed before the hand-off
    gm->player_won();           // a second end is ignored
    for (int i = 0; i < 11; ++i) engine.frame(1.0f / 60);
    EXPECT_TRUE(results->results.empty()) << "0.1 s of scaled time is 12 frames at half speed";
    engine.frame(1.0f / 60);
    ASSERT_EQ(results->results.size(), 1u);
    EXPECT_TRUE(results->results[0].first) << "the hand-off carries the outcome at that moment";
    EXPECT_NEAR(results->results[0].second - called_at, 0.1, 1e-4);
    EXPECT_EQ(sounds->sounds, std::vector<std::string>{"fail"}) << "the sound, the outcome at the call";
    for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60);
    EXPECT_EQ(results->results.size(), 1u);
}

}  // namespace
}  // namespace zd
