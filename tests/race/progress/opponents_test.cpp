/*
 * Tests the relay zones that swap opponents, the simple path follower and the zone that aims a
 * gun. Contacts are delivered by hand through trigger(), so no car has to drive into a volume.
 * RelayLevel sets up one running and one dormant opponent, and is_running() reads the outcome from
 * several components at once. The follower tests instead move an object by stepping the engine,
 * and the gun test reads its messages from a Listener.
 */
#include <gtest/gtest.h>

#include "app/all_types.h"
#include "platform/physics_scene/colliders.h"
#include "platform/physics_scene/rigidbody.h"
#include "platform/vehicle_scene/ai_driver.h"
#include "platform/vehicle_scene/vehicle_controller.h"
#include "race/car_status.h"
#include "race/path_follower.h"
#include "race/relay_zone.h"
#include "race/targeting_zone.h"
#include "stand_ins.h"
#include "support/frame.h"

namespace zd::test {
namespace {

using Phase = Engine::ContactPhase;

struct Car {
    Object* object;
    CarStatus* status;
    VehicleController* controller;
    AiDriver* ai;
    BoxCollider* box;
    Rigidbody* body;
};

// The player's car and relay opponents share the tag "car"; Is_AiCar is what tells them apart.
// Braced initialisation evaluates left to right, so the components are added in the order of the
// fields of Car.
Car make_car(Engine& engine, const std::string& name, bool opponent, Object* parent) {
    Object* o = engine.create_object(name, parent);
    o->set_tag("car");
    Car c{o,
          o->add_component<CarStatus>(),
          o->add_component<VehicleController>(),
          o->add_component<AiDriver>(),
          o->add_component<BoxCollider>(),
          o->add_component<Rigidbody>()};
    c.status->Is_AiCar = opponent;
    return c;
}

// True when the four components are enabled and the body is not kinematic. A false result
// therefore means that at least one part is stopped, not that the whole car is frozen.
bool is_running(const Car& c) {
    return c.controller->enabled() && c.status->enabled() && c.ai->enabled() && c.box->enabled() &&
           !c.body->isKinematic;
}

// A level with two relay opponents (number 0 running, number 1 dormant as placed), the
// player's car and a relay zone that wakes opponent 1 at route point 7.
struct RelayLevel {
    RelayLevel() {
        Object* level = tagged(engine, "Level", "Car_Level");
        descriptor = level->add_component<Vehicle_LevelScript>();
        running = make_car(engine, "Relay0", true, level);
        dormant = make_car(engine, "Relay1", true, level);
        // The dormant car starts as a placed one does: frozen by the helper, with its collider off
        // and its body kinematic. Waking it has to undo each of these before is_running() turns
        // true.
        freeze_relay_opponent(*dormant.object);
        dormant.box->set_enabled(false);
        dormant.body->set_kinematic(true);
        // The position in this list is the opponent's number: the zone's collider_Id of 1 picks
        // the second entry, the dormant car.
        descriptor->Level_Ai_Cars = {ref(running.object), ref(dormant.object)};
        player = make_car(engine, "Player", false, nullptr);
        zone = engine.create_object("Zone", level)->add_component<whatToDo>();
        zone->collider_Id = 1;
        zone->newAI_WayPoint = 7;
        // One frame runs before any contact, so the components have started by the time the zone
        // is triggered.
        engine.frame(kFrame);
    }
    Engine engine;
    Vehicle_LevelScript* descriptor = nullptr;
    Car running{}, dormant{}, player{};
    whatToDo* zone = nullptr;
};

TEST(RelayZoneTest, FreezesTheOpponentBehindAndWakesTheZonesOpponent) {
    struct Case {
        const char* what;
        bool ahead;
        bool none_running;
        bool expect_frozen;
        bool expect_woken;
    } cases[] = {
        {"running opponent ahead of the player", true, false, false, false},
        {"running opponent behind the player", false, false, true, true},
        {"no running opponent", false, true, false, true},
    };
    // Each case gets a fresh RelayLevel, because freezing and waking change the cars for good.
    for (const auto& c : cases) {
        RelayLevel l;
        SCOPED_TRACE(c.what);
        l.running.status->in_FrontOfPlayer = c.ahead;
        // Freezing number 0 as well leaves no opponent running, so the zone has nobody to compare
        // with the player and should still wake number 1.
        if (c.none_running) freeze_relay_opponent(*l.running.object);
        trigger(l.engine, l.zone->object(), *l.player.object, Phase::enter);

        if (!c.none_running) {
            EXPECT_EQ(l.zone->currentAICar.get(), l.running.object);
            EXPECT_EQ(is_running(l.running), !c.expect_frozen);
            // Freezing also pulls the handbrake: 1 for the opponent left behind, 0 for the one
            // that stays in the race.
            EXPECT_FLOAT_EQ(l.running.controller->handbrake, c.expect_frozen ? 1.0f : 0.0f);
        }
        EXPECT_EQ(is_running(l.dormant), c.expect_woken);
        if (c.expect_woken) {
            // The woken car must continue from the zone's newAI_WayPoint, not from the beginning
            // of the route.
            EXPECT_EQ(l.dormant.ai->route_point(), 7);
        }
    }
}

TEST(RelayZoneTest, OnlyThePlayersCarTriggersTheZone) {
    RelayLevel l;
    Object* main_opponent = tagged(l.engine, "Opponent", "AI_Car");
    // Three contacts that must do nothing: a car with another tag, a car with the right tag but
    // marked as an opponent, and the player's car leaving instead of entering.
    trigger(l.engine, l.zone->object(), *main_opponent, Phase::enter);
    trigger(l.engine, l.zone->object(), *l.running.object, Phase::enter);
    trigger(l.engine, l.zone->object(), *l.player.object, Phase::exit);
    EXPECT_FALSE(is_running(l.dormant));
    EXPECT_TRUE(is_running(l.running));
}

TEST(RelayZoneTest, AnOpponentThatIsGoneIsNotWoken) {
    RelayLevel l;
    // The level's list still has an entry for the destroyed car, so the zone meets a reference
    // whose object is gone. It must skip the waking yet still do the freezing.
    l.engine.destroy(l.dormant.object);
    l.engine.frame(kFrame);
    trigger(l.engine, l.zone->object(), *l.player.object, Phase::enter);
    EXPECT_FALSE(is_running(l.running)) << "the opponent behind is still frozen";
}

TEST(RelayZoneTest, WithoutALevelAZoneStillFreezes) {
    RelayLevel l;
    l.engine.destroy(&l.descriptor->object());
    // The player's car was made without a parent, so it is destroyed separately from the level.
    l.engine.destroy(l.player.object);
    Object* loose = l.engine.create_object("LooseZone");
    // This zone has no level above it and keeps its default settings, so it has to find the
    // running opponent without the level's list.
    auto* z = loose->add_component<whatToDo>();
    Car opponent = make_car(l.engine, "Loose", true, nullptr);
    Car me = make_car(l.engine, "Me", false, nullptr);
    l.engine.frame(kFrame);
    trigger(l.engine, *loose, *me.object, Phase::enter);
    EXPECT_FALSE(is_running(opponent));
    EXPECT_EQ(z->currentAICar.get(), opponent.object);
}

TEST(PathFollowerTest, VisitsPointsInOrderAndPausesOneFrameAtEach) {
    register_all_types();
    Engine engine;
    Object* car = engine.create_object("Follower");
    auto* follower = car->add_component<Custom_AI_Car>();
    // The first point lies half a unit ahead of the start at the origin, the next further along z,
    // and the last off to the side.
    const Vec3 spots[] = {{0, 0, 0.5f}, {0, 0, 3}, {2, 0, 3}};
    for (int i = 0; i < 3; ++i) {
        Object* p = engine.create_object("P" + std::to_string(i));
        p->set_position(spots[i]);
        follower->points.push_back(ref(p));
    }
    follower->speed = 30;
    follower->can_run = true;

    std::vector<int> arrivals;
    int paused_frames = 0;
    // Ends at the fifth arrival, which is enough to show the wrap from point 2 back to 0. The
    // limit of 120 frames keeps a follower that gets stuck from looping forever.
    for (int frame = 0; frame < 120 && arrivals.size() < 5; ++frame) {
        const int before = follower->index;
        const Vec3 where = car->position();
        engine.frame(kFrame);
        // can_run is false just after an arrival, while index still names the point reached. In a
        // later frame can_run is true again and index has moved on; the car must not have moved
        // during that frame.
        if (!follower->can_run) {
            arrivals.push_back(follower->index);
            ++paused_frames;
        } else if (follower->index != before) {
            EXPECT_EQ(car->position(), where) << "the car stands still in its pause";
        }
    }
    EXPECT_EQ(arrivals, (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(paused_frames, 5) << "one frame at each point";
    // The fifth arrival is at index 1, hence the comparison with the second spot; arriving means
    // coming close, not matching exactly.
    EXPECT_NEAR(glm::distance(car->position(), spots[1]), 0, 1.0f);
}

TEST(PathFollowerTest, StepsAreBoundedBySpeedAndTurnTowardTheTarget) {
    register_all_types();
    register_stand_ins();
    Engine engine;
    Object* car = engine.create_object("Follower");
    auto* controller = car->add_component<VehicleController>();
    auto* follower = car->add_component<Custom_AI_Car>();
    Object* p = engine.create_object("Far");
    p->set_position({10, 0, 0});
    follower->points.push_back(ref(p));
    follower->can_run = true;
    engine.frame(0.1f);
    EXPECT_NEAR(car->position().x, 0.5f, 1e-4) << "speed 5 for 0.1 s";
    EXPECT_FLOAT_EQ(controller->gas, 1);
    // The car has already covered the full 0.5 along x while its heading is only partly turned, so
    // the step goes straight to the target and does not follow the nose.
    EXPECT_GT(car->forward().x, 0.3f) << "turning from +z toward the target at +x";
}

TEST(TargetingZoneTest, GunAimsOnlyAtTheMainOpponentInsideTheZone) {
    register_all_types();
    register_stand_ins();
    Engine engine;
    Object* gun = engine.create_object("Gun");
    auto* heard = gun->add_component<Listener>();
    Object* zone = engine.create_object("Zone");
    zone->add_component<checkAI>()->playerWeapon = ref(gun);
    Object* opponent = tagged(engine, "Opponent", "AI_Car");
    opponent->set_position({1, 2, 3});
    Object* relay = tagged(engine, "Relay", "car");

    // The first contact has the right phase but the wrong tag, the second the right tag but the
    // wrong phase; neither may reach the gun.
    trigger(engine, *zone, *relay, Phase::stay);
    trigger(engine, *zone, *opponent, Phase::enter);
    EXPECT_TRUE(heard->heard.empty());
    trigger(engine, *zone, *opponent, Phase::stay);
    trigger(engine, *zone, *opponent, Phase::stay);
    // Two stay contacts with two messages each, set_target_position and start_firing, make four.
    EXPECT_EQ(heard->heard.size(), 4u) << "aim and fire at every step inside";
    EXPECT_EQ(heard->target, Vec3(1, 2, 3));
}

}  // namespace
}  // namespace zd::test
