// The air-time and stunt-point displays the player's car drives, and the lap, position and
// wrong-direction displays that scene data may bind.

#include <array>

#include "hud/in_game_gui.h"
#include "hud/widgets.h"
#include "platform/anim/animator.h"
#include "platform/core/translator.h"
#include "platform/ui/text.h"

namespace zd {
using hud::set_active;
using hud::set_text;

namespace {

// The rating of a jump by its points; null below the first rating.
const char* air_time_rating(int points) {
    // Tested from the highest down, so the first match is the best rating: 800 fails the first
    // test and gives LONG AIR TIME, while 449 gives null.
    if (points >= 1000) return "INSANE AIR TIME";
    if (points >= 750) return "LONG AIR TIME";
    if (points >= 450) return "GOOD AIR TIME";
    return nullptr;
}

}  // namespace

void InGameGUI::Show_AirTime() {
    // The start of 100 to 249 lies below the first rating, so a rating can only come from later
    // additions.
    airTimePoints = engine().random().int_inclusive(100, 249);
    set_text(AirTime_points, std::to_string(airTimePoints));
    set_active(AirTime_Panel, true);
}

void InGameGUI::Update_AirTime(int add) {
    airTimePoints += add;
    set_text(AirTime_points, std::to_string(airTimePoints));
    if (Object* panel = AirTime_Panel.get())
        if (auto* animator = panel->get_component_in_children<Animator>())
            animator->set_trigger("addition");
    // A null rating leaves the status text as it was. From 200, adding 260 makes 460 and sets the
    // GOOD AIR TIME text.
    if (const char* rating = air_time_rating(airTimePoints))
        set_text(AirTime_StatusText, translated(engine(), rating));
}

void InGameGUI::Disable_AirTime() {
    // After this air_time_points() returns 0, so a caller that needs the jump's points must read
    // them first.
    airTimePoints = 0;
    set_active(AirTime_Panel, false);
}

void InGameGUI::Show_XP() {
    // The number is only displayed; it is not kept or added to any total here.
    set_text(XP_points, std::to_string(engine().random().int_inclusive(10, 24)));
    set_active(XP_Panel, true);
    start_sequence(hide_stunt_points(), "Show_XP");
}

Sequence InGameGUI::hide_stunt_points() {
    // The wait runs as a sequence, so Show_XP() returns at once and the panel closes later.
    co_await wait_seconds(kStuntPopupSeconds);
    set_active(XP_Panel, false);
}

void InGameGUI::Update_Laps(int lap) {
    set_text(current_Lap, std::to_string(lap));
}

void InGameGUI::Set_Position_In_Victory(int position) {
    static constexpr std::array<const char*, 4> kWords{"1ST", "2ND", "3RD", "4TH"};
    // Positions count from zero: 0 is 1ST and 3 is 4TH. With -1 or 4 both labels keep their text.
    if (position < 0 || position >= static_cast<int>(kWords.size())) return;
    const std::string word = translated(engine(), kWords[static_cast<std::size_t>(position)]);
    // Both result panels get the word, so the outcome need not be known here.
    set_text(victory_Position, word);
    set_text(fail_Position, word);
}

void InGameGUI::Enable_WrongDirectionPanel() {
    set_active(Wrong_Direction_Panel, true);
}
void InGameGUI::Disable_WrongDirectionPanel() {
    set_active(Wrong_Direction_Panel, false);
}

}  // namespace zd
