#pragma once
// Base of the widgets the player operates (buttons, toggles, sliders): the interactable
// switch, the pressed, highlighted and selected states, and the colour tint each state gives
// the target graphic, faded in real time so it also works while the game is paused.

#include <array>
#include <string_view>

#include "platform/core/component.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer.h"

namespace zd {

enum class Transition { none, color_tint };

template <>
struct EnumNames<Transition> {
    static constexpr std::array<std::string_view, 2> names{"none", "color_tint"};
};

class Selectable : public Behaviour, public ui::PressHandler, public ui::HoverHandler {
    ZD_COMPONENT(Selectable, Behaviour)
public:
    static void describe(Describe<Selectable>& d) {
        d.ZD_FIELD(interactable)
            .ZD_FIELD(transition)
            .field("targetGraphic", &Selectable::target_graphic)
            .field("normalColor", &Selectable::normal_color)
            .field("highlightedColor", &Selectable::highlighted_color)
            .field("pressedColor", &Selectable::pressed_color)
            .field("selectedColor", &Selectable::selected_color)
            .field("disabledColor", &Selectable::disabled_color)
            .field("colorMultiplier", &Selectable::color_multiplier)
            .field("fadeDuration", &Selectable::fade_duration)
            .field("backKey", &Selectable::back_key)
            .field("firstFocus", &Selectable::first_focus);
    }

    bool interactable = true;
    Transition transition = Transition::color_tint;
    Ref<Graphic> target_graphic;  // the graphic on the same object when not set
    Color normal_color{1, 1, 1, 1};
    Color highlighted_color{0.96f, 0.96f, 0.96f, 1};
    Color pressed_color{0.784f, 0.784f, 0.784f, 1};
    Color selected_color{0.96f, 0.96f, 0.96f, 1};
    Color disabled_color{0.784f, 0.784f, 0.784f, 0.5f};
    float color_multiplier = 1;
    float fade_duration = 0.1f;  // real seconds
    bool back_key = false;       // Escape or the gamepad's B presses it while it is on top
    bool first_focus = false;    // the keyboard focus starts here when its screen opens

    // The switch, and no canvas group above forbids it.
    bool is_interactable() const;
    // Held down by the pointer (on-screen controls read this every frame).
    bool is_pressed() const { return pressed_; }
    bool is_highlighted() const { return hovered_; }
    // The event system's current selection.
    bool is_selected() const;

    // Keyboard and gamepad: Enter, Space or A on the selection.
    virtual void on_submit() {}
    // An arrow while selected; true when the widget used it (a slider stepping its value)
    // rather than leaving it to move the selection.
    virtual bool on_move(Vec2 /*direction*/) { return false; }

    void on_pointer_down(const ui::PointerEvent&) override;
    void on_pointer_up(const ui::PointerEvent&) override { pressed_ = false; }
    void on_pointer_enter(const ui::PointerEvent&) override { hovered_ = true; }
    void on_pointer_exit(const ui::PointerEvent&) override { hovered_ = false; }

    void awake() override { find_target_graphic(); }
    void start() override { find_target_graphic(); }  // a graphic added after the widget
    void on_disable() override;
    void update() override;

private:
    void find_target_graphic();
    Color state_color() const;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace zd
