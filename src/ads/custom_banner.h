#pragma once
// A banner slot that shows one of several ready-made banner objects, picked at random when the
// screen changes. It carries the tag "custom_banner" and accepts the message "screen_change".

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace zd {

class custom_banner : public Behaviour {
    ZD_COMPONENT(custom_banner, Behaviour)
public:
    static void describe(Describe<custom_banner>& d);

    std::vector<Ref<Object>> banners;
    Ref<Object> ads_Object;

    void open_link(std::string pkg);
    void more_game_pressed_1();
    void close_btn_banner();
    void on_btn_banner() { screen_change(); }
    void screen_change();

    // After activation no banner object is visible.
    void on_enable() override;
};

}  // namespace zd
