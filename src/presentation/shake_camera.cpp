#include "presentation/shake_camera.h"

#include "platform/audio/audio_listener.h"
#include "platform/render_scene/camera.h"
#include "presentation/camera_shake_effect.h"

namespace zd::presentation {
namespace {
constexpr double kShakeSeconds = 0.8;
}

void shake_Camera::describe(Describe<shake_Camera>& d) {
    d.ZD_FIELD(shakingCam).ZD_OP(shakeCam);
}

void shake_Camera::shakeCam() {
    Object* shaking = shakingCam.get();
    // Without a shaking camera there is nothing to hand the picture to: keep it.
    if (!shaking) return;
    // The main view goes first and comes back last, so only one listener is ever heard.
    set_view_enabled(false);
    shaking->set_active(true);
    if (auto* effect = shaking->get_component<CameraShakeEffect>()) effect->set_enabled(true);
    start_sequence(hand_back());
}

void shake_Camera::set_view_enabled(bool enabled) {
    if (auto* camera = object().get_component<Camera>()) camera->set_enabled(enabled);
    if (auto* listener = object().get_component<AudioListener>()) listener->set_enabled(enabled);
}

Sequence shake_Camera::hand_back() {
    co_await wait_seconds(kShakeSeconds);
    if (Object* shaking = shakingCam.get()) {
        shaking->set_position(object().position());
        shaking->set_rotation(object().rotation());
        shaking->set_active(false);
    }
    set_view_enabled(true);
}

}  // namespace zd::presentation
