#pragma once
// Buttons that open a store page: a random game of the top-new-games list, or a game named by
// its package identifier on the store of the platform.

#include <string>

#include "platform/core/engine.h"

namespace zd {

class Get_Data_From_Server;

class Top_new_games : public Behaviour {
    ZD_COMPONENT(Top_new_games, Behaviour)
public:
    static void describe(Describe<Top_new_games>& d);

    Ref<Get_Data_From_Server> server_script;

    // A downloaded link to another game, else the publisher's more-games page.
    void open_top_new_game();

    void start() override;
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
