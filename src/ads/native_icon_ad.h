#pragma once
// A small house ad: an icon and a game name, changing to another random game every 3 seconds
// of game time. Each activation takes over the native games downloaded so far and asks for
// one more (the download runs on this view and stops with it).

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"

namespace zd {

class Get_Data_From_Server;

class native_icon_ad : public Behaviour {
    ZD_COMPONENT(native_icon_ad, Behaviour)
public:
    static void describe(Describe<native_icon_ad>& d);

    bool server_games_off = false;  // built-in entries only
    Ref<RawImage> icon;
    Ref<Text> game_name;
    std::vector<Asset<Picture>> game_images;  // slots 1 to 5 used
    std::vector<std::string> game_names;
    std::vector<std::string> games_links;
    Ref<Get_Data_From_Server> server_script;
    int rand = 0;

    void open_link();
    void open_sponsored_link();

    void on_enable() override;

private:
    Sequence rotation();
};

}  // namespace zd
