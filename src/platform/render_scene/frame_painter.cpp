/*
 * Turns the world's enabled renderers, emitters and lights into one scene, renders it once for
 * each active camera, and draws the UI last. The scene's items and lights are collected once a
 * frame and shared by the cameras, while fog, ambient and sky are filled in again for each. The
 * member vectors are scratch space refilled as needed, so one painter handles one frame at a time.
 */
#include "platform/render_scene/frame_painter.h"

#include <algorithm>

#include "platform/core/small_sort.h"
#include "platform/render_scene/camera.h"
#include "platform/render_scene/gpu_cache.h"
#include "platform/render_scene/light.h"
#include "platform/render_scene/mesh_renderer.h"
#include "platform/render_scene/particle_emitter.h"
#include "platform/render_scene/render_settings.h"
#include "platform/render_scene/ui_overlay.h"
#include "platform/ui/draw_list.h"

namespace zd {
namespace {

glm::vec4 rgba(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

gfx::Fog fog_of(const FogSettings& f) {
    return {f.enabled, f.mode, f.density, f.start, f.end, rgba(f.color)};
}

}  // namespace

void FramePainter::paint(Engine& engine, const RenderLists& lists, const RenderSettings& settings,
                         GpuCache& cache, glm::ivec2 size) {
    gfx::Renderer& renderer = cache.renderer();
    // Collecting comes before any camera hook runs, so what a hook does to a renderer or light
    // does not reach this frame's items; changes to the render settings do.
    collect_scene(lists, cache);
    sort_cameras(lists);
    renderer.begin_frame(size);
    // The active state is checked at each camera's turn, because an earlier camera's hook may have
    // switched a later one off.
    for (Camera* camera : cameras_)
        if (camera->active_and_enabled()) draw_camera(*camera, settings, cache);
    draw_ui(engine, cache);
    renderer.end_frame();
    cache.end_frame();
}

void FramePainter::run_cameras(const RenderLists& lists, gfx::Renderer& renderer,
                               glm::ivec2 size) {
    sort_cameras(lists);
    renderer.begin_frame(size);
    for (Camera* camera : cameras_) {
        if (!camera->active_and_enabled()) continue;
        run_hooks(*camera, true);
        renderer.render(camera->view(), nothing_);
        run_hooks(*camera, false);
    }
    renderer.end_frame();
}

void FramePainter::sort_cameras(const RenderLists& lists) {
    // Works on a copy, so hooks that enable or disable cameras can change the lists without
    // disturbing the loop over cameras_.
    cameras_.assign(lists.cameras.begin(), lists.cameras.end());
    // Equal depths compare as ties, so a stable sort leaves those cameras in list order.
    stable_sort_small(cameras_.begin(), cameras_.end(),
                      [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

void FramePainter::collect_scene(const RenderLists& lists, GpuCache& cache) {
    scene_.clear();
    for (MeshRenderer* r : lists.renderers) {
        if (!r->active_and_enabled()) continue;
        const Object& o = r->object();
        scene_.items.push_back({cache.mesh(r->mesh), cache.material(r->shared_material(), r->color),
                                o.world_matrix(), o.layer(), r->depth_offset, r->cast_shadows});
    }
    for (ParticleEmitter* e : lists.emitters) {
        if (!e->active_and_enabled() || e->alive() == 0) continue;
        // particles_ is shared by all emitters, so its quads must go to the cache before the next
        // emitter writes its own.
        e->write_quads(particles_);
        const gfx::MeshId mesh = cache.particle_mesh(e, particles_);
        if (!mesh) continue;
        // Particles live in world space and throw no shadows.
        scene_.items.push_back({mesh, cache.material(e->material()), glm::mat4(1.0f),
                                e->object().layer(), 0, false});
    }
    for (Light* light : lists.lights)
        if (light->active_and_enabled()) scene_.lights.push_back(light->light());
}

void FramePainter::draw_camera(Camera& camera, const RenderSettings& settings, GpuCache& cache) {
    run_hooks(camera, true);
    // Read after the pre-render hooks, so a hook that turns the fog off affects this picture, and
    // its post-render hook can put the setting back before the next camera.
    scene_.fog = fog_of(settings.fog);
    scene_.ambient = {settings.ambient.r, settings.ambient.g, settings.ambient.b};
    // A null sky stands for no skybox in the settings.
    scene_.sky = settings.skybox ? cache.material(settings.skybox->material) : nullptr;
    cache.renderer().render(camera.view(), scene_);
    run_hooks(camera, false);
}

void FramePainter::run_hooks(Camera& camera, bool before) {
    // A hook may add or remove components; the ones present now get the call.
    // Destroys wait for the end of the frame, so the pointers stay valid meanwhile.
    hooked_.clear();
    for (const auto& c : camera.object().components()) hooked_.push_back(c.get());
    for (Component* c : hooked_) {
        // Checked at call time, so a component that an earlier hook disabled is skipped. The list
        // is built anew for the post-render call, which therefore also reaches components added in
        // between.
        if (!c->active_and_enabled()) continue;
        if (before)
            c->on_pre_render();
        else
            c->on_post_render();
    }
}

void FramePainter::draw_ui(Engine& engine, GpuCache& cache) {
    ui::build_draw_list(engine, ui_items_);
    // append_ui_quads() adds to the vector, so last frame's quads must be cleared first.
    ui_quads_.clear();
    append_ui_quads(ui_items_, cache, ui_quads_);
    cache.renderer().draw_ui(ui_quads_);
}

}  // namespace zd
