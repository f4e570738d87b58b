// Renders one frame of a small track scene off-screen and saves it:
//   render_demo [picture.png]
// A lit box and a car on a checkered ground, a ramp, linear fog, a gradient sky, a minimap in
// the corner without fog, and a UI bar.

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

#include "platform/base/log.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/window.h"

using namespace zd::gfx;

namespace {

// Builds the scene in main, draws it with two cameras and writes the picture, with exit status 1
// if the window, the renderer or the save fails. Meshes and textures are uploaded first, since
// scene items refer to them by id and to materials by pointer. The chase view is rendered before
// the minimap, and the UI goes on top of both. Angles are in degrees: euler turns about z, then x,
// then y, while pose only needs a yaw.
glm::quat euler(float x, float y, float z) {
    return glm::angleAxis(glm::radians(y), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(x), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1));
}

// The rotation is applied first and the translation second, so an object turns about its own
// origin and then moves to position.
glm::mat4 pose(glm::vec3 position, float yaw = 0.0f) {
    return glm::rotate(glm::translate(glm::mat4(1.0f), position), glm::radians(yaw), {0, 1, 0});
}

}  // namespace

int main(int argc, char** argv) {
    const char* file = argc > 1 ? argv[1] : "render_demo.png";
    // The final 0 keeps a driver already set in the environment. This has to happen before the
    // window is created, because SDL picks its video driver when it starts up.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = Window::create({.title = "render demo", .size = {960, 540}, .headless = true});
    if (!window) return 1;
    // Declared after the window, the renderer is destroyed before it, while the window it was
    // created from still exists.
    auto renderer = GlRenderer::create(*window);
    if (!renderer) return 1;

    const MeshId ground = renderer->upload(make_plane(400, 400));
    const MeshId box = renderer->upload(make_box({2, 2, 2}));
    const MeshId ramp = renderer->upload(make_ramp({6, 2, 8}));
    const MeshId car = renderer->upload(make_car_body());
    const MeshId wheel = renderer->upload(make_wheel());
    const MeshId road = renderer->upload(make_plane(8, 400));

    Material grass;
    grass.texture =
        renderer->create_texture(checker_image(256, 8, {96, 150, 80, 255}, {80, 130, 66, 255}));
    grass.texture_scale = glm::vec2(40.0f);
    Material asphalt;
    asphalt.texture = renderer->create_texture(asphalt_image(256));
    // The road is 8 wide and 400 long, so the texture repeats far more often along it than across;
    // equal repeats would stretch the grain.
    asphalt.texture_scale = {1.0f, 25.0f};
    Material crate;
    crate.color = {0.9f, 0.25f, 0.2f, 1.0f};
    Material stunt_ramp;
    stunt_ramp.texture =
        renderer->create_texture(checker_image(64, 4, {250, 200, 40, 255}, {30, 30, 30, 255}));
    Material paint;
    paint.color = {0.15f, 0.35f, 0.95f, 1.0f};
    Material tyre;
    tyre.color = {0.08f, 0.08f, 0.08f, 1.0f};
    Material sky;
    sky.shader = "Sky/Rotating";
    sky.texture = renderer->create_texture(sky_gradient_image(
        8, 256, {70, 120, 200, 255}, {150, 186, 205, 255}, {120, 120, 110, 255}));
    sky.set_float("_Rotation", 30.0f);

    SceneFrame scene;
    scene.items.push_back({ground, &grass, pose({0, 0, 0})});
    // The road is lifted by 0.01 because two planes at the same height would flicker through each
    // other.
    scene.items.push_back({road, &asphalt, pose({0, 0.01f, 0})});
    scene.items.push_back({box, &crate, pose({-4, 1, 12}, 25)});
    scene.items.push_back({ramp, &stunt_ramp, pose({0, 1, 24})});
    scene.items.push_back({car, &paint, pose({1.2f, 0.95f, 7}, -10)});
    for (float side : {-1.0f, 1.0f}) {
        for (float along : {-1.3f, 1.3f}) {
            // The offset is turned by the car's yaw so that the wheels stay at its corners. For
            // side 1 and along 1.3, (0.9, 0, 1.3) turned by -10 degrees becomes about (0.66, 0,
            // 1.44), which puts that wheel near (1.86, 0.35, 8.44).
            const glm::vec3 offset =
                glm::vec3(pose({0, 0, 0}, -10) * glm::vec4(side * 0.9f, 0, along, 1));
            scene.items.push_back({wheel, &tyre, pose(glm::vec3(1.2f, 0.35f, 7) + offset, -10)});
        }
    }
    // Even boxes stand at x = -9 and odd ones at 9, from z = 30 to 162. Seen from the chase camera
    // at z = -1.5, the last three (138, 150 and 162) lie beyond the fog's end at 129.
    for (int i = 0; i < 12; ++i) {
        scene.items.push_back(
            {box, &crate, pose({(i % 2 ? 9.0f : -9.0f), 1, 30.0f + i * 12.0f}, i * 20.0f)});
    }
    scene.lights.push_back(
        {.direction = {-0.4f, -1.0f, 0.6f}, .color = {1.0f, 0.96f, 0.88f}, .intensity = 1.0f});
    scene.lights.push_back({.kind = LightKind::Point,
                            .position = {-4, 3.5f, 10},
                            .color = {1, 0.6f, 0.2f},
                            .intensity = 1.5f,
                            .range = 8});
    scene.ambient = glm::vec3(150, 186, 205) / 255.0f * 0.45f;
    // A negative start means there is some fog right at the camera: (0 + 7) / (129 + 7), about 5
    // percent. The colour matches the middle colour of the sky gradient, so distant objects fade
    // into it.
    scene.fog = {.enabled = true,
                 .mode = FogMode::Linear,
                 .start = -7,
                 .end = 129,
                 .color = glm::vec4(150, 186, 205, 255) / 255.0f};
    scene.sky = &sky;

    CameraView chase;
    chase.position = {1.2f, 3.2f, -1.5f};
    chase.rotation = euler(12, 0, 0);
    chase.far_clip = 600;
    CameraView minimap;
    // The camera hangs 170 above the car and looks straight down. Its yaw equals the car's, so the
    // car points up on the map, and far_clip has to exceed 170 for the ground to show.
    minimap.position = {1.2f, 170, 7};
    minimap.rotation = euler(90, -10, 0);
    minimap.fov = 20;
    minimap.far_clip = 400;
    minimap.viewport = {0.76f, 0.62f, 0.22f, 0.34f};
    minimap.clear = ClearMode::Color;

    const glm::vec2 frame(window->size_pixels());
    // Both quads are placed from the bottom edge. The speed quad is inset by 6 on the left, top
    // and bottom: at height 540 the bar covers y 480 to 516 and the speed 486 to 510.
    const UiQuad bar = UiQuad::rect({20, frame.y - 60}, {300, 36}, {0, 0, 0, 0.55f});
    const UiQuad speed = UiQuad::rect({26, frame.y - 54}, {180, 24}, {1.0f, 0.75f, 0.1f, 0.9f});

    renderer->begin_frame(window->size_pixels());
    renderer->render(chase, scene);
    const bool fog = scene.fog.enabled;
    scene.fog.enabled = false;  // the minimap shows the track without fog
    renderer->render(minimap, scene);
    scene.fog.enabled = fog;
    renderer->draw_ui(std::vector<UiQuad>{bar, speed});
    renderer->end_frame();
    window->swap();
    const FrameStats stats = renderer->stats();
    if (!renderer->save_png(file)) return 1;
    zd::log_info(std::string("render_demo: wrote ") + file + " (" +
                 std::to_string(stats.draw_calls) + " draw calls, " +
                 std::to_string(stats.triangles) + " triangles)");
    return 0;
}
