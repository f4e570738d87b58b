/*
 * Moves mesh and texture data from memory into OpenGL objects. Meshes are woven into one vertex
 * layout, with gaps filled by defaults, and uploaded beside their indices; pixels are turned
 * upside down to suit GL's bottom-up rows. The caller validates the data first and needs a current
 * context. These functions change the bound vertex array, array buffer or texture without
 * restoring it, so whoever caches bindings must forget them afterwards.
 */
#include "platform/render/gl_resources.h"

#include <cstddef>
#include <cstring>
#include <algorithm>
#include <glm/geometric.hpp>
#include <string_view>
#include <vector>

namespace zd::gfx {
namespace {

using Vertex = GlVertex;

// Normals, uvs and colours may each be empty; otherwise they must be as long as the positions,
// since one index reads them all. Missing normals are computed from the triangles, missing uvs
// become 0 and missing colours white.
void interleave_into(const MeshData& mesh, std::vector<Vertex>& vertices) {
    std::vector<glm::vec3> computed;
    if (mesh.normals.empty()) {
        // Only positions and indices are copied, as the source mesh is const and the normals need
        // nothing else.
        MeshData copy{mesh.positions, {}, {}, {}, mesh.indices};
        compute_normals(copy);
        computed = std::move(copy.normals);
    }
    const auto& normals = mesh.normals.empty() ? computed : mesh.normals;
    // Resizing keeps the capacity already there, so a scratch vector reused between updates stops
    // allocating once it is large enough.
    vertices.resize(mesh.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i] = {mesh.positions[i], normals[i],
                       mesh.uvs.empty() ? glm::vec2(0.0f) : mesh.uvs[i],
                       mesh.colors.empty() ? glm::vec4(1.0f) : mesh.colors[i]};
    }
}

std::vector<Vertex> interleave(const MeshData& mesh) {
    std::vector<Vertex> vertices;
    interleave_into(mesh, vertices);
    return vertices;
}

// Works on the vertex array and array buffer bound at the time; `offset` is a byte position in
// that buffer, passed as a pointer because the GL call demands one.
void vertex_attribute(GLuint index, GLint components, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
}

// Expects the texture to be bound, and `pixels` to hold exactly width * height pixels of 1 byte
// for Alpha8 or 4 otherwise. The storage is specified anew, so the size may differ from last time.
void upload_pixels(const GlTexture& texture, std::span<const std::uint8_t> pixels) {
    const bool alpha = texture.options.format == TextureFormat::Alpha8;
    const std::size_t row = static_cast<std::size_t>(texture.size.x) * (alpha ? 1 : 4);
    std::vector<std::uint8_t> flipped(pixels.size());
    for (int y = 0; y < texture.size.y; ++y) {
        std::memcpy(&flipped[y * row], &pixels[(texture.size.y - 1 - y) * row], row);
    }
    // GL assumes rows padded to 4 bytes. An Alpha8 image 5 wide has rows of 5 bytes, and with the
    // default each would be read as 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, texture.size.x, texture.size.y, 0,
                 alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    // The smaller levels are derived from the level just uploaded, so each upload must rebuild
    // them.
    if (texture.options.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

void set_sampling(const TextureOptions& options) {
    const bool nearest = options.filter == TextureFilter::Nearest;
    const GLint magnify = nearest ? GL_NEAREST : GL_LINEAR;
    // A mipmap filter is chosen only if mipmaps are made; a texture lacking its levels would count
    // as incomplete and sample as black.
    const GLint minify =
        options.mipmaps ? (nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR) : magnify;
    const GLint wrap = options.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (options.format == TextureFormat::Alpha8) {
        // Sampled as white with the stored value as alpha, so glyphs tint like images.
        const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
}

}  // namespace

GlMesh create_gl_mesh(const MeshData& mesh) {
    const std::vector<Vertex> vertices = interleave(mesh);
    GlMesh gl;
    glGenVertexArrays(1, &gl.vao);
    glGenBuffers(1, &gl.vertex_buffer);
    glGenBuffers(1, &gl.index_buffer);
    glBindVertexArray(gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vertex_buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    // The vertex array remembers its index buffer, so this must happen while gl.vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.index_buffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // Locations 0 to 3 are position, normal, uv and colour; vertex shaders must declare their
    // inputs to match.
    vertex_attribute(0, 3, offsetof(Vertex, position));
    vertex_attribute(1, 3, offsetof(Vertex, normal));
    vertex_attribute(2, 2, offsetof(Vertex, uv));
    vertex_attribute(3, 4, offsetof(Vertex, color));
    // Unbound so that a later index buffer binding cannot alter this mesh.
    glBindVertexArray(0);
    gl.index_count = static_cast<GLsizei>(mesh.indices.size());
    // Distance from the mesh's own origin, not its middle: a corner at (3, 4, 0) gives 5 even if
    // the mesh lies all to one side.
    for (const glm::vec3& p : mesh.positions) gl.radius = std::max(gl.radius, glm::length(p));
    return gl;
}

// Refills the existing buffers, so the vertex array and its attribute setup stay valid while
// vertex and index counts may change. GL_STREAM_DRAW hints that the contents are replaced often.
void update_gl_mesh(GlMesh& gl, const MeshData& mesh, std::vector<GlVertex>& scratch) {
    interleave_into(mesh, scratch);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vertex_buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(Vertex)),
                 scratch.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.index_buffer);
    // Binding the vertex array brings back its own index buffer, which is the one the next call
    // fills.
    glBindVertexArray(gl.vao);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STREAM_DRAW);
    glBindVertexArray(0);
    gl.index_count = static_cast<GLsizei>(mesh.indices.size());
    // Started from zero again, or a mesh that shrinks would keep its old, larger radius.
    gl.radius = 0.0f;
    for (const glm::vec3& p : mesh.positions) gl.radius = std::max(gl.radius, glm::length(p));
}

void destroy_gl_mesh(GlMesh& mesh) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vertex_buffer);
    glDeleteBuffers(1, &mesh.index_buffer);
    // With all names back at 0, which GL ignores when deleting, destroying it again does nothing.
    mesh = {};
}

GlTexture create_gl_texture(int width, int height, std::span<const std::uint8_t> pixels,
                            const TextureOptions& options) {
    GlTexture texture;
    texture.size = {width, height};
    texture.options = options;
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    set_sampling(options);
    upload_pixels(texture, pixels);
    return texture;
}

// Filter, wrap and swizzle belong to the texture object and survive, so only size and pixels are
// replaced.
void update_gl_texture(GlTexture& texture, int width, int height,
                       std::span<const std::uint8_t> pixels) {
    texture.size = {width, height};
    glBindTexture(GL_TEXTURE_2D, texture.id);
    upload_pixels(texture, pixels);
}

void destroy_gl_texture(GlTexture& texture) {
    glDeleteTextures(1, &texture.id);
    texture = {};
}

}  // namespace zd::gfx

namespace zd::gfx {

// Mesa's software rasterisers take an anisotropic footprint literally: a road slab's side,
// its texture repeated forty times along a face seen edge-on, cost seconds for one box. They
// get plain trilinear filtering; a GPU gets what the quality asks.
static bool software_rasteriser() {
    // GL gives null when no context is current; that counts as not software.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    const std::string_view renderer(name);
    for (std::string_view soft : {"llvmpipe", "softpipe", "swrast"})
        if (renderer.find(soft) != std::string_view::npos) return true;
    return false;
}

int max_gl_anisotropy() {
    // Asked once per process, on the first call, which therefore needs a current context; every
    // later call gets the stored answer.
    static const int level = [] {
        if (software_rasteriser()) return 1;
        if (!epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") &&
            !epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
            return 1;
        GLfloat most = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        // Never below 1, which means no anisotropic filtering.
        return std::max(1, static_cast<int>(most));
    }();
    return level;
}

void set_gl_anisotropy(const GlTexture& texture, int level) {
    // Leaving early at a limit of 1 also avoids setting a parameter that a driver without the
    // extension would reject as an error.
    if (!texture.options.mipmaps || max_gl_anisotropy() <= 1) return;
    glBindTexture(GL_TEXTURE_2D, texture.id);
    // A level of 0 becomes 1, and 16 on a driver that stops at 8 becomes 8.
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                    static_cast<float>(std::clamp(level, 1, max_gl_anisotropy())));
}

}  // namespace zd::gfx
