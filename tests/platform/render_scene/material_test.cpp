// Materials: reading them, the shipped ones, a renderer's own copy, and the renderer's form of
// a material following changes made by game code.

#include "platform/render_scene/material.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/base/paths.h"
#include "platform/core/content.h"
#include "platform/render_scene/gpu_cache.h"
#include "platform/render_scene/material_library.h"
#include "render_scene_fixture.h"

namespace zd::test {
namespace {

namespace fs = std::filesystem;

// Follows a material from its JSON text to the form a renderer draws. Parsing yields either a
// material or a message naming the faulty key; the library loads materials by name from the assets
// directory, and the content check reports a scene that refers to a broken one. A mesh renderer
// shares its asset's material until it is asked for a material of its own. GpuCache then turns the
// current values and a tint into a gfx::Material, and end_frame marks the point after which that
// form may be reused.
struct ParseCase {
    const char* json;
    const char* error;  // a part of the message, or "" when the material is good
};

class MaterialParse : public ::testing::TestWithParam<ParseCase> {};

// The result is a variant of a material and an error message. Only a part of the message is
// compared, so its wording can change around the key.
TEST_P(MaterialParse, NamesTheKeyAtFault) {
    const ParseCase c = GetParam();
    auto parsed = parse_material(Value::parse(c.json));
    if (*c.error == '\0') {
        // The streamed text is evaluated only when the check fails, and then the variant does hold
        // a string. On success std::get would throw.
        EXPECT_TRUE(std::holds_alternative<Material>(parsed)) << std::get<std::string>(parsed);
    } else {
        // Has to be an ASSERT: going on with a material in the variant would make std::get throw
        // below.
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.json;
        EXPECT_NE(std::get<std::string>(parsed).find(c.error), std::string::npos)
            << std::get<std::string>(parsed);
    }
}

// Every key is optional, since an empty object is good, and a colour may leave out its alpha.
// Unknown keys are errors, so a misspelt one like "colour" is reported and not ignored. An unknown
// shader is refused here as well, while the renderer would fall back to "Standard".
INSTANTIATE_TEST_SUITE_P(
    Files, MaterialParse,
    ::testing::Values(ParseCase{R"({"shader": "Dissolve", "color": [1, 0.5, 0], "texture": "wood",
                      "offset": [0.5, 0], "scale": [2, 3], "floats": {"_EdgeWidth": 0.1}})",
                                ""},
                      ParseCase{R"({})", ""}, ParseCase{R"([1, 2])", "JSON object"},
                      ParseCase{R"({"shader": "Shiny"})", "field \"shader\": no shader \"Shiny\""},
                      ParseCase{R"({"color": [1, 0]})", "field \"color\""},
                      ParseCase{R"({"scale": "big"})", "field \"scale\""},
                      ParseCase{R"({"floats": {"_Brightness": "high"}})",
                                "\"_Brightness\" is not a number"},
                      ParseCase{R"({"colour": [1, 1, 1]})", "unknown key \"colour\""}));

// A value that isn't set on the material comes from its shader, 0.06 for this one. "Dissolve" has
// no "_Brightness", so the result is empty, which is not the same as 0. Once set, the material's
// own value wins.
TEST(MaterialFloats, FallBackToTheShadersDefault) {
    Material m;
    m.shader = "Dissolve";
    EXPECT_EQ(m.find_float("_EdgeWidth"), 0.06f);
    EXPECT_FALSE(m.find_float("_Brightness"));
    m.set_float("_EdgeWidth", 0.2f);
    EXPECT_EQ(m.get_float("_EdgeWidth"), 0.2f);
    EXPECT_TRUE(m.has_float("_EdgeWidth"));
}

TEST(MaterialLibrary, EveryShippedMaterialLoads) {
    // The assets directory is global to the process, so it is put back at the end for the tests
    // that follow.
    set_assets_dir(fs::path(ZD_SOURCE_DIR) / "assets");
    int count = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(ZD_SOURCE_DIR) / "assets/materials")) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = "materials/" + entry.path().stem().string();
        const auto asset = load_material(name);
        ASSERT_TRUE(asset) << name;
        EXPECT_EQ(asset->name, name);
        ++count;
    }
    // Without a lower limit an empty directory would pass, as the loop would check nothing.
    EXPECT_GE(count, 20);
    EXPECT_EQ(load_material("materials/asphalt"), load_material("materials/asphalt"));
    set_assets_dir({});
}

TEST(MaterialLibrary, ABrokenMaterialStopsTheContentCheckAtTheFieldThatNamesIt) {
    // The process id keeps test programs running at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("zd_materials_" + std::to_string(getpid()));
    fs::create_directories(dir / "materials");
    // Each stream is a temporary that closes at the end of its statement, so the file is complete
    // before it is loaded. The texture it names doesn't exist in this directory.
    std::ofstream(dir / "materials/lost_texture.json") << R"({"texture": "textures/none"})";
    std::ofstream(dir / "materials/not_json.json") << "{";
    set_assets_dir(dir);
    // Needed before the scene is parsed, so that the type name "MeshRenderer" can be found.
    register_all_types();
    EXPECT_FALSE(load_material("materials/lost_texture"));
    EXPECT_FALSE(load_material("materials/not_json"));
    EXPECT_FALSE(load_material("materials/missing"));

    Engine engine;
    const Value scene = Value::parse(R"({"name": "Crate",
        "components": [{"type": "MeshRenderer", "material": "materials/lost_texture"}]})");
    engine.content().add_scene(
        {"one", "scenes/one.json", {engine.content().parse_object(scene, "scenes/one.json", "")}});
    try {
        engine.content().validate();
        // Reached only if validate returns without throwing, which would mean the broken material
        // went unnoticed.
        ADD_FAILURE() << "the broken material passed the check";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file, "scenes/one.json");
        EXPECT_EQ(e.object, "Crate");
        // The error points at the scene, the object and the component's field that names the
        // material, since that is the reference to correct or follow.
        EXPECT_EQ(e.field, "MeshRenderer.material");
    }
    set_assets_dir({});
    fs::remove_all(dir);
}

using OwnMaterial = RenderSceneTest;

// Calling material() gives a renderer its own copy, which shared_material() returns from then on.
// Writing through it must reach neither the asset nor another renderer using the same asset.
TEST_F(OwnMaterial, CopyIsTheRenderersAloneAndANewAssetReplacesIt) {
    auto shared = Asset<MaterialAsset>::load("materials/ghost_flash");
    ASSERT_TRUE(shared);
    auto* a = engine.create_object("A")->add_component<MeshRenderer>();
    auto* b = engine.create_object("B")->add_component<MeshRenderer>();
    a->material_asset = b->material_asset = shared;
    EXPECT_EQ(&a->shared_material(), &b->shared_material());

    a->material().set_float("_Brightness", 1);
    a->material().color = {1, 0, 0, 1};
    EXPECT_TRUE(a->has_own_material());
    EXPECT_EQ(a->shared_material().get_float("_Brightness"), 1);
    EXPECT_EQ(a->shared_material().shader, "Character/Ghost Shader");  // copied from the asset
    EXPECT_EQ(b->shared_material().get_float("_Brightness"), 0);
    EXPECT_EQ(shared->material.color, Color{});
    EXPECT_EQ(&a->material(), &a->material());  // one copy, kept

    // Assigning an asset drops the private copy together with its changes, so the new asset's
    // values show.
    a->material_asset = Asset<MaterialAsset>::load("materials/dissolve");
    EXPECT_FALSE(a->has_own_material());
    EXPECT_EQ(a->shared_material().shader, "Dissolve");
}

TEST_F(OwnMaterial, TheRenderersFormFollowsEveryChange) {
    gfx::NullRenderer null;
    GpuCache cache(null);
    auto* r = engine.create_object("A")->add_component<MeshRenderer>();
    r->material().texture = "wood";
    // The form's colour is the material's colour times the tint, channel by channel: white times
    // (0.5, 1, 1, 1) is the tint itself.
    const gfx::Material* form = cache.material(r->shared_material(), {0.5f, 1, 1, 1});
    EXPECT_EQ(form->color, glm::vec4(0.5f, 1, 1, 1));
    EXPECT_TRUE(null.has_texture(form->texture));
    cache.end_frame();

    r->material().color = {0, 1, 0, 1};
    r->material().set_float("_DisintegrateAmount", 0.4f);
    r->material().texture_offset = {0.25f, 0};
    // Fetched again after end_frame, because the earlier pointer may by now belong to another
    // material. The new red is 0, so the tint of 0.5 no longer shows.
    form = cache.material(r->shared_material(), {0.5f, 1, 1, 1});
    EXPECT_EQ(form->color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(form->get_float("_DisintegrateAmount"), 0.4f);
    EXPECT_EQ(form->texture_offset, glm::vec2(0.25f, 0));
}

// A form dropped at the end of a frame is reused for whatever is drawn next: nothing of the
// material it was made for may show through (tints that change every frame, other names).
TEST_F(OwnMaterial, FormsReusedAcrossFramesCarryNothingOver) {
    gfx::NullRenderer null;
    GpuCache cache(null);
    auto* a = engine.create_object("A")->add_component<MeshRenderer>();
    auto* b = engine.create_object("B")->add_component<MeshRenderer>();
    a->material().texture = "wood";
    a->material().set_float("_DisintegrateAmountLongName", 0.4f);
    struct Case {
        MeshRenderer* drawn;
        Color tint;
    };
    // Alternates a material that has a texture and a float with one that has neither, so leftovers
    // in a reused form would show. The two frames of the same renderer in a row differ only in
    // their tint.
    const Case frames[] = {{a, {0.5f, 1, 1, 1}}, {b, {1, 0.5f, 1, 1}}, {a, {1, 1, 0.5f, 1}},
                           {a, {1, 1, 0.25f, 1}}, {b, {1, 1, 1, 1}}};
    for (const Case& c : frames) {
        SCOPED_TRACE(c.drawn->object().name());
        const Material& m = c.drawn->shared_material();
        const gfx::Material* form = cache.material(m, c.tint);
        EXPECT_EQ(form->color, glm::vec4(m.color.r * c.tint.r, m.color.g * c.tint.g,
                                         m.color.b * c.tint.b, m.color.a * c.tint.a));
        EXPECT_EQ(form->floats, m.floats);
        EXPECT_EQ(form->shader, m.shader);
        EXPECT_EQ(form->texture.empty(), m.texture.empty());
        cache.end_frame();
    }
    // One float is replaced by one of another name, so the count stays at 1. A form that compared
    // only the number of values would keep the old name.
    a->material().floats.clear();
    a->material().set_float("_Other", 2);
    EXPECT_EQ(cache.material(a->shared_material())->floats, a->shared_material().floats)
        << "new names replace the old ones";
}

}  // namespace
}  // namespace zd::test
