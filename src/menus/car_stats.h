#pragma once
// The car screen's stat bars: each shows one value a car drives with in a race (its top speed,
// brake torque or nitrous reserve, from its base values and its own upgrades) as a bar filled
// to `full_value` and as a number, so every car shows its own and an upgrade shows at once.

#include <array>
#include <string_view>

#include "platform/core/engine.h"

namespace zd {

class Image;
class Text;

enum class car_stat { top_speed, brakes, nitro };

template <>
struct EnumNames<car_stat> {
    static constexpr std::array<std::string_view, 3> names{"top_speed", "brakes", "nitro"};
};

class car_stat_bar : public Behaviour {
    ZD_COMPONENT(car_stat_bar, Behaviour)
public:
    static void describe(Describe<car_stat_bar>& d);

    int car_number = 1;
    car_stat stat = car_stat::top_speed;
    float full_value = 1;  // the value of a full bar
    Ref<Image> bar_image;
    Ref<Text> value_text;

    void show();
    // Every active stat bar shows its car's values again (after an upgrade).
    static void refresh_all(Engine& engine);

    void on_enable() override { show(); }
};

}  // namespace zd
