// The type registry: one type per name, and the field and operation macros name entries after
// their members.

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/engine.h"

namespace zd::test {
namespace {

namespace first {
class Twin : public Behaviour {
    ZD_COMPONENT(Twin, Behaviour)
public:
    static void describe(Describe<Twin>& d) { d.ZD_FIELD(speed).field("Lap", &Twin::lap).ZD_OP(stop); }
    float speed = 0;
    int lap = 0;
    bool stopped = false;
    void stop() { stopped = true; }
};
}  // namespace first

namespace second {
class Twin : public Behaviour {
    ZD_COMPONENT(Twin, Behaviour)
public:
    static void describe(Describe<Twin>&) {}
};
}  // namespace second

TEST(TypeRegistryTest, ASecondTypeUnderATakenNameIsRefusedAndTheFirstStays) {
    auto& registry = TypeRegistry::instance();
    registry.add<first::Twin>();
    EXPECT_NO_THROW(registry.add<first::Twin>());  // the same type again changes nothing
    EXPECT_THROW(registry.add<second::Twin>(), std::logic_error);
    EXPECT_EQ(registry.find("Twin"), &first::Twin::static_type());
}

TEST(TypeRegistryTest, MacroEntriesAreNamedAfterTheirMembers) {
    const TypeInfo& type = first::Twin::static_type();
    Engine engine;
    auto* twin = engine.create_object("car")->add_component<first::Twin>();
    ASSERT_NE(type.find_field("speed"), nullptr);
    EXPECT_EQ(type.find_field("lap"), nullptr);  // the explicit form keeps its own name
    type.find_field("Lap")->set(twin, Value(3), no_refs());
    type.find_field("speed")->set(twin, Value(2.5), no_refs());
    EXPECT_EQ(twin->lap, 3);
    EXPECT_FLOAT_EQ(twin->speed, 2.5f);
    ASSERT_NE(type.find_op("stop"), nullptr);
    type.find_op("stop")->invoke(*twin, nullptr, 0, no_refs());
    EXPECT_TRUE(twin->stopped);
}

}  // namespace
}  // namespace zd::test
