#pragma once
// The item store: med kits and air strikes for coins, from the main menu and from a race. In
// a race it pauses the game while it is open and gives back the time scale it found. The legacy stores only write first-run values.

#include "common/ports/return_panel.h"
#include "platform/core/engine.h"
#include "platform/core/time_stop.h"

namespace zd {

class store_selection : public Behaviour, public ReturnPanel {
    ZD_COMPONENT(store_selection, Behaviour)
public:
    static void describe(Describe<store_selection>& d);

    bool is_game_play = false;
    int total_coins = 0;
    int total_medi_pack = 0;
    int total_air_strike_pack = 0;
    int total_rocket_pack = 0;
    Ref<Object> prev_panel;
    Ref<Object> prev_panel_1;
    int panel_to_activate = 0;

    void start() override;
    void on_enable() override;
    void on_disable() override;

    void get_count_of_items();
    void set_prev_panel(Ref<Object> panel) override { prev_panel = panel; }
    void set_prev_1_panel(Ref<Object> panel) { prev_panel_1 = panel; }
    void prev_panel_store(Ref<Object> panel);
    void prev_panel_1_store(Ref<Object> panel);
    void buy_medic_pack(Ref<Object> item_button);
    void buy_air_strike_pack(Ref<Object> item_button);
    void play_btn_pressed();
    void back_pressed();
    void back_simple() { close(); }
    void header_off() { close(); }
    void button_item_clicked(int) {}
    void open_store_panel_no(int) {}

private:
    void buy_pack(Ref<Object> item_button, const char* count_key);
    bool race_running() const;
    void close();
    TimeStop time_stop_;
};

// The legacy store: never drawn; it only writes first-run values and reads the counts.
class LegacyStore : public Behaviour {
    ZD_COMPONENT(LegacyStore, Behaviour)
public:
    static void describe(Describe<LegacyStore>& d);

    bool show_gui = false;  // cleared when created, and nothing sets it
    int armour_selected = 0;
    int total_coins = 0;
    int medic_pack_count = 0;
    int air_strike_count = 0;

    void awake() override;
    void start() override;

protected:
    struct FirstRun {
        int coins;
        int air_strikes;
        int medic_packs;
    };
    virtual FirstRun first_run() const = 0;
};

class store : public LegacyStore {
    ZD_COMPONENT(store, LegacyStore)
public:
    static void describe(Describe<store>&) {}

protected:
    FirstRun first_run() const override { return {0, 4, 2}; }
};

class store1 : public LegacyStore {
    ZD_COMPONENT(store1, LegacyStore)
public:
    static void describe(Describe<store1>&) {}

protected:
    FirstRun first_run() const override { return {0, 1, 1}; }
};

}  // namespace zd
