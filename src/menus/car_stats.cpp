/*
 * Works out what a car drives with and shows one of those values as a bar and a number. show
 * computes it afresh from the tuning each time and caches nothing, so refresh_all is enough after
 * an upgrade.
 */
#include "menus/car_stats.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "menus/player_car_setup.h"
#include "platform/core/translator.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle_scene/vehicle_controller.h"

namespace zd {
namespace {

// A car without base values drives with its model's: the vehicle controller's defaults.
CarTuning model_tuning() {
    // A controller is built just to read its defaults, so these values follow any change to them.
    // The order in the braces has to match the members of CarTuning.
    const VehicleController defaults;
    return {defaults.nitrous_reserve, defaults.top_speed, defaults.brake_torque};
}

float value_of(const CarTuning& t, car_stat stat) {
    switch (stat) {
        case car_stat::top_speed:
            return t.top_speed;
        case car_stat::brakes:
            return t.brake_torque;
        case car_stat::nitro:
            return t.nitrous_reserve;
    }
    return 0;
}

}  // namespace

void car_stat_bar::describe(Describe<car_stat_bar>& d) {
    d.ZD_FIELD(car_number)
        .ZD_FIELD(stat)
        .ZD_FIELD(full_value)
        .ZD_FIELD(bar_image)
        .ZD_FIELD(value_text)
        .ZD_OP(show);
}

void car_stat_bar::show() {
    const float value = value_of(upgraded_tuning(engine(), car_number, model_tuning()), stat);
    // With full_value at 400, a value of 300 fills 0.75 and 500 stays at 1. A full_value of 0
    // gives an empty bar instead of a division by zero.
    if (Image* bar = bar_image.get())
        bar->fill_amount = full_value > 0 ? std::clamp(value / full_value, 0.0f, 1.0f) : 0.0f;
    if (Text* t = value_text.get()) {
        // The number is rounded but not clamped, so it can go beyond what a full bar stands for.
        std::string shown = std::to_string(std::lround(value));
        if (stat == car_stat::top_speed) shown += " " + translated(engine(), "KM/H");
        t->text = shown;
    }
}

void car_stat_bar::refresh_all(Engine& engine) {
    for (car_stat_bar* bar : engine.find_objects_of_type<car_stat_bar>()) bar->show();
}

}  // namespace zd
