#pragma once
// Buttons that open a store page: a top new game (the one its downloaded picture shows, else a
// random one of the downloaded list), or a game named by its package identifier on the store of
// the platform.

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/raw_image.h"

namespace zd {

class Get_Data_From_Server;

class Top_new_games : public Behaviour {
    ZD_COMPONENT(Top_new_games, Behaviour)
public:
    static void describe(Describe<Top_new_games>& d);

    Ref<Get_Data_From_Server> server_script;
    // The button's picture: its built-in one until a downloaded game's picture has arrived, then
    // the downloaded games in turn, every 3 seconds.
    Ref<RawImage> game_picture;
    int shown_slot = 0;  // downloaded slot on the picture, 0 for the built-in one

    // The game on the picture; without one a downloaded link to another game, else the
    // publisher's more-games page.
    void open_top_new_game();

    void start() override;
    void on_enable() override;

private:
    Asset<Picture> builtin_picture_;
    bool picture_taken_ = false;

    Sequence rotation();
    void show_next_picture();
};

class open_adv_games : public Behaviour {
    ZD_COMPONENT(open_adv_games, Behaviour)
public:
    static void describe(Describe<open_adv_games>& d) {
        d.ZD_OP(open_link);
    }

    // The Android store on Android and Windows, the iOS store on iPhone, nothing elsewhere.
    void open_link(std::string pkg_id);
};

}  // namespace zd
