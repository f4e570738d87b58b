#pragma once
// What the engine asks of a renderer. A frame is begin_frame, one render() per camera in
// drawing order, draw_ui for the overlay, end_frame; read_pixels then gives that frame.
//
//   renderer.begin_frame(window.size_pixels());
//   renderer.render(main_camera, scene);
//   scene.fog.enabled = false;          // e.g. a minimap camera without fog
//   renderer.render(minimap_camera, scene);
//   renderer.draw_ui(quads);
//   renderer.end_frame();
//   window.swap();

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <span>
#include <string_view>

#include "platform/render/graphics_quality.h"
#include "platform/render/image.h"
#include "platform/render/mesh_data.h"
#include "platform/render/scene_frame.h"
#include "platform/render/texture.h"
#include "platform/render/ui_quad.h"

namespace zd::gfx {

struct FrameStats {
    int cameras = 0;
    int draw_calls = 0;  // 3D items, skies and UI batches
    std::int64_t triangles = 0;
    int ui_quads = 0;
    int ui_batches = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual std::string_view name() const = 0;

    // Meshes and textures live until destroyed; ids of destroyed ones read as missing and
    // draw nothing. Bad data gives an empty id and a log line.
    virtual MeshId upload(const MeshData& mesh) = 0;
    virtual void destroy_mesh(MeshId mesh) = 0;
    // Replaces a mesh's triangles (particles, every frame); false, with the mesh unchanged,
    // for a missing id or bad data. Keeps its memory when the new mesh is no bigger.
    virtual bool update_mesh(MeshId mesh, const MeshData& data) = 0;
    virtual bool has_mesh(MeshId mesh) const = 0;

    virtual TextureId create_texture(int width, int height, std::span<const std::uint8_t> pixels,
                                     const TextureOptions& options = {}) = 0;
    TextureId create_texture(const Image& image, const TextureOptions& options = {});
    // Replaces the pixels (the size may change; the format stays).
    virtual bool update_texture(TextureId texture, int width, int height,
                                std::span<const std::uint8_t> pixels) = 0;
    virtual void destroy_texture(TextureId texture) = 0;
    virtual bool has_texture(TextureId texture) const = 0;
    virtual glm::ivec2 texture_size(TextureId texture) const = 0;

    virtual void begin_frame(glm::ivec2 size) = 0;
    virtual void render(const CameraView& camera, const SceneFrame& scene) = 0;
    virtual void draw_ui(std::span<const UiQuad> quads) = 0;
    virtual void end_frame() = 0;

    virtual glm::ivec2 frame_size() const = 0;
    // The picture drawn since begin_frame, rows top first, opaque.
    virtual Image read_pixels() = 0;
    bool save_png(const std::filesystem::path& file);
    // Counts since the last begin_frame.
    virtual const FrameStats& stats() const = 0;

    // Shadows, multisampling and filtering from the next frame on. What a renderer cannot
    // do (more samples than the driver offers) it clamps; quality() tells what was asked.
    virtual void set_quality(const QualityProfile& profile) { quality_ = profile; }
    const QualityProfile& quality() const { return quality_; }

protected:
    QualityProfile quality_ = quality_profile(GraphicsQuality::medium);
};

}  // namespace zd::gfx
