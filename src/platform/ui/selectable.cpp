/*
 * Tracks the pointer state of a widget and fades its graphic's tint to match. The pointer handlers
 * only set flags; update() turns them, the interactable switch and the current selection into a
 * wanted colour and steps the tint towards it.
 */
#include "platform/ui/selectable.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"

namespace zd {

bool Selectable::is_interactable() const {
    return interactable && ui::group_state(object()).interactable;
}

bool Selectable::is_selected() const {
    EventSystem* events = EventSystem::current(engine());
    return events && events->selected() == &object();
}

void Selectable::on_pointer_down(const ui::PointerEvent&) {
    if (is_interactable()) pressed_ = true;
}

// Runs in both awake() and start(), and leaves a graphic that is already set alone.
void Selectable::find_target_graphic() {
    rect_transform_of(object());
    if (!target_graphic) target_graphic = ref(object().get_component<Graphic>());
}

void Selectable::on_disable() {
    // Cleared here so that the widget does not come back still held or highlighted.
    pressed_ = hovered_ = false;
    if (Graphic* g = target_graphic.get()) g->tint = Color{};
}

Color Selectable::state_color() const {
    Color c = normal_color;
    // The order is the priority: a widget disabled while held shows the disabled colour.
    if (!is_interactable())
        c = disabled_color;
    else if (pressed_)
        c = pressed_color;
    else if (hovered_)
        c = highlighted_color;
    else if (is_selected())
        c = selected_color;
    const float m = color_multiplier;
    return {std::min(c.r * m, 1.0f), std::min(c.g * m, 1.0f), std::min(c.b * m, 1.0f),
            std::min(c.a * m, 1.0f)};
}

void Selectable::update() {
    Graphic* g = target_graphic.get();
    if (!g || transition != Transition::color_tint) return;
    const Color want = state_color();
    const float dt = engine().time().unscaled_delta_time;
    // The largest change of a channel in this frame. With a fade of 0.1 and a frame of 0.02 it is
    // 0.2, so 1 to 0.784 passes through 0.8 and arrives on the second frame.
    const float step = fade_duration > 0 ? std::clamp(dt / fade_duration, 0.0f, 1.0f) : 1.0f;
    auto towards = [step](float from, float to) {
        const float d = to - from;
        return std::abs(d) <= step ? to : from + (d > 0 ? step : -step);
    };
    g->tint = {towards(g->tint.r, want.r), towards(g->tint.g, want.g), towards(g->tint.b, want.b),
               towards(g->tint.a, want.a)};
}

}  // namespace zd
