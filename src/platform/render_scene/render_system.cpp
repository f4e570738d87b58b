/*
 * Keeps the lists of enabled renderers, cameras, lights and emitters and hands them to the painter
 * on each render call. Components report themselves through the track overloads; those enabled
 * before the system existed are gathered by the constructor. A GPU cache is built on one renderer,
 * so switching renderers replaces it. Without a window renderer, render only runs the cameras,
 * while screenshot paints through a hidden renderer with its own cache.
 */
#include "platform/render_scene/render_system.h"

#include <algorithm>
#include <system_error>

#include "platform/render/gl_renderer.h"
#include "platform/render/window.h"
#include "platform/render_scene/camera.h"
#include "platform/render_scene/gpu_cache.h"
#include "platform/render_scene/light.h"
#include "platform/render_scene/mesh_renderer.h"
#include "platform/render_scene/particle_emitter.h"
#include "platform/ui/screen.h"

namespace zd {
namespace {

// Appends without looking for an earlier entry, so enabling an item twice in a row would list it
// twice; disabling removes every copy.
template <class T>
void keep(std::vector<T*>& list, T* item, bool enabled) {
    if (enabled)
        list.push_back(item);
    else
        std::erase(list, item);
}

}  // namespace

// The hidden window and OpenGL renderer of headless screenshots; members go in reverse.
struct RenderSystem::Offscreen {
    std::unique_ptr<gfx::Window> window;
    std::unique_ptr<gfx::GlRenderer> renderer;
    std::unique_ptr<GpuCache> cache;

    static std::unique_ptr<Offscreen> create(glm::ivec2 size, const gfx::QualityProfile& quality) {
        auto o = std::make_unique<Offscreen>();
        o->window = gfx::Window::create(
            {.size = size, .resizable = false, .vsync = false, .headless = true});
        if (!o->window) return nullptr;
        o->renderer = gfx::GlRenderer::create(*o->window, quality);
        if (!o->renderer) return nullptr;
        o->cache = std::make_unique<GpuCache>(*o->renderer);
        return o;
    }
};

// null_renderer_ is declared ahead of cache_ in the class, so it already exists when the cache is
// built on it.
RenderSystem::RenderSystem(Engine& engine)
    : engine_(engine), cache_(std::make_unique<GpuCache>(null_renderer_)) {
    engine_.add_system(this);
    engine_.set_service<RenderSystem>(this);
    engine_.set_service<RenderSettings>(&settings_);
    scene_token_ = engine_.scene_loaded.subscribe([this](Scene& s) { scene_loaded(s); });
    adopt_enabled_components();
}

RenderSystem::~RenderSystem() {
    cache_.reset();
    offscreen_.reset();
    engine_.scene_loaded.unsubscribe(scene_token_);
    engine_.remove_system(this);
    // Another system may have taken over the service since, so it is cleared only while it still
    // points here.
    if (engine_.service<RenderSystem>() == this) engine_.set_service<RenderSystem>(nullptr);
    if (engine_.service<RenderSettings>() == &settings_)
        engine_.set_service<RenderSettings>(nullptr);
}

void RenderSystem::adopt_enabled_components() {
    auto adopt = [](auto& list, auto found) {
        for (auto* c : found)
            if (c->active_and_enabled()) list.push_back(c);
    };
    adopt(lists_.renderers, engine_.find_objects_of_type<MeshRenderer>());
    adopt(lists_.cameras, engine_.find_objects_of_type<Camera>());
    adopt(lists_.lights, engine_.find_objects_of_type<Light>());
    adopt(lists_.emitters, engine_.find_objects_of_type<ParticleEmitter>());
}

void RenderSystem::set_quality(gfx::GraphicsQuality quality) {
    quality_ = gfx::quality_profile(quality);
    renderer().set_quality(quality_);
    // An off-screen renderer not made yet needs nothing here: screenshot creates it with quality_.
    if (offscreen_) offscreen_->renderer->set_quality(quality_);
}

// The old renderer must still be alive at this call, because its cache is released first. The new
// renderer gets the stored quality before its cache is built; the off-screen one is untouched.
void RenderSystem::use_renderer(gfx::Renderer* renderer) {
    cache_.reset();  // gives back what the previous renderer holds
    external_ = renderer;
    this->renderer().set_quality(quality_);
    cache_ = std::make_unique<GpuCache>(this->renderer());
}

gfx::Renderer& RenderSystem::renderer() {
    return external_ ? *external_ : static_cast<gfx::Renderer&>(null_renderer_);
}

glm::ivec2 RenderSystem::frame_size() const {
    // The cast truncates, so adding a half rounds to the nearest pixel: 719.6 becomes 720.1 and
    // then 720.
    return glm::ivec2(ui::screen_size() + 0.5f);
}

void RenderSystem::render() {
    // Headless, nothing is seen: the cameras' hooks run (game code relies on them), but no
    // draw list or material form is built.
    if (headless())
        painter_.run_cameras(lists_, null_renderer_, frame_size());
    else
        painter_.paint(engine_, lists_, settings_, *cache_, frame_size());
}

std::optional<std::string> RenderSystem::screenshot(const std::filesystem::path& file) {
    GpuCache* cache = cache_.get();
    if (headless()) {
        // Made once and kept; a failed attempt leaves offscreen_ null, so the next screenshot
        // tries again.
        if (!offscreen_) offscreen_ = Offscreen::create(frame_size(), quality_);
        if (!offscreen_)
            return std::string("no OpenGL 3.3 context for an off-screen picture (see the log)");
        cache = offscreen_->cache.get();
    }
    painter_.paint(engine_, lists_, settings_, *cache, frame_size());
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!cache->renderer().save_png(file)) return "cannot write the picture " + file.string();
    return std::nullopt;
}

void RenderSystem::scene_loaded(Scene& scene) {
    settings_ = {};
    // The search spans the engine's objects, so those of other scenes are filtered out. Several in
    // this scene are applied in the order found, one on top of another.
    for (auto* s : engine_.find_objects_of_type<SceneRenderSettings>())
        if (s->object().scene() == &scene && s->active_and_enabled()) s->apply(settings_);
}

void RenderSystem::track(MeshRenderer& r, bool enabled) {
    keep(lists_.renderers, &r, enabled);
}
void RenderSystem::track(Camera& c, bool enabled) {
    keep(lists_.cameras, &c, enabled);
}
void RenderSystem::track(Light& l, bool enabled) {
    keep(lists_.lights, &l, enabled);
}
void RenderSystem::track(ParticleEmitter& e, bool enabled) {
    keep(lists_.emitters, &e, enabled);
}

}  // namespace zd
