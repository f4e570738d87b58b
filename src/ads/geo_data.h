#pragma once
// Repeats the country lookup: once when created, and after every scene load while the stored
// country is still the excluded one (the answer of a failed lookup).

#include "platform/core/engine.h"

namespace zd {

class GeoData : public Behaviour {
    ZD_COMPONENT(GeoData, Behaviour)
public:
    static void describe(Describe<GeoData>&) {}

    void awake() override;
    void on_enable() override;
    void on_disable() override;

private:
    void scene_loaded();
    Event<Scene&>::Token subscription = 0;
};

}  // namespace zd
