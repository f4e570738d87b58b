// The headless renderer takes a whole frame and keeps ids honest, like the OpenGL one.

#include "platform/render/null_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/shader_catalog.h"

namespace zd::gfx {
namespace {

// Exercises the parts of rendering that need no window: a renderer that accepts frames without
// drawing, the shader catalogue, material values and fog mode names. LogCapture collects log lines
// for as long as it lives, so a test creates it before the calls whose messages it counts. The
// renderer tests upload resources, use them and destroy some, then check that ids, sizes and
// statistics answer consistently. Bad input must come back as an empty id or false, with a logged
// reason for refused uploads and textures.
class LogCapture {
public:
    // The listener holds this object's address, so the object must stay where it was built. Both
    // members exist before the body runs, so a line may arrive at once. Each line is copied into a
    // string of its own.
    LogCapture() {
        id =
            add_log_listener([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    // Removes the listener before the list of lines is destroyed; a message logged later would
    // otherwise write to a dead object.
    ~LogCapture() { remove_log_listener(id); }
    // Counts lines and not occurrences: a line that holds the text twice still adds 1.
    int count(std::string_view text) const {
        int n = 0;
        for (const auto& line : lines) n += line.find(text) != std::string::npos;
        return n;
    }

private:
    int id;
    std::vector<std::string> lines;
};

TEST(NullRenderer, AcceptsAWholeFrame) {
    NullRenderer renderer;
    const MeshId box = renderer.upload(make_box());
    const MeshId car = renderer.upload(make_car_body());
    const TextureId road = renderer.create_texture(asphalt_image(64));
    ASSERT_TRUE(renderer.has_mesh(box));
    ASSERT_TRUE(renderer.has_texture(road));
    EXPECT_EQ(renderer.texture_size(road), glm::ivec2(64, 64));

    Material paint;
    paint.texture = road;
    Material sky;
    sky.shader = "Sky/Rotating";
    SceneFrame scene;
    scene.items.push_back({box, &paint, glm::mat4(1.0f), 0});
    // A null material and an otherwise default light are part of a valid frame.
    scene.items.push_back({car, nullptr, glm::mat4(1.0f), 2});
    scene.lights.push_back({});
    scene.fog = {.enabled = true, .mode = FogMode::Linear, .start = -7, .end = 129};
    scene.sky = &sky;
    CameraView minimap;
    minimap.viewport = {0.75f, 0.75f, 0.25f, 0.25f};
    const std::vector<UiQuad> quads{UiQuad::rect({0, 0}, {10, 10}), UiQuad::rect({5, 5}, {4, 4})};

    renderer.begin_frame({320, 200});
    renderer.render(CameraView{}, scene);
    renderer.render(minimap, scene);
    renderer.draw_ui(quads);
    renderer.end_frame();
    EXPECT_EQ(renderer.stats().cameras, 2);
    EXPECT_EQ(renderer.stats().ui_quads, 2);
    // Cameras and interface quads are counted, but nothing is drawn, so the draw calls stay at 0.
    // The picture still has the size given to begin_frame.
    EXPECT_EQ(renderer.stats().draw_calls, 0);
    const Image picture = renderer.read_pixels();
    EXPECT_EQ(picture.width, 320);
    EXPECT_EQ(picture.height, 200);
}

// An id must never come back to life. The second upload may take the slot of the first, yet the
// two ids have to differ, so code holding the old one finds nothing.
TEST(NullRenderer, DestroyedIdsStayMissingWhenSlotsAreReused) {
    NullRenderer renderer;
    const MeshId first = renderer.upload(make_box());
    renderer.destroy_mesh(first);
    const MeshId second = renderer.upload(make_box());
    EXPECT_FALSE(renderer.has_mesh(first));
    EXPECT_TRUE(renderer.has_mesh(second));
    EXPECT_NE(first, second);

    const TextureId texture = renderer.create_texture(Image(2, 2));
    renderer.destroy_texture(texture);
    EXPECT_FALSE(renderer.has_texture(texture));
    // The pixels fit the size given, so only the dead id can be the reason for the refusal.
    EXPECT_FALSE(renderer.update_texture(texture, 2, 2, Image(2, 2).pixels));
    EXPECT_EQ(renderer.texture_size(texture), glm::ivec2(0));
}

TEST(NullRenderer, BadDataGivesEmptyIdsAndAReason) {
    NullRenderer renderer;
    LogCapture log;
    MeshData broken = make_box();
    // A whole extra triangle keeps the index count a multiple of 3. Only the index 1000, beyond
    // the box's vertices, makes the mesh bad.
    broken.indices.insert(broken.indices.end(), {0, 1, 1000});
    EXPECT_TRUE(renderer.upload(broken).empty());
    EXPECT_TRUE(renderer.upload(MeshData{}).empty());
    const std::vector<std::uint8_t> three_bytes(3);
    // One pixel takes four bytes in the default format, so three are too few. With Alpha8 a pixel
    // is a single byte, which is why the same size is accepted below.
    EXPECT_TRUE(renderer.create_texture(1, 1, three_bytes).empty());
    EXPECT_TRUE(renderer.create_texture(0, 4, {}).empty());
    const std::uint8_t one_byte[] = {7};
    EXPECT_FALSE(
        renderer.create_texture(1, 1, one_byte, {.format = TextureFormat::Alpha8}).empty());
    // Two meshes and two textures were refused, with one message each. The valid Alpha8 texture
    // must add none.
    EXPECT_EQ(log.count("upload:"), 2);
    EXPECT_EQ(log.count("texture:"), 2);

    const TextureId texture = renderer.create_texture(Image(2, 2));
    // A 4 by 4 update needs 64 bytes and this image has 16. With the right amount the update may
    // also change the texture's size, here from 2 by 2.
    EXPECT_FALSE(renderer.update_texture(texture, 4, 4, Image(2, 2).pixels));
    EXPECT_TRUE(renderer.update_texture(texture, 4, 4, Image(4, 4).pixels));
    EXPECT_EQ(renderer.texture_size(texture), glm::ivec2(4, 4));
}

TEST(ShaderCatalog, KnowsTheGameShadersAndTheirProperties) {
    for (const char* name : {"Standard", "Unlit/Texture", "Unlit/Color", "Skybox",
                             "Character/Ghost Shader", "Dissolve", "Sky/Rotating"}) {
        EXPECT_TRUE(is_known_shader(name)) << name;
    }
    // resolve_shader gives an index into the catalogue, whose entry lists the properties the
    // shader reads.
    auto reads = [](std::string_view shader, std::string_view property) {
        for (const auto& p : shader_catalog()[resolve_shader(shader)].properties) {
            if (p.name == property) return true;
        }
        return false;
    };
    EXPECT_TRUE(reads("Character/Ghost Shader", "_Brightness"));
    EXPECT_TRUE(reads("Dissolve", "_DisintegrateAmount"));
    EXPECT_TRUE(reads("Sky/Rotating", "_Rotation"));
    EXPECT_FALSE(reads("Skybox", "_Rotation"));
}

// Three lookups of the same unknown name leave one line, so a material in use frame after frame
// doesn't fill the log.
TEST(ShaderCatalog, UnknownNamesFallBackToStandardWithOneLogLine) {
    LogCapture log;
    for (int material_change = 0; material_change < 3; ++material_change)
        EXPECT_EQ(shader_catalog()[resolve_shader("Mobile/Bumped Nowhere")].name, "Standard");
    EXPECT_EQ(log.count("Mobile/Bumped Nowhere"), 1);
}

TEST(Material, FloatPropertiesReadBackWithFallbacks) {
    Material material;
    EXPECT_FALSE(material.has_float("_Brightness"));
    EXPECT_EQ(material.get_float("_Brightness", 0.25f), 0.25f);
    material.set_float("_Brightness", 1.5f);
    // Setting a name again replaces its value, so one entry remains. A stored 0 counts as set and
    // must win over the fallback of 0.25.
    material.set_float("_Brightness", 0.0f);
    EXPECT_TRUE(material.has_float("_Brightness"));
    EXPECT_EQ(material.get_float("_Brightness", 0.25f), 0.0f);
    EXPECT_EQ(material.floats.size(), 1u);
}

// Each mode's name must parse back to the same mode, and an unknown name gives an empty result
// instead of some default mode.
TEST(FogMode, NamesReadBack) {
    for (FogMode mode : {FogMode::Linear, FogMode::Exponential, FogMode::ExponentialSquared}) {
        EXPECT_EQ(parse_fog_mode(fog_mode_name(mode)), mode);
    }
    EXPECT_FALSE(parse_fog_mode("Fuzzy"));
}

}  // namespace
}  // namespace zd::gfx
