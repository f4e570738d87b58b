#pragma once
// A push button: a click (pointer released over it, or Enter, Space or the gamepad's A while
// it is selected) runs onClick, provided it is active, enabled and interactable.

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace zd {

class Button : public Selectable {
    ZD_COMPONENT(Button, Selectable)
public:
    static void describe(Describe<Button>& d) { d.field("onClick", &Button::on_click); }

    UiEvent<> on_click;

    // Runs onClick; false, and nothing runs, when the button cannot be clicked now.
    bool click();

    void on_pointer_click(const ui::PointerEvent&) override { click(); }
    void on_submit() override { click(); }
};

}  // namespace zd
