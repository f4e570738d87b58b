#pragma once
// How the event system talks to widgets. A widget implements the handler interfaces it needs;
// for each kind of event the event system takes the nearest handler from the object under the
// pointer up through its parents, so a press on a button's label reaches the button.

#include "platform/core/math.h"
#include "platform/ui/screen.h"

namespace zd::ui {

struct PointerEvent {
    Vec2 position{0.0f};        // window pixels, y down
    Vec2 press_position{0.0f};  // where the press began
    Vec2 delta{0.0f};           // since the previous event
    Vec2 world() const { return pixel_to_world(position); }
};

class PressHandler {
public:
    virtual ~PressHandler() = default;
    virtual void on_pointer_down(const PointerEvent&) {}
    virtual void on_pointer_up(const PointerEvent&) {}
    // Released over the object it was pressed on, without a drag in between.
    virtual void on_pointer_click(const PointerEvent&) {}
};

class HoverHandler {
public:
    virtual ~HoverHandler() = default;
    virtual void on_pointer_enter(const PointerEvent&) {}
    virtual void on_pointer_exit(const PointerEvent&) {}
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    // On the press, before the pointer has moved far enough to count as a drag.
    virtual void on_initialize_drag(const PointerEvent&) {}
    virtual void on_begin_drag(const PointerEvent&) {}
    virtual void on_drag(const PointerEvent&) {}
    virtual void on_end_drag(const PointerEvent&) {}
};

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    // Wheel notches: y positive away from the player, x positive to the right.
    virtual void on_scroll(const PointerEvent&, Vec2 notches) = 0;
};

}  // namespace zd::ui
