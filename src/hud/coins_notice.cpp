/*
 * Releases what the notice held back, hides the notice, then shows the recorded panel and sends
 * the camera "Click".
 */
#include "hud/coins_notice.h"

#include "hud/in_game_gui.h"
#include "platform/core/scene_manager.h"

namespace zd {

void CoinsNotice::describe(Describe<CoinsNotice>& d) {
    d.ZD_FIELD(opened_over)
        .ZD_OP(close_notice);
}

void CoinsNotice::close_notice() {
    Engine& e = engine();
    // Only a slowed or stopped clock is raised; a scale above 1 stays.
    if (e.time().time_scale < 1) e.time().time_scale = 1;
    if (e.scenes().active_name() == "2") engine().run_wide<InGameGUI>().is_Waiting = true;
    object().set_active(false);
    if (Object* panel = opened_over.get()) panel->set_active(true);
    if (Object* camera = e.find_with_tag("MainCamera")) camera->send_message("Click");
}

}  // namespace zd
