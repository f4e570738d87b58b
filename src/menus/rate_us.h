#pragma once
// The rate prompt of the menu and the race screen, and the button that rates the game for
// players who said they like it and shows more games to those who did not.

#include "common/ports/result_prompts.h"
#include "audio/play_btn_sound.h"
#include "platform/core/engine.h"
#include "platform/ui/picture.h"

namespace zd {

class Image;
class Text;

class rate_us_panel : public Behaviour {
    ZD_COMPONENT(rate_us_panel, Behaviour)
public:
    static void describe(Describe<rate_us_panel>& d);

    // Run-wide: a rate prompt is open.
    struct RunWide {  // one set per run: engine().run_wide<rate_us_panel>()
        bool is_rate_us = false;
    };

    Ref<Object> mainmenuPanel;
    Ref<play_btn_Sound> playButtonSound;

    void on_enable() override;
    void rate_us_pressed();
    void rate_us_ingame_pressed();
    void close_ingame_pressed();
    void close_main_menu_pressed();
};

class rate_us_check : public Behaviour, public RatePrompt {
    ZD_COMPONENT(rate_us_check, Behaviour)
public:
    static void describe(Describe<rate_us_check>& d);

    Ref<Text> text;
    Ref<Image> icon;
    Sprite rate_us;
    Sprite more_Games;

    void start() override { Do_Rate_Us_Things(); }
    void on_enable() override { Do_Rate_Us_Things(); }
    void Do_Rate_Us_Things() override;
    void call_listner();
};

}  // namespace zd
