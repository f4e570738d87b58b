/*
 * Checks the race HUD's displays for air time, stunt points, laps, finishing position and wrong
 * direction. The tests call the HUD or run engine frames, then read labels and visibility back
 * from the real template through the fixture's helpers. A landing is played out with a car and a
 * ramp sensor, so the whole way from air-time points to the popup runs. Popup times are checked
 * just below and just above two seconds, so a frame more or less does not matter.
 */
#include "hud_fixture.h"
#include "platform/anim/animator.h"
#include "race/car_status.h"
#include "race/check_ramp.h"

namespace zd::test {
namespace {

using DisplaysTest = HudTest;

TEST_F(DisplaysTest, AirTimeOpensWithARandomScoreAndRatesTheJump) {
    hud->Show_AirTime();
    EXPECT_TRUE(shown("AirTimePanel"));
    EXPECT_GE(hud->airTimePoints, 100);
    EXPECT_LE(hud->airTimePoints, 249);
    EXPECT_EQ(text("AirTimePanel/Pop/Points"), std::to_string(hud->airTimePoints));

    struct Step {
        int from, add;
        const char* status;
    } steps[] = {
        {300, 149, ""},  // 449
        {300, 150, "GOOD AIR TIME"},
        {600, 149, "GOOD AIR TIME"},  // 749
        {600, 150, "LONG AIR TIME"},
        {900, 99, "LONG AIR TIME"},  // 999
        {900, 100, "INSANE AIR TIME"},
        {100, 90, "INSANE AIR TIME"},  // a later short jump keeps the last rating
    };
    auto* animator = at("AirTimePanel/Pop")->get_component<Animator>();
    // Each row writes its starting total straight into the HUD, so the rating follows from the sum
    // reached: 300 + 149 = 449 gives none, 300 + 150 = 450 the first. The rows share one HUD, and
    // the last row needs the rating left by the row before it.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.from + s.add);
        hud->airTimePoints = s.from;
        hud->Update_AirTime(s.add);
        EXPECT_EQ(hud->airTimePoints, s.from + s.add);
        EXPECT_EQ(text("AirTimePanel/Pop/Points"), std::to_string(s.from + s.add));
        EXPECT_EQ(text("AirTimePanel/Status"), s.status);
        EXPECT_TRUE(animator->has_trigger("addition"));
        // No frame runs in this loop, so the trigger is cleared by hand; left set, it would
        // satisfy the next row's check by itself.
        animator->reset_trigger("addition");
    }
    hud->Disable_AirTime();
    EXPECT_EQ(hud->airTimePoints, 0);
    EXPECT_FALSE(shown("AirTimePanel"));
    EXPECT_EQ(text("AirTimePanel/Status"), "INSANE AIR TIME");
}

TEST_F(DisplaysTest, LandingWithEnoughPointsShowsTheStuntPopupForTwoSeconds) {
    for (int points : {549, 550}) {
        SCOPED_TRACE(points);
        again();
        Object* car = engine->create_object("Player");
        car->set_tag("car");
        Object* sensor = engine->create_object("Sensor", car);
        auto* ramp = sensor->add_component<checkRamp>();
        ramp->isPlayer = true;
        auto* status = car->add_component<CarStatus>();
        status->checkRampCollider = ref(sensor);
        hud->Show_AirTime();
        hud->airTimePoints = points;

        engine->frame(kFrame);  // on the ground again
        EXPECT_EQ(hud->airTimePoints, 0);
        EXPECT_FALSE(shown("AirTimePanel"));
        EXPECT_EQ(shown("XPPanel"), points >= 550);
        if (points < 550) continue;
        const int stunt = std::stoi(text("XPPanel/Points"));
        EXPECT_GE(stunt, 10);
        EXPECT_LE(stunt, 24);
        run_seconds(1.9);
        EXPECT_TRUE(shown("XPPanel"));
        run_seconds(0.2);
        EXPECT_FALSE(shown("XPPanel"));
    }
}

TEST_F(DisplaysTest, StuntPopupWaitsInScaledTime) {
    hud->Show_XP();
    engine->time().time_scale = 0;
    run_seconds(5);
    EXPECT_TRUE(shown("XPPanel")) << "paused";
    engine->time().time_scale = 0.5f;
    // The pause added nothing, and 3.9 real seconds at half speed are 1.95 scaled ones, still
    // short of two; the next 0.2 make it 2.05.
    run_seconds(3.9);
    EXPECT_TRUE(shown("XPPanel")) << "slow motion lasts longer";
    run_seconds(0.2);
    EXPECT_FALSE(shown("XPPanel"));
}

TEST_F(DisplaysTest, LapPositionAndWrongDirection) {
    hud->Update_Laps(3);
    EXPECT_EQ(text("Laps/Current"), "3");
    EXPECT_EQ(text("Laps/Total"), "1") << "nothing writes the total";

    const char* words[] = {"1ST", "2ND", "3RD", "4TH"};
    for (int i = 0; i < 4; ++i) {
        hud->Set_Position_In_Victory(i);
        EXPECT_EQ(text("SuccessPanel/Position"), words[i]);
        EXPECT_EQ(text("FailPanel/Position"), words[i]);
    }
    // Places outside 0 to 3 change nothing, so the label keeps the "4TH" of the loop's last pass.
    hud->Set_Position_In_Victory(4);
    hud->Set_Position_In_Victory(-1);
    EXPECT_EQ(text("SuccessPanel/Position"), "4TH");

    hud_object->send_message("Enable_WrongDirectionPanel");
    EXPECT_TRUE(shown("WrongDirection"));
    hud_object->send_message("Disable_WrongDirectionPanel");
    EXPECT_FALSE(shown("WrongDirection"));
}

}  // namespace
}  // namespace zd::test
