#pragma once
// A light on its object: directional lights shine along the object's forward (+z), point
// lights from the object's position out to `range`.

#include <array>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/render/scene_frame.h"

namespace zd {

enum class LightType { Directional, Point };

template <>
struct EnumNames<LightType> {
    static constexpr std::array<std::string_view, 2> names{"Directional", "Point"};
};

class Light : public Behaviour {
    ZD_COMPONENT(Light, Behaviour)
public:
    static void describe(Describe<Light>& d) {
        d.field("type", &Light::light_type)
            .ZD_FIELD(color)
            .ZD_FIELD(intensity)
            .ZD_FIELD(range);
    }

    LightType light_type = LightType::Directional;
    Color color;
    float intensity = 1;
    float range = 10;

    gfx::Light light() const;

    void on_enable() override;
    void on_disable() override;
};

}  // namespace zd
