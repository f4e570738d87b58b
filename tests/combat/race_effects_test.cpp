// The race effects on a real engine: the materialise effect, the box dropper under a car,
// slow motion, the debris scatter and the level start positioner.

#include "combat/race_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "combat/array_start_pos.h"
#include "combat/beam.h"
#include "combat/combat_world.h"
#include "common/prefs.h"
#include "platform/base/log.h"
#include "platform/physics_scene/colliders.h"
#include "platform/physics_scene/rigidbody.h"
#include "platform/render_scene/mesh_renderer.h"
#include "platform/vehicle_scene/vehicle_controller.h"
#include "race/game_manager.h"

namespace zd::test {
namespace {

class RaceEffectsTest : public CombatWorld {
protected:
    // An amount of 1 is fully dissolved and 0 fully there. The fallback of -1 lies outside that
    // range, so a material without the value cannot pass for either.
    float amount(Object* part) {
        return part->get_component<MeshRenderer>()->material().get_float(Beam::kAmount, -1);
    }
    // Real seconds until `done` holds, at most `limit`.
    double seconds_until(const std::function<bool()>& done, double limit = 10) {
        // Counts real time, unlike run_seconds, so it also measures correctly while the time scale
        // changes. If `done` never holds, the result is about `limit`, which fails the caller's
        // check on the duration.
        const double from = engine.time().realtime;
        while (!done() && engine.time().realtime - from < limit) engine.frame(kFrame);
        return engine.time().realtime - from;
    }
};

// Every line the log writes while it lives, debug lines included.
struct LogLines {
    LogLines() {
        set_log_level(LogLevel::debug);
        // Each line is copied into a string, because the text behind the view need not outlive the
        // callback.
        id = add_log_listener([this](LogLevel, std::string_view m) { lines.emplace_back(m); });
    }
    // The callback holds `this`, so it must be removed before `lines` is destroyed. The level goes
    // to info, whatever it was before.
    ~LogLines() {
        remove_log_listener(id);
        set_log_level(LogLevel::info);
    }
    int id = 0;
    std::vector<std::string> lines;
};

// ---- the materialise effect ------------------------------------------------------------------

TEST_F(RaceEffectsTest, TheOpponentMaterialisesInOneSecondBelowLevelThreeElseThree) {
    for (auto [level, seconds] : {std::pair{0, 1.0}, {2, 1.0}, {3, 3.0}, {12, 3.0}}) {
        engine.run_wide<GameManager>().level_no = level;
        Object* car = spawn("cars/opponent_2", {0, 100, 0});
        engine.frame(kFrame);
        Object* body = car->find_child("Body");
        Object* wheel = car->find_child("WheelRL");
        car->get_component<BeamController>()->BeamIn();
        EXPECT_EQ(amount(body), 1) << "dissolved at first";
        engine.frame(kFrame);
        EXPECT_LT(amount(wheel), 1);
        const double took = seconds_until([&] { return amount(body) == 0 && amount(wheel) == 0; });
        EXPECT_NEAR(took, seconds, 2.5 * kFrame) << "level " << level;
        engine.destroy(car);
    }
}

TEST_F(RaceEffectsTest, APartWithItsOwnSoundTakesTheSoundsLength) {
    Object* part = engine.create_object("Part");
    part->add_component<MeshRenderer>();
    auto* beam = part->add_component<Beam>();
    beam->EffectSource = ref(part->add_component<AudioSource>());
    // The buffer needs a sample per channel for each frame, so the frame count is multiplied by
    // the channels to make the clip last 1.5 s.
    auto clip = std::make_shared<audio::Clip>(
        "hum", std::vector<std::int16_t>(static_cast<std::size_t>(1.5 * audio::mix_rate) *
                                         audio::mix_channels));
    beam->EffectSound = ClipAsset{"test/hum", clip};
    engine.frame(kFrame);
    // Asks for 3 s, but the part has a sound of its own, and the 1.5 s of that sound win.
    beam->BeamIn(3);
    EXPECT_FLOAT_EQ(beam->EffectLength, 1.5f);
    EXPECT_NEAR(seconds_until([&] { return amount(part) == 0; }), 1.5, 2.5 * kFrame);
}

TEST_F(RaceEffectsTest, BeamingOutDissolvesEveryPartAndCanRemoveThem) {
    Object* car = spawn("cars/opponent_0", {0, 100, 0});
    engine.frame(kFrame);
    // The reference turns empty when the object is destroyed, so it can still be tested at the
    // end, where a raw pointer would dangle.
    Ref<Object> body = ref(car->find_child("Body"));
    car->get_component<BeamController>()->BeamOut(true);
    // Half of a 3 s effect, so the amount should be near 0.5; the 1.6 s that follow go just past
    // its end. The level is 0 here, so the 1 s that BeamIn takes on low levels does not hold for
    // beaming out.
    run_seconds(1.5);
    ASSERT_TRUE(body);
    EXPECT_NEAR(amount(body.get()), 0.5f, 0.05f);
    run_seconds(1.6);
    EXPECT_FALSE(body) << "destroyed once gone";
}

// ---- the wooden-box dropper ------------------------------------------------------------------

struct DropCase {
    const char* what;
    int level;
    float top_speed;  // km/h
    bool on_ground;
    float gas;
    int boxes;  // in 9 s
};

TEST_F(RaceEffectsTest, BoxesFallBehindARunningCarFromLevelFourAtMostEveryFourSeconds) {
    const DropCase cases[] = {
        {"level 3 never drops", 3, 150, true, 1, 0},
        {"level 4 drops every 4 s", 4, 150, true, 1, 2},
        {"standing still", 4, 150, true, 0, 0},
        {"no faster than 20", 4, 14, true, 1, 0},
        {"wheels in the air", 4, 150, false, 1, 0},
    };
    ground();
    float x = -150;
    for (const auto& c : cases) {
        engine.run_wide<GameManager>().level_no = c.level;
        Object* car = spawn("cars/opponent_0", {x, c.on_ground ? 0.4f : 1500.0f, -900});
        auto* drive = car->get_component<VehicleController>();
        drive->top_speed = c.top_speed;
        drive->gas = c.gas;
        const std::size_t before = engine.find_all("wooden_box").size();
        std::vector<double> drops;
        for (double t = 0; t < 9; t += kFrame) {
            engine.frame(kFrame);
            if (engine.find_all("wooden_box").size() > before + drops.size())
                drops.push_back(engine.time().game_clock);
        }
        EXPECT_EQ(drops.size(), static_cast<std::size_t>(c.boxes)) << c.what;
        for (std::size_t i = 1; i < drops.size(); ++i) EXPECT_GE(drops[i] - drops[i - 1], 4.0);
        engine.destroy(car);
        x += 60;
    }
}

// ---- slow motion -----------------------------------------------------------------------------

TEST_F(RaceEffectsTest, SlowMotionLastsAboutTwoThirdsOfARealSecond) {
    auto* slow = engine.create_object("SlowMo")->add_component<SlowMotion>();
    engine.frame(kFrame);
    slow->StartSlowMo(5);
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(engine.time().time_scale, 0.3f);
    EXPECT_TRUE(engine.run_wide<SlowMotion>().is_slowmo_in_process);
    const double took = kFrame + seconds_until([&] { return engine.time().time_scale == 1; });
    EXPECT_NEAR(took, 0.67, 0.05);
    EXPECT_FALSE(engine.run_wide<SlowMotion>().is_slowmo_in_process);
}

TEST_F(RaceEffectsTest, StartSlowMoRestoresNormalSpeedWhenPausedOrAlreadySlow) {
    auto* slow = engine.create_object("SlowMo")->add_component<SlowMotion>();
    engine.frame(kFrame);
    engine.time().time_scale = 0;  // paused
    slow->StartSlowMo(5);
    engine.frame(kFrame);
    EXPECT_EQ(engine.time().time_scale, 1) << "paused";
    EXPECT_FALSE(engine.run_wide<SlowMotion>().is_slowmo_in_process);

    slow->StartSlowMo(5);
    engine.frame(kFrame);
    ASSERT_FLOAT_EQ(engine.time().time_scale, SlowMotion::kSlowScale);
    slow->StartSlowMo(5);
    engine.frame(kFrame);
    EXPECT_EQ(engine.time().time_scale, 1) << "a second call while slow";
    EXPECT_FALSE(engine.run_wide<SlowMotion>().is_slowmo_in_process);
}

// ---- the debris scatter ----------------------------------------------------------------------

// Far out on a track: the push follows the part's offset from the scatter's middle, not its
// distance from the middle of the world.
TEST_F(RaceEffectsTest, DebrisGetsItsOffsetScaledBySeparateDrawsOnTheFlaggedAxes) {
    const Vec3 middle(100, 40, -300);
    Object* piece = engine.create_object("Piece");
    piece->set_position(middle + Vec3(2, 1, 3));
    auto* body = piece->add_component<Rigidbody>();
    body->useGravity = false;
    piece->add_component<SphereCollider>();
    Object* loose = engine.create_object("Loose");
    engine.frame(kFrame);

    LogLines log;
    engine.random().reseed(7);
    Object* debris = engine.create_object("Scatter");
    debris->set_position(middle);
    auto* scatter = debris->add_component<ScatterParts>();
    scatter->partsToScatter = {ref(loose), ref(piece)};
    scatter->x = scatter->z = true;
    scatter->minimumForce = 1;
    engine.frame(kFrame);

    const Vec3 v = body->velocity();  // the force over one step, the same for every axis
    ASSERT_GT(v.y, 0);
    const float r1 = v.x / v.y / 2, r2 = v.z / v.y / 3;  // the offset's 1 on y stays as it is
    EXPECT_GE(r1, 1);
    EXPECT_LE(r1, 10);
    EXPECT_GE(r2, 1);
    EXPECT_LE(r2, 10);
    EXPECT_GT(std::abs(r1 - r2), 1e-4f) << "a draw of its own for each axis";
    EXPECT_EQ(engine.random().float_range(0, 1), Random(7).float_range(0, 1))
        << "the race's own draws are left as they were";
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "Rigid Body is not found on Loose"),
              1);
}

// ---- the level start positioner --------------------------------------------------------------

TEST_F(RaceEffectsTest, TheStartPositionerPlacesThePlayerAndNeedsTheFlyerOnFlyLevels) {
    prefs::set_int(engine, "TankExplosives", 5);
    Object* player = engine.create_object("Player");
    player->set_tag("Player");
    Object* spot = engine.create_object("Start");
    spot->set_position({4, 2, 9});
    spot->set_euler({0, 90, 0});
    Object* holder = engine.create_object("Positioner");
    holder->set_active(false);
    auto* positioner = holder->add_component<array_start_pos>();
    positioner->player_start_pos = ref(spot);

    LogLines log;
    holder->set_active(true);
    EXPECT_EQ(prefs::get_int(engine, "TankExplosives"), 0);
    EXPECT_EQ(player->position(), spot->position());
    player->set_position({0, 0, 0});
    engine.frame(kFrame);
    EXPECT_EQ(player->position(), Vec3(0, 0, 0)) << "the start step stops without a flyer";
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "Flying Robot not fouund!"), 1);
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "pos not fouund!"), 1);
}

}  // namespace
}  // namespace zd::test
