/*
 * Counts down against an absolute end time instead of adding up frame steps, so slow frames cannot
 * stretch it. on_enable sets that time, update redraws and ends the run, and total_time then
 * returns to max_time for the next activation.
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
    d.field("close_btn", &timer_counter::close_btn)
        .field("total_time", &timer_counter::total_time)
        .field("max_time", &timer_counter::max_time)
        .field("end_time", &timer_counter::end_time)
        .field("filling_image", &timer_counter::filling_image)
        .field("counter_text", &timer_counter::counter_text);
}

void timer_counter::on_enable() {
    set_alpha(close_btn.get(), 0);
    // Keeps the full length, because update overwrites total_time with what is left.
    max_time = total_time;
    end_time = engine().time().realtime + total_time;
    filling_image = ref(object().get_component<Image>());
}

void timer_counter::update() {
    if (total_time > 0) {
        total_time = static_cast<float>(end_time - engine().time().realtime);
        if (Image* fill = filling_image.get())
            fill->fill_amount = max_time > 0 ? std::clamp(total_time / max_time, 0.0f, 1.0f) : 0;
        if (Text* text = counter_text.get())
            text->text = std::to_string(std::lround(std::fmod(std::max(total_time, 0.0f), 60.0f)));
    }
    // A separate test, not an else, so the frame that reaches zero also ends the countdown.
    if (total_time <= 0) {
        set_alpha(close_btn.get(), 1);
        object().set_active(false);
        total_time = max_time;
    }
}

}  // namespace zd
