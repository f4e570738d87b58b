// The presentation's templates as the race and menu scenes instance them.

#include <filesystem>
#include <fstream>

#include "common/calls.h"
#include "platform/core/content.h"
#include "platform/render_scene/camera.h"
#include "presentation_fixture.h"

namespace zd::presentation_tests {
namespace {

// Loads each file of the template folder under the name scenes use, so minimap_camera.json becomes
// "presentation/minimap_camera". The base SetUp goes first because it registers the component
// types that parsing the files relies on. Validation is left to the tests, once all the templates
// are in.
class TemplatesTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        const std::filesystem::path dir =
            std::filesystem::path(ZD_SOURCE_DIR) / "assets/templates/presentation";
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            std::ifstream in(entry.path());
            const std::string name = "presentation/" + entry.path().stem().string();
            add(name, Value::parse(in), entry.path().string());
            names.push_back(name);
        }
    }
    void add(const std::string& name, const Value& json, const std::string& file) {
        Content& content = engine.content();
        content.add_template(name, content.parse_object(json, file, ""));
    }
    std::vector<std::string> names;
};

TEST_F(TemplatesTest, EveryTemplateIsValidAndBuilds) {
    // Guards against an empty or misplaced folder, with which the loop below would pass without
    // building anything.
    ASSERT_GE(names.size(), 8u);
    EXPECT_NO_THROW(engine.content().validate());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        Object* o = engine.instantiate(TemplateRef{name});
        ASSERT_NE(o, nullptr);
        frames(2);
        engine.destroy(o);
        frames(1);
    }
}

TEST_F(TemplatesTest, AWrongTextureNameStopsTheContentCheckNamingTheField) {
    try {
        // Read into its field's type, the value is refused as soon as the file is read.
        add("bad_sign", Value::parse(R"({"name": "Sign", "components": [
            {"type": "Texture_changer", "textures": ["checker", "no_such_picture"]}]})"),
            "bad_sign.json");
        engine.content().validate();
        // FAIL records the failure and returns from the test; it is reached only if neither the
        // parsing nor the validation threw.
        FAIL() << "the wrong name passed";
    } catch (const ContentError& e) {
        // The error names the object, "Sign", and not the template, "bad_sign"; the field comes as
        // component type and field name.
        EXPECT_EQ(e.object, "Sign");
        EXPECT_EQ(e.field, "Texture_changer.textures");
        EXPECT_NE(std::string(e.what()).find("no_such_picture"), std::string::npos);
    }
}

TEST_F(TemplatesTest, MinimapCameraInsideACarFollowsItInItsCorner) {
    // The child instances the minimap template and overrides its camera script's player_obj with
    // "Car", the object that encloses it.
    add("car", Value::parse(R"({"name": "Car", "children": [
        {"template": "presentation/minimap_camera", "name": "Minimap",
         "components": [{"type": "Minimap_Cam_Script", "player_obj": "Car"}]}]})"),
        "car.json");
    engine.content().validate();
    Object* car = engine.instantiate(TemplateRef{"car"}, {10, 2, 5}, quat_from_euler({0, 45, 0}));
    frames(1);
    Object* map = car->find_child("Minimap");
    // 170 units straight above the car: 2 + 170 = 172 in height, with x and z equal to the car's
    // despite its 45 degree turn.
    EXPECT_LT(glm::distance(map->position(), Vec3(10, 172, 5)), 1e-4f);
    const Camera* camera = map->get_component<Camera>();
    EXPECT_GT(camera->depth, 0) << "drawn over the main view";
    EXPECT_LT(camera->rect.z, 0.25f) << "a corner of the screen";
}

TEST_F(TemplatesTest, ShakeRigShakesFromItsSceneDataCall) {
    Object* rig = engine.instantiate(TemplateRef{"presentation/shake_camera_rig"});
    Object* shaking = rig->find_child("ShakingCamera");
    frames(1);
    // Called by component and operation name, as scene data would. The shake swaps cameras: the
    // child becomes active while the rig's own Camera is disabled.
    ASSERT_TRUE(invoke(component_named(rig, "shake_Camera"), "shakeCam"));
    EXPECT_TRUE(shaking->active_self());
    EXPECT_FALSE(rig->get_component<Camera>()->enabled());
    // 51 frames, by which time the shake must have ended and swapped the cameras back.
    seconds(0.85);
    EXPECT_FALSE(shaking->active_self());
    EXPECT_TRUE(rig->get_component<Camera>()->enabled());
}

}  // namespace
}  // namespace zd::presentation_tests
