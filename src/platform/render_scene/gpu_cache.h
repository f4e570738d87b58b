#pragma once
// What one renderer holds for the scene: the built-in meshes, textures by name (procedural
// pictures and PNG files), UI pictures and glyph atlases, and the renderer's form of each
// material drawn this frame. Material forms are refreshed from the scene's materials every
// frame, so game code may change a material at any time; those not drawn in a frame are
// dropped at its end. A texture that cannot be made is logged once and draws as plain colour.
//
// Destroy the cache before its renderer: it gives back what it holds.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/reflect.h"
#include "platform/render/renderer.h"
#include "platform/render_scene/material.h"
#include "platform/render_scene/mesh_renderer.h"

namespace zd {
struct Picture;
}
namespace zd::text {
class FontAtlas;
}

namespace zd {

class GpuCache {
public:
    explicit GpuCache(gfx::Renderer& renderer);
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    gfx::Renderer& renderer() { return renderer_; }

    gfx::MeshId mesh(MeshShape shape);
    // The mesh an emitter's particles are drawn with, refilled with `quads` (see
    // ParticleEmitter::write_quads). Kept a while after its last use, so an effect that stops
    // and starts again reuses it.
    gfx::MeshId particle_mesh(const void* emitter, const gfx::MeshData& quads);
    // A material's texture: a procedural picture or a file (see texture_file()).
    gfx::TextureId texture(std::string_view name);
    // A UI sprite named in scene data: a procedural picture, else assets/NAME.png, else
    // assets/sprites/NAME.png.
    gfx::TextureId sprite(std::string_view name);
    gfx::TextureId picture(const Picture& picture);
    gfx::TextureId glyphs(const text::FontAtlas& atlas);
    // Valid until end_frame().
    const gfx::Material* material(const Material& material, Color tint = {});

    void end_frame();

private:
    struct MaterialKey {
        const Material* material;
        Color tint;
        bool operator==(const MaterialKey&) const = default;
    };
    struct MaterialKeyHash {
        std::size_t operator()(const MaterialKey& k) const;
    };
    struct MaterialEntry {
        gfx::Material form;
        std::uint64_t frame = 0;
        std::string texture_name;  // what form.texture was made from
        bool texture_known = false;
    };
    struct PictureEntry {
        gfx::TextureId texture;
        std::uint64_t frame = 0;
    };
    struct AtlasEntry {
        gfx::TextureId texture;
        int generation = -1;
        std::size_t glyph_count = 0;
        int height = 0;
    };
    using NameMap = std::unordered_map<std::string, gfx::TextureId, StringHash, std::equal_to<>>;

    gfx::TextureId named(NameMap& map, std::string_view name, const gfx::TextureOptions& options);

    gfx::Renderer& renderer_;
    std::array<gfx::MeshId, EnumNames<MeshShape>::names.size()> meshes_{};
    NameMap textures_, sprites_;
    std::unordered_map<std::uint64_t, PictureEntry> pictures_;
    struct ParticleEntry {
        gfx::MeshId mesh;
        std::uint64_t frame = 0;
    };
    std::unordered_map<const void*, ParticleEntry> particle_meshes_;
    std::unordered_map<const text::FontAtlas*, AtlasEntry> atlases_;
    using MaterialMap = std::unordered_map<MaterialKey, MaterialEntry, MaterialKeyHash>;
    MaterialMap::iterator material_entry(const MaterialKey& key);

    MaterialMap materials_;
    // Entries dropped at the end of a frame, kept to be reused: a tint that changes every
    // frame (a blinking sign) makes a new key every frame.
    std::vector<MaterialMap::node_type> spare_materials_;
    MaterialKey last_key_{};
    MaterialEntry* last_entry_ = nullptr;  // refreshed this frame, when set
    std::uint64_t frame_ = 1;
};

}  // namespace zd
