/*
 * Counts down to a fixed moment on the real-time clock, so frame length adds no drift. total_time
 * is both the configured length and the time left, and max_time keeps the length for the next
 * showing.
 */
#include "ads/timer_counter.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace zd {
namespace {

void set_alpha(Graphic* graphic, float alpha) {
    if (graphic) graphic->color.a = alpha;
}

}  // namespace

void timer_counter::describe(Describe<timer_counter>& d) {
    d.ZD_FIELD(close_btn)
        .ZD_FIELD(total_time)
        .ZD_FIELD(max_time)
        .ZD_FIELD(end_time)
        .ZD_FIELD(filling_image)
        .ZD_FIELD(counter_text);
}

void timer_counter::on_enable() {
    set_alpha(close_btn.get(), 0);
    max_time = total_time;
    end_time = engine().time().realtime + total_time;
    filling_image = ref(object().get_component<Image>());
}

void timer_counter::update() {
    if (total_time > 0) {
        total_time = static_cast<float>(end_time - engine().time().realtime);
        // With 2 of 5 seconds left the fill is 0.4; the clamp catches a frame that lands past the
        // end.
        if (Image* fill = filling_image.get())
            fill->fill_amount = max_time > 0 ? std::clamp(total_time / max_time, 0.0f, 1.0f) : 0;
        // Whole minutes are dropped and the rest is rounded to the nearest second: 75 shows 15,
        // 4.6 shows 5.
        if (Text* text = counter_text.get())
            text->text = std::to_string(std::lround(std::fmod(std::max(total_time, 0.0f), 60.0f)));
    }
    if (total_time <= 0) {
        set_alpha(close_btn.get(), 1);
        object().set_active(false);
        total_time = max_time;
    }
}

}  // namespace zd
