#include "platform/ui/toggle.h"

namespace zd {

void Toggle::set_is_on_without_notify(bool on) {
    is_on_ = on;
    show_state();
}

void Toggle::set_is_on(bool on) {
    if (on == is_on_) return;
    set_is_on_without_notify(on);
    on_value_changed.invoke(on);
}

void Toggle::flip() {
    if (active_and_enabled() && is_interactable()) set_is_on(!is_on_);
}

void Toggle::show_state() {
    if (Graphic* g = graphic.get()) g->set_enabled(is_on_);
}

void Toggle::update() {
    show_state();  // also follows a state set through scene data or the driver
    Selectable::update();
}

}  // namespace zd
