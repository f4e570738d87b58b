#pragma once
// The renderer on the engine's frame loop. Each frame it draws the enabled cameras by depth,
// with the pre- and post-render hooks of their objects' components, and the UI over them. It
// draws with a NullRenderer until the window loop hands it an OpenGL one, so a headless run
// goes through exactly the same steps (and hooks) as a windowed one. It is the engine's
// RenderSystem service, and its RenderSettings are the RenderSettings service.
//
// Create it after the engine and destroy it before: it adds itself to the engine and takes
// itself off again. The frame is ui::screen_size() pixels, the size the UI lays itself out on.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/null_renderer.h"
#include "platform/render_scene/frame_painter.h"
#include "platform/render_scene/render_settings.h"

namespace zd {

class GpuCache;

class RenderSystem final : public EngineSystem {
public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    static RenderSystem* of(const Engine& engine) { return engine.service<RenderSystem>(); }

    // Draws with `renderer` from the next frame on; null goes back to the null renderer. The
    // renderer is not owned: hand over null before destroying it.
    void use_renderer(gfx::Renderer* renderer);
    gfx::Renderer& renderer();
    bool headless() const { return external_ == nullptr; }
    RenderSettings& settings() { return settings_; }
    const RenderLists& lists() const { return lists_; }
    // The player's graphics quality: every renderer this system draws with follows it.
    void set_quality(gfx::GraphicsQuality quality);
    const gfx::QualityProfile& quality() const { return quality_; }
    glm::ivec2 frame_size() const;

    // Draws the current frame again and writes it as a PNG: with the window's renderer, or in
    // a headless run with a hidden OpenGL context made on first use. The error text says why
    // no picture was written.
    std::optional<std::string> screenshot(const std::filesystem::path& file);

    void render() override;

    // Kept up to date by the components' enable and disable hooks.
    void track(MeshRenderer& renderer, bool enabled);
    void track(Camera& camera, bool enabled);
    void track(Light& light, bool enabled);
    void track(ParticleEmitter& emitter, bool enabled);

private:
    struct Offscreen;
    void adopt_enabled_components();
    void scene_loaded(Scene& scene);

    Engine& engine_;
    RenderSettings settings_;
    gfx::QualityProfile quality_ = gfx::quality_profile(gfx::GraphicsQuality::medium);
    RenderLists lists_;
    FramePainter painter_;
    gfx::NullRenderer null_renderer_;
    gfx::Renderer* external_ = nullptr;
    std::unique_ptr<GpuCache> cache_;
    std::unique_ptr<Offscreen> offscreen_;
    Event<Scene&>::Token scene_token_ = 0;
};

// For the components' enable and disable hooks: nothing happens without a RenderSystem.
template <class C>
void track_for_render(C& component, bool enabled) {
    if (auto* system = RenderSystem::of(component.engine())) system->track(component, enabled);
}

}  // namespace zd
