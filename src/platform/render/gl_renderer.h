#pragma once
// The OpenGL 3.3 renderer. It draws into its own frame buffer and shows that in the window at
// end_frame, so read_pixels works after the swap and in headless windows alike. Destroy it
// before its Window: it needs the window's context to release what it holds.

#include <array>
#include <memory>
#include <vector>

#include "platform/render/camera_math.h"
#include "platform/render/gl_program.h"
#include "platform/render/gl_render_target.h"
#include "platform/render/gl_resources.h"
#include "platform/render/gl_shadow_map.h"
#include "platform/render/gl_ui_pass.h"
#include "platform/render/handle_pool.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace zd::gfx {

class GlRenderer final : public Renderer {
public:
    using Renderer::create_texture;

    // Null, with the reason logged, when a shader does not build or the frame buffer fails.
    static std::unique_ptr<GlRenderer> create(
        Window& window, const QualityProfile& quality = quality_profile(GraphicsQuality::medium));
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    std::string_view name() const override { return "opengl"; }

    MeshId upload(const MeshData& mesh) override;
    void destroy_mesh(MeshId mesh) override;
    bool update_mesh(MeshId mesh, const MeshData& data) override;
    bool has_mesh(MeshId mesh) const override { return meshes.get(mesh) != nullptr; }

    TextureId create_texture(int width, int height, std::span<const std::uint8_t> pixels,
                             const TextureOptions& options = {}) override;
    bool update_texture(TextureId texture, int width, int height,
                        std::span<const std::uint8_t> pixels) override;
    void destroy_texture(TextureId texture) override;
    bool has_texture(TextureId texture) const override { return textures.get(texture) != nullptr; }
    glm::ivec2 texture_size(TextureId texture) const override;

    void begin_frame(glm::ivec2 size) override;
    void render(const CameraView& camera, const SceneFrame& scene) override;
    void draw_ui(std::span<const UiQuad> quads) override;
    void end_frame() override;

    glm::ivec2 frame_size() const override { return target.size(); }
    Image read_pixels() override;
    const FrameStats& stats() const override { return frame_stats; }
    void set_quality(const QualityProfile& profile) override;
    // Multisampling the frame really has (the driver may give fewer samples than asked).
    int msaa_samples() const { return target.sample_count(); }
    bool shadow_map_ready() const { return shadows.size() > 0; }

private:
    // What every program needs to know about the camera being drawn, gathered once per view.
    struct CameraUniforms {
        glm::mat4 view_proj{1.0f};
        glm::vec3 position{0.0f};
        int fog_mode = 0;
        glm::vec3 fog_params{0.0f};
        glm::vec4 fog_color{0.0f};
        glm::vec3 ambient{0.0f};
        int directional_count = 0;
        std::array<glm::vec3, max_directional_lights> directional_dir{};
        std::array<glm::vec3, max_directional_lights> directional_color{};
        int point_count = 0;
        std::array<glm::vec3, max_point_lights> point_pos{};
        std::array<glm::vec3, max_point_lights> point_color{};
        std::array<float, max_point_lights> point_range{};
        glm::vec3 right{1, 0, 0}, up{0, 1, 0};
        bool shadowed = false;
        glm::mat4 shadow_matrix{1.0f};
    };
    struct QueuedDraw {
        std::uint32_t program;
        const Material* material;
        const GlMesh* mesh;
        const glm::mat4* model;
        float distance;       // from the camera, for back-to-front blending
        std::uint32_t order;  // position in the scene's list
        int depth_offset;
        bool casts_shadow;
        bool in_view;  // false: queued only for the shadow map
    };

    explicit GlRenderer(Window& window);
    bool init();
    void ensure_frame();

    // The 3D view (gl_scene_pass.cpp).
    void gather_camera(const CameraView& camera, const SceneFrame& scene,
                       const ViewportPixels& view);
    void clear_view(const CameraView& camera, const SceneFrame& scene);
    void queue_items(const CameraView& camera, const SceneFrame& scene,
                     const ViewportPixels& view);
    void draw_queue(const std::vector<QueuedDraw>& queue);
    void draw_shadow_map(const CameraView& camera, const SceneFrame& scene);
    void set_depth_offset(int steps);
    void draw_sky(const Material& sky);
    GlProgram& use_program(std::uint32_t index);
    void bind_material(GlProgram& program, const Material& material);
    void draw_mesh(GlProgram& program, const GlMesh& mesh, const glm::mat4& model);

    Window& window;
    std::vector<GlProgram> programs;  // one per shader_catalog() entry
    GlUiPass ui;
    GlRenderTarget target;
    HandlePool<MeshId, GlMesh> meshes;
    HandlePool<TextureId, GlTexture> textures;
    GLuint white_texture = 0;
    GlMesh sky_box;
    Material plain_material;
    GlShadowMap shadows;
    std::uint64_t frame_serial = 0;
    std::uint64_t shadow_serial = 0;  // the frame whose shadow map is drawn
    bool shadow_live = false;         // this frame's cameras compare against it
    int bound_depth_offset = 0;
    bool premultiplied_blend = false;
    std::vector<GlVertex> vertex_scratch;

    CameraUniforms camera_uniforms;
    std::uint64_t camera_serial = 0;
    std::vector<QueuedDraw> opaque_queue, blended_queue;
    const GlProgram* bound_program = nullptr;
    const Material* bound_material = nullptr;
    const GlMesh* bound_mesh = nullptr;
    bool mirrored_faces = false;  // a mirroring model matrix turns the winding around

    bool in_frame = false;
    bool resolved = false;
    FrameStats frame_stats;
};

}  // namespace zd::gfx
