/*
 * Writes small asset folders to disk and checks how their JSON becomes live objects. Loading the
 * content reads and checks a folder as a whole; after that an engine switches to a scene or builds
 * copies of templates, and the tests look at the objects that come out. Files therefore have to be
 * in place before the load, except where a test changes one afterwards on purpose. Probe
 * components carry the fields under test and write their hooks to a shared journal, which the
 * fixture clears before each test. The last tests follow scene switches, which wait for a frame to
 * end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/content.h"
#include "platform/core/scene_manager.h"
#include "probe.h"
#include "support/frame.h"

namespace zd::test {
namespace {

namespace fs = std::filesystem;

// A throwaway assets folder with a project file, scenes and templates.
class AssetsDir {
public:
    AssetsDir() {
        // The process id keeps parallel test runs apart, and the counter keeps apart several
        // folders within one run.
        dir = fs::temp_directory_path() / ("zd_content_" + std::to_string(::getpid()) + "_" +
                                           std::to_string(counter++));
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "templates");
        // The project lists both scenes but only two.json is written here, so a test has to write
        // scenes/one.json before it loads the folder.
        write("project.json",
              R"({"first_scene": "one", "scenes": ["one", "two"], "layers": {"8": "Ground"}})");
        write("scenes/two.json", R"({"objects": []})");
    }
    // The folder goes with this object, so it has to live as long as content may still read from
    // it; large templates are read again after the load.
    ~AssetsDir() { fs::remove_all(dir); }
    void write(const std::string& rel, const std::string& text) {
        // Replaces a file of the same name. The stream is a temporary and closes at the end of the
        // statement, so the text is on disk when write returns.
        std::ofstream(dir / rel) << text;
    }
    fs::path dir;
    static inline int counter = 0;
};

// Paths inside a template start at its own root, so "Car/Body" means the child below. The same
// path fills target, an object reference, and buddy, a component reference.
const char* kCarTemplate = R"({
  "name": "Car", "tag": "car",
  "components": [{"type": "Probe", "label": "car", "target": "Car/Body", "buddy": "Car/Body"}],
  "children": [{"name": "Body", "layer": "Ground",
                "components": [{"type": "Probe", "label": "body", "count": 3}]}]
})";

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        register_probe();
        journal().clear();
    }
};

TEST_F(ContentTest, TemplatesInstantiateWithReferencesIntoTheCopy) {
    AssetsDir assets;
    assets.write("templates/car.json", kCarTemplate);
    assets.write("scenes/one.json",
                 R"({"objects": [{"name": "Starter", "components": [{"type": "Probe", "spawn": "car"}]}]})");
    Engine engine;
    engine.content().load(assets.dir);
    ASSERT_TRUE(engine.scenes().load_now("one"));

    Object* first = engine.instantiate(TemplateRef{"car"}, {1, 2, 3}, quat_from_euler({0, 90, 0}));
    Object* second = engine.instantiate(TemplateRef{"car"}, {5, 0, 0}, Quat(1, 0, 0, 0));
    ASSERT_TRUE(first && second);
    auto* p1 = first->get_component<Probe>();
    auto* p2 = second->get_component<Probe>();
    // Each copy points at its own Body; a reference left on the template or on the other copy
    // would fail one of these two lines.
    EXPECT_EQ(p1->target.get(), first->find_child("Body"));
    EXPECT_EQ(p2->target.get(), second->find_child("Body"));
    // The path names an object, and the reference ends up at the Probe on it, whose count the
    // template sets to 3.
    EXPECT_EQ(p2->buddy->count, 3);
    // The template gives the layer by name, and project.json maps "Ground" to 8.
    EXPECT_EQ(first->find_child("Body")->layer(), 8);
    EXPECT_NEAR(first->position().x, 1, 1e-5);
    EXPECT_NEAR(first->forward().x, 1, 1e-5) << "yaw 90 turns forward to +x";
    // Only the two roots carry the tag. The Starter's spawn field names the template without
    // building a copy of it.
    EXPECT_EQ(engine.find_all_with_tag("car").size(), 2u);

    // A copy of a live object remaps the same way.
    Object* third = engine.instantiate(*first, {0, 0, 9}, Quat(1, 0, 0, 0));
    EXPECT_EQ(third->get_component<Probe>()->target.get(), third->find_child("Body"));
    EXPECT_EQ(third->get_component<Probe>()->label, "car");
}

TEST_F(ContentTest, InstancesChangeTheirTemplatesWithOverrides) {
    AssetsDir assets;
    assets.write("templates/car.json", kCarTemplate);
    // Override keys are paths below the instance's root: "Body" is the child and the empty key the
    // root itself. Inside, a component type holds field values, while a key such as "active"
    // belongs to the object.
    assets.write("scenes/one.json", R"({"objects": [
        {"name": "Spot"},
        {"template": "car", "overrides": {"Body": {"Probe": {"count": 9, "target": "Spot"}, "active": false},
                                          "": {"Probe": {"label": "mine"}}}}]})");
    Engine engine;
    engine.content().load(assets.dir);
    engine.scenes().load_now("one");
    Object* body = engine.find("Car/Body");
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->active_self());
    EXPECT_EQ(body->get_component<Probe>()->count, 9);
    EXPECT_EQ(body->get_component<Probe>()->target.get(), engine.find("Spot"))
        << "an override's references resolve in the file that holds the instance";
    EXPECT_EQ(engine.find("Car")->get_component<Probe>()->label, "mine");
    // Overrides go to the instance alone, so later copies of the car still start with a count of
    // 3.
    EXPECT_EQ(engine.content().find_template("car")->children[0].components[0].json("count"), 3)
        << "the template itself is unchanged";

    AssetsDir broken;
    broken.write("templates/car.json", kCarTemplate);
    // No child is called Wheel, and an override that matches nothing stops the load instead of
    // being ignored.
    broken.write("scenes/one.json",
                 R"({"objects": [{"template": "car", "overrides": {"Wheel": {"Probe": {}}}}]})");
    Content content;
    EXPECT_THROW(content.load(broken.dir), ContentError);
}

// A level-sized template: the car with enough plain children to pass the size kept in memory.
std::string large_car(const std::string& label) {
    std::string pads;
    // The 400 pads add about 17 KB of text, and together with Body they give the root 401
    // children.
    for (int i = 0; i < 400; ++i)
        pads += R"(, {"name": "Pad_)" + std::to_string(i) + R"(", "position": [1, 2, 3]})";
    return R"({"name": "Car", "components": [{"type": "Probe", "label": ")" + label +
           R"(", "target": "Car/Body"}], "children": [{"name": "Body", "components":
           [{"type": "Probe", "count": 3}]})" + pads + "]}";
}

TEST_F(ContentTest, LargeTemplatesAreCheckedAtStartAndReadAgainWhenFirstBuilt) {
    AssetsDir assets;
    assets.write("templates/big.json", large_car("first"));
    assets.write("scenes/one.json", R"({"objects": [{"name": "Starter",
        "components": [{"type": "Probe", "spawn": "big"}]}]})");
    Engine engine;
    engine.content().load(assets.dir);
    ASSERT_TRUE(engine.scenes().load_now("one"));
    EXPECT_TRUE(engine.content().has_template("big"));

    // Not kept from the check: the file as it is now is what the first build reads.
    assets.write("templates/big.json", large_car("second"));
    Object* first = engine.instantiate(TemplateRef{"big"}, {0, 0, 0}, Quat(1, 0, 0, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->get_component<Probe>()->label, "second");
    EXPECT_EQ(first->get_component<Probe>()->target.get(), first->find_child("Body"));
    EXPECT_EQ(first->children().size(), 401u);
    // Read once: later builds use the description already read.
    assets.write("templates/big.json", "{broken");
    // Reading the file again would now fail, so a finished object shows that the description came
    // from memory.
    Object* second = engine.instantiate(TemplateRef{"big"}, {0, 0, 0}, Quat(1, 0, 0, 0));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->find_child("Body")->get_component<Probe>()->count, 3);

    // Checked like any other file at start-up ...
    AssetsDir broken;
    // Inserting at position 1 puts the tag right after the opening brace. The text is still valid
    // JSON, so it is the check of the content that must object to a number as tag.
    broken.write("templates/big.json", large_car("x").insert(1, R"("tag": 5, )"));
    broken.write("scenes/one.json", R"({"objects": []})");
    Content content;
    try {
        content.load(broken.dir);
        ADD_FAILURE() << "a broken large template must stop the load";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("big.json"), std::string::npos) << e.what();
    }
    // ... and one broken after start-up builds nothing instead of failing the game.
    AssetsDir later;
    later.write("templates/big.json", large_car("x"));
    later.write("scenes/one.json", R"({"objects": []})");
    Engine other;
    other.content().load(later.dir);
    ASSERT_TRUE(other.scenes().load_now("one"));
    // The load has passed by now, so the damage is met only when the first copy is built, and the
    // caller gets null instead of an exception.
    later.write("templates/big.json", "{broken");
    EXPECT_EQ(other.instantiate(TemplateRef{"big"}), nullptr);
}

TEST_F(ContentTest, BrokenFilesNameFileObjectAndField) {
    // The expected text is a part of the message. Where it gives a place, that is the object's
    // path from its root and then the component type and field.
    struct Case {
        const char* scene;
        const char* expect;
    } cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": "many"}]}]})",
         "object \"A\", field \"Probe.count\": expected a whole number"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "nope": 1}]}]}]})",
         "object \"A/B\", field \"Probe.nope\": the component has no such field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Missing"}]}]})",
         "no component type \"Missing\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "A/Gone"}]}]})",
         "no object at \"A/Gone\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "spawn": "nowhere"}]}]})",
         "no template \"nowhere\""},
        {R"({"objects": [{"name": "A", "layer": "Sky"}]})", "field \"layer\""},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "unknown object key"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "buddy": "A"}]}, )",
         "is not valid JSON"},
        // Beyond the range of a double: the reader's own range error, not a content error.
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 1e999}]}]})",
         "is not valid JSON"},
    };
    for (const auto& c : cases) {
        // A new folder and a new Content for each case keep one failed load from affecting the
        // next.
        AssetsDir assets;
        assets.write("scenes/one.json", c.scene);
        Content content;
        try {
            // No scene is opened here: the load alone has to find the mistake.
            content.load(assets.dir);
            ADD_FAILURE() << "accepted: " << c.scene;
        } catch (const ContentError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("one.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.expect), std::string::npos) << what;
        }
    }
}

// A component that looks for another root of its scene while it wakes up.
class Finder : public Behaviour {
    ZD_COMPONENT(Finder, Behaviour)
public:
    // No field is described, so scene data cannot set found; only awake does.
    static void describe(Describe<Finder>&) {}
    void awake() override { found = engine().find_with_tag("ingamegui") != nullptr; }
    bool found = false;
};

TEST_F(ContentTest, EveryRootIsInPlaceBeforeTheFirstAwake) {
    // Has to come before the load, which rejects component types it does not know.
    TypeRegistry::instance().add<Finder>();
    AssetsDir assets;
    // Early stands before Hud in the file, so if roots woke up one by one as they were built, the
    // search would find nothing.
    assets.write("scenes/one.json", R"({"objects": [{"name": "Early", "components": [{"type": "Finder"}]},
                                                    {"name": "Hud", "tag": "ingamegui"}]})");
    Engine engine;
    engine.content().load(assets.dir);
    engine.scenes().load_now("one");
    EXPECT_TRUE(engine.find("Early")->get_component<Finder>()->found);
}

TEST_F(ContentTest, SceneLoadsAtFrameEndAndKeepsSurvivors) {
    AssetsDir assets;
    assets.write("scenes/one.json",
                 R"({"objects": [{"name": "Hud", "tag": "ingamegui",
                                  "components": [{"type": "Probe", "label": "hud"}]}]})");
    Engine engine;
    engine.content().load(assets.dir);
    engine.scenes().load_now("one");
    Object* keeper = engine.create_object("Keeper");
    engine.dont_destroy_on_load(keeper);
    ASSERT_NE(engine.find_with_tag("ingamegui"), nullptr);

    // An unknown scene is refused by the return value, and the running scene stays as it is.
    EXPECT_FALSE(engine.scenes().load("no_such_scene"));
    ASSERT_TRUE(engine.scenes().load("two"));
    EXPECT_EQ(engine.scenes().active_name(), "one") << "the switch waits for the frame's end";
    engine.frame(kFrame);
    EXPECT_EQ(engine.scenes().active_name(), "two");
    EXPECT_EQ(engine.find_with_tag("ingamegui"), nullptr);
    // The same pointer, so the object itself was carried over and not rebuilt.
    EXPECT_EQ(engine.find("Keeper"), keeper);
    // The old scene's objects go through their destroy hooks during the switch.
    EXPECT_EQ(journal().back(), "hud.destroy");
}

TEST_F(ContentTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    AssetsDir assets;
    assets.write("scenes/one.json", R"({"objects": [{"name": "Menu"}]})");
    Engine engine;
    engine.content().load(assets.dir);
    // Starts in the empty scene, so Menu can only come from the background load.
    engine.scenes().load_now("two");
    auto op = engine.scenes().load_async("one");
    op->allow_activation = false;
    // Below any real progress, so the first comparison holds even at 0.
    float last = -1;
    for (int i = 0; i < 30; ++i) {
        engine.frame(kFrame);
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    // Progress stops at 0.9 when only the activation is left; the remaining tenth comes with the
    // switch itself.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->done());
    EXPECT_EQ(engine.scenes().active_name(), "two");
    op->allow_activation = true;
    // The load has finished waiting, so a single frame is enough to switch.
    engine.frame(kFrame);
    EXPECT_TRUE(op->done());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine.scenes().active_name(), "one");
    EXPECT_NE(engine.find("Menu"), nullptr);
}

}  // namespace
}  // namespace zd::test
