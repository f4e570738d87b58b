#pragma once
// An on/off switch: a click flips it, its check graphic shows while it is on, and each change
// raises onValueChanged with the new state.

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace zd {

class Toggle : public Selectable {
    ZD_COMPONENT(Toggle, Selectable)
public:
    static void describe(Describe<Toggle>& d) {
        d.field("isOn", &Toggle::is_on_)
            .ZD_FIELD(graphic)
            .field("onValueChanged", &Toggle::on_value_changed);
    }

    Ref<Graphic> graphic;  // the check mark
    UiEvent<bool> on_value_changed;

    bool is_on() const { return is_on_; }
    void set_is_on(bool on);
    void set_is_on_without_notify(bool on);
    // The click: flips the state when the toggle can be operated.
    void flip();

    void on_pointer_click(const ui::PointerEvent&) override { flip(); }
    void on_submit() override { flip(); }
    void on_enable() override { show_state(); }
    void update() override;

private:
    void show_state();
    bool is_on_ = true;
};

}  // namespace zd
