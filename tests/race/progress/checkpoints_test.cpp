/*
 * Tests checkpoint markers and waypoints by calling the marker directly and by delivering trigger
 * contacts by hand, without a physics world. The fixture gives each test its own engine and a
 * Listener on the sound object, which logs the messages that markers send. Waypoints report
 * through an event held by the engine, so the last test subscribes once and checks which contacts
 * reach it.
 */
#include <gtest/gtest.h>

#include "app/all_types.h"
#include "platform/render_scene/mesh_renderer.h"
#include "race/point_checked.h"
#include "race/waypoints.h"
#include "stand_ins.h"
#include "support/frame.h"

namespace zd::test {
namespace {


class CheckpointTest : public ::testing::Test {
protected:
    void SetUp() override {
        register_all_types();
        register_stand_ins();
        sound = tagged(engine, "Sound", "interactive_sound")->add_component<Listener>();
    }
    // Builds three levels: a volume tagged checkPoint, the marker under it and a sphere under the
    // marker. Marker and sphere each get a renderer because a pass changes the look of both.
    point_Checked* marker(const std::string& name) {
        Object* volume = tagged(engine, name, "checkPoint");
        Object* m = engine.create_object("Marker", volume);
        m->add_component<MeshRenderer>();
        auto* p = m->add_component<point_Checked>();
        p->checkedMaterial = Asset<MaterialAsset>::load("materials/checkpoint_passed");
        Object* s = engine.create_object("Sphere", m);
        s->add_component<MeshRenderer>();
        p->sphere = ref(s);
        return p;
    }
    Engine engine;
    Listener* sound = nullptr;
};

TEST_F(CheckpointTest, EachMarkerPlaysItsSoundOnceAndTurnsPassed) {
    auto* first = marker("CP1");
    auto* second = marker("CP2");
    // Five passes, three on the first marker and two on the second, interleaved so that a repeat
    // is tried both directly and after the other marker.
    for (auto* m : {first, first, second, first, second}) m->_checked();

    EXPECT_EQ(sound->heard.size(), 2u) << "once per marker, whatever the number of passes";
    for (auto* m : {first, second}) {
        EXPECT_TRUE(m->is_checked);
        EXPECT_EQ(m->object().get_component<MeshRenderer>()->material_asset.name,
                  "materials/checkpoint_passed");
        EXPECT_EQ(m->sphere->get_component<MeshRenderer>()->shared_material().color,
                  Color::from_bytes(0, 255, 0, 150));
    }
}

TEST_F(CheckpointTest, MarkerWithoutSoundObjectStillChangesLook) {
    // The sound object goes before the marker is created, so this marker has had no receiver at
    // any time.
    engine.destroy(&sound->object());
    engine.frame(kFrame);
    auto* m = marker("CP");
    m->_checked();
    EXPECT_TRUE(m->is_checked);
    EXPECT_EQ(m->object().get_component<MeshRenderer>()->material_asset.name,
              "materials/checkpoint_passed");
}

TEST_F(CheckpointTest, ContainerNumbersWaypointsAndCarsAreAnnounced) {
    Object* holder = engine.create_object("WayPoints");
    auto* container = holder->add_component<wayPoints_Container>();
    std::vector<WayPoint*> points;
    for (int i = 0; i < 3; ++i) {
        Object* o = engine.create_object("WP" + std::to_string(i), holder);
        points.push_back(o->add_component<WayPoint>());
        // Ids start as 40, 41 and 42, so the container's numbering shows: after one frame entries
        // 1 and 2 hold their list index, while entry 0 still has 40.
        points.back()->Id = 40 + i;
        container->wayPoints.push_back(ref(o));
    }
    engine.frame(kFrame);
    EXPECT_EQ(points[0]->Id, 40) << "entry 0 keeps the id of the scene data";
    EXPECT_EQ(points[1]->Id, 1);
    EXPECT_EQ(points[2]->Id, 2);

    std::vector<std::pair<int, Object*>> seen;
    auto& status = engine.run_wide<WayPoint>().onStatusChange;
    auto token = status.subscribe([&](int id, Object* car) { seen.emplace_back(id, car); });
    Object* car = tagged(engine, "Player", "car");
    Object* opponent = tagged(engine, "Opponent", "AI_Car");
    // Of the four contacts, the first alone should be reported. The others fail on one condition
    // each: wrong tag, exit instead of entry, and no subscriber left.
    trigger(engine, points[2]->object(), *car, Engine::ContactPhase::enter);
    trigger(engine, points[1]->object(), *opponent, Engine::ContactPhase::enter);
    trigger(engine, points[1]->object(), *car, Engine::ContactPhase::exit);
    status.unsubscribe(token);
    trigger(engine, points[1]->object(), *car, Engine::ContactPhase::enter);

    ASSERT_EQ(seen.size(), 1u) << "only cars tagged \"car\", only on entry, only while subscribed";
    EXPECT_EQ(seen[0], std::make_pair(2, car));
    EXPECT_EQ(status.size(), 0u);
}

}  // namespace
}  // namespace zd::test
