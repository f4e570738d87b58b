#pragma once
// Turns the player's input into UI events. The window (or a test) feeds plain events: the
// pointer in window pixels from the top-left corner, the mouse playing the finger, and
// navigation keys. A press goes to the topmost raycast target and from there to the nearest
// widget above it that handles it; releasing over the same widget clicks it, unless the
// pointer moved far enough to start a drag of something else (a scroll list under a button).
// Keys and the gamepad drive the keyboard focus (the selection, drawn with a frame while they
// are in use): arrows move it between the reachable widgets, Enter, Space or the gamepad's A
// submit it, and Escape or the gamepad's B press the topmost widget marked backKey (and raise
// onBack). A widget hidden behind a modal panel is not reachable: the focus moves into the
// panel while it is open and returns to where it was when it closes.
//
// Each UI scene carries one EventSystem; current() is the one enabled last.

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/pointer.h"
#include "platform/ui/ui_event.h"

namespace zd {

class Selectable;

enum class UiKey { up, down, left, right, enter, space, escape, gamepad_a, gamepad_b };

template <>
struct EnumNames<UiKey> {
    static constexpr std::array<std::string_view, 9> names{
        "up", "down", "left", "right", "enter", "space", "escape", "gamepad_a", "gamepad_b"};
};

class EventSystem : public Behaviour {
    ZD_COMPONENT(EventSystem, Behaviour)
public:
    static void describe(Describe<EventSystem>& d) {
        d.field("dragThreshold", &EventSystem::drag_threshold)
            .field("onBack", &EventSystem::on_back);
    }

    float drag_threshold = 10;  // window pixels the pointer moves before a press becomes a drag
    UiEvent<> on_back;

    // The run's event system: the one enabled last (null when none is active).
    struct RunWide {
        Ref<EventSystem> current;
    };
    static EventSystem* current(const Engine& engine);

    // The currently selected UI object; a press selects the widget pressed (or nothing).
    Object* selected() const { return selected_.get(); }
    void set_selected(Object* object);

    void pointer_down(float x, float y);
    void pointer_move(float x, float y);
    void pointer_up(float x, float y);
    // Wheel notches at a pointer position: y positive away from the player.
    void scroll(float x, float y, Vec2 notches);
    // True when the UI used the key: the focus moved or showed, or a widget was pressed.
    bool key(UiKey key);
    // The last input came from keys or a gamepad, not the mouse.
    bool keys_in_use() const { return keys_in_use_; }
    // The focus frame is drawn: the keys are in use and not held off.
    bool focus_shown() const { return keys_in_use_ && !held_off_ && selected_widget(); }
    // While the keys do something else (drive the car) the focus hides and stands still.
    void hold_focus_off(bool off) { held_off_ = off; }

    bool pointer_held() const { return held_; }
    // The object whose graphic catches the pointer at a window pixel, or null: tells touches
    // on the UI from touches on the game.
    Object* object_at(float x, float y);

    void on_enable() override;
    void on_disable() override;
    void update() override;

private:
    ui::PointerEvent event_at(float x, float y);
    void hover(Object* over, const ui::PointerEvent& e);
    bool navigate(Vec2 direction);
    bool press_back();
    Selectable* selected_widget() const;
    // Keeps the selection on a reachable widget: back to one a modal covered, else the first.
    Selectable* keep_focus();
    void remember_covered(Selectable& widget);

    Ref<Object> selected_;
    Ref<Component> press_;  // a PressHandler
    Ref<Component> drag_;   // a DragHandler
    Ref<Component> hover_;  // a HoverHandler
    std::vector<Ref<Object>> covered_;  // selections a modal or another screen took over, oldest first
    bool keys_in_use_ = false;
    bool held_off_ = false;
    bool held_ = false;
    bool dragging_ = false;
    Vec2 press_position_{0.0f};
    Vec2 last_position_{0.0f};
};

}  // namespace zd
