#pragma once
// The level-selection presentations built from buttons: the grid of all levels, the grid paged
// in panels, one page per level, and the mission buttons. Each recomputes everything from the
// saved progress when it is activated.

#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/picture.h"

namespace zd {

class level_selection_locking : public Behaviour {
    ZD_COMPONENT(level_selection_locking, Behaviour)
public:
    static void describe(Describe<level_selection_locking>& d);

    std::vector<Sprite> levelBG;
    std::vector<Ref<Object>> unlocked_levels;  // by level number; entry 0 is not a level
    std::vector<Ref<Object>> locked_levels;
    int levels_unlocked = 1;
    int mission_selected = 0;

    void on_enable() override;
};

class level_next_controller : public Behaviour {
    ZD_COMPONENT(level_next_controller, Behaviour)
public:
    static void describe(Describe<level_next_controller>& d);

    std::vector<Ref<Object>> unlocked_levels;  // the slots of one panel, from entry 1
    std::vector<Ref<Object>> locked_levels;
    int LevelsInPanel = 0;
    int TotalPanels = 0;
    int count = 1;
    int level_no = 0;
    float panel_no = 0;
    Ref<Object> PanelToOpen;

    void on_enable() override;
    void next_btn_click();
    void pre_btn_click();

private:
    void fill(int panel);
    void turn_page(const char* trigger);
};

class level_selection_controller : public Behaviour {
    ZD_COMPONENT(level_selection_controller, Behaviour)
public:
    static void describe(Describe<level_selection_controller>& d);

    std::vector<Ref<Object>> level_panel;  // one page per level number
    int level_no = 0;
    int count = 0;

    void on_enable() override;
    void next_btn_pressed();
    void prev_btn_pressed();
};

class mission_sel_locking : public Behaviour {
    ZD_COMPONENT(mission_sel_locking, Behaviour)
public:
    static void describe(Describe<mission_sel_locking>& d);

    struct RunWide {  // one set per run: engine().run_wide<mission_sel_locking>()
        int levels_in_mission = 50;
    };

    int levels_unlocked = 1;
    std::vector<Ref<Object>> mission_unlocked;  // missions 0 and 1
    std::vector<Ref<Object>> mission_locked;

    void on_enable() override;
};

}  // namespace zd
