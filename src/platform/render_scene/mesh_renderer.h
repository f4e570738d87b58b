#pragma once
// Draws the object as one of the built-in shapes with a material. The shape's size comes from
// the object's scale: "box", "cylinder", "sphere", "plane" and "quad" are one unit across (a
// box scaled (4, 0.5, 30) is a 4 x 0.5 x 30 slab), "ramp" is a unit wedge rising along +z;
// "car_body" and "wheel" come at a car's natural size. Only cameras whose culling mask holds
// the object's layer see it.
//
// The material is shared with every renderer naming the same asset until game code asks for
// material(): from then on this renderer draws its own copy, which it may change freely.

#include <array>
#include <memory>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/render_scene/material.h"

namespace zd {

enum class MeshShape { box, cylinder, sphere, plane, quad, ramp, car_body, wheel };

template <>
struct EnumNames<MeshShape> {
    static constexpr std::array<std::string_view, 8> names{"box",  "cylinder", "sphere",   "plane",
                                                           "quad", "ramp",     "car_body", "wheel"};
};

class MeshRenderer : public Behaviour {
    ZD_COMPONENT(MeshRenderer, Behaviour)
public:
    static void describe(Describe<MeshRenderer>& d) {
        d.ZD_FIELD(mesh)
            .field("material", &MeshRenderer::material_asset)
            .ZD_FIELD(color);
    }

    MeshShape mesh = MeshShape::box;
    Asset<MaterialAsset> material_asset;
    Color color;  // multiplies the material's colour

    // This renderer's own copy of its material, made on first use.
    Material& material();
    // What the renderer draws with, without copying anything.
    const Material& shared_material() const;
    bool has_own_material() const { return own_is_current(); }
    // Shares `asset` again, dropping an own copy.
    void set_shared_material(Asset<MaterialAsset> asset);

    void on_enable() override;
    void on_disable() override;

private:
    // An own copy stays with the asset it was made from; a new asset replaces it.
    bool own_is_current() const { return own_ && own_source_ == material_asset.get(); }

    std::unique_ptr<Material> own_;
    const MaterialAsset* own_source_ = nullptr;
};

}  // namespace zd
