// The generated templates as a race uses them: every level loads and holds what the race
// scene looks for, harder levels are harder, the cars carry their design values, and the
// committed files are what the generator writes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "common/game_data.h"
#include "level_world.h"
#include "menus/player_car_setup.h"
#include "platform/physics_scene/colliders.h"
#include "platform/physics_scene/rigidbody.h"
#include "platform/render_scene/camera.h"
#include "platform/vehicle_scene/ai_driver.h"
#include "platform/vehicle_scene/vehicle_controller.h"
#include "race/car_status.h"
#include "race/check_ramp.h"
#include "race/point_checked.h"
#include "race/relay_zone.h"
#include "race/vehicle_level_script.h"

namespace zd::test {
namespace {

// GoogleTest makes a new fixture for every test, so each test starts with a world of its own.
// Within one test the world is shared, and whatever build() creates stays until it is destroyed.
class LevelContent : public ::testing::Test {
protected:
    Object* build(const std::string& name) { return engine().instantiate(TemplateRef{name}); }
    Engine& engine() { return world.engine; }
    PhysicsSystem& physics() { return *world.physics; }

    // The ray starts 1 above the point and is 3 long, so it finds road down to 2 below: for a
    // point at height 5 it covers 6 to 3. Only the layer named Ground counts.
    bool on_road(Vec3 at) {
        auto hit = physics().raycast(at + Vec3(0, 1, 0), {0, -1, 0}, 3.0f,
                                     static_cast<std::uint32_t>(physics().layer_mask("Ground")));
        return hit.has_value();
    }
    // Here Ground is a tag on a trigger collider, whereas on_road() asks for the layer of that
    // name. A stretch of road has to satisfy both.
    bool in_ground_volume(Vec3 at) {
        for (Collider* c : physics().overlap_sphere(at, 0.1f))
            if (c->isTrigger && c->object().compare_tag("Ground")) return true;
        return false;
    }
    // All hits on the way down are gone through, not just the first, so a collider lying in
    // between does not hide the losing volume. The collider is tested for null before its trigger
    // flag is read.
    bool lose_below(Vec3 at) {
        for (const auto& hit : physics().raycast_all(at, {0, -1, 0}, 1e4f, phys::kAllLayers, true))
            if (hit.object->compare_tag("lose") && hit.collider && hit.collider->isTrigger)
                return true;
        return false;
    }

    LevelWorld world;
};

TEST_F(LevelContent, FiftyLevelsLoadAndPassTheContentCheck) {
    // LevelWorld loaded the folder: a bad field, reference or template would have thrown.
    for (int level = 1; level <= kLevelCount; ++level)
        EXPECT_NE(engine().content().find_template(level_template(level)), nullptr) << level;
    // The number after the last must be unknown, so the folder holds no level beyond kLevelCount.
    // An unknown name gives null here, not an exception.
    EXPECT_EQ(engine().content().find_template(level_template(kLevelCount + 1)), nullptr);
}

TEST_F(LevelContent, EveryLevelHoldsWhatTheRaceLooksFor) {
    for (int level = 1; level <= kLevelCount; ++level) {
        SCOPED_TRACE(level_template(level));
        Object* root = build(level_template(level));
        ASSERT_TRUE(root->compare_tag("Car_Level"));
        auto* d = root->get_component<Vehicle_LevelScript>();
        // ASSERT is used where the following lines depend on the result. It ends the whole test,
        // so later levels go unchecked, while a failed EXPECT lets the loop go on.
        ASSERT_NE(d, nullptr);
        EXPECT_GE(d->env_Num, 1);
        EXPECT_LE(d->env_Num, 4);
        // The number selects the opponent's template, cars/opponent_0 to cars/opponent_3.
        EXPECT_GE(d->ai_CarNum, 0);
        EXPECT_LE(d->ai_CarNum, 3);

        Object* player = d->player_start_pos.get();
        Object* opponent = d->ai_Car_spawnPos.get();
        Object* finish = d->Level_Win_Position.get();
        ASSERT_TRUE(player && opponent && finish);
        EXPECT_TRUE(on_road(player->position()) && on_road(opponent->position()));
        EXPECT_TRUE(on_road(finish->position()));
        // Measured along the player's own axes, so the check holds whichever way the start faces:
        // the opponent stands 5 to the right and neither ahead nor behind.
        const Vec3 apart = opponent->position() - player->position();
        EXPECT_NEAR(glm::dot(apart, player->right()), 5.0f, 0.01f) << "side by side";
        EXPECT_NEAR(glm::dot(apart, player->forward()), 0.0f, 0.01f);

        // This search covers the whole engine, not just the level under root, so only one level
        // may exist at a time.
        const auto checkpoints = engine().find_all_with_tag("checkPoint");
        EXPECT_GE(checkpoints.size(), 1u);
        for (Object* cp : checkpoints) {
            auto* box = cp->get_component<BoxCollider>();
            EXPECT_TRUE(box && box->isTrigger) << cp->name();
            EXPECT_TRUE(on_road(cp->position())) << cp->name() << ": a revived car lands here";
        }

        Object* route = root->find_child("Route");
        ASSERT_NE(route, nullptr);
        // Two points are the least that make a leg, and the loop below works leg by leg.
        ASSERT_GE(route->children().size(), 2u);
        EXPECT_GT(
            glm::dot(route->children().front()->position() - player->position(), player->forward()),
            0.0f)
            << "the route starts ahead of the cars";
        // All along the road the car's ground sensor finds ground, and off either edge a
        // falling car meets a losing volume.
        ASSERT_FALSE(engine().find_all_with_tag("lose").empty());
        const auto& points = route->children();
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const Vec3 a = points[i]->position(), b = points[i + 1]->position();
            // A route point may have no road beneath it. The ground volume is then not asked for,
            // but the losing volume still is.
            if (on_road(a)) {
                EXPECT_TRUE(in_ground_volume(a)) << points[i]->name();
            }
            // The cross product with up is horizontal and at right angles to the leg. A leg of (0,
            // 0, 10) gives (-10, 0, 0), which becomes (-12, 0, 0), and adding and subtracting it
            // reaches both sides. Neighbouring points must differ horizontally, or there is no
            // direction to normalize.
            const Vec3 side = glm::normalize(glm::cross(b - a, Vec3(0, 1, 0))) * 12.0f;
            EXPECT_TRUE(lose_below(a + side) && lose_below(a - side)) << points[i]->name();
        }

        // A level without relay cars passes, as the loop then does nothing.
        for (std::size_t i = 0; i < d->Level_Ai_Cars.size(); ++i) {
            Object* relay = d->Level_Ai_Cars[i].get();
            ASSERT_NE(relay, nullptr);
            auto* status = relay->get_component<CarStatus>();
            EXPECT_TRUE(relay->compare_tag("car") && status && status->Is_AiCar);
            EXPECT_FALSE(status->enabled() || relay->get_component<AiDriver>()->enabled() ||
                         relay->get_component<VehicleController>()->enabled() ||
                         relay->get_component<BoxCollider>()->enabled())
                << relay->name() << " waits dormant";
            // A kinematic body is not moved by gravity or by being hit, so the waiting car keeps
            // its place.
            EXPECT_TRUE(relay->get_component<Rigidbody>()->isKinematic);
        }
        for (auto* zone : engine().find_objects_of_type<whatToDo>()) {
            // Both numbers are held below the size of a list of this level: its relay cars and its
            // route points. The sizes are cast to int so that a negative number compares as
            // negative and passes.
            EXPECT_LT(zone->collider_Id, static_cast<int>(d->Level_Ai_Cars.size()));
            EXPECT_LT(zone->newAI_WayPoint, static_cast<int>(points.size()));
        }
        // The level must be gone before the next is built, or the searches by tag and by type
        // would find the objects of both.
        engine().destroy(root);
        engine().frame(kFrame);
    }
}

struct Difficulty {
    float length = 0;        // of the route
    // Starts far above any road width, so the first piece measured replaces it.
    float narrowest = 1e9f;  // road width
    int ramps = 0;
    float turning = 0;  // degrees of heading change along the route
};

TEST_F(LevelContent, LaterLevelsAreLongerNarrowerAndHaveMoreJumpsAndBends) {
    std::vector<Difficulty> levels;
    for (int level = 1; level <= kLevelCount; ++level) {
        Object* root = build(level_template(level));
        Difficulty d;
        const auto& points = root->find_child("Route")->children();
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const Vec3 leg = points[i + 1]->position() - points[i]->position();
            d.length += glm::length(leg);
            // A bend needs two legs, hence three points, so the last leg adds length but no
            // turning.
            if (i + 2 < points.size()) {
                const Vec3 next = points[i + 2]->position() - points[i + 1]->position();
                // Headings are taken in the horizontal plane, so slopes do not count. The plain
                // difference jumps where atan2 passes 180 degrees: from 170 to -170 it is -340 for
                // a bend of 20, hence signed_angle. The absolute value keeps left and right bends
                // from cancelling out.
                d.turning += std::abs(signed_angle(
                    glm::degrees(std::atan2(next.x, next.z) - std::atan2(leg.x, leg.z))));
            }
        }
        // Only pieces with a box collider are measured, and their x scale is taken as the width.
        for (Object* piece : root->find_child("Track")->children())
            if (piece->get_component<BoxCollider>())
                d.narrowest = std::min(d.narrowest, piece->local_scale().x);
        d.ramps = static_cast<int>(engine().find_all_with_tag("ramp").size());
        levels.push_back(d);
        engine().destroy(root);
        engine().frame(kFrame);
    }
    // Tens of the list, each compared with the one before.
    auto mean = [&](int third, auto field) {
        // Index 0 is level 1, so a value of 1 for third covers indexes 10 to 19, which are levels
        // 11 to 20.
        float sum = 0;
        for (int i = third * 10; i < third * 10 + 10; ++i) sum += field(levels[i]);
        return sum / 10;
    };
    // Starts at 1 because each ten is compared with the one before. Single levels may be easier
    // than their neighbours; only the means have to move, and equal means fail.
    for (int third = 1; third < kLevelCount / 10; ++third) {
        SCOPED_TRACE("levels " + std::to_string(third * 10 + 1) + " to " +
                     std::to_string(third * 10 + 10));
        EXPECT_GT(mean(third, [](auto& d) { return d.length; }),
                  mean(third - 1, [](auto& d) { return d.length; }));
        EXPECT_LT(mean(third, [](auto& d) { return d.narrowest; }),
                  mean(third - 1, [](auto& d) { return d.narrowest; }));
        EXPECT_GT(mean(third, [](auto& d) { return float(d.ramps); }),
                  mean(third - 1, [](auto& d) { return float(d.ramps); }));
        EXPECT_GT(mean(third, [](auto& d) { return d.turning; }),
                  mean(third - 1, [](auto& d) { return d.turning; }));
    }
}

TEST_F(LevelContent, PlayerCarsCarryTheirBaseValuesAndRaceParts) {
    struct Base {
        float nitrous, top_speed, brake_torque;
    } base[] = {{50, 300, 4000}, {50, 400, 6000}, {60, 500, 8000}, {70, 580, 1000}};
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE("player car " + std::to_string(n));
        // The selection comes before the build, because the set-up hook runs as the car is
        // created.
        game_data::Instance(engine()).set_ist_weapon_no(n);
        Object* car = build("cars/player_" + std::to_string(n));
        EXPECT_TRUE(car->compare_tag("car"));
        EXPECT_EQ(car->layer(), engine().content().layer_index("Player"));
        // The set-up hook wakes before the controller and adds level 1 of each upgrade.
        const auto& components = car->components();
        // Compares the exact type by address. A type that is not there gives the size of the list,
        // so a car without its set-up hook fails the order check.
        auto index_of = [&](const TypeInfo& type) {
            for (std::size_t i = 0; i < components.size(); ++i)
                if (&components[i]->type() == &type) return i;
            return components.size();
        };
        EXPECT_LT(index_of(PlayerCarSetup::static_type()),
                  index_of(VehicleController::static_type()));
        auto* controller = car->get_component<VehicleController>();
        // Base value plus the first upgrade level: car 1 has 50 + 10 = 60 nitrous, a top speed of
        // 300 + 5 = 305 and a brake torque of 4000 + 600 = 4600. Whole numbers this small are
        // exact in a float, so plain equality will do.
        EXPECT_EQ(controller->nitrous_reserve, base[n - 1].nitrous + 10);
        EXPECT_EQ(controller->top_speed, base[n - 1].top_speed + 5);
        EXPECT_EQ(controller->brake_torque, base[n - 1].brake_torque + 600);
        auto* body = car->get_component<Rigidbody>();
        EXPECT_EQ(body->mass, 1200);
        EXPECT_EQ(body->collisionDetectionMode, CollisionDetection::Continuous);
        // The collision box and the controller's idea of the chassis are stored separately and
        // have to agree.
        EXPECT_EQ(car->get_component<BoxCollider>()->size, controller->chassis_size);
        EXPECT_FALSE(car->get_component<AiDriver>()->enabled()) << "the autopilot's, off";

        auto* status = car->get_component<CarStatus>();
        EXPECT_FALSE(status->Is_AiCar);
        // The size is asserted because entries 0 to 3 are read by index right after.
        ASSERT_EQ(status->animation_Cameras.size(), 4u);
        EXPECT_EQ(status->animation_Cameras[0].get(), nullptr) << "entry 0 is not a camera";
        for (int i = 1; i <= 3; ++i) {
            Object* cam = status->animation_Cameras[i].get();
            EXPECT_TRUE(cam && !cam->active_self() && cam->get_component<Camera>()) << i;
        }
        EXPECT_NE(status->lights.get(), nullptr);
        EXPECT_FALSE(status->colliders.get()->active_self()) << "switched on 3 s after start";
        auto* sensor = status->checkRampCollider.get()->get_component<checkRamp>();
        EXPECT_TRUE(sensor && sensor->isPlayer);
        EXPECT_TRUE(sensor->object().get_component<BoxCollider>()->isTrigger);
        EXPECT_TRUE(car->find_child("Front")->compare_tag("playerFront"));
        EXPECT_TRUE(car->find_child("Back")->compare_tag("playerBack"));
        for (const auto& wheel : controller->wheel_models) EXPECT_NE(wheel.get(), nullptr);
    }
    // The same range, 0 to 3, that the levels may name in ai_CarNum.
    for (int n = 0; n <= 3; ++n) {
        SCOPED_TRACE("opponent " + std::to_string(n));
        Object* car = build("cars/opponent_" + std::to_string(n));
        EXPECT_TRUE(car->compare_tag("AI_Car"));
        EXPECT_EQ(car->layer(), engine().content().layer_index("Opponent"));
        EXPECT_TRUE(car->get_component<CarStatus>()->Is_AiCar);
        EXPECT_NE(car->get_component<VehicleController>(), nullptr);
        EXPECT_FALSE(car->get_component<AiDriver>()->enabled()) << "released at the countdown";
    }
}

TEST_F(LevelContent, FinishAndCheckpointMarkerCarryTheirParts) {
    Object* finish = build("race/finish");
    // Exactly one object may carry the tag, and it may sit at any depth of the finish, as only its
    // root is compared. It is a trigger, so a car drives through it instead of hitting it.
    auto wins = engine().find_all_with_tag("win");
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(wins[0]->root(), finish);
    EXPECT_TRUE(wins[0]->get_component<BoxCollider>()->isTrigger);

    Object* marker = build("race/checkpoint_marker");
    auto* checked = marker->get_component<point_Checked>();
    ASSERT_NE(checked, nullptr);
    EXPECT_NE(checked->sphere.get(), nullptr);
    EXPECT_TRUE(checked->checkedMaterial) << "the passed look loads";
}

TEST(LevelGenerator, CommittedTemplatesAreWhatItWrites) {
    // The pieces are joined at compile time, so ZD_SOURCE_DIR has to be a string literal. Anything
    // but exit status 0 fails the test, including a machine without python3.
    const std::string command = "python3 " ZD_SOURCE_DIR "/tools/levels/make-levels --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "rerun tools/levels/make-levels";
}

}  // namespace
}  // namespace zd::test
