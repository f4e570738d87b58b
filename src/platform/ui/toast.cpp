/*
 * Activates the box and sets a deadline in real time, which update() checks to hide it again. The
 * box's own active flag is the only record that a message is up.
 */
#include "platform/ui/toast.h"

#include "platform/ui/text.h"

namespace zd {

void Toast::start() {
    if (!shown()) hide();
}

void Toast::update() {
    if (shown() && engine().time().realtime >= hide_at_) hide();
}

void Toast::show(std::string message) {
    Object* b = box.get();
    if (!b) return;
    if (Object* l = label.get())
        if (auto* t = l->get_component<Text>()) t->text = std::move(message);
    b->set_active(true);
    // A repeat call restarts the wait: shown at 10.0 and again at 11.0 with 2.5 seconds, it hides
    // from 13.5.
    hide_at_ = engine().time().realtime + seconds;
}

void Toast::hide() {
    if (Object* b = box.get()) b->set_active(false);
}

bool Toast::shown() const {
    const Object* b = box.get();
    return b && b->active_self();
}

Toast* Toast::find(Engine& engine) {
    for (Toast* t : engine.find_objects_of_type<Toast>())
        if (t->active_and_enabled()) return t;
    return nullptr;
}

}  // namespace zd

namespace zd {

bool Toast::tell(Engine& engine, std::string message) {
    Toast* toast = find(engine);
    if (toast) toast->show(std::move(message));
    return toast != nullptr;
}

}  // namespace zd
