/*
 * Moves an object at random around a recorded position in a named, time-limited sequence. Begin
 * stops the sequence by that name before starting another, so two never compete for the position.
 */
#include "presentation/position_shake.h"

namespace zd::presentation {
namespace {
constexpr const char* kShake = "shake";
}

void test::describe(Describe<test>& d) {
    d.ZD_FIELD(_time)
        .ZD_FIELD(_distance)
        .ZD_FIELD(_delayBetweenShakes)
        .ZD_OP(Begin);
}

void test::Begin() {
    stop_sequence(kShake);
    start_sequence(shake(), kShake);
}

Sequence test::shake() {
    const double end = engine().time().game_clock + _time;
    // The end is checked only between waits: with _time 0.2 and a delay of 0.5 there is one jump,
    // held for about 0.5 s.
    while (engine().time().game_clock < end) {
        object().set_position(origin_ + random_inside_sphere(engine().random(), _distance));
        co_await (_delayBetweenShakes > 0 ? wait_seconds(_delayBetweenShakes) : wait_frames(1));
    }
    object().set_position(origin_);
}

Vec3 random_inside_sphere(Random& random, float radius) {
    while (true) {
        const Vec3 p(random.float_range(-1, 1), random.float_range(-1, 1),
                     random.float_range(-1, 1));
        // Points in the cube's corners are drawn again, because pulling them inward would make the
        // spread uneven.
        if (glm::dot(p, p) <= 1) return p * radius;
    }
}

}  // namespace zd::presentation
