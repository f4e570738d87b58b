#pragma once
// Clips the object's children to its rectangle, for drawing and for the pointer alike (scroll
// views). The mask's own graphic is drawn unless show_mask_graphic is off. Clipping is by the
// rectangle's on-screen bounds.

#include "platform/core/component.h"

namespace zd {

class Mask : public Behaviour {
    ZD_COMPONENT(Mask, Behaviour)
public:
    static void describe(Describe<Mask>& d) {
        d.field("showMaskGraphic", &Mask::show_mask_graphic);
    }

    bool show_mask_graphic = true;

    void awake() override;
};

}  // namespace zd
