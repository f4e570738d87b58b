#pragma once
// The player's key and gamepad bindings as the game changes them in its own screens: the ones
// in use, and where they are kept (the desktop settings file of a window run).

#include <optional>
#include <string>

#include "platform/input/bindings.h"

namespace zd {

class ControlsStore {
public:
    virtual ~ControlsStore() = default;
    virtual const Bindings& bindings() const = 0;
    // Puts `bindings` in use at once and keeps them; an error text when keeping them failed
    // (they stay in use for this run).
    virtual std::optional<std::string> change(const Bindings& bindings) = 0;
};

}  // namespace zd
