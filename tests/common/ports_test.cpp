// Ports: a caller finds the component that offers an interface on an object, whatever its
// concrete type, and a held port reads as missing once its component is destroyed.

#include <gtest/gtest.h>

#include "common/ports/port.h"
#include "platform/core/engine.h"

namespace zd::test {
namespace {

class Dimmer {
public:
    virtual void dim(int by) = 0;

protected:
    ~Dimmer() = default;
};

class Lantern : public Behaviour, public Dimmer {
    ZD_COMPONENT(Lantern, Behaviour)
public:
    static void describe(Describe<Lantern>&) {}
    int level = 10;
    void dim(int by) override { level -= by; }
};

class Plain : public Behaviour {
    ZD_COMPONENT(Plain, Behaviour)
public:
    static void describe(Describe<Plain>&) {}
};

TEST(PortsTest, TheComponentOfferingThePortIsFoundBehindOthersAndMissesAreNull) {
    Engine engine;
    Object* o = engine.create_object("lamp");
    o->add_component<Plain>();
    auto* lantern = o->add_component<Lantern>();
    port_of<Dimmer>(o)->dim(3);
    EXPECT_EQ(lantern->level, 7);

    EXPECT_EQ(port_of<Dimmer>(engine.create_object("bare")), nullptr);
    EXPECT_EQ(port_of<Dimmer>(nullptr), nullptr);
}

TEST(PortsTest, AHeldPortReadsAsMissingOnceItsComponentIsDestroyed) {
    Engine engine;
    Object* o = engine.create_object("lamp");
    PortRef<Dimmer> held(port_of<Dimmer>(o));
    EXPECT_FALSE(held);  // nothing offered it

    o->add_component<Lantern>();
    held = PortRef<Dimmer>(port_of<Dimmer>(o));
    ASSERT_TRUE(held);
    held.get()->dim(1);
    EXPECT_EQ(o->get_component<Lantern>()->level, 9);

    engine.destroy(o);
    engine.frame(1.0f / 60);
    EXPECT_FALSE(held);
    EXPECT_EQ(held.get(), nullptr);
}

}  // namespace
}  // namespace zd::test
