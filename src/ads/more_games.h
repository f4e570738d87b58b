#pragma once
// Steps through ready-made more-games panels, one per activation, wrapping at the end. Every
// scene begins with the first panel: when the object is created the activation runs first and
// the start then goes back to panel 0.
//
// Panel k shows the downloaded native game of slot k + 1 once its icon has arrived (never one
// that points to this game), else its built-in game; a tap opens the store page of the game
// shown, through the open_adv_games beside it.

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"

namespace zd {

class Get_Data_From_Server;

class more_games : public Behaviour {
    ZD_COMPONENT(more_games, Behaviour)
public:
    static void describe(Describe<more_games>& d);

    std::vector<Ref<Object>> games_panels;
    std::vector<Ref<RawImage>> panel_icons;  // by panel
    std::vector<Ref<Text>> panel_names;      // by panel
    std::vector<std::string> games_links;    // built-in package identifier of each panel
    Ref<Get_Data_From_Server> server_script;
    struct RunWide {      // one set per run: engine().run_wide<more_games>()
        int counter = 0;  // next panel
    };
    int shown = 0;  // panel on screen

    void open_link();

    void on_enable() override;
    void start() override;

private:
    std::vector<std::string> taken_over_;  // downloaded package identifier by panel, "" if none

    void show(int panel);
    void take_over_download(int panel);
    Sequence watch_downloads();
};

}  // namespace zd
