/*
 * Gathers the registration of the menu components behind one call, so that start-up code needs no
 * knowledge of the single classes. The headers above supply the classes, and each add passes one
 * of them to the shared TypeRegistry as a template argument. No component is created here.
 */
#include "menus/register.h"

#include "menus/car_panels.h"
#include "menus/car_screen.h"
#include "menus/character_selection.h"
#include "menus/controll_btn.h"
#include "menus/fake_loading.h"
#include "menus/item_store.h"
#include "menus/language_labels.h"
#include "menus/language_manager.h"
#include "menus/level_grids.h"
#include "menus/ghost_toggle.h"
#include "menus/level_records.h"
#include "menus/level_scrollers.h"
#include "menus/level_unlocked_handler.h"
#include "menus/loading_text.h"
#include "menus/main_menu_1.h"
#include "menus/player_car_setup.h"
#include "menus/preloadingscene.h"
#include "menus/rate_us.h"
#include "menus/share.h"
#include "menus/show_values.h"
#include "menus/sprite_switch.h"
#include "menus/upgrades.h"
#include "menus/value_sliders.h"

namespace zd {

// A new menu component needs its header included above and its own add line here, in the group of
// the screen it belongs to. The language file loader is registered first, apart from the component
// types.
void register_menus_types() {
    register_language_file_loader();
    auto& r = TypeRegistry::instance();
    // Boot and loading.
    r.add<preloadingscene>();
    r.add<fake_loading>();
    r.add<loading_text>();
    r.add<LoadingAnim>();
    // Main menu and settings.
    r.add<main_menu_1>();
    r.add<show_values>();
    r.add<sprite_switch>();
    r.add<sensitivity_value>();
    r.add<music_senstivity_value>();
    r.add<sound_senstivity_value>();
    // music_value and sound_value are component classes here, not the saved volume keys of the
    // same names in the saved namespace.
    r.add<music_value>();
    r.add<sound_value>();
    r.add<ControllBtn>();
    r.add<Share>();
    // Levels.
    r.add<LevelUnlockedHandler>();
    r.add<LevelBestBadge>();
    r.add<MedalCount>();
    r.add<GhostToggle>();
    r.add<Shine>();
    r.add<level_selection_locking>();
    r.add<level_next_controller>();
    r.add<level_selection_controller>();
    r.add<mission_sel_locking>();
    r.add<levelSelection_Scroll>();
    r.add<LevelSelectionScroll>();
    r.add<ScrollRectSnap_vertical>();
    // Cars and upgrades.
    r.add<weapon_selection>();
    // This guns is a component class; weapons_upgrade has a field of the same name that holds its
    // pages.
    r.add<guns>();
    r.add<equip_weapon_buttons>();
    r.add<purchase_meta>();
    r.add<characer_selection_env>();
    r.add<character_selection>();
    r.add<character>();
    r.add<weapons_upgrade>();
    r.add<inventory>();
    r.add<bar_fill>();
    r.add<clip_size_controller>();
    r.add<inventory_handler>();
    // Unlike its neighbours this one works on the cars themselves: its awake changes the vehicle
    // controller of the player's car.
    r.add<PlayerCarSetup>();
    // Store, rating, languages.
    r.add<store_selection>();
    r.add<store>();
    r.add<store1>();
    r.add<rate_us_panel>();
    r.add<rate_us_check>();
    r.add<Language_Changer_Manager>();
    r.add<Langauge_Changer_UI_Text>();
    r.add<language_changer_for_numbers>();
}

}  // namespace zd
