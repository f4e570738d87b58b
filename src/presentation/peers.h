#pragma once
// What the presentation behaviours learn from and tell other subsystems, through the names
// those subsystems declare (a missing one reads as "no" and skips the call).

#include "platform/core/engine.h"

namespace zd::presentation {

// A house-ad interstitial is on screen (the interstitial view's run-wide flag).
bool house_ad_showing(const Engine& engine);
// Tells the race HUD (the object tagged "ingamegui") that its success effect has completed.
void tell_hud_success_effect_completed(Engine& engine);

}  // namespace zd::presentation
