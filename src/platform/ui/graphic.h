#pragma once
// Base of everything the UI draws (images, raw images, texts): a colour, whether it catches
// the pointer, and the rectangle it fills.

#include "platform/core/component.h"
#include "platform/ui/draw_item.h"
#include "platform/ui/rect_transform.h"

namespace zd {

class Graphic : public Behaviour {
    ZD_COMPONENT(Graphic, Behaviour)
public:
    static void describe(Describe<Graphic>& d) {
        d.ZD_FIELD(color).field("raycastTarget", &Graphic::raycast_target);
    }

    Color color;
    // Catches pointer presses, also where it is transparent (invisible blockers are common).
    bool raycast_target = true;
    // Multiplies the colour when drawn; the colour transitions of buttons drive it.
    Color tint;

    RectTransform& rect_transform() { return rect_transform_of(object()); }
    // Whether a world point falls inside the graphic's rectangle.
    bool contains(Vec2 world);
    virtual void draw(ui::QuadWriter& out) = 0;

    void awake() override { rect_transform_of(object()); }

protected:
    Color draw_color() const { return tinted(color, tint); }
};

}  // namespace zd
