// Calls by name: a name that does not resolve is logged once, with the place of the call;
// a missing object or component is an ordinary skip and logs nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/calls.h"
#include "platform/base/log.h"

namespace zd::test {
namespace {

// The tests reach this component by strings alone, so the names given in describe must match the
// ones they pass.
class Lamp : public Behaviour {
    ZD_COMPONENT(Lamp, Behaviour)
public:
    static void describe(Describe<Lamp>& d) { d.ZD_FIELD(lit).ZD_OP(toggle); }
    bool lit = false;
    void toggle() { lit = !lit; }
};

class CallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::instance().add<Lamp>();
        set_log_to_stderr(false);
        // The callback captures this fixture, so TearDown has to remove it before the lines vector
        // is destroyed.
        listener = add_log_listener([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
        lamp = engine.create_object("lamp")->add_component<Lamp>();
    }
    void TearDown() override {
        remove_log_listener(listener);
        set_log_to_stderr(true);
    }
    Engine engine;
    Lamp* lamp = nullptr;
    std::vector<std::string> lines;
    int listener = 0;
};

TEST_F(CallsTest, ResolvedNamesCallAndSetTheComponent) {
    Component* found = component_named(&lamp->object(), "Lamp");
    ASSERT_EQ(found, lamp);
    EXPECT_TRUE(invoke(found, "toggle"));
    EXPECT_TRUE(lamp->lit);
    EXPECT_TRUE(set_field(found, "lit", false));
    EXPECT_EQ(field_of(found, "lit"), Value(false));
    EXPECT_TRUE(lines.empty());
}

TEST_F(CallsTest, AnUnresolvedNameIsLoggedOnceWithItsCaller) {
    // Must stay exactly two lines above the invoke call, because the log is expected to name that
    // call's line; a line added between them breaks the check.
    const int line = __LINE__ + 2;
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(invoke(lamp, "switch_off"));
    }
    EXPECT_TRUE(field_of(lamp, "brightness").is_null());
    EXPECT_EQ(component_named(&lamp->object(), "Lantern"), nullptr);
    // Five lookups give three lines: the three calls to "switch_off" from one place count once,
    // then one each for "brightness" and "Lantern".
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("\"switch_off\" on Lamp"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("calls_test.cpp:" + std::to_string(line)), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"brightness\""), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("\"Lantern\""), std::string::npos) << lines[2];
}

TEST_F(CallsTest, AMissingObjectOrComponentIsASilentSkip) {
    EXPECT_FALSE(invoke(nullptr, "toggle"));
    EXPECT_EQ(component_named(nullptr, "Lamp"), nullptr);
    EXPECT_TRUE(field_of(nullptr, "lit").is_null());
    // "Lamp" is a registered type that this object merely lacks, so nothing is logged, unlike
    // "Lantern" above, which the fixture never registers.
    EXPECT_EQ(component_named(engine.create_object("empty"), "Lamp"), nullptr);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace zd::test
