/*
 * Counts frame time up to a duration, then calls now_start; on_enable first moves the configured
 * timeToLoad into loadDuration, because update reuses timeToLoad as elapsed time.
 */
#include "menus/fake_loading.h"

#include "menus/preloadingscene.h"
#include "menus/spinner.h"
#include "platform/ui/slider.h"

namespace zd {

void fake_loading::describe(Describe<fake_loading>& d) {
    d.ZD_FIELD(nobe)
        .ZD_FIELD(timeToLoad)
        .ZD_FIELD(buttonToLoad)
        .ZD_FIELD(canRun)
        .ZD_FIELD(loadDuration)
        .ZD_FIELD(preloadingscene_script)
        .ZD_OP(AssignImage);
}

void fake_loading::on_enable() {
    set_bar(0);
    canRun = true;
    loadDuration = timeToLoad;
    timeToLoad = 0;
}

void fake_loading::AssignImage() {
    set_bar(0);
    canRun = true;
}

void fake_loading::update() {
    if (!canRun) return;
    const float dt = engine().time().delta_time;
    timeToLoad += dt;
    menus::spin(nobe, dt);
    // With a duration of 5 and 2 seconds elapsed the bar gets 0.4; a zero duration fills it
    // without dividing.
    set_bar(loadDuration > 0 ? timeToLoad / loadDuration : 1.0f);
    if (timeToLoad > loadDuration) {
        canRun = false;
        if (auto* boot = preloadingscene_script.get()) boot->now_start();
    }
}

void fake_loading::set_bar(float value) {
    if (Slider* bar = buttonToLoad.get()) bar->set_value(value);
}

}  // namespace zd
