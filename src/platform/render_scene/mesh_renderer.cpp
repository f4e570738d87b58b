/*
 * Picks the material a renderer draws with: reads fall through to the shared asset or a plain
 * default, while the first writable access makes a private copy. The enable hooks enter the
 * renderer in the draw lists and take it out again.
 */
#include "platform/render_scene/mesh_renderer.h"

#include "platform/render_scene/render_system.h"

namespace zd {
namespace {

const Material& plain_material() {
    static const Material plain;
    return plain;
}

}  // namespace

Material& MeshRenderer::material() {
    if (!own_is_current()) {
        // Also reached when the asset has changed since the copy was made, so edits to the old
        // copy are dropped here.
        own_ = std::make_unique<Material>(material_asset ? material_asset->material
                                                         : plain_material());
        own_source_ = material_asset.get();
    }
    return *own_;
}

const Material& MeshRenderer::shared_material() const {
    if (own_is_current()) return *own_;
    return material_asset ? material_asset->material : plain_material();
}

void MeshRenderer::set_shared_material(Asset<MaterialAsset> asset) {
    material_asset = std::move(asset);
    own_.reset();
    own_source_ = nullptr;
}

void MeshRenderer::on_enable() {
    track_for_render(*this, true);
}
void MeshRenderer::on_disable() {
    track_for_render(*this, false);
}

}  // namespace zd
