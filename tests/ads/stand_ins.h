#pragma once
// Small stand-ins for the components of other subsystems that the ads components reach by
// their design names: the race HUD, the main menu, the boot controller and the translated label.

#include <vector>

#include "platform/core/engine.h"

namespace zd::test {

class InGameGUI : public Behaviour {
    ZD_COMPONENT(InGameGUI, Behaviour)
public:
    static void describe(Describe<InGameGUI>& d) {
        d.op("reward_video_add_coins", &InGameGUI::reward_video_add_coins)
            .op("Give_The_Life", &InGameGUI::Give_The_Life);
    }
    std::vector<std::string> calls;
    void reward_video_add_coins() { calls.push_back("double coins"); }
    void Give_The_Life(bool free) { calls.push_back(free ? "free life" : "paid life"); }
};

class main_menu_1 : public Behaviour {
    ZD_COMPONENT(main_menu_1, Behaviour)
public:
    static void describe(Describe<main_menu_1>& d) {
        d.field("level_selection_panel", &main_menu_1::level_selection_panel)
            .field("character_Selection", &main_menu_1::character_Selection);
    }
    Ref<Object> level_selection_panel;
    Ref<Object> character_Selection;
};

class preloadingscene : public Behaviour {
    ZD_COMPONENT(preloadingscene, Behaviour)
public:
    static void describe(Describe<preloadingscene>& d) { d.ZD_RUN_WIDE(ignore_country); }
    struct RunWide {
        bool ignore_country = false;
    };
};

// Counts the activations of its object (a panel re-read after a reward).
class ActivationCounter : public Behaviour {
    ZD_COMPONENT(ActivationCounter, Behaviour)
public:
    static void describe(Describe<ActivationCounter>&) {}
    int enables = 0;
    void on_enable() override { ++enables; }
};

// The menus' translated label, on the texts of the ad templates.
class Langauge_Changer_UI_Text : public Behaviour {
    ZD_COMPONENT(Langauge_Changer_UI_Text, Behaviour)
public:
    static void describe(Describe<Langauge_Changer_UI_Text>&) {}
};

inline void register_stand_ins() {
    auto& r = TypeRegistry::instance();
    r.add<InGameGUI>();
    r.add<main_menu_1>();
    r.add<preloadingscene>();
    r.add<ActivationCounter>();
    r.add<Langauge_Changer_UI_Text>();
}

}  // namespace zd::test
