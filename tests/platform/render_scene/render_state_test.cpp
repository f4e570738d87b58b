// What the driver reads of the renderer, and the scene-wide settings across scene loads.

#include <stdexcept>

#include "platform/core/content.h"
#include "platform/core/scene_manager.h"
#include "platform/render_scene/driver_ops.h"
#include "render_scene_fixture.h"

namespace zd::test {
namespace {

using RenderState = RenderSceneTest;

// No frame is run before the report is read, so it has to come from the settings and the Camera
// components as they stand. That is why a camera that is switched off can be checked here too.
TEST_F(RenderState, ReportsTheFogSkyAmbientAndCamerasAnEnvironmentSet) {
    // What the second environment of a level asks for.
    RenderSettings& s = *engine.service<RenderSettings>();
    s.fog.enabled = true;
    s.fog.mode = gfx::FogMode::Exponential;
    s.fog.density = 0.01f;
    // The report gives colours as floats: the byte 87 comes back as 87 / 255, about 0.341, with
    // alpha as the fourth entry.
    s.fog.color = Color::from_bytes(87, 80, 67);
    s.skybox = Asset<MaterialAsset>::load("materials/sky_env2");
    s.ambient = {0.4f, 0.35f, 0.3f, 1};
    camera("Main", {0, 0, 0});
    Camera* map = camera("Map", {0, 170, 0});
    map->field_of_view = 30;
    map->set_enabled(false);

    const Value state = render_state(engine);
    EXPECT_EQ(state["fog"]["enabled"], true);
    EXPECT_EQ(state["fog"]["mode"], "Exponential");
    EXPECT_FLOAT_EQ(state["fog"]["density"].get<float>(), 0.01f);
    EXPECT_FLOAT_EQ(state["fog"]["color"][0].get<float>(), 87 / 255.0f);
    EXPECT_EQ(state["fog"]["color"].size(), 4u);
    EXPECT_EQ(state["sky"], "materials/sky_env2");
    EXPECT_FLOAT_EQ(state["ambient"][1].get<float>(), 0.35f);
    ASSERT_EQ(state["cameras"].size(), 2u);
    // The helper leaves the field of view alone, so Main shows the default of 60 degrees. The
    // disabled Map camera must stay in the list, marked as not enabled.
    EXPECT_EQ(state["cameras"][0], (Value{{"path", "Main"}, {"enabled", true}, {"fov", 60.0}}));
    EXPECT_EQ(state["cameras"][1], (Value{{"path", "Map"}, {"enabled", false}, {"fov", 30.0}}));
}

TEST_F(RenderState, MaterialStateReadsWhatTheRendererDraws) {
    Object* crate = engine.create_object("Crate");
    auto* r = crate->add_component<MeshRenderer>();
    // Setting the asset alone gives the renderer no material of its own, so the value is the
    // asset's and "own" is false.
    r->material_asset = Asset<MaterialAsset>::load("materials/ghost_flash");
    Value state = material_state(*crate, std::string("_Brightness"));
    EXPECT_EQ(state["shader"], "Character/Ghost Shader");
    EXPECT_EQ(state["value"], 0.0);
    EXPECT_EQ(state["own"], false);

    // Asking for material() and changing it gives this renderer its own copy of the values, and
    // the state must now report those instead of the asset's. 0.75 has an exact float form, so it
    // can be compared with a double.
    r->material().set_float("_Brightness", 0.75f);
    r->material().color = {1, 0, 0, 1};
    state = material_state(*crate, std::string("_Brightness"));
    EXPECT_EQ(state["value"], 0.75);
    EXPECT_EQ(state["color"], (Value{1.0, 0.0, 0.0, 1.0}));
    EXPECT_EQ(state["own"], true);
    // A property the material lacks gives a null value, while asking for no property leaves the
    // "value" key out.
    EXPECT_TRUE(material_state(*crate, std::string("_Nothing"))["value"].is_null());
    EXPECT_FALSE(material_state(*crate, std::nullopt).contains("value"));

    Object* bare = engine.create_object("Bare");
    EXPECT_THROW(material_state(*bare, std::nullopt), std::invalid_argument);
}

TEST_F(RenderState, SceneLoadsPutTheDefaultsBackThenTheScenesOwnSettings) {
    // Builds a scene from a JSON array of root objects and registers it, so that load_now() can
    // find it by name.
    auto scene = [&](const char* name, const char* objects) {
        std::vector<ObjectDesc> roots;
        for (const auto& o : Value::parse(objects))
            roots.push_back(engine.content().parse_object(o, name, ""));
        engine.content().add_scene({name, name, roots});
    };
    scene("foggy", R"([{"name": "Look", "components": [{"type": "SceneRenderSettings",
        "fog": {"enabled": true, "mode": "Linear", "start": -7, "end": 129},
        "skybox": "materials/sky_env4", "ambientLight": [0.6, 0.6, 0.7]}]}])");
    scene("plain", R"([{"name": "Nothing"}])");

    ASSERT_TRUE(engine.scenes().load_now("foggy"));
    // This reference is read again after the second load, so a load must reset the settings in
    // place and not replace the object.
    RenderSettings& s = system.settings();
    EXPECT_TRUE(s.fog.enabled);
    EXPECT_EQ(s.fog.mode, gfx::FogMode::Linear);
    EXPECT_EQ(s.fog.start, -7);
    EXPECT_EQ(s.skybox.name, "materials/sky_env4");
    s.fog.density = 0.006f;  // as game code may change it

    // This scene brings no settings component, so what the first scene set and the density changed
    // by hand must both be gone.
    ASSERT_TRUE(engine.scenes().load_now("plain"));
    EXPECT_FALSE(s.fog.enabled);
    EXPECT_EQ(s.fog.density, FogSettings{}.density);
    EXPECT_FALSE(s.skybox);
    EXPECT_EQ(s.ambient, RenderSettings{}.ambient);

    FogSettings fog;
    try {
        FieldTraits<FogSettings>::from_json(Value::parse(R"({"mode": "Thick"})"), fog, no_refs());
        ADD_FAILURE() << "an unknown fog mode was taken";
    } catch (const FieldError& e) {
        // The error has to name the field at fault, in quotes.
        EXPECT_NE(std::string(e.what()).find("\"mode\""), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace zd::test
