#pragma once
// Meshes and textures on the GPU.

#include <epoxy/gl.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

#include "platform/render/mesh_data.h"
#include "platform/render/texture.h"

namespace zd::gfx {

struct GlMesh {
    GLuint vao = 0, vertex_buffer = 0, index_buffer = 0;
    GLsizei index_count = 0;
    float radius = 0.0f;  // of a sphere about the mesh's origin holding every vertex
};

struct GlVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 color;
};

// The mesh must have passed mesh_error().
GlMesh create_gl_mesh(const MeshData& mesh);
// New triangles in the same buffers; `scratch` is reused so steady updates allocate nothing.
void update_gl_mesh(GlMesh& gl, const MeshData& mesh, std::vector<GlVertex>& scratch);
void destroy_gl_mesh(GlMesh& mesh);

struct GlTexture {
    GLuint id = 0;
    glm::ivec2 size{0};
    TextureOptions options;
};

// The pixels must have passed check_texture_data(). Rows are flipped on the way up so that
// texture coordinate (0, 0) is the picture's bottom-left corner.
GlTexture create_gl_texture(int width, int height, std::span<const std::uint8_t> pixels,
                            const TextureOptions& options);
void update_gl_texture(GlTexture& texture, int width, int height,
                       std::span<const std::uint8_t> pixels);
void destroy_gl_texture(GlTexture& texture);
// Anisotropic filtering of a mipmapped texture; 1 turns it off. The level is clamped to
// what the driver offers, and nothing happens where it offers none.
void set_gl_anisotropy(const GlTexture& texture, int level);
int max_gl_anisotropy();

}  // namespace zd::gfx
