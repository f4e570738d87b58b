#pragma once
// The rectangle of a UI object: anchors in the parent's rectangle, a pivot, a size delta and an
// anchored position, all y up in canvas units. The rectangle drives the object's local
// position, and a move made through the transform (a scroller moving a panel, a 2D body
// falling) is adopted into the anchored position, so both views always agree. The object's
// local rotation and scale turn and scale the rectangle (pop-ups, spinners).
//
// When a tree is built the anchored position from the scene data places each rectangle. A
// rectangle without a parent rectangle is placed by its transform alone, and keeps its world
// place when it is then put into one (a template copied at a position, then parented).

#include <array>
#include <optional>

#include "platform/core/component.h"
#include "platform/ui/geometry.h"

namespace zd {

class RectTransform : public Component {
    ZD_COMPONENT(RectTransform, Component)
public:
    static void describe(Describe<RectTransform>& d) {
        d.field("anchorMin", &RectTransform::anchor_min)
            .field("anchorMax", &RectTransform::anchor_max)
            .ZD_FIELD(pivot)
            .field("sizeDelta", &RectTransform::size_delta)
            .field("anchoredPosition", &RectTransform::anchored_position_);
    }

    // Fractions of the parent's rectangle: equal anchors pin a point, apart they stretch.
    Vec2 anchor_min{0.5f};
    Vec2 anchor_max{0.5f};
    Vec2 pivot{0.5f};      // fraction of the own rectangle the position refers to
    Vec2 size_delta{100};  // size beyond the span of the anchors

    // The pivot's offset from the anchor reference point.
    Vec2 anchored_position();
    void set_anchored_position(Vec2 position);

    // The rectangle in the object's own space, relative to the pivot.
    ui::Rect2 rect() const;
    Vec2 size() const { return rect().size(); }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> world_corners();
    // A world point in the object's own space (the space of rect()).
    Vec2 world_to_local(Vec2 world);
    RectTransform* parent_rect_transform() const;

    // Brings the object's local position in line with the rectangle, parents first.
    void sync();

    void awake() override { sync(); }

private:
    friend void lay_out_tree(Object& root);
    // The rectangle and the anchor point inside a parent rectangle (none: no parent).
    ui::Rect2 rect_in(const ui::Rect2* parent) const;
    Vec2 anchor_reference_in(const ui::Rect2* parent) const;
    void sync_self();
    void sync_self(const ui::Rect2* parent);
    void sync_placed(const ui::Rect2* parent);  // sync_self of a rectangle that is no root canvas
    static void lay_out_below(Object& o, const ui::Rect2* own_rect, bool below_canvas);

    Vec2 anchored_position_{0.0f};
    std::optional<Vec2> written_;  // the local position this component last set
    bool free_ = false;            // last laid out without a parent rectangle
};

// The object's RectTransform, added when it has none: every UI component works through one.
RectTransform& rect_transform_of(Object& object);

// Brings every rectangle of the tree in line, parents first: sync() on each, with each
// parent's rectangle worked out once instead of again for every child.
void lay_out_tree(Object& root);

}  // namespace zd
