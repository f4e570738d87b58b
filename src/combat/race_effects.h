#pragma once
// Small race effects: the wooden-box dropper under a car, the debris scatter and slow motion.

#include <vector>

#include "platform/core/engine.h"

namespace zd {

// Leaves a box behind the car it sits under, at most one every four seconds, from level 4 on,
// while the car runs on all four wheels faster than 20 km/h.
class woodenBoxSpawn : public Behaviour {
    ZD_COMPONENT(woodenBoxSpawn, Behaviour)
public:
    static void describe(Describe<woodenBoxSpawn>& d);

    static constexpr int kFirstLevel = 4;
    static constexpr float kInterval = 4;   // seconds
    static constexpr float kMinSpeed = 20;  // km/h

    TemplateRef woodenBox;
    float count = 0;

    void update() override;

private:
    bool car_runs_on_ground() const;
};

// Pushes each part away once when it starts, by a force drawn per flagged axis.
class ScatterParts : public Behaviour {
    ZD_COMPONENT(ScatterParts, Behaviour)
public:
    static void describe(Describe<ScatterParts>& d);

    std::vector<Ref<Object>> partsToScatter;
    bool x = false;
    bool y = false;
    bool z = false;
    float minimumForce = 0;
    float maximumForce = 10;

    void start() override;
};

// Bullet time: StartSlowMo slows the game to 0.3 until the allowance is used up, or a second
// call ends it.
class SlowMotion : public Behaviour {
    ZD_COMPONENT(SlowMotion, Behaviour)
public:
    static void describe(Describe<SlowMotion>& d);

    static constexpr float kSlowScale = 0.3f;
    static constexpr float kStartSpeed = 5;

    // Run-wide: a start or stop has been asked for; slow motion is running.
    struct RunWide {  // one set per run: engine().run_wide<SlowMotion>()
        bool is_slowmo = false;
        bool is_slowmo_in_process = false;
    };

    float bulletTimeAllowed = 1;
    float speed = kStartSpeed;
    float currentBulletTimer = 0;

    void start() override;
    void update() override;

    void StartSlowMo(float new_speed);
};

}  // namespace zd
