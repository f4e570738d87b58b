#pragma once
// Draws the object as one of the built-in shapes with a material. The shape's size comes from
// the object's scale: "box", "cylinder", "sphere", "plane" and "quad" are one unit across (a
// box scaled (4, 0.5, 30) is a 4 x 0.5 x 30 slab), "ramp" is a unit wedge rising along +z;
// "car_body" and "wheel" come at a car's natural size; the four cars ("car_sport",
// "car_muscle", "car_buggy", "car_van", each with its "_trim" of glass and lights) and their
// "racing_wheel" are drawn in the car's own frame, origin at its centre of mass. Only cameras whose culling mask holds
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

enum class MeshShape {
    box, cylinder, sphere, plane, quad, ramp, car_body, wheel,
    car_sport, car_sport_trim, car_muscle, car_muscle_trim,
    car_buggy, car_buggy_trim, car_van, car_van_trim, racing_wheel,
};

template <>
struct EnumNames<MeshShape> {
    static constexpr std::array<std::string_view, 17> names{
        "box",       "cylinder",       "sphere",     "plane",           "quad",
        "ramp",      "car_body",       "wheel",      "car_sport",       "car_sport_trim",
        "car_muscle", "car_muscle_trim", "car_buggy", "car_buggy_trim", "car_van",
        "car_van_trim", "racing_wheel"};
};

class MeshRenderer : public Behaviour {
    ZD_COMPONENT(MeshRenderer, Behaviour)
public:
    static void describe(Describe<MeshRenderer>& d) {
        d.ZD_FIELD(mesh)
            .field("material", &MeshRenderer::material_asset)
            .ZD_FIELD(color)
            .field("depthOffset", &MeshRenderer::depth_offset)
            .field("castShadows", &MeshRenderer::cast_shadows);
    }

    MeshShape mesh = MeshShape::box;
    Asset<MaterialAsset> material_asset;
    Color color;  // multiplies the material's colour
    // Steps toward the camera in the depth test: decals and overlapping pieces of road.
    int depth_offset = 0;
    bool cast_shadows = true;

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
