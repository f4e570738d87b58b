#pragma once
// The bindings the rebinding screen changes: put in use in the input at once and, in a window
// run, written to the player's desktop settings file (headless runs keep them in memory, as
// they never read that file).

#include <filesystem>
#include <optional>

#include "platform/input/controls_store.h"
#include "platform/input/desktop_settings.h"

namespace zd {

class Input;

class DesktopControls : public ControlsStore {
public:
    // `file` empty: nothing is written.
    DesktopControls(DesktopSettings& desktop, Input& input, std::filesystem::path file)
        : desktop_(desktop), input_(input), file_(std::move(file)) {}

    const Bindings& bindings() const override { return desktop_.bindings; }
    std::optional<std::string> change(const Bindings& bindings) override;

private:
    DesktopSettings& desktop_;
    Input& input_;
    std::filesystem::path file_;
};

}  // namespace zd
