/*
 * Averages per-frame rates over a window and hands each mean to report, which fills the label and
 * adds to the run-wide totals. update resets the sum, frame count and remaining time together when
 * a window closes, so no frame counts twice. The totals grow even when the label is missing or
 * stays hidden.
 */
#include "presentation/hud_fps.h"

#include <cmath>
#include <cstdio>

#include "platform/services/app_services.h"
#include "platform/ui/text.h"

namespace zd::presentation {
namespace {

const Color kYellow{1, 0.92f, 0.016f, 1};
const Color kGreen{0, 1, 0, 1};
constexpr float kSmoothFps = 30;

std::string fps_text(float mean) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f FPS", mean);
    return text;
}

}  // namespace

void HUDFPS::describe(Describe<HUDFPS>& d) {
    d.ZD_FIELD(updateInterval)
        .ZD_FIELD(shown_in_every_build)
        .ZD_RUN_WIDE(frame_rates)
        .ZD_RUN_WIDE(frame_counter);
}

void HUDFPS::update() {
    const Time& time = engine().time();
    if (time.time_scale <= 0) return;
    time_left_ -= time.delta_time;
    // Dividing by the scaled step alone would misstate the rate in slow motion: at scale 0.5 a
    // step of 0.01 gives 0.5 / 0.01 = 50.
    accumulated_ += time.time_scale / time.delta_time;
    ++frames_;
    if (time_left_ > 0) return;
    report(accumulated_ / static_cast<float>(frames_));
    time_left_ = updateInterval;
    accumulated_ = 0;
    frames_ = 0;
}

void HUDFPS::report(float mean) {
    auto& run = engine().run_wide<HUDFPS>();
    const auto* app = engine().service<AppServices>();
    Text* label = object().get_component<Text>();
    if (label && (shown_in_every_build || (app && app->dev_build()))) {
        label->text = fps_text(mean);
        label->color = mean < kSmoothFps ? kYellow : kGreen;
    }
    // A zero delta_time makes the mean infinite, and adding it once would spoil the sum for the
    // rest of the run.
    if (std::isfinite(mean)) {
        run.frame_rates += mean;
        ++run.frame_counter;
    }
}

}  // namespace zd::presentation
