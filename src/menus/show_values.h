#pragma once
// The coin, star and item labels: each shows one saved count as plain decimal text.

#include <array>
#include <string_view>

#include "common/ports/result_prompts.h"
#include "platform/core/engine.h"

namespace zd {

class Text;

enum class value_type { coins, stars, medic, airstrike, grenade };

template <>
struct EnumNames<value_type> {
    static constexpr std::array<std::string_view, 5> names{"coins", "stars", "medic", "airstrike",
                                                           "grenade"};
};

class show_values : public Behaviour, public SavedValueLabel {
    ZD_COMPONENT(show_values, Behaviour)
public:
    static void describe(Describe<show_values>& d);

    value_type kind = value_type::coins;  // "type"
    Ref<Text> text;                       // the Text on the same object when not set
    int coins_count = 0;
    int medic = 0;
    int airstrike = 0;
    int grenade = 0;
    int total_str = 0;

    void show() override;
    // Every active label of the loaded scenes shows its saved value again.
    static void refresh_all(Engine& engine);

    void awake() override { show(); }
    void on_enable() override { show(); }
    void start() override { show(); }
};

}  // namespace zd
