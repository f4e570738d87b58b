/*
 * Steps an engine frame by frame and checks the rules by which objects live: when their hooks run,
 * how activity passes down the hierarchy, when destruction takes effect and who receives a
 * message. Probe components write their label and the hook's name to a shared journal, and several
 * tests compare that journal with an exact list, so both the order and the absence of extra calls
 * count. The fixture clears the journal before each test, and some tests clear it again to leave
 * out the set-up. The last two tests cover values kept per engine and events that change while
 * they are raised.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/content.h"
#include "platform/core/scene_manager.h"
#include "probe.h"
#include "support/frame.h"

namespace zd::test {
namespace {


class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        register_probe();
        journal().clear();
    }
    // add_component takes no label, so it travels through a static that must be set first; the
    // label is then there from the first hook on.
    Probe* probe(Object* o, const std::string& label) {
        Probe::next_label = label;
        return o->add_component<Probe>();
    }
    Engine engine;
};

TEST_F(EngineTest, LifecycleOrderAndMidFrameInstantiation) {
    Object* a = engine.create_object("a");
    probe(a, "a");
    engine.frame(kFrame);
    // A component created during a frame starts before its own first update, next frame.
    class Spawner : public Behaviour {
    public:
        void update() override {
            // One object is enough; without this guard each further frame would add another b to
            // the journal.
            if (done) return;
            done = true;
            auto* o = engine().create_object("b");
            Probe::next_label = "b";
            o->add_component<Probe>();
        }
        bool done = false;
    };
    // Added after the Probe, so in the second frame a's update is written before b wakes up.
    a->add_component<Spawner>();
    engine.frame(kFrame);
    engine.frame(kFrame);
    // The first frame gives a's four hooks. In the second, a updates and b is created, which wakes
    // and enables it at once. The third runs b's start ahead of both updates.
    std::vector<std::string> expected = {"a.awake",  "a.enable", "a.start",  "a.update",
                                         "a.update", "b.awake",  "b.enable", "b.start",
                                         "a.update", "b.update"};
    EXPECT_EQ(journal(), expected);
}

TEST_F(EngineTest, ActivationCascadesThroughChildren) {
    Object* parent = engine.create_object("parent");
    Object* child = engine.create_object("child", parent);
    Object* grandchild = engine.create_object("grandchild", child);
    probe(child, "child");
    probe(grandchild, "grand");
    engine.frame(kFrame);
    journal().clear();

    parent->set_active(false);
    EXPECT_FALSE(grandchild->active_in_hierarchy());
    // Only the parent's own flag changed; the grandchild is off through the hierarchy and keeps
    // its own setting.
    EXPECT_TRUE(grandchild->active_self());
    child->set_active(false);  // already inactive through the parent: no hooks
    parent->set_active(true);  // child stays inactive, so does the grandchild
    EXPECT_FALSE(grandchild->active_in_hierarchy());
    child->set_active(true);
    EXPECT_TRUE(grandchild->active_in_hierarchy());
    // Disabling runs from the deepest object upwards and enabling from the top down. The two calls
    // in the middle add nothing.
    std::vector<std::string> expected = {"grand.disable", "child.disable", "child.enable",
                                         "grand.enable"};
    EXPECT_EQ(journal(), expected);
    // Objects that were given no tag answer to "Untagged". All three do, and the search returns
    // the one created first.
    EXPECT_EQ(engine.find_with_tag("Untagged"), parent);
}

TEST_F(EngineTest, AwakeWaitsForFirstActivation) {
    Object* o = engine.create_object("o");
    // Switched off before the component is added, so the Probe joins an object that is already
    // inactive.
    o->set_active(false);
    probe(o, "o");
    engine.frame(kFrame);
    EXPECT_TRUE(journal().empty());
    o->set_active(true);
    engine.frame(kFrame);
    std::vector<std::string> expected = {"o.awake", "o.enable", "o.start", "o.update"};
    EXPECT_EQ(journal(), expected);
}

TEST_F(EngineTest, DestroyIsDeferredAndReferencesGoMissing) {
    Object* o = engine.create_object("o");
    Object* child = engine.create_object("child", o);
    Probe* p = probe(child, "c");
    o->set_tag("victim");
    // A Ref reads as null once its target is gone, while the plain pointers o and p must not be
    // used after that.
    Ref<Object> ref = Ref<Object>::from(o);
    Ref<Probe> pref = Ref<Probe>::from(p);
    engine.frame(kFrame);

    engine.destroy(o);
    EXPECT_EQ(ref.get(), o) << "still there until the end of the frame";
    engine.frame(kFrame);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(pref.get(), nullptr);
    EXPECT_EQ(engine.find_with_tag("victim"), nullptr);
    // Only the parent was destroyed by name; the child went with it and still ran its hook.
    EXPECT_EQ(journal().back(), "c.destroy");

    Object* later = engine.create_object("later");
    Ref<Object> lref = Ref<Object>::from(later);
    // Half a second is 30 frames, so the object outlives 29 and is gone after the next.
    engine.destroy(later, 0.5);
    for (int i = 0; i < 29; ++i) engine.frame(kFrame);
    EXPECT_NE(lref.get(), nullptr);
    engine.frame(kFrame);
    EXPECT_EQ(lref.get(), nullptr);
}

// An object destroyed before its delay is up leaves nothing behind that could destroy the
// next object the heap puts at its address.
TEST_F(EngineTest, EarlyDestroyCancelsTheDelayedOne) {
    Object* first = engine.create_object("first");
    engine.destroy(first, 0.5);
    engine.destroy(first);
    engine.frame(kFrame);
    std::vector<Ref<Object>> later;
    // The heap hands the freed block out again among the first of these.
    for (int i = 0; i < 50; ++i) later.push_back(Ref<Object>::from(engine.create_object("later")));
    // Forty frames go well past the 30 of the cancelled delay, so a leftover entry would have
    // struck by now.
    for (int i = 0; i < 40; ++i) engine.frame(kFrame);
    for (const Ref<Object>& r : later) EXPECT_NE(r.get(), nullptr);
}

TEST_F(EngineTest, NamedMessages) {
    Object* o = engine.create_object("o");
    Probe* p1 = probe(o, "one");
    Probe* p2 = probe(o, "two");
    engine.frame(kFrame);
    journal().clear();
    o->send_message("ping");
    // Both Probes on the object get the message and its argument, so each count goes from 0 to 5.
    o->send_message("add", 5);
    o->send_message("nobody_listens", 3);  // no receiver: nothing happens, no error
    EXPECT_EQ(p1->count, 5);
    EXPECT_EQ(p2->count, 5);
    std::vector<std::string> expected = {"one.ping", "two.ping"};
    EXPECT_EQ(journal(), expected);
    o->set_active(false);
    o->send_message("add", 1);
    EXPECT_EQ(p1->count, 5) << "inactive objects receive nothing";
}

// Run-wide values belong to one engine: a second engine in the same process is a fresh run,
// whether it reaches them directly, through an instance's field or by reflection.
TEST_F(EngineTest, RunWideValuesBelongToTheirEngine) {
    // Reflection marks the field as static, though its value is kept per engine and not per
    // process.
    const FieldInfo* shared = Probe::static_type().find_field("shared");
    ASSERT_TRUE(shared && shared->is_static);
    Object* o = engine.create_object("o");
    Probe* p = probe(o, "one");
    // The write goes through an instance but lands in the value of that instance's engine, as the
    // next line reads back.
    shared->set(p, 7, no_refs());
    EXPECT_EQ(engine.run_wide<Probe>().shared, 7);
    {
        Engine other;
        EXPECT_EQ(other.run_wide<Probe>().shared, 0) << "a new engine starts a fresh run";
        // Needs no instance: the engine to write to is passed in directly.
        shared->set_run_wide(other, 3, no_refs());
        EXPECT_EQ(shared->get_run_wide(other), 3);
        EXPECT_EQ(shared->get_run_wide(engine), 7);
        EXPECT_EQ(shared->get(p), 7) << "an instance reads its own engine's value";
    }
    EXPECT_EQ(engine.run_wide<Probe>().shared, 7) << "the other run ended without touching this";
}

TEST_F(EngineTest, ClassWideEventsAllowUnsubscribeDuringRaise) {
    Event<int> ev;
    std::vector<int> seen;
    // Declared ahead because the first handler captures it by reference before the second
    // subscription has produced a token.
    Event<int>::Token second = 0;
    ev.subscribe([&](int v) {
        seen.push_back(v);
        ev.unsubscribe(second);
    });
    second = ev.subscribe([&](int v) { seen.push_back(100 + v); });
    // The first handler notes 1 and removes the second before its turn, so 101 is missing from the
    // list. The next raise notes 2 and unsubscribes a token that is already gone, which changes
    // nothing.
    ev.raise(1);
    ev.raise(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(ev.size(), 1u);
}

}  // namespace
}  // namespace zd::test
