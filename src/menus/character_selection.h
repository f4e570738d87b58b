#pragma once
// The character turntable: figures run in from one side, stop in the middle and run out the
// other way when the player pages; the shown one can be chosen or bought with coins.

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/time_stop.h"
#include "platform/ui/picture.h"

namespace zd {

class character_selection : public Behaviour {
    ZD_COMPONENT(character_selection, Behaviour)
public:
    static void describe(Describe<character_selection>& d);

    std::vector<Ref<Object>> Players;  // by number; entry 0 is not a figure
    std::vector<Ref<Object>> guns;
    std::vector<Ref<Object>> btns_Character;
    Ref<Object> Left_Point;
    Ref<Object> Mid_Point;
    Ref<Object> Right_Point;
    float speed = 10;
    float min_Pos = 2;
    int total_characters = 2;
    int current_character = 1;
    bool Character_Selected = false;
    bool Move_Right = false;
    bool Move_Left = false;
    bool Move_Mid = false;
    bool Cancel_Updates = false;
    Ref<Object> not_enough_coinobj;
    Ref<Object> loading_panel;
    Ref<Object> LevelSelectionPanel;
    Sprite Normal_Char_Sprite;
    Sprite Selected_Char_Sprite;
    Ref<Object> ads_obj;

    void on_enable() override;
    void update() override;
    void on_destroy() override;

    void Next_CharacterBtn_Clicked();
    void Prev_CharacterBtn_Clicked();
    void Character_Btn_Clicked(int number);
    void character_btn_click(int number);
    void next_character_btn_click();
    void prev_character_btn_click();
    void buy_character(Ref<Object> price_label);
    void next_pressed();
    void next_pressed_G3();
    void back_pressed();

private:
    Object* figure(int number) const;
    void hide_all();
    void show_entry(int number);
    void run_in(int number, const Ref<Object>& from, float yaw);
    void run_out(float yaw, bool right);
    void leave();
    void set_button_sprite(int number, const Sprite& sprite);
    int wrap(int number) const;
    TimeStop time_stop_;  // the stage holds still while Go loads the next scene
};

// On each figure: its animator waits until the figure is in place.
class character : public Behaviour {
    ZD_COMPONENT(character, Behaviour)
public:
    static void describe(Describe<character>& d);
    void start() override;
    void targetPos();
};

}  // namespace zd
