#pragma once
// The headless renderer for tests, automation and benchmarks: it takes every call, keeps ids
// valid exactly as the OpenGL one does and checks what it is given, but draws nothing.

#include "platform/render/handle_pool.h"
#include "platform/render/renderer.h"

namespace zd::gfx {

class NullRenderer final : public Renderer {
public:
    using Renderer::create_texture;

    std::string_view name() const override { return "null"; }

    MeshId upload(const MeshData& mesh) override;
    void destroy_mesh(MeshId mesh) override { meshes.erase(mesh); }
    bool update_mesh(MeshId mesh, const MeshData& data) override;
    bool has_mesh(MeshId mesh) const override { return meshes.get(mesh) != nullptr; }

    TextureId create_texture(int width, int height, std::span<const std::uint8_t> pixels,
                             const TextureOptions& options = {}) override;
    bool update_texture(TextureId texture, int width, int height,
                        std::span<const std::uint8_t> pixels) override;
    void destroy_texture(TextureId texture) override { textures.erase(texture); }
    bool has_texture(TextureId texture) const override { return textures.get(texture) != nullptr; }
    glm::ivec2 texture_size(TextureId texture) const override;

    void begin_frame(glm::ivec2 size) override;
    void render(const CameraView& camera, const SceneFrame& scene) override;
    void draw_ui(std::span<const UiQuad> quads) override;
    void end_frame() override {}

    glm::ivec2 frame_size() const override { return size; }
    Image read_pixels() override;
    // Counts cameras and UI quads; nothing is drawn, so no draw calls or triangles.
    const FrameStats& stats() const override { return frame_stats; }

private:
    struct TextureInfo {
        glm::ivec2 size{0};
        TextureFormat format = TextureFormat::Rgba8;
    };
    HandlePool<MeshId, std::size_t> meshes;  // triangle counts
    HandlePool<TextureId, TextureInfo> textures;
    glm::ivec2 size{1280, 720};
    FrameStats frame_stats;
};

}  // namespace zd::gfx
