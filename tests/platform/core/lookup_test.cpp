// The engine's per-frame look-ups and bookkeeping, where a shortcut would show as a wrong
// answer: components by type (reflected, derived without reflection, interfaces), objects of a
// type as components come and go, contacts delivered from inside contact hooks and only to the
// components that have them, objects freed in any order, and the transform change count
// physics relies on.

#include <gtest/gtest.h>

#include "probe.h"
#include "support/frame.h"

namespace zd::test {
namespace {


class Vehicle : public Behaviour {
    ZD_COMPONENT(Vehicle, Behaviour)
public:
    static void describe(Describe<Vehicle>&) {}
};
class Truck : public Vehicle {};  // no reflection of its own: shares Vehicle's TypeInfo
class Steerable {
public:
    virtual ~Steerable() = default;
};
class Boat : public Behaviour, public Steerable {};

TEST(Lookups, ComponentsByTheirDynamicType) {
    Engine engine;
    Object* car = engine.create_object("car");
    Object* yard = engine.create_object("yard");
    auto* probe = car->add_component<Probe>();
    auto* truck = car->add_component<Truck>();
    auto* boat = car->add_component<Boat>();
    auto* plain = yard->add_component<Vehicle>();
    // Asked twice: the second answer comes from what the first one learnt.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(car->get_component<Probe>(), probe);
        EXPECT_EQ(car->get_component<Vehicle>(), truck);
        EXPECT_EQ(car->get_component<Truck>(), truck);
        EXPECT_EQ(car->get_component<Steerable>(), static_cast<Steerable*>(boat));
        EXPECT_EQ(yard->get_component<Vehicle>(), plain);
        EXPECT_EQ(yard->get_component<Truck>(), nullptr) << "a Vehicle is no Truck";
        EXPECT_EQ(yard->get_component<Probe>(), nullptr);
    }
}

TEST(Lookups, ObjectsOfATypeFollowAddsDestroysAndActivation) {
    Engine engine;
    Object* a = engine.create_object("a");
    Object* b = engine.create_object("b");
    auto* first = a->add_component<Vehicle>();
    EXPECT_EQ(engine.find_objects_of_type<Vehicle>(), std::vector<Vehicle*>{first});

    auto* second = b->add_component<Truck>();  // after the list was made once
    a->add_component<Probe>();
    EXPECT_EQ(engine.find_objects_of_type<Vehicle>(), (std::vector<Vehicle*>{first, second}));
    EXPECT_EQ(engine.find_object_of_type<Truck>(), second);

    b->set_active(false);
    std::vector<Vehicle*> reused{nullptr, nullptr, nullptr};
    engine.find_objects_of_type(reused);
    EXPECT_EQ(reused, std::vector<Vehicle*>{first}) << "cleared first; inactive left out";
    EXPECT_EQ(engine.find_objects_of_type<Vehicle>(true), (std::vector<Vehicle*>{first, second}));

    engine.destroy(first);
    engine.frame(kFrame);
    EXPECT_EQ(engine.find_objects_of_type<Vehicle>(true), std::vector<Vehicle*>{second});
    auto* third = a->add_component<Vehicle>();
    EXPECT_EQ(engine.find_objects_of_type<Vehicle>(true), (std::vector<Vehicle*>{second, third}));
}

// Adds a component and starts another contact from inside its own contact hook, once.
class Relay : public Behaviour {
public:
    Object* next = nullptr;
    bool spawn = true;
    int heard = 0;
    void on_trigger_enter(const Contact&) override {
        ++heard;
        if (spawn) {
            spawn = false;
            object().add_component<Relay>()->spawn = false;  // too late for this contact
        }
        if (!next) return;
        Object* to = next;
        next = nullptr;
        Contact for_next, for_me;
        for_next.other = &object();
        for_me.other = to;
        engine().deliver_contact(*to, object(), Engine::ContactPhase::enter, true, for_next, for_me);
    }
};

TEST(Lookups, ContactsDeliveredFromContactHooks) {
    register_probe();
    journal().clear();
    Engine engine;
    Object* a = engine.create_object("a");
    Object* b = engine.create_object("b");
    Object* c = engine.create_object("c");
    Probe::next_label = "a";
    a->add_component<Probe>();
    auto* relay = a->add_component<Relay>();
    relay->next = c;
    Probe::next_label = "b";
    b->add_component<Probe>();
    Probe::next_label = "c";
    c->add_component<Probe>();
    journal().clear();
    Contact for_a, for_b;
    for_a.other = b;
    for_b.other = a;
    engine.deliver_contact(*a, *b, Engine::ContactPhase::enter, true, for_a, for_b);
    // c and a hear each other in the middle of a's delivery; b still hears a after it.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.trigger_enter:b", "c.trigger_enter:a",
                                                   "a.trigger_enter:c", "b.trigger_enter:a"}));
    EXPECT_EQ(relay->heard, 2);
    ASSERT_EQ(a->components().size(), 3u);
    EXPECT_EQ(a->get_components_in_children<Relay>().back()->heard, 1)
        << "the component added by the hook hears only the contact that came after it";
}

// Contacts reach only the components that have a hook for them; a class without its own
// reflection (whose TypeInfo is its base's) is taken to have them all.
class Gate : public Behaviour {
    ZD_COMPONENT(Gate, Behaviour)
public:
    static void describe(Describe<Gate>&) {}
    int enters = 0;
    void on_trigger_enter(const Contact&) override { ++enters; }
};
class CountingVehicle : public Vehicle {  // not reflected itself
public:
    int stays = 0;
    void on_collision_stay(const Contact&) override { ++stays; }
};

TEST(Lookups, ContactHooksReachOnlyTheComponentsThatHaveThem) {
    Engine engine;
    Object* a = engine.create_object("a");
    Object* b = engine.create_object("b");
    EXPECT_EQ(a->contact_hooks(), 0u);
    a->add_component<Vehicle>();
    EXPECT_EQ(a->contact_hooks(), 0u) << "Vehicle overrides no contact hook";
    auto* gate = a->add_component<Gate>();
    EXPECT_EQ(gate->contact_hooks(), unsigned(kTriggerEnter));
    EXPECT_EQ(a->contact_hooks(), unsigned(kTriggerEnter));
    auto* counting = b->add_component<CountingVehicle>();
    EXPECT_EQ(b->contact_hooks(), kAllContactHooks);

    Contact for_a, for_b;
    for_a.other = b;
    for_b.other = a;
    for (auto phase : {Engine::ContactPhase::enter, Engine::ContactPhase::stay})
        for (bool trigger : {true, false})
            engine.deliver_contact(*a, *b, phase, trigger, for_a, for_b);
    EXPECT_EQ(gate->enters, 1);
    EXPECT_EQ(counting->stays, 1);

    engine.destroy(gate);
    engine.frame(kFrame);
    EXPECT_EQ(a->contact_hooks(), 0u) << "the object's hooks follow its components";
}

TEST(Lookups, ObjectsFreedInAnyOrderCanStillBeDestroyed) {
    Engine engine;
    std::vector<Ref<Object>> all;
    for (int i = 0; i < 12; ++i) all.push_back(ref(engine.create_object("o" + std::to_string(i))));
    for (int wave : {5, 2, 11, 0, 7}) {
        engine.destroy(all[static_cast<std::size_t>(wave)].get());
        engine.frame(kFrame);
        EXPECT_EQ(all[static_cast<std::size_t>(wave)].get(), nullptr) << wave;
    }
    int left = 0;
    for (auto& r : all)
        if (Object* o = r.get()) {
            ++left;
            engine.destroy(o);
        }
    engine.frame(kFrame);
    EXPECT_EQ(left, 7);
    for (auto& r : all) EXPECT_EQ(r.get(), nullptr);
}

TEST(Lookups, TransformChangesCountMovesAnywhereAndNothingElse) {
    Engine engine;
    Object* root = engine.create_object("root");
    Object* child = engine.create_object("child", root);
    const auto at_start = engine.transform_changes();
    (void)child->position();
    (void)root->rotation();
    child->set_tag("moved");
    EXPECT_EQ(engine.transform_changes(), at_start) << "reads and tags move nothing";
    root->set_position({1, 0, 0});
    const auto after_root = engine.transform_changes();
    EXPECT_GT(after_root, at_start);
    child->set_local_scale({2, 2, 2});
    EXPECT_GT(engine.transform_changes(), after_root);
}

}  // namespace
}  // namespace zd::test
