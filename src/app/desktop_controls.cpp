/*
 * Puts new bindings in use before saving them, so they hold for this run whatever the save
 * returns.
 */
#include "app/desktop_controls.h"

#include "platform/input/input.h"

namespace zd {

std::optional<std::string> DesktopControls::change(const Bindings& bindings) {
    desktop_.bindings = bindings;
    input_.set_bindings(bindings);
    if (file_.empty()) return std::nullopt;
    return desktop_.save(file_);
}

}  // namespace zd
