#pragma once
// Small stand-ins for what the ads components reach in other subsystems, through the ports
// those subsystems offer: the race HUD's rewards and the main menu's panels.

#include <string>
#include <vector>

#include "common/ports/hud_rewards.h"
#include "common/ports/main_menu_panels.h"
#include "platform/core/engine.h"

namespace zd::test {

class HudRewardsStandIn : public Behaviour, public HudRewards {
    ZD_COMPONENT(HudRewardsStandIn, Behaviour)
public:
    static void describe(Describe<HudRewardsStandIn>&) {}
    std::vector<std::string> calls;
    void reward_video_add_coins() override { calls.push_back("double coins"); }
    void Give_The_Life(int watched) override { calls.push_back(watched ? "free life" : "paid life"); }
    void revive_video_playing(bool playing) override {
        calls.push_back(playing ? "video playing" : "video over");
    }
};

class MainMenuStandIn : public Behaviour, public MainMenuPanels {
    ZD_COMPONENT(MainMenuStandIn, Behaviour)
public:
    static void describe(Describe<MainMenuStandIn>&) {}
    Ref<Object> level_selection_panel;
    Ref<Object> character_Selection;
    Object* level_selection() const override { return level_selection_panel.get(); }
    Object* car_selection() const override { return character_Selection.get(); }
};

// Counts the activations of its object (a panel re-read after a reward).
class ActivationCounter : public Behaviour {
    ZD_COMPONENT(ActivationCounter, Behaviour)
public:
    static void describe(Describe<ActivationCounter>&) {}
    int enables = 0;
    void on_enable() override { ++enables; }
};

inline void register_stand_ins() {
    auto& r = TypeRegistry::instance();
    r.add<HudRewardsStandIn>();
    r.add<MainMenuStandIn>();
    r.add<ActivationCounter>();
}

}  // namespace zd::test
