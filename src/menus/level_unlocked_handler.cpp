/*
 * Pulses a button image from its own colour toward white and back, and restores that colour on
 * disable; the level number holder only registers its two fields.
 */
#include "menus/level_unlocked_handler.h"

#include <cmath>

#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zd {

void LevelUnlockedHandler::describe(Describe<LevelUnlockedHandler>& d) {
    d.ZD_FIELD(MyLevel)
        .ZD_FIELD(MyText);
}

void Shine::describe(Describe<Shine>& d) {
    d.ZD_FIELD(speed).ZD_FIELD(strength);
}

void Shine::on_enable() {
    if (auto* image = object().get_component<Image>()) {
        base_ = image->color;
        // Without an image this stays false, and update and on_disable then leave colours alone.
        has_base_ = true;
    }
    phase_ = 0;
}

void Shine::on_disable() {
    if (auto* image = object().get_component<Image>(); image && has_base_) image->color = base_;
    has_base_ = false;
}

void Shine::update() {
    auto* image = object().get_component<Image>();
    if (!image || !has_base_) return;
    // One phase unit is half a sine wave: glow is 0 at phase 0, strength at 0.5 and 0 again at the
    // wrap, so there is no jump. At speed 0.8 a pulse lasts 1.25 seconds.
    phase_ = std::fmod(phase_ + engine().time().unscaled_delta_time * speed, 1.0);
    const float glow = strength * static_cast<float>(std::sin(phase_ * 3.14159265358979));
    // Mixed from the stored colour, not the current one, so the glow does not build up. Red 0.5 at
    // glow 0.6 gives 0.8.
    image->color = {base_.r + (1 - base_.r) * glow, base_.g + (1 - base_.g) * glow,
                    base_.b + (1 - base_.b) * glow, base_.a};
}

}  // namespace zd
