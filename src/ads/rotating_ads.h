#pragma once
// House ads that rotate through built-in entries only: an icon with a name every 2 seconds,
// or one of several ready-made panels every 5 seconds (game time; they hold while paused).

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zd {

class custom_ad_static : public Behaviour {
    ZD_COMPONENT(custom_ad_static, Behaviour)
public:
    static void describe(Describe<custom_ad_static>& d);

    Ref<Image> icon;
    Ref<Text> game_name;
    std::vector<Sprite> game_images;
    std::vector<std::string> game_names;
    std::vector<std::string> games_links;  // package identifiers
    std::string pkg_id;                    // the package of the game shown

    void open_link();
    void open_sponsored_link();

    void on_enable() override { start_sequence(rotation()); }

private:
    Sequence rotation();
};

class custom_ad_panel : public Behaviour {
    ZD_COMPONENT(custom_ad_panel, Behaviour)
public:
    static void describe(Describe<custom_ad_panel>& d);

    std::vector<Ref<Object>> panels;

    void open_link(std::string pkg);

    void on_enable() override { start_sequence(rotation()); }

private:
    Sequence rotation();
};

}  // namespace zd
