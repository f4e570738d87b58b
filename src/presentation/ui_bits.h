#pragma once
// Small behaviours of panels and buttons: a random tip, the privacy button's slide toggle, an
// animation cross-fade and the lights switch that also hides the pointer while keys drive.

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace zd::presentation {

// Shows one of its texts, drawn at random when it starts, in the player's language (the texts
// are keys of the language files).
class show_random_texts : public Behaviour {
    ZD_COMPONENT(show_random_texts, Behaviour)
public:
    static void describe(Describe<show_random_texts>& d);
    std::vector<std::string> texts;
    Ref<Text> my_text;
    int random_number = 0;
    void start() override;
};

// The privacy button's toggle: slides the button out, and back on the next press.
class i_button_listner_script : public Behaviour {
    ZD_COMPONENT(i_button_listner_script, Behaviour)
public:
    static void describe(Describe<i_button_listner_script>& d);
    Ref<Object> privacy_policy_button;  // carries the Animator
    bool alter = false;
    void i_button_listner();
};

// Cross-fades the object's legacy animation to anim_name.
class fade : public Behaviour {
    ZD_COMPONENT(fade, Behaviour)
public:
    static void describe(Describe<fade>& d);
    static constexpr float kFadeSeconds = 0.3f;
    std::string anim_name;
    void fade_in();
};

// The mouse pointer makes way while keys or a gamepad drive and comes back the moment the mouse
// moves: on the desktop the mouse is the touch input, so it is never hidden for good.
// off_all_lights switches every listed light off.
class material_changer : public Behaviour {
    ZD_COMPONENT(material_changer, Behaviour)
public:
    static void describe(Describe<material_changer>& d);
    std::vector<Ref<Object>> _lightss;
    bool cursor_hidden = false;
    void update() override;
    void on_disable() override { show_cursor(true); }
    void off_all_lights();

private:
    void show_cursor(bool shown);
};

}  // namespace zd::presentation
