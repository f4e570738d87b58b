#pragma once
// The only banner the game shows: the game's own banner for one of the publisher's games,
// changing to another random game every 3 seconds of game time while it is up. It answers the
// ad manager's show and hide banner events while it is active.

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"

namespace zd {

class Get_Data_From_Server;

class custom_banner_timer : public Behaviour {
    ZD_COMPONENT(custom_banner_timer, Behaviour)
public:
    static void describe(Describe<custom_banner_timer>& d);

    Ref<Object> banner_obj;  // shown and hidden; a child of this view
    Ref<RawImage> icon;
    Ref<Text> game_name;
    std::vector<Asset<Picture>> game_images;  // built-in entries by slot, slots 1 to 5 used
    std::vector<std::string> game_names;
    std::vector<std::string> games_links;
    int rand = 0;  // slot shown
    Ref<Get_Data_From_Server> server_script;
    Ref<Object> ads_obj;

    void on_btn_banner();
    void close_btn_banner();
    void open_link();

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void start() override;

private:
    Sequence rotation();
    Event<>::Token show_subscription = 0;
    Event<>::Token hide_subscription = 0;
};

}  // namespace zd
