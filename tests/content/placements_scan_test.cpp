// The placement scanner on a small fixture: types count as placed through scenes, templates a
// scene instances, templates that placed components name (also inside lists and further
// templates), and never through a template nothing uses.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/placements.h"
#include "platform/core/engine.h"

namespace zd::test {
namespace {

// Names templates in each way the scan must tell apart: a single reference, a list of references
// and a plain string. Only the field types differ, since all three hold names in the fixture.
class Spawner : public Behaviour {
    ZD_COMPONENT(Spawner, Behaviour)
public:
    static void describe(Describe<Spawner>& d) {
        d.field("spawn", &Spawner::spawn).field("more", &Spawner::more).field("label", &Spawner::label);
    }
    TemplateRef spawn;
    std::vector<TemplateRef> more;
    std::string label;
};

#define PROBE(Name)                                   \
    class Name : public Behaviour {                   \
        ZD_COMPONENT(Name, Behaviour)                 \
    public:                                           \
        static void describe(Describe<Name>&) {}      \
    };
// Each marker type stands for one route through the fixture, so its presence in the result tells
// whether that route was followed.
PROBE(InScene)
PROBE(InSpawned)
PROBE(InListed)
PROBE(InNested)
PROBE(InUnused)
#undef PROBE

Value object(const char* name, Value components, Value children = Value::array()) {
    return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}

TEST(PlacementScan, FollowsTemplateReferencesTransitively) {
    auto& types = TypeRegistry::instance();
    // Types are registered before anything is parsed, because the parsed components refer to their
    // registered type. The registry is shared by the whole process, so it may hold other types as
    // well.
    types.add<Spawner>();
    types.add<InScene>();
    types.add<InSpawned>();
    types.add<InListed>();
    types.add<InNested>();
    types.add<InUnused>();
    Content content;
    auto add = [&](const char* name, Value j) {
        content.add_template(name, content.parse_object(j, name, ""));
    };
    // The chain under test is level to listed to nested: the scene's list names "listed", whose
    // own Spawner names "nested". InNested is therefore found only if templates are scanned for
    // further templates.
    add("nested", object("Nested", {{{"type", "InNested"}}}));
    add("listed", object("Listed", {{{"type", "InListed"}}, {{"type", "Spawner"}, {"spawn", "nested"}}}));
    add("spawned", object("Spawned", {{{"type", "InSpawned"}}}));
    add("unused", object("Unused", {{{"type", "InUnused"}}}));
    add("named_only", object("NamedOnly", {{{"type", "InUnused"}}}));
    // The Spawner sits on the child Gun and not on the root, so the scan must look into children
    // for references too. Its label holds the name of a real template, but as plain text.
    content.add_scene({"level", "scenes/level.json",
                       {content.parse_object(
                           object("Root", {{{"type", "InScene"}}},
                                  {object("Gun", {{{"type", "Spawner"},
                                                   {"spawn", "spawned"},
                                                   {"more", {"listed"}},
                                                   {"label", "named_only"}}})}),
                           "scenes/level.json", "")}});

    const Placements placed = placed_types(content);
    // at() throws when a type is missing, so a route that was not followed fails the test here.
    EXPECT_EQ(placed.at("InScene"), "scenes/level.json");
    EXPECT_EQ(placed.at("InSpawned"), "templates/spawned.json");
    EXPECT_EQ(placed.at("InListed"), "templates/listed.json");
    EXPECT_EQ(placed.at("InNested"), "templates/nested.json");
    // InUnused sits in two templates: "unused", which nothing names, and "named_only", which only
    // the label text names. Following either would make this count 1.
    EXPECT_EQ(placed.count("InUnused"), 0u) << "a text that happens to name a template is no use";
    // Contains is used instead of a full list, since other registered types may be unplaced as
    // well.
    EXPECT_THAT(unplaced_types(placed), ::testing::Contains("InUnused"));
    EXPECT_THAT(unplaced_types(placed), ::testing::Not(::testing::Contains("InNested")));
}

}  // namespace
}  // namespace zd::test
