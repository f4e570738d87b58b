#pragma once
// A short message that tells the player what a press did where nothing else shows it ("link
// copied"): `box` appears with the text for `seconds` of real time (a paused game still shows
// it), then hides. The component sits on an active object that holds the box.

#include <string>

#include "platform/core/engine.h"

namespace zd {

class Toast : public Behaviour {
    ZD_COMPONENT(Toast, Behaviour)
public:
    static void describe(Describe<Toast>& d) {
        d.ZD_FIELD(box).ZD_FIELD(label).ZD_FIELD(seconds).ZD_OP(show).ZD_OP(hide);
    }

    Ref<Object> box;    // shown while the message is up
    Ref<Object> label;  // carries the Text
    float seconds = 2.5f;

    void start() override;
    void update() override;
    void show(std::string message);
    void hide();
    bool shown() const;

    // The toast of the loaded scenes that can show a message now, or null.
    static Toast* find(Engine& engine);
    // Shows `message` on that toast; false when the scenes have none.
    static bool tell(Engine& engine, std::string message);

private:
    double hide_at_ = 0;
};

}  // namespace zd
