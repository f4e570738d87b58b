/*
 * Turns on-screen controls into driving input. Drivekit shows the panel of the chosen scheme,
 * saves the choice and passes it to the cars; pedals and the stick write to the shared touch state
 * of the Input service, so whichever wrote last sets a value.
 */
#include "race/drivekit.h"

#include <algorithm>

#include "common/control_types.h"
#include "common/prefs.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/vehicle_scene/vehicle_controller.h"

namespace zd {

void Drivekit::describe(Describe<Drivekit>& d) {
    d.ZD_FIELD(schemes)
        .ZD_FIELD(control_type)
        .ZD_OP(set_control_type);
}

void Drivekit::start() {
    // The panel of the saved scheme shows from the start; the race applies it again at the go.
    const int scheme = controls::usable(engine(), prefs::get_int(engine(), saved::control_type));
    for (std::size_t i = 0; i < schemes.size(); ++i)
        if (Object* panel = schemes[i].get()) panel->set_active(static_cast<int>(i) == scheme);
}

// A tilt the device cannot sense becomes the touch buttons, saved as such.
void Drivekit::set_control_type(int t) {
    t = controls::usable(engine(), t);
    // Saved before the HUD is told, so a handler that reads the saved scheme finds the new one.
    prefs::set_int(engine(), saved::control_type, t);
    if (Object* hud = engine().find_with_tag("ingamegui")) hud->send_message("enable_Controls_Tick");
    if (t < 0 || t > 3) return;
    control_type = t;
    for (std::size_t i = 0; i < schemes.size(); ++i)
        if (Object* panel = schemes[i].get()) panel->set_active(static_cast<int>(i) == t);
    for (auto* car : engine().find_objects_of_type<VehicleController>()) car->control_scheme = t;
}

void DrivePedal::describe(Describe<DrivePedal>& d) { d.ZD_FIELD(action); }

void DrivePedal::set(bool held) {
    auto* input = engine().service<Input>();
    if (!input) return;
    TouchDrive& t = input->touch();
    const float v = held ? 1.0f : 0.0f;
    // Releasing a steering button clears the steering only if it still points that way. Press
    // left, then right: steer is 1, and letting go of left keeps it at 1.
    if (action == "gas") t.gas = v;
    else if (action == "brake") t.brake = v;
    else if (action == "left") t.steer = held ? -1.0f : (t.steer < 0 ? 0.0f : t.steer);
    else if (action == "right") t.steer = held ? 1.0f : (t.steer > 0 ? 0.0f : t.steer);
    else if (action == "handbrake") t.handbrake = held;
    else if (action == "boost") t.boost = held;
}

void DriveStick::describe(Describe<DriveStick>& d) {
    d.ZD_FIELD(joystick).ZD_FIELD(travel).ZD_FIELD(knob).ZD_FIELD(knob_reach);
}

void DriveStick::on_drag(const ui::PointerEvent& e) {
    auto* input = engine().service<Input>();
    if (!input) return;
    const Vec2 offset = e.position - e.press_position;
    // The floor of 1 keeps a travel of zero from dividing by zero. With a travel of 120, a drag of
    // 60 right and 30 up gives steer 0.5 and push 0.25.
    const float reach = std::max(travel, 1.0f);
    const float steer = std::clamp(offset.x / reach, -1.0f, 1.0f);
    const float push = std::clamp(-offset.y / reach, -1.0f, 1.0f);  // up the screen is forward
    input->touch().steer = steer;
    if (joystick) {
        // One axis feeds both pedals: a push of 0.25 is gas 0.25 and brake 0, and -0.5 is brake
        // 0.5 and gas 0.
        input->touch().gas = std::max(push, 0.0f);
        input->touch().brake = std::max(-push, 0.0f);
    }
    show(steer, push);
}

void DriveStick::release() {
    auto* input = engine().service<Input>();
    if (input) {
        input->touch().steer = 0;
        if (joystick) input->touch().gas = input->touch().brake = 0;
    }
    show(0, 0);
}

void DriveStick::show(float steer, float push) {
    if (!joystick) {
        object().set_local_euler({0, 0, -90.0f * steer});
        return;
    }
    // The knob stays inside its ring: a push to a corner is as far as one straight ahead.
    Vec2 at(steer, push);
    // A corner push of (1, 1) is drawn at about (0.71, 0.71); the commands already sent keep their
    // full values.
    if (const float length = glm::length(at); length > 1) at /= length;
    if (Object* k = knob.get()) rect_transform_of(*k).set_anchored_position(at * knob_reach);
}

}  // namespace zd
