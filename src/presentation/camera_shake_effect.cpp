/*
 * Turns each enabling of the component into one run of a shake sequence. on_enable only raises
 * flags, update starts the sequence, and the sequence disables the component so that enabling it
 * again is a new request. While running, it writes a base rotation plus a fresh offset to the
 * camera each frame.
 */
#include "presentation/camera_shake_effect.h"

#include <cmath>

#include "platform/render_scene/camera.h"

namespace zd::presentation {
namespace {

constexpr const char* kShake = "shake";

bool same_rotation(const Quat& a, const Quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value; the margin
    // below 1 absorbs rounding.
    return std::abs(glm::dot(a, b)) > 0.999999f;
}

}  // namespace

ShakePreset shake_preset(float vertical_fov) {
    if (vertical_fov >= 59) return {25, 2};
    if (vertical_fov <= 10) return {8, 0.5f};
    return {15, 1};
}

void CameraShakeEffect::describe(Describe<CameraShakeEffect>& d) {
    d.ZD_FIELD(ShakeCurve)
        .ZD_FIELD(Duration)
        .ZD_FIELD(Speed)
        .ZD_FIELD(Magnitude)
        .ZD_FIELD(RotationDamper)
        .ZD_FIELD(IsEnabled)
        .ZD_FIELD(fov_value)
        .ZD_FIELD(isPlaying)
        .ZD_FIELD(canUpdate);
}

void CameraShakeEffect::on_enable() {
    isPlaying = true;
    for (auto* other : engine().find_objects_of_type<CameraShakeEffect>()) other->canUpdate = false;
    // Set after the loop, which can reach this component too; the other way round the shake would
    // cancel itself.
    canUpdate = true;
}

void CameraShakeEffect::update() {
    if (isPlaying && IsEnabled) begin_shake();
}

void CameraShakeEffect::begin_shake() {
    if (const Camera* camera = object().get_component<Camera>()) {
        fov_value = camera->field_of_view;
        const ShakePreset preset = shake_preset(fov_value);
        Speed = preset.speed;
        RotationDamper = preset.rotation_damper;
    }
    isPlaying = false;
    // A repeated request replaces this component's running shake instead of adding a second one.
    stop_sequence(kShake);
    start_sequence(shake(), kShake);
}

Sequence CameraShakeEffect::shake() {
    Object& camera = object();
    float elapsed = 0;
    Vec3 base = camera.euler();
    // A random place in the noise keeps shakes from repeating the same path.
    const float start = engine().random().float_range(-1000, 1000);
    float t = 0;
    Vec3 last_offset{0};
    while (elapsed < Duration && canUpdate) {
        const float dt = engine().time().delta_time;
        elapsed += dt;
        const float progress = elapsed / Duration;
        const float strength = ShakeCurve.evaluate(progress);
        // Time is weighted by strength, so the swing slows as it fades: at strength 0.5, a 0.02 s
        // frame adds 0.01.
        t += strength * dt;

        const float n = start + progress * Speed / 10;
        const float a = perlin_noise(n, 0);
        const float b = perlin_noise(n + 1000, n + 1000);
        const float c = perlin_noise(0, n);
        // Compares the camera with what the previous pass wrote; on the first pass the offset is
        // zero, so base itself is compared.
        if (!same_rotation(camera.rotation(), quat_from_euler(base + last_offset)))
            base = camera.euler();  // turned by something else: shake around the new view
        const Vec3 offset = Vec3(2 * b - 0.5f, 2 * a - 0.7f, 2 * c - 0.7f) *
                            (strength * std::sin(t * Speed) * Magnitude) * RotationDamper;
        camera.set_euler(base + offset);
        last_offset = offset;

        set_enabled(false);  // the start check idles until the next request; the shake goes on
        co_await wait_frames(1);
    }
}

}  // namespace zd::presentation
