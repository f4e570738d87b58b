#pragma once
// The look of the level's environment: fog, sky and ambient light by environment number.

#include "platform/core/engine.h"
#include "platform/render_scene/material.h"

namespace zd {

class env_start_meta : public Behaviour {
    ZD_COMPONENT(env_start_meta, Behaviour)
public:
    static void describe(Describe<env_start_meta>& d);
    std::vector<Asset<MaterialAsset>> skyboxes;  // by environment number
    std::vector<Color> ambient_color;            // by environment number
    int env_Number = 0;
    void start() override;
};

}  // namespace zd
