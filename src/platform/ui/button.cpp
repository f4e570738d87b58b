/*
 * Runs the click handlers only while the button can respond.
 */
#include "platform/ui/button.h"

namespace zd {

bool Button::click() {
    if (!active_and_enabled() || !is_interactable()) return false;
    on_click.invoke();
    return true;
}

}  // namespace zd
