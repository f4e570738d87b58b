#pragma once
// The materialise effect: every part of a car drives its own material's "_DisintegrateAmount"
// from dissolved to whole (beam in) or back (beam out) over the effect's length.

#include <vector>

#include "platform/audio/audio_source.h"
#include "common/ports/car_beam.h"
#include "platform/core/engine.h"

namespace zd {

class MeshRenderer;

class Beam : public Behaviour {
    ZD_COMPONENT(Beam, Behaviour)
public:
    static void describe(Describe<Beam>& d);

    static constexpr const char* kAmount = "_DisintegrateAmount";
    static constexpr float kGone = 1.01f;  // past fully dissolved, whatever the noise

    Ref<MeshRenderer> SourceRenderer;  // the part's renderer; its own on the object if unset
    float EffectLength = 1;
    Ref<AudioSource> EffectSource;
    ClipAsset EffectSound;

    void awake() override;
    void start() override { take_materials(); }

    // A new call starts another sequence on top of one that is running.
    void BeamIn() { start_sequence(run(true, false), "beam"); }
    void BeamOut(bool destroy) { start_sequence(run(false, destroy), "beam"); }
    void BeamIn(float length);
    void BeamOut(float length, bool destroy);

    // The amount on every material of the part now.
    void set_amount(float amount);

private:
    Sequence run(bool materialise, bool destroy);
    void take_materials();
    bool materials_taken_ = false;
};

class BeamController : public Behaviour, public CarBeam {
    ZD_COMPONENT(BeamController, Behaviour)
public:
    static void describe(Describe<BeamController>& d);

    static constexpr int kQuickUntilLevel = 3;  // levels below it materialise quickly
    static constexpr float kQuickLength = 1;
    static constexpr float kLength = 3;

    std::vector<Ref<Beam>> BeamObjects;

    void BeamIn() override;
    void BeamOut(bool destroy);
    void do_it() { BeamOut(false); }

private:
    void fill_parts();
};

}  // namespace zd
