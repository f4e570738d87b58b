#pragma once
// Writing to the HUD's labels and switching its panels, each skipped when the scene data left
// the reference empty or its target is gone.

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace zd::hud {

inline void set_text(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}

inline void set_active(const Ref<Object>& object, bool on) {
    if (Object* o = object.get()) o->set_active(on);
}

}  // namespace zd::hud
