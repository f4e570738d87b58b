#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along the slider, by
// the arrows while it is selected, or by code. Every change of the value raises
// onValueChanged with the new value; the fill and handle rectangles follow it.

#include <array>
#include <string_view>

#include "platform/ui/pointer.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace zd {

enum class SliderDirection { left_to_right, right_to_left, bottom_to_top, top_to_bottom };

template <>
struct EnumNames<SliderDirection> {
    static constexpr std::array<std::string_view, 4> names{"left_to_right", "right_to_left",
                                                           "bottom_to_top", "top_to_bottom"};
};

class Slider : public Selectable, public ui::DragHandler {
    ZD_COMPONENT(Slider, Selectable)
public:
    static void describe(Describe<Slider>& d) {
        d.field("minValue", &Slider::min_value)
            .field("maxValue", &Slider::max_value)
            .field("wholeNumbers", &Slider::whole_numbers)
            .field("value", &Slider::value_)
            .ZD_FIELD(direction)
            .field("fillRect", &Slider::fill_rect)
            .field("handleRect", &Slider::handle_rect)
            .field("onValueChanged", &Slider::on_value_changed);
    }

    float min_value = 0;
    float max_value = 1;
    bool whole_numbers = false;
    SliderDirection direction = SliderDirection::left_to_right;
    Ref<RectTransform> fill_rect;
    Ref<RectTransform> handle_rect;
    UiEvent<float> on_value_changed;

    // Within the range (and whole when whole_numbers), however it was set.
    float value() const { return clamped(value_); }
    void set_value(float v);
    void set_value_without_notify(float v);
    float normalized_value() const;
    void set_normalized_value(float n);

    void on_pointer_down(const ui::PointerEvent& e) override;
    void on_drag(const ui::PointerEvent& e) override;
    bool on_move(Vec2 direction) override;
    void on_enable() override { show_value(); }
    void update() override;

private:
    float clamped(float v) const;
    bool horizontal() const;
    bool reversed() const;
    void set_from_pointer(const ui::PointerEvent& e);
    void show_value();
    float value_ = 0;
};

}  // namespace zd
