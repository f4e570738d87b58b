/*
 * Turns what the scene names or describes (shapes, texture names, pictures, glyph atlases,
 * materials, particle quads) into renderer handles, making each on first request and answering
 * from a map or array after that. A material request goes through material(), which finds or
 * recycles an entry in material_entry(), copies the scene's values into it and resolves its
 * texture through named(). The counter frame_ ties the parts together: users stamp entries with
 * it, and end_frame() compares the stamps before moving it on. So end_frame() belongs after the
 * last draw of each frame, once the material pointers handed out are no longer needed.
 */
#include "platform/render_scene/gpu_cache.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>

#include "platform/base/log.h"
#include "platform/base/paths.h"
#include "platform/render/car_meshes.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render_scene/material_library.h"
#include "platform/render_scene/procedural_pictures.h"
#include "platform/text/font_atlas.h"
#include "platform/ui/picture.h"

namespace zd {
namespace {

// Downloaded pictures come and go; one unused this long gives its texture back.
constexpr std::uint64_t kPictureFrames = 600;

// Clamping keeps filtering at a sprite's border from blending in pixels of the opposite edge.
const gfx::TextureOptions kSpriteOptions{.wrap = gfx::TextureWrap::Clamp};
const gfx::TextureOptions kGlyphOptions{
    .format = gfx::TextureFormat::Alpha8, .wrap = gfx::TextureWrap::Clamp, .mipmaps = false};

// Builds the vertices on the CPU; mesh() calls this when a shape has no uploaded mesh yet. The
// simple shapes are made one unit across so that an object's scale is also its size.
gfx::MeshData shape_data(MeshShape shape) {
    switch (shape) {
        case MeshShape::box:
            return gfx::make_box(glm::vec3(1.0f));
        case MeshShape::cylinder:
            return gfx::make_cylinder(0.5f, 1.0f);
        case MeshShape::sphere:
            return gfx::make_sphere(0.5f);
        case MeshShape::plane:
            return gfx::make_plane(1.0f, 1.0f);
        case MeshShape::quad:
            return gfx::make_quad(1.0f, 1.0f);
        case MeshShape::ramp:
            return gfx::make_ramp(glm::vec3(1.0f));
        case MeshShape::car_body:
            return gfx::make_car_body();
        case MeshShape::wheel:
            return gfx::make_wheel();
        case MeshShape::car_sport:
        case MeshShape::car_sport_trim:
        case MeshShape::car_muscle:
        case MeshShape::car_muscle_trim:
        case MeshShape::car_buggy:
        case MeshShape::car_buggy_trim:
        case MeshShape::car_van:
        case MeshShape::car_van_trim: {
            // Paint and trim alternate in the list, one pair per car.
            const int index = static_cast<int>(shape) - static_cast<int>(MeshShape::car_sport);
            // For example, car_muscle_trim sits 3 places after car_sport: 3 / 2 = 1 picks the
            // second car style and 3 % 2 = 1 its trim. gfx::CarStyle therefore has to list the
            // cars in the same order as MeshShape.
            gfx::CarMeshes car = gfx::make_car(static_cast<gfx::CarStyle>(index / 2));
            return index % 2 ? std::move(car.trim) : std::move(car.paint);
        }
        case MeshShape::racing_wheel:
            return gfx::make_spoked_wheel();
    }
    // Reached only by a value outside the enum. With no default case above, a compiler can warn
    // when a new shape is left out of the switch.
    return gfx::make_box();
}

// The picture behind a texture or sprite name; `files` lists where a file may be, in order.
std::optional<gfx::Image> find_picture(std::string_view name,
                                       std::initializer_list<std::filesystem::path> files) {
    // A procedural picture wins over a file of the same name.
    if (auto made = procedural_picture(name)) return made;
    std::error_code ec;
    // The error_code overload makes a path that cannot be examined count as absent instead of
    // throwing. The first regular file settles the answer; later paths are not tried after it.
    for (const auto& file : files)
        if (std::filesystem::is_regular_file(file, ec)) return gfx::read_image(file);
    return std::nullopt;
}

// The map's own assignment builds every name again (long names allocate); a material's names
// rarely change, so only the values are copied while they stay the same.
void copy_floats(const std::map<std::string, float, std::less<>>& from,
                 std::map<std::string, float, std::less<>>& to) {
    // The sizes are compared first because std::equal reads as many items from `to` as `from` has.
    // Both maps are sorted by name, so equal sets of names line up position by position.
    const bool same_names =
        from.size() == to.size() &&
        std::equal(from.begin(), from.end(), to.begin(),
                   [](const auto& a, const auto& b) { return a.first == b.first; });
    if (!same_names) {
        to = from;
        return;
    }
    auto into = to.begin();
    for (const auto& named : from) (into++)->second = named.second;
}

}  // namespace

GpuCache::GpuCache(gfx::Renderer& renderer) : renderer_(renderer) {}

GpuCache::~GpuCache() {
    // A shape nobody asked for still has an empty id in its slot.
    for (gfx::MeshId id : meshes_)
        if (id) renderer_.destroy_mesh(id);
    for (auto* map : {&textures_, &sprites_})
        for (auto& [name, id] : *map) renderer_.destroy_texture(id);
    for (auto& [key, entry] : pictures_) renderer_.destroy_texture(entry.texture);
    for (auto& [key, entry] : atlases_) renderer_.destroy_texture(entry.texture);
}

// Hashes the material's address, not its contents, so a material edited by game code still finds
// the same entry. The tint is mixed in by bit pattern, since each tint of a material needs its own
// form.
std::size_t GpuCache::MaterialKeyHash::operator()(const MaterialKey& k) const {
    std::size_t h = std::hash<const void*>{}(k.material);
    for (float f : {k.tint.r, k.tint.g, k.tint.b, k.tint.a}) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        h = h * 31 + bits;
    }
    return h;
}

// The enum value is the index, and the array is sized from EnumNames<MeshShape>, so a new shape
// needs its name there too. If an upload gives no id, the next call tries again.
gfx::MeshId GpuCache::mesh(MeshShape shape) {
    gfx::MeshId& id = meshes_[static_cast<std::size_t>(shape)];
    if (!id) id = renderer_.upload(shape_data(shape));
    return id;
}

gfx::TextureId GpuCache::named(NameMap& map, std::string_view name,
                               const gfx::TextureOptions& options) {
    // A stored empty id counts as found: a name that failed once is neither searched for nor
    // logged again while the cache lives.
    if (auto found = map.find(name); found != map.end()) return found->second;
    std::optional<gfx::Image> image;
    // The map's identity tells sprites from material textures, as only sprites have a second place
    // to look.
    if (&map == &sprites_) {
        std::string bare(name);
        // The prefix is 8 characters long. "sprites/coin" and "coin" both become the bare name
        // "coin", so either spelling reaches a procedural picture called "coin" or the file under
        // sprites/.
        if (bare.starts_with("sprites/")) bare.erase(0, 8);
        image = find_picture(bare, {texture_file(name), texture_file("sprites/" + bare)});
    } else {
        image = find_picture(name, {texture_file(name)});
    }
    gfx::TextureId id;
    if (image) id = renderer_.create_texture(*image, options);
    if (!id) log_warning("no picture \"" + std::string(name) + "\": drawn as plain colour");
    map.emplace(std::string(name), id);
    return id;
}

gfx::TextureId GpuCache::texture(std::string_view name) {
    return named(textures_, name, {});
}

gfx::TextureId GpuCache::sprite(std::string_view name) {
    return named(sprites_, name, kSpriteOptions);
}

// Pixels are uploaded only while this id has no texture, so changed pixels need a new picture id
// to be seen. Each call renews the stamp that end_frame() checks.
gfx::TextureId GpuCache::picture(const Picture& picture) {
    PictureEntry& entry = pictures_[picture.id];
    if (!entry.texture)
        entry.texture =
            renderer_.create_texture(picture.width, picture.height, picture.rgba, kSpriteOptions);
    entry.frame = frame_;
    return entry.texture;
}

gfx::TextureId GpuCache::glyphs(const text::FontAtlas& atlas) {
    AtlasEntry& entry = atlases_[&atlas];
    const bool changed = entry.generation != atlas.generation() ||
                         entry.glyph_count != atlas.glyph_count() || entry.height != atlas.height();
    // An atlas without height has nothing to upload. Returning before the fields below are
    // recorded means the next call compares again and uploads once there are rows.
    if (!changed || atlas.height() <= 0) return entry.texture;
    if (!entry.texture)
        entry.texture =
            renderer_.create_texture(atlas.width(), atlas.height(), atlas.pixels(), kGlyphOptions);
    else
        renderer_.update_texture(entry.texture, atlas.width(), atlas.height(), atlas.pixels());
    entry.generation = atlas.generation();
    entry.glyph_count = atlas.glyph_count();
    entry.height = atlas.height();
    return entry.texture;
}

// The first request in a frame refreshes the form and later ones return it as it is, so a change
// made to a material after that shows in the next frame.
const gfx::Material* GpuCache::material(const Material& m, Color tint) {
    // Neighbouring renderers mostly share a material: the last one answers without a look-up.
    const MaterialKey key{&m, tint};
    // end_frame() clears last_entry_, so a hit here was already refreshed in this frame.
    if (last_entry_ && last_key_ == key) return &last_entry_->form;
    // Elements of an unordered_map stay where they are when it grows, so this address and the
    // forms already handed out survive further insertions.
    MaterialEntry& entry = material_entry(key)->second;
    last_key_ = key;
    last_entry_ = &entry;
    // frame_ starts at 1 and new or recycled entries carry 0, so they never pass for refreshed.
    if (entry.frame == frame_) return &entry.form;
    entry.frame = frame_;
    gfx::Material& form = entry.form;
    form.shader = m.shader;
    form.color = {m.color.r * tint.r, m.color.g * tint.g, m.color.b * tint.b, m.color.a * tint.a};
    // A recycled entry still holds its old name and texture id as a pair, and the id stays usable
    // because named textures are kept until the cache is destroyed.
    if (!entry.texture_known || entry.texture_name != m.texture) {
        // A texture looked up by name once, not every frame the material is drawn.
        entry.texture_name = m.texture;
        entry.texture_known = true;
        form.texture = m.texture.empty() ? gfx::TextureId{} : texture(m.texture);
    }
    form.texture_offset = m.texture_offset;
    form.texture_scale = m.texture_scale;
    copy_floats(m.floats, form.floats);
    return &form;
}

GpuCache::MaterialMap::iterator GpuCache::material_entry(const MaterialKey& key) {
    if (auto found = materials_.find(key); found != materials_.end()) return found;
    if (spare_materials_.empty()) return materials_.try_emplace(key).first;
    // A node taken out of the map may have its key rewritten, and putting it back allocates no new
    // element. The key was just found missing, so the insertion cannot meet a duplicate.
    MaterialMap::node_type node = std::move(spare_materials_.back());
    spare_materials_.pop_back();
    node.key() = key;
    node.mapped().frame = 0;  // refreshed by the caller; its buffers are kept
    return materials_.insert(std::move(node)).position;
}

gfx::MeshId GpuCache::particle_mesh(const void* emitter, const gfx::MeshData& quads) {
    auto found = particle_meshes_.find(emitter);
    // Refilling the existing mesh is tried first; when the renderer declines, a new mesh takes its
    // place below.
    if (found != particle_meshes_.end() && renderer_.update_mesh(found->second.mesh, quads)) {
        found->second.frame = frame_;
        return found->second.mesh;
    }
    // Uploading before destroying the old mesh means a failed upload leaves the entry with a mesh
    // it still owns.
    const gfx::MeshId mesh = renderer_.upload(quads);
    if (!mesh) return {};
    if (found != particle_meshes_.end()) renderer_.destroy_mesh(found->second.mesh);
    particle_meshes_[emitter] = {mesh, frame_};
    return mesh;
}

void GpuCache::end_frame() {
    // The entry it points to may move to the spares below, where it can be given another key.
    last_entry_ = nullptr;
    for (auto it = materials_.begin(); it != materials_.end();) {
        // Extracting invalidates the iterator to that element, so the next one is taken
        // beforehand.
        const auto next = std::next(it);
        if (it->second.frame != frame_) spare_materials_.push_back(materials_.extract(it));
        it = next;
    }
    // A mesh last used in frame 100 survives the end of frame 699 (700 > 699) and is freed at the
    // end of frame 700. Adding to the stamp, rather than subtracting from frame_, avoids unsigned
    // wrap-around during the first 600 frames.
    std::erase_if(particle_meshes_, [&](const auto& e) {
        if (e.second.frame + kPictureFrames > frame_) return false;
        renderer_.destroy_mesh(e.second.mesh);
        return true;
    });
    std::erase_if(pictures_, [&](const auto& e) {
        if (e.second.frame + kPictureFrames > frame_) return false;
        renderer_.destroy_texture(e.second.texture);
        return true;
    });
    // Advanced last, because the checks above need the number of the frame just drawn.
    ++frame_;
}

}  // namespace zd
