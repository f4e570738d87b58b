#pragma once
// The game's own full-screen interstitial for the publisher's other games: the ad manager's
// second provider. It shows the downloaded picture of the current slot over its built-in one,
// with open, privacy and close buttons; closing it asks for the banner again.

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/raw_image.h"

namespace zd {

class Get_Data_From_Server;

class Custom_Interstitial : public Behaviour {
    ZD_COMPONENT(Custom_Interstitial, Behaviour)
public:
    static void describe(Describe<Custom_Interstitial>& d);

    Ref<Object> TimerImageObj;  // shown with the picture (the close button's countdown)
    Ref<RawImage> inst_bg;      // the full-screen picture; its object is shown and hidden
    std::vector<Asset<Picture>> inst_images;  // built-in pictures by slot
    std::vector<std::string> links;           // built-in links by slot
    Ref<Get_Data_From_Server> server_obj;
    int random_number_for_links = 0;  // slot shown last
    Ref<Object> ads_obj;
    // An interstitial is on screen (UI motions hold still meanwhile).
    struct RunWide {  // one set per run: engine().run_wide<Custom_Interstitial>()
        bool custom_ins_started = false;
    };

    void Show_Custom_Interstitial();
    void open_game();
    void open_privacy();
    void UI_Close_btn();

    void awake() override;
    void on_enable() override;
    void on_disable() override;

private:
    void close();
    Event<>::Token subscription = 0;
};

}  // namespace zd
