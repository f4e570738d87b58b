#pragma once
// The on-screen driving controls (the object tagged "Drivekit_Canvas"): four schemes — touch
// buttons, tilt, steering wheel, joystick — each a panel of controls, and the operation that
// switches between them.

#include "platform/core/engine.h"
#include "platform/ui/pointer.h"

namespace zd {

class Drivekit : public Behaviour {
    ZD_COMPONENT(Drivekit, Behaviour)
public:
    static void describe(Describe<Drivekit>& d);
    std::vector<Ref<Object>> schemes;  // panels of schemes 0 to 3
    int control_type = 0;

    void start() override;
    void set_control_type(int t);
};

// A held on-screen control: gas, brake, left, right, handbrake or boost.
class DrivePedal : public Behaviour, public ui::PressHandler {
    ZD_COMPONENT(DrivePedal, Behaviour)
public:
    static void describe(Describe<DrivePedal>& d);
    std::string action = "gas";
    void on_pointer_down(const ui::PointerEvent&) override { set(true); }
    void on_pointer_up(const ui::PointerEvent&) override { set(false); }
    void on_disable() override { set(false); }

private:
    void set(bool held);
};

// The steering wheel and the joystick: dragging turns (and, for the joystick, pushes forward).
// The wheel turns with the steering; the joystick's knob follows what it commands, up to
// `knob_reach` canvas units from the middle.
class DriveStick : public Behaviour, public ui::DragHandler, public ui::PressHandler {
    ZD_COMPONENT(DriveStick, Behaviour)
public:
    static void describe(Describe<DriveStick>& d);
    bool joystick = false;  // false: a steering wheel (steer only)
    float travel = 120;     // pixels of drag for a full turn or push
    Ref<Object> knob;       // the joystick's knob
    float knob_reach = 50;
    void on_drag(const ui::PointerEvent& e) override;
    void on_pointer_up(const ui::PointerEvent&) override { release(); }
    void on_end_drag(const ui::PointerEvent&) override { release(); }
    void on_disable() override { release(); }

private:
    void release();
    void show(float steer, float push);
};

}  // namespace zd
