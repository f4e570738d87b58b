#pragma once
// Turns the player's input into UI events. The window (or a test) feeds plain events: the
// pointer in window pixels from the top-left corner, the mouse playing the finger, and
// navigation keys. A press goes to the topmost raycast target and from there to the nearest
// widget above it that handles it; releasing over the same widget clicks it, unless the
// pointer moved far enough to start a drag of something else (a scroll list under a button).
// Arrows move the selection between widgets, Enter, Space or the gamepad's A submit it, and
// Escape or the gamepad's B raise onBack.
//
// Each UI scene carries one EventSystem; current() is the one enabled last.

#include "platform/core/component.h"
#include "platform/ui/pointer.h"
#include "platform/ui/ui_event.h"

namespace zd {

class Selectable;

enum class UiKey { up, down, left, right, enter, space, escape, gamepad_a, gamepad_b };

class EventSystem : public Behaviour {
    ZD_COMPONENT(EventSystem, Behaviour)
public:
    static void describe(Describe<EventSystem>& d) {
        d.field("dragThreshold", &EventSystem::drag_threshold)
            .field("onBack", &EventSystem::on_back);
    }

    float drag_threshold = 10;  // window pixels the pointer moves before a press becomes a drag
    UiEvent<> on_back;

    static EventSystem* current();

    // The currently selected UI object; a press selects the widget pressed (or nothing).
    Object* selected() const { return selected_.get(); }
    void set_selected(Object* object);

    void pointer_down(float x, float y);
    void pointer_move(float x, float y);
    void pointer_up(float x, float y);
    // Wheel notches at a pointer position: y positive away from the player.
    void scroll(float x, float y, Vec2 notches);
    void key(UiKey key);

    bool pointer_held() const { return held_; }
    // The object whose graphic catches the pointer at a window pixel, or null: tells touches
    // on the UI from touches on the game.
    Object* object_at(float x, float y);

    void on_enable() override;
    void on_disable() override;

private:
    ui::PointerEvent event_at(float x, float y);
    void hover(Object* over, const ui::PointerEvent& e);
    void navigate(Vec2 direction);
    Selectable* selected_widget() const;

    static inline Ref<EventSystem> current_;
    Ref<Object> selected_;
    Ref<Component> press_;  // a PressHandler
    Ref<Component> drag_;   // a DragHandler
    Ref<Component> hover_;  // a HoverHandler
    bool held_ = false;
    bool dragging_ = false;
    Vec2 press_position_{0.0f};
    Vec2 last_position_{0.0f};
};

}  // namespace zd
