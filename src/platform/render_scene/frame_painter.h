#pragma once
// Draws one frame of the engine's world with one renderer: every enabled camera in depth order,
// each between the pre- and post-render hooks of its object's components and with the render
// settings as they stand after the pre-render hooks, then the UI over everything.

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/mesh_data.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_frame.h"
#include "platform/render/ui_quad.h"
#include "platform/ui/draw_item.h"

namespace zd {

class Camera;
class GpuCache;
class Light;
class MeshRenderer;
class ParticleEmitter;
struct RenderSettings;

// What is enabled and active now, kept up to date by the components themselves.
struct RenderLists {
    std::vector<MeshRenderer*> renderers;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<ParticleEmitter*> emitters;
};

class FramePainter {
public:
    void paint(Engine& engine, const RenderLists& lists, const RenderSettings& settings,
               GpuCache& cache, glm::ivec2 size);
    // A frame nobody sees (the null renderer): each camera in depth order with its pre- and
    // post-render hooks, and nothing collected, converted or drawn.
    void run_cameras(const RenderLists& lists, gfx::Renderer& renderer, glm::ivec2 size);

private:
    void sort_cameras(const RenderLists& lists);
    void collect_scene(const RenderLists& lists, GpuCache& cache);
    void draw_camera(Camera& camera, const RenderSettings& settings, GpuCache& cache);
    void draw_ui(Engine& engine, GpuCache& cache);
    // Calls on_pre_render (or on_post_render) on the camera object's enabled components.
    void run_hooks(Camera& camera, bool before);

    gfx::SceneFrame scene_;
    gfx::SceneFrame nothing_;  // what a camera that draws nothing is given: always empty
    gfx::MeshData particles_;  // one emitter's quads at a time, memory kept
    std::vector<Camera*> cameras_;
    std::vector<Component*> hooked_;
    std::vector<UiDrawItem> ui_items_;
    std::vector<gfx::UiQuad> ui_quads_;
};

}  // namespace zd
