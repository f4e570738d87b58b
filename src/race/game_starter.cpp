/*
 * Builds a race and takes it from the start panel to the go. awake chooses level and car,
 * instantiates them and holds both cars on the handbrake; start_the_game waves the flag, and its
 * sequence then shows the countdown and frees the opponent. The player's car is freed by
 * start_Engine, which also sets the run-wide is_Race_Begin that other race code tests. A revive
 * creates a new player's car at the last checkpoint and calls start_Engine itself, without a
 * countdown.
 */
#include "race/game_starter.h"

#include "common/game_data.h"
#include "common/ports/banner_handler.h"
#include "common/ports/car_beam.h"
#include "common/ports/port.h"
#include "common/ports/promo_account.h"
#include "common/ports/race_hud.h"
#include "common/prefs.h"
#include "platform/analytics_service/analytics_service.h"
#include "platform/anim/animator.h"
#include "platform/physics_scene/rigidbody.h"
#include "platform/ui/text.h"
#include "platform/vehicle_scene/ai_driver.h"
#include "platform/vehicle_scene/vehicle_controller.h"
#include "race/game_manager.h"
#include "race/relay_zone.h"

namespace zd {

void game_starter::describe(Describe<game_starter>& d) {
    d.ZD_RUN_WIDE(is_Race_Begin)
        .ZD_RUN_WIDE(is_level_restart)
        .ZD_FIELD(levels)
        .ZD_FIELD(environments)
        .ZD_FIELD(players)
        .ZD_FIELD(AI_Cars)
        .ZD_FIELD(checkpoint_marker)
        .ZD_FIELD(racing_Flag)
        .ZD_FIELD(start_panel)
        .ZD_FIELD(level_start_countdown_text)
        .ZD_FIELD(level_no_text)
        .ZD_FIELD(level_no)
        .ZD_FIELD(playerCarNum)
        .ZD_FIELD(env_Number)
        .ZD_FIELD(AI_Cars_Number)
        .ZD_FIELD(level)
        .ZD_FIELD(Level_Script)
        .ZD_FIELD(Player_Car)
        .ZD_FIELD(AI_car)
        .ZD_FIELD(recentCheckPoint)
        .ZD_FIELD(player_Spawned)
        .ZD_FIELD(once_called)
        .ZD_OP(start_the_game)
        .ZD_OP(start_Engine)
        .ZD_OP(Reset_Player_Car)
        .ZD_OP(revive_OnCheckPoint);
    describe_ad_calls(d);
}

void Vehicle_LevelScript::Enable_Next_AI_Car(int id, int waypointNum) {
    // The zd:: prefix is needed: without it the name would find this method itself instead of the
    // free function.
    zd::Enable_Next_AI_Car(*this, id, waypointNum);
}

// ---- set-up ---------------------------------------------------------------------------------

void game_starter::awake() {
    auto& starter_run = engine().run_wide<game_starter>();
    auto& manager_run = engine().run_wide<GameManager>();
    // All environments go on first; once the level is known, the loop further down leaves on only
    // the chosen one, and entry 0, which it skips.
    for (auto& env : environments)
        if (Object* e = env.get()) e->set_active(true);
    // Run-wide values outlive the scene, so a true left from the last race would stop update from
    // holding the new car.
    starter_run.is_Race_Begin = false;

    const int count = static_cast<int>(levels.size());
    int L = manager_run.level_no == 0 ? 1 : manager_run.level_no;
    if (Object* label = level_no_text.get())
        if (auto* text = label->get_component<Text>()) text->text = std::to_string(L);
    // Past the last level a random one is played, though the label already shows the requested
    // number. With 11 entries, level 12 is labelled 12 and plays one of 1 to 10. The pick is
    // written back, so a restart, which skips the draw, gets the same level.
    if (L > count - 1 && !starter_run.is_level_restart && count > 1) {
        L = engine().random().int_inclusive(1, count - 1);
        manager_run.level_no = L;
    }
    // The restart flag serves one load only; left set, it would also block the draw next time.
    starter_run.is_level_restart = false;
    level_no = L;

    int car = game_data::Instance(engine()).get_ist_weapon_no();
    // A saved number that names no car (a damaged save, an edited file) drives car 1.
    if (car <= 0 || car >= static_cast<int>(players.size())) {
        prefs::set_int(engine(), saved::weapon_sel_1, 1);
        car = 1;
    }
    playerCarNum = car;

    if (L >= 1 && L <= count - 1) {
        level = Ref<Object>::from(engine().instantiate(levels[static_cast<std::size_t>(L)]));
        if (Object* built = level.get()) {
            if (auto* script = built->get_component<Vehicle_LevelScript>()) {
                env_Number = script->env_Num;
                AI_Cars_Number = script->ai_CarNum;
            }
        }
        for (std::size_t k = 1; k < environments.size(); ++k)
            if (Object* e = environments[k].get()) e->set_active(static_cast<int>(k) == env_Number);
        // Has to come after the level is instantiated and before Instantiate_Cars, which does
        // nothing without the script.
        if (Object* tagged = engine().find_with_tag("Car_Level"))
            Level_Script = Ref<Vehicle_LevelScript>::from(tagged->get_component<Vehicle_LevelScript>());
        Instantiate_Cars();
    }

    // Runs after the level is built so that checkpoints that came with it get a marker too. Each
    // marker becomes a child of its checkpoint.
    if (checkpoint_marker)
        for (Object* point : engine().find_all_with_tag("checkPoint"))
            engine().instantiate(checkpoint_marker, point->position(), point->rotation(), point);

    gui = Ref<Object>::from(engine().find_with_tag("ingamegui"));
}

void game_starter::Instantiate_Cars() {
    Vehicle_LevelScript* script = Level_Script.get();
    if (!script) return;
    // The start position serves as the first checkpoint, so a revive before any other has been
    // touched returns there.
    recentCheckPoint = script->player_start_pos;
    Object* start = script->player_start_pos.get();
    const auto car = static_cast<std::size_t>(playerCarNum);
    if (start && car < players.size()) {
        Player_Car = Ref<Object>::from(
            engine().instantiate(players[car], start->position(), start->rotation()));
        player_Spawned = Player_Car.get() != nullptr;
        // The player's engine runs from here on, but the handbrake holds the car until
        // start_Engine.
        engine_on(Player_Car.get());
        set_handbrake(Player_Car.get(), 1);
    }
    Object* ai_start = script->ai_Car_spawnPos.get();
    const auto ai = static_cast<std::size_t>(AI_Cars_Number);
    if (ai_start && ai < AI_Cars.size()) {
        AI_car = Ref<Object>::from(
            engine().instantiate(AI_Cars[ai], ai_start->position(), ai_start->rotation()));
        set_handbrake(AI_car.get(), 1);
    }
}

void game_starter::start() {
    auto& run = engine().run_wide<GameManager>();
    ads_obj = Ref<Object>::from(engine().find_with_tag("ads_obj"));
    // The count is run-wide, so restarts and new levels add to it; every second start asks for
    // more promotion images.
    run.level_start_count += 1;
    if (run.level_start_count % 2 == 0)
        if (auto* promo = port_of<PromoAccount>(ads_obj.get())) promo->check_more_inst_images();
    Show_Banner(BANNERTYPE::LevelLoadBanner);
    // A fresh run has level_no 0, so the first level opens without this advertisement.
    if (run.level_no >= 2) show_ad_with_date_checker(INTERSTITIALTYPE::LevelStartInterstitial);
}

void game_starter::update() {
    if (env_Number >= 0 && static_cast<std::size_t>(env_Number) < environments.size())
        if (Object* env = environments[static_cast<std::size_t>(env_Number)].get())
            if (!env->active_in_hierarchy()) env->set_active(true);
    // Set again each frame until the race begins, so nothing else can free the car early for
    // longer than a frame.
    if (Player_Car && player_Spawned && !engine().run_wide<game_starter>().is_Race_Begin)
        set_handbrake(Player_Car.get(), 1);
}

// ---- the start ------------------------------------------------------------------------------

void game_starter::start_the_game() {
    if (auto* banner = port_of<BannerRefresh>(start_panel.get())) banner->stop_banner_checks();
    Hide_Banner();
    wave_flag();
    // The lines above run on every call; the guard keeps the start time and the flag sequence to
    // one per start.
    if (once_called) return;
    once_called = true;
    engine().time().time_scale = 1;
    if (auto* hud = port_of<RaceHud>(gui.get())) hud->set_start_time(engine().time().game_clock);
    if (Object* panel = start_panel.get()) panel->set_active(false);
    start_sequence(release_after_flag(), "release_after_flag");
}

Sequence game_starter::release_after_flag() {
    // Counted in real time, so the flag takes 1.8 seconds whatever the time scale.
    co_await wait_real_seconds(1.8);
    if (Object* flag = racing_Flag.get()) flag->set_active(false);
    if (Object* countdown = level_start_countdown_text.get()) countdown->set_active(true);
    if (Object* ai = AI_car.get()) {
        set_handbrake(ai, 0);
        if (auto* driver = ai->get_component<AiDriver>()) driver->set_enabled(true);
        if (auto* beam = port_of<CarBeam>(ai)) beam->BeamIn();
    }
    // Ends update, and with it the frame-by-frame hold. The player's handbrake keeps its last
    // value of 1 until start_Engine clears it.
    set_enabled(false);
}

// Opens the race for the player. The HUD is reached directly if its component is found, otherwise
// by a message to the tagged object.
void game_starter::start_Engine() {
    if (auto* hud = port_of<RaceHud>(gui.get()))
        hud->enable_para_objs();
    else if (Object* tagged = engine().find_with_tag("ingamegui")) tagged->send_message("enable_para_objs");
    engine().run_wide<game_starter>().is_Race_Begin = true;
    set_handbrake(Player_Car.get(), 0);
}

void game_starter::Reset_Player_Car() {
    Object* car = Player_Car.get();
    if (!car) return;
    if (auto* controller = car->get_component<VehicleController>()) {
        Vehicle_LevelScript* script = Level_Script.get();
        // Resets to the level's start position, not to the last checkpoint; without a level script
        // the controller gets an empty reference.
        controller->reset_car(script ? script->player_start_pos : Ref<Object>());
    }
}

// Counts the revive, raises the flag for two seconds and puts a new car at the last checkpoint.
void game_starter::revive_OnCheckPoint() {
    if (Object* ads = ads_obj.get()) {
        const auto* promo = port_of<PromoAccount>(ads);
        // The count is saved across runs: after three revives this one reports 4 and stores 4.
        // Without the ads object it is neither reported nor counted.
        const int n = prefs::get_int(engine(), saved::level_revive);
        if (auto* analytics = engine().service<AnalyticsService>())
            analytics->custom_event((promo ? promo->account_code() : "") + "_Level_Revive",
                                    {{"revive_", n + 1}});
        prefs::set_int(engine(), saved::level_revive, n + 1);
    }
    if (Object* flag = racing_Flag.get()) {
        flag->set_active(true);
        wave_flag();
    }
    // Lets start_the_game run in full again after the revive.
    once_called = false;
    start_sequence(lower_flag_after_revive(), "lower_flag_after_revive");

    const auto car = static_cast<std::size_t>(playerCarNum);
    Object* at = recentCheckPoint.get();
    if (car < players.size()) {
        // With no checkpoint to read, the car appears at the origin without rotation.
        Vec3 pos = at ? at->position() : Vec3(0);
        Quat rot = at ? at->rotation() : Quat(1, 0, 0, 0);
        Player_Car = Ref<Object>::from(engine().instantiate(players[car], pos, rot));
        player_Spawned = Player_Car.get() != nullptr;
    }
    // Must follow the instantiation, as the handbrake is released on whatever Player_Car refers
    // to, which is now the new car.
    start_Engine();
    engine_on(Player_Car.get());
}

Sequence game_starter::lower_flag_after_revive() {
    co_await wait_seconds(2);
    if (Object* flag = racing_Flag.get()) flag->set_active(false);
}

// ---- helpers --------------------------------------------------------------------------------

void game_starter::wave_flag() {
    if (auto* animator = port_of<Animator>(racing_Flag.get())) animator->set_trigger("wave");
}

// A value of 1 holds the car and 0 frees it. Null, or an object without a controller, is ignored,
// so callers pass references unchecked.
void game_starter::set_handbrake(Object* car, float value) {
    if (!car) return;
    if (auto* controller = car->get_component<VehicleController>()) controller->handbrake = value;
}

void game_starter::engine_on(Object* car) {
    if (!car) return;
    if (auto* controller = car->get_component<VehicleController>()) controller->start_engine();
}

}  // namespace zd
