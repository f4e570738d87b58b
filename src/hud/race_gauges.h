#pragma once
// The race's gauges: a speedometer (dial and number), the player's place against the opponent
// with the gap in metres, and the nitro left. Shown while the race runs; texts change only
// when what they show does, and every word is a language key.

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zd {

class RaceGauges : public Behaviour {
    ZD_COMPONENT(RaceGauges, Behaviour)
public:
    static void describe(Describe<RaceGauges>& d) {
        d.ZD_FIELD(panel)
            .field("speedText", &RaceGauges::speed_text)
            .field("unitText", &RaceGauges::unit_text)
            .field("speedDial", &RaceGauges::speed_dial)
            .field("dialTop", &RaceGauges::dial_top)
            .field("positionText", &RaceGauges::position_text)
            .field("gapText", &RaceGauges::gap_text)
            .field("nitroBar", &RaceGauges::nitro_bar)
            .field("nitroText", &RaceGauges::nitro_text);
    }

    Ref<Object> panel;  // shown while racing
    Ref<Text> speed_text, unit_text, position_text, gap_text, nitro_text;
    Ref<Image> speed_dial, nitro_bar;
    float dial_top = 320;  // km/h at a full dial

    void late_update() override;

private:
    void show_speed(float kmh);
    void show_places(Object& player, Object* opponent);
    void show_nitro(float reserve);
    void set(const Ref<Text>& text, const std::string& value);

    int shown_speed_ = -1;
    int shown_gap_ = -1;
    int shown_place_ = 0;
    float full_nitro_ = 0;
};

}  // namespace zd
