#pragma once
// The marker on a checkpoint volume: the first pass plays the checkpoint sound and switches the
// marker to its passed look. The revive point itself is recorded by the car on every pass.

#include "platform/core/engine.h"
#include "platform/render_scene/material.h"

namespace zd {

class point_Checked : public Behaviour {
    ZD_COMPONENT(point_Checked, Behaviour)
public:
    static void describe(Describe<point_Checked>& d);

    // The passed look of the sphere: green at about 60 % opacity.
    static inline const Color kPassedColor = Color::from_bytes(0, 255, 0, 150);

    Asset<MaterialAsset> checkedMaterial;  // the marker's material once passed
    Ref<Object> sphere;
    bool is_checked = false;

    void _checked();
};

}  // namespace zd
