// The player car's gun on the shipped car templates with real physics: the targeting zone
// aims it at the opponent, its bullets fly and hit, and the opponent goes down.

#include "combat/car_gun.h"

#include <gtest/gtest.h>

#include <cmath>

#include "combat/bullets.h"
#include "combat/combat_world.h"
#include "platform/core/content.h"
#include "platform/physics_scene/colliders.h"
#include "platform/physics_scene/rigidbody.h"
#include "race/car_status.h"
#include "race/game_starter.h"

namespace zd::test {
namespace {

class CarGunTest : public CombatWorld {
protected:
    // The player's car on the ground with something tagged "AI_Car" standing in its zone.
    void SetUp() override {
        CombatWorld::SetUp();
        ground();
        player = spawn("cars/player_1", {0, 0.4f, 0});
    }
    Object* still_target(Vec3 at) {
        Object* target = engine.create_object("Target");
        target->set_tag("AI_Car");
        target->set_position(at);
        target->add_component<Rigidbody>()->isKinematic = true;
        target->add_component<BoxCollider>()->size = {1.8f, 1.2f, 4};
        return target;
    }
    Object* player = nullptr;
};

TEST_F(CarGunTest, FiresAtMostTwentyFiveShotsPerScaledSecondAndNoneBeforeTheRace) {
    still_target({0, 1, 25});
    run_seconds(5);  // the zone is switched on 3 s after the car appears
    EXPECT_EQ(heard("play_fire"), 0) << "the race has not begun";

    engine.run_wide<game_starter>().is_Race_Begin = true;
    for (float scale : {1.0f, 1.8f, 0.2f}) {
        engine.time().time_scale = scale;
        run_seconds(0.5);  // settle into the rate
        const int before = heard("play_fire");
        run_seconds(1);
        const int shots = heard("play_fire") - before;
        EXPECT_LE(shots, 25) << "time scale " << scale;
        EXPECT_GE(shots, 15) << "time scale " << scale;
    }
}

TEST_F(CarGunTest, TenHitsOfTenPointsDestroyTheOpponent) {
    engine.run_wide<game_starter>().is_Race_Begin = true;
    Object* opponent = spawn("cars/opponent_0", {0, 0.4f, 20});
    Ref<Object> alive = ref(opponent);
    auto* status = opponent->get_component<CarStatus>();
    int health_after_nine = -1;
    for (int frame = 0; frame < 600 && alive; ++frame) {
        if (heard("play_hit") == 9) health_after_nine = status->Ai_CarHealth;
        engine.frame(kFrame);
    }
    EXPECT_FALSE(alive) << "still standing after " << heard("play_hit") << " hits";
    EXPECT_EQ(heard("play_hit"), 10);
    EXPECT_EQ(health_after_nine, 10);
    EXPECT_EQ(heard("play_explode"), 1);
    EXPECT_NE(engine.find("wreck"), nullptr);
}

TEST_F(CarGunTest, TheTurretTurnsToTheTargetAndEachShotFliesThere) {
    engine.run_wide<game_starter>().is_Race_Begin = true;
    auto* gun = player->find_child("Gun")->get_component<enemy_weapon_controller>();
    const Vec3 target{6, 1, 15};
    gun->set_target_position(target);
    run_seconds(0.1);  // a fire rate after the start
    gun->start_firing();
    Object* bullet = engine.find("bullet");
    ASSERT_NE(bullet, nullptr);
    auto* mover = bullet->get_component<enemy_bullet_mover>();
    EXPECT_TRUE(mover->enabled());
    EXPECT_EQ(mover->target, target);
    const Vec3 aim = gun->Turret_gun_lookat->forward();
    const Vec3 wanted = glm::normalize(target - gun->Turret_gun_lookat->position());
    EXPECT_GT(glm::dot(aim, wanted), 0.999f);

    run_seconds(0.3);  // 150 units a second: long arrived
    EXPECT_LT(glm::length(bullet->position() - target), 1e-4f) << "a bullet that misses stays";
}

// A gun with rockets, fired as often as it asks to be: bursts of 50 bullets and single rockets,
// the next mode drawn at random after each.
TEST_F(CarGunTest, ARocketGunDrawsItsModeAfterEachBurstOrRocket) {
    for (const char* kind : {"burst", "rocket"}) {
        ObjectDesc shot;
        shot.name = kind;
        shot.tag = kind;
        shot.components.push_back({&enemy_bullet_mover::static_type(), false, {}});
        engine.content().add_template(std::string("test/") + kind, shot);
    }
    engine.run_wide<game_starter>().is_Race_Begin = true;
    Object* holder = engine.create_object("RocketGun");
    Object* muzzle = engine.create_object("Muzzle", holder);
    auto* gun = holder->add_component<enemy_weapon_controller>();
    gun->has_rocket = true;
    gun->bullet = TemplateRef{"test/burst"};
    gun->rocket = TemplateRef{"test/rocket"};
    gun->bullet_pos = {ref(muzzle)};
    gun->_target = {5, 1, 40};
    engine.frame(kFrame);

    std::vector<bool> modes;  // rocket mode at each shot
    for (int i = 0; i < 1000; ++i) {
        modes.push_back(gun->fire_rocket_on);
        EXPECT_EQ(gun->fire_rate, gun->fire_rocket_on ? 3.0f : 0.04f);
        gun->next_fire_time = -1e9;
        gun->start_firing();
    }
    int rockets = 0, bullets = 0, run = 0, kept = 0;
    for (std::size_t i = 0; i < modes.size(); ++i) {
        modes[i] ? ++rockets : ++bullets;
        run = modes[i] ? 0 : run + 1;
        const bool drawn = modes[i] || run % 50 == 0;  // after a rocket or a whole burst
        if (i + 1 < modes.size() && modes[i + 1] != modes[i]) {
            EXPECT_TRUE(drawn) << "mode changed after shot " << i;
        }
        if (i + 1 < modes.size() && drawn && modes[i + 1] == modes[i]) ++kept;
    }
    EXPECT_GT(rockets, 0);
    EXPECT_GT(kept, 0) << "a draw may keep the mode";
    EXPECT_EQ(gun->bullet_counter, bullets);
    EXPECT_EQ(engine.find_all_with_tag("rocket").size(), static_cast<std::size_t>(rockets));
    EXPECT_EQ(engine.find_all_with_tag("burst").size(), static_cast<std::size_t>(bullets));
    for (const char* kind : {"burst", "rocket"})
        for (Object* shot : engine.find_all_with_tag(kind)) {
            const auto* mover = shot->get_component<enemy_bullet_mover>();
            ASSERT_NE(mover, nullptr);
            EXPECT_TRUE(mover->enabled()) << kind;
            EXPECT_EQ(mover->target, gun->_target) << kind << " shots fly at the target";
        }
}

// Far out on a track: the forward gun aims from its spawn point, fires only while racing and
// no faster than its rate.
TEST_F(CarGunTest, TheForwardGunFiresAtItsRateWhileRacingAlongItsBackFromTheMuzzle) {
    Object* spawner = engine.create_object("Forward");
    spawner->set_euler({0, 90, 0});  // facing +x: behind it is -x
    auto* forward = spawner->add_component<GoForwardDirection>();
    forward->bullet = TemplateRef{"combat/bullet"};
    forward->fire_rate = 0.1f;
    Object* muzzle = engine.create_object("Spawn");
    muzzle->set_position({300, 40, -200});
    forward->spawnPoint = ref(muzzle);

    engine.run_wide<game_starter>().is_Race_Begin = false;
    for (int i = 0; i < 10; ++i) engine.frame(kFrame);
    EXPECT_TRUE(engine.find_all("bullet").empty()) << "nothing before the go signal";

    engine.run_wide<game_starter>().is_Race_Begin = true;
    for (int i = 0; i < 30; ++i) engine.frame(kFrame);  // half a second
    const auto bullets = engine.find_all("bullet");
    EXPECT_GE(bullets.size(), 5u);
    EXPECT_LE(bullets.size(), 6u);
    for (Object* b : bullets) {
        auto* mover = b->get_component<enemy_bullet_mover>();
        EXPECT_TRUE(mover->enabled());
        EXPECT_LT(glm::length(mover->target - Vec3(-700, 40, -200)), 0.01f);
    }
    engine.run_wide<game_starter>().is_Race_Begin = false;
}

}  // namespace
}  // namespace zd::test
