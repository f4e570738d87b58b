/*
 * Flips a saved setting and mirrors it into two opposite lists of objects. The setting is the only
 * on/off state, with no copy kept in the component, so toggle has to store the new value before
 * apply reads it back through is_on.
 */
#include "presentation/fps_toggle.h"

#include "common/prefs.h"
#include "platform/input/input.h"

namespace zd::presentation {
namespace {

void show_all(const std::vector<Ref<Object>>& objects, bool shown) {
    for (const auto& o : objects)
        if (Object* p = o.get()) p->set_active(shown);
}

}  // namespace

void FpsToggle::describe(Describe<FpsToggle>& d) {
    d.field("shown_when_on", &FpsToggle::shown_when_on)
        .field("shown_when_off", &FpsToggle::shown_when_off)
        .op("toggle", &FpsToggle::toggle);
}

bool FpsToggle::is_on() const {
    // A stored value other than 1 counts as off, so toggling from 2 stores 1.
    return prefs::get_int(engine(), saved::show_fps) == 1;
}

void FpsToggle::toggle() {
    prefs::set_int(engine(), saved::show_fps, is_on() ? 0 : 1);
    apply();
}

void FpsToggle::update() {
    const auto* input = engine().service<Input>();
    if (input && input->pressed(Action::fps_counter)) toggle();
}

void FpsToggle::apply() {
    show_all(shown_when_on, is_on());
    show_all(shown_when_off, !is_on());
}

}  // namespace zd::presentation
