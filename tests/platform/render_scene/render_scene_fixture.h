#pragma once
// A world for the renderer's component tests: an engine with a RenderSystem on a 160 x 120
// screen, helpers that place cameras, boxes and UI, and (for the GpuScene suites) one hidden
// OpenGL renderer shared by the suite; without an OpenGL 3.3 context those suites skip.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/all_types.h"
#include "platform/core/engine.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/window.h"
#include "platform/render_scene/camera.h"
#include "platform/render_scene/mesh_renderer.h"
#include "platform/render_scene/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/screen.h"

namespace zd::test {

inline constexpr int kWidth = 160, kHeight = 120;

// The fog switch of a map camera: off just before its picture, back as it was just after.
class FogOffForMyPicture : public Behaviour {
    ZD_COMPONENT(FogOffForMyPicture, Behaviour)
public:
    static void describe(Describe<FogOffForMyPicture>&) {}
    bool stored = false;
    std::vector<std::string> journal;  // "pre" / "post" with the cameras drawn so far

    void start() override { stored = settings().fog.enabled; }
    void on_pre_render() override {
        note("pre");
        settings().fog.enabled = false;
    }
    void on_post_render() override {
        note("post");
        settings().fog.enabled = stored;
    }

private:
    RenderSettings& settings() { return *engine().service<RenderSettings>(); }
    void note(const std::string& what) {
        const auto& stats = RenderSystem::of(engine())->renderer().stats();
        journal.push_back(what + " " + std::to_string(stats.cameras));
    }
};

class RenderSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        register_all_types();
        TypeRegistry::instance().add<FogOffForMyPicture>();
        ui::set_screen(kWidth, kHeight);
    }
    void TearDown() override { ui::set_screen(ui::kDefaultScreenWidth, ui::kDefaultScreenHeight); }

    Camera* camera(const std::string& name, Vec3 position, Vec3 euler = Vec3(0)) {
        Object* o = engine.create_object(name);
        o->set_position(position);
        o->set_euler(euler);
        Camera* c = o->add_component<Camera>();
        c->clear_flags = CameraClearFlags::SolidColor;
        c->background_color = {0, 0, 1, 1};
        return c;
    }
    // An unlit box of one colour, one unit across unless scaled.
    MeshRenderer* box(const std::string& name, Vec3 position, Color colour, Vec3 scale = Vec3(1)) {
        Object* o = engine.create_object(name);
        o->set_position(position);
        o->set_local_scale(scale);
        MeshRenderer* r = o->add_component<MeshRenderer>();
        r->material().shader = "Unlit/Color";
        r->material().color = colour;
        return r;
    }
    // A root canvas where one unit is one pixel.
    Object* pixel_canvas() {
        Object* o = engine.create_object("Canvas");
        Canvas* c = o->add_component<Canvas>();
        c->scale_mode = CanvasScaleMode::constant_pixel_size;
        return o;
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
    }

    Engine engine;
    RenderSystem system{engine};
};

// The suites that look at pixels share one hidden OpenGL renderer.
class GpuSceneTest : public RenderSceneTest {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = gfx::Window::create({.size = {kWidth, kHeight}, .vsync = false, .headless = true});
        if (window) gl = gfx::GlRenderer::create(*window, {.msaa_samples = 0});
    }
    static void TearDownTestSuite() {
        gl.reset();
        window.reset();
    }
    void SetUp() override {
        if (!gl) GTEST_SKIP() << "no OpenGL 3.3 context";
        RenderSceneTest::SetUp();
        system.use_renderer(gl.get());
    }
    // One frame, read back (rows top first).
    gfx::Image picture() {
        frames();
        return gl->read_pixels();
    }

    static inline std::unique_ptr<gfx::Window> window;
    static inline std::unique_ptr<gfx::GlRenderer> gl;
};

}  // namespace zd::test
