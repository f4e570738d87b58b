#pragma once
// A scroll view: dragging moves the content rectangle inside the viewport (the own rectangle
// when no viewport is set) along the enabled axes, keeps moving with inertia after release
// and springs back (elastic) or stops (clamped) at the content's edges. Scroll motion runs on
// real time, so lists also scroll behind a paused game. The content is assumed to sit in the
// viewport's space (its child, or a sibling with the same scale).

#include <array>
#include <optional>
#include <string_view>

#include "platform/core/component.h"
#include "platform/ui/pointer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event.h"

namespace zd {

enum class MovementType { unrestricted, elastic, clamped };

template <>
struct EnumNames<MovementType> {
    static constexpr std::array<std::string_view, 3> names{"unrestricted", "elastic", "clamped"};
};

class ScrollRect : public Behaviour, public ui::DragHandler, public ui::ScrollHandler {
    ZD_COMPONENT(ScrollRect, Behaviour)
public:
    static void describe(Describe<ScrollRect>& d) {
        d.ZD_FIELD(content)
            .ZD_FIELD(viewport)
            .ZD_FIELD(horizontal)
            .ZD_FIELD(vertical)
            .field("movementType", &ScrollRect::movement_type)
            .ZD_FIELD(elasticity)
            .ZD_FIELD(inertia)
            .field("decelerationRate", &ScrollRect::deceleration_rate)
            .field("scrollSensitivity", &ScrollRect::scroll_sensitivity)
            .field("onValueChanged", &ScrollRect::value_changed)
            .field("onBeginDrag", &ScrollRect::drag_began)
            .field("onEndDrag", &ScrollRect::drag_ended);
    }

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movement_type = MovementType::elastic;
    float elasticity = 0.1f;  // seconds the spring takes, roughly
    bool inertia = true;
    float deceleration_rate = 0.135f;  // share of the speed left after a second
    float scroll_sensitivity = 20;     // canvas units per wheel notch
    UiEvent<Vec2> value_changed;       // the normalized position, when the content moved
    UiEvent<> drag_began;
    UiEvent<> drag_ended;

    bool dragging() const { return dragging_; }
    Vec2 velocity() const { return velocity_; }
    void stop_movement() { velocity_ = Vec2(0.0f); }

    // 0 shows the content's left (bottom) edge, 1 its right (top) edge.
    Vec2 normalized_position();
    void set_normalized_position(Vec2 position);
    float horizontal_normalized_position() { return normalized(0); }
    float vertical_normalized_position() { return normalized(1); }
    void set_horizontal_normalized_position(float v) { set_normalized(v, 0); }
    void set_vertical_normalized_position(float v) { set_normalized(v, 1); }

    // Moves the content until `target`, a rectangle inside it, shows whole in the view (or
    // as much of it as fits), along the enabled axes.
    void reveal(RectTransform& target);

    void on_initialize_drag(const ui::PointerEvent&) override { stop_movement(); }
    void on_begin_drag(const ui::PointerEvent& e) override;
    void on_drag(const ui::PointerEvent& e) override;
    void on_end_drag(const ui::PointerEvent& e) override;
    void on_scroll(const ui::PointerEvent& e, Vec2 notches) override;

    void awake() override { rect_transform_of(object()); }
    void on_disable() override;
    void late_update() override;

private:
    struct Bounds {
        ui::Rect2 view;
        ui::Rect2 content;
    };
    RectTransform& view();
    Bounds bounds();
    Vec2 offset(const Bounds& b, Vec2 delta) const;
    float normalized(int axis);
    void set_normalized(float value, int axis);
    Vec2 pointer_in_view(const ui::PointerEvent& e) { return view().world_to_local(e.world()); }
    void step_released(RectTransform& c, const Bounds& b, float dt);

    bool dragging_ = false;
    Vec2 velocity_{0.0f};
    Vec2 drag_start_pointer_{0.0f};
    Vec2 drag_start_content_{0.0f};
    std::optional<Vec2> previous_position_;
};

}  // namespace zd
