/*
 * Turns the saved progress into the state of four level-selection views. Each on_enable() reads
 * menus::levels_unlocked() anew and shows the matching buttons or page; in the two paged views the
 * next and previous buttons then move count, wrapping at both ends, and redraw. The paged grid
 * reuses one set of slots, so fill() renumbers them at each turn. Levels and slots count from 1,
 * missions from 0.
 */
#include "menus/level_grids.h"

#include "menus/level_unlocked_handler.h"
#include "menus/menu_calls.h"
#include "menus/open_levels.h"
#include "platform/anim/animator.h"
#include "platform/ui/image.h"

namespace zd {
namespace {

// Gives null for an index outside the list, so callers can pass level numbers without knowing how
// many objects the scene supplied.
Object* entry(const std::vector<Ref<Object>>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size()
               ? list[static_cast<std::size_t>(index)].get()
               : nullptr;
}

Object* child(Object* o, std::size_t index) {
    return o && index < o->children().size() ? o->children()[index] : nullptr;
}

void set_child_sprite(Object* button, const Sprite& sprite) {
    if (Object* first = child(button, 0))
        if (auto* image = first->get_component<Image>()) image->sprite = sprite;
}

void enable_animator(Object* o, bool on) {
    if (auto* animator = o ? o->get_component<Animator>() : nullptr) animator->set_enabled(on);
}

void set_alpha(Object* o, float alpha) {
    if (auto* image = o ? o->get_component<Image>() : nullptr) image->color.a = alpha;
}

// The component is added the first time it is needed and afterwards only switched, so repeated
// activations do not pile up copies. Unlike the other helpers, this one needs a non-null object.
void shine(Object* o, bool on) {
    if (auto* s = o->get_component<Shine>())
        s->set_enabled(on);
    else if (on)
        o->add_component<Shine>();
}

void show(Object* o, bool on) {
    if (o) o->set_active(on);
}

}  // namespace

// ---- the grid of all levels -----------------------------------------------------------------

void level_selection_locking::describe(Describe<level_selection_locking>& d) {
    d.ZD_FIELD(levelBG)
        .ZD_FIELD(unlocked_levels)
        .ZD_FIELD(locked_levels)
        .ZD_FIELD(levels_unlocked)
        .ZD_FIELD(mission_selected);
}

void level_selection_locking::on_enable() {
    constexpr std::size_t kBackgrounds = 4;
    for (std::size_t i = 0; i < unlocked_levels.size(); ++i) {
        // Backgrounds repeat every four buttons: button 5 takes levelBG[1]. If the list is shorter
        // than four, buttons whose background is missing keep their sprite.
        if (i % kBackgrounds >= levelBG.size()) continue;
        const Sprite& bg = levelBG[i % kBackgrounds];
        set_child_sprite(unlocked_levels[i].get(), bg);
        set_child_sprite(entry(locked_levels, static_cast<int>(i)), bg);
    }
    const int u = menus::levels_unlocked(engine());
    levels_unlocked = u;
    const int open = menus::open_levels(u, 0);
    for (int i = 1; i <= menus::kLevelsInMission; ++i) {
        if (Object* button = entry(unlocked_levels, i)) {
            button->set_active(i <= open);
            // Only the newest level shines. The older open ones have the effect switched off
            // explicitly, because one of them may have been the newest at an earlier activation.
            if (i == u && i <= open) {
                shine(button, true);
            } else if (i <= open) {
                enable_animator(button, false);
                shine(button, false);
            }
        }
        show(entry(locked_levels, i), open < i);
    }
    menus::click(engine());
}

// ---- the paged grid -------------------------------------------------------------------------

void level_next_controller::describe(Describe<level_next_controller>& d) {
    using C = level_next_controller;
    d.field("unlocked_levels", &C::unlocked_levels)
        .field("locked_levels", &C::locked_levels)
        .field("LevelsInPanel", &C::LevelsInPanel)
        .field("TotalPanels", &C::TotalPanels)
        .field("count", &C::count)
        .field("level_no", &C::level_no)
        .field("panel_no", &C::panel_no)
        .field("PanelToOpen", &C::PanelToOpen)
        .op("next_btn_click", &C::next_btn_click)
        .op("pre_btn_click", &C::pre_btn_click);
}

void level_next_controller::on_enable() {
    // Entry 0 is not a slot, so a list of 11 gives 10 slots.
    const int n = unlocked_levels.empty() ? 0 : static_cast<int>(unlocked_levels.size()) - 1;
    LevelsInPanel = n;
    TotalPanels = n > 0 ? menus::kLevelsInMission / n : 0;
    // Hidden until fill() has set up the slots; with no slots the method returns early and the
    // panel stays hidden.
    menus::set_active(PanelToOpen, false);
    level_no = menus::levels_unlocked(engine());
    if (n == 0) return;
    // The division stays fractional so that a panel's last level still belongs to it. With 10
    // slots, level 20 gives 2.0 and opens panel 2, while level 21 gives 2.1 and opens panel 3. Up
    // to level 10 no range matches and count stays 1.
    panel_no = static_cast<float>(level_no) / static_cast<float>(n);
    // The panel holding the newest open level; past the last panel, the first.
    count = 1;
    for (int i = 1; i <= TotalPanels; ++i)
        if (static_cast<float>(i) < panel_no && panel_no <= static_cast<float>(i + 1))
            count = i + 1;
    if (count > TotalPanels) count = 1;
    fill(count);
}

void level_next_controller::fill(int panel) {
    const int open = menus::open_levels_shown(engine());
    for (int slot = 1; slot <= LevelsInPanel; ++slot) {
        // With 10 slots, slot 4 of panel 3 is level 24.
        const int level = (panel - 1) * LevelsInPanel + slot;
        Object* button = entry(unlocked_levels, slot);
        Object* locked = entry(locked_levels, slot);
        if (level > open) {
            show(button, false);
            show(locked, true);
            menus::set_text(child(locked, 2), std::to_string(level));
            continue;
        }
        if (auto* handler = button ? button->get_component<LevelUnlockedHandler>() : nullptr) {
            // The same button stands for another level on each page, so its handler has to be
            // renumbered together with the visible text. LevelBestBadge also watches this number.
            handler->MyLevel = level;
            menus::set_text(handler->MyText, std::to_string(level));
        }
        show(button, true);
        const bool newest = level == open;
        enable_animator(button, newest);
        // Both values are set each time because a slot that was faded on one page may hold the
        // newest level on the next.
        set_alpha(button, newest ? 1.0f : 1.0f / 255);
        show(locked, false);
    }
    menus::set_active(PanelToOpen, true);
}

void level_next_controller::turn_page(const char* trigger) {
    // The slots are refilled before the trigger is set, so the animation starts with the new
    // page's content.
    fill(count);
    if (auto* animator = PanelToOpen ? PanelToOpen->get_component<Animator>() : nullptr)
        animator->set_trigger(trigger);
    menus::click(engine());
}

void level_next_controller::next_btn_click() {
    count = count + 1 > TotalPanels ? 1 : count + 1;
    turn_page("next");
}

void level_next_controller::pre_btn_click() {
    // Stepping back from page 1 leads to the last page.
    count = count - 1 < 1 ? TotalPanels : count - 1;
    turn_page("pre");
}

// ---- one page per level ---------------------------------------------------------------------

void level_selection_controller::describe(Describe<level_selection_controller>& d) {
    d.ZD_FIELD(level_panel)
        .ZD_FIELD(level_no)
        .ZD_FIELD(count)
        .ZD_OP(next_btn_pressed)
        .ZD_OP(prev_btn_pressed);
}

void level_selection_controller::on_enable() {
    level_no = menus::levels_unlocked(engine());
    // When level_no lies past the mission's last level this is the only call made, and count keeps
    // its former value.
    menus::show_only(level_panel, -1);
    if (level_no <= menus::kLevelsInMission) {
        count = level_no;
        menus::show_only(level_panel, count);
    }
}

void level_selection_controller::next_btn_pressed() {
    count = count + 1 > menus::kLevelsInMission ? 1 : count + 1;
    menus::show_only(level_panel, count);
    menus::click(engine());
}

void level_selection_controller::prev_btn_pressed() {
    count = count - 1 < 1 ? menus::kLevelsInMission : count - 1;
    menus::show_only(level_panel, count);
    menus::click(engine());
}

// ---- mission buttons ------------------------------------------------------------------------

void mission_sel_locking::describe(Describe<mission_sel_locking>& d) {
    d.ZD_RUN_WIDE(levels_in_mission)
        .ZD_FIELD(levels_unlocked)
        .ZD_FIELD(mission_unlocked)
        .ZD_FIELD(mission_locked);
}

void mission_sel_locking::on_enable() {
    auto& run = engine().run_wide<mission_sel_locking>();
    levels_unlocked = menus::levels_unlocked(engine());
    // Whole missions reached: with 50 levels per mission, 49 gives 0 and 50 gives 1, which opens
    // mission 1. The guard avoids a division by zero and leaves only mission 0 open.
    const int reached = run.levels_in_mission > 0 ? levels_unlocked / run.levels_in_mission : 0;
    for (int mission = 0; mission <= 1; ++mission) {
        const bool open = reached >= mission;
        show(entry(mission_unlocked, mission), open);
        show(entry(mission_locked, mission), !open);
        menus::click(engine());
    }
}

}  // namespace zd
