/*
 * Fades car parts in and out by driving a material amount frame by frame, where 0 is whole and 1
 * dissolved. BeamController hands a length to each part in its list, and each Beam then runs its
 * own sequence, so parts with different sounds can finish at different times.
 */
#include "combat/beam.h"

#include "platform/render_scene/mesh_renderer.h"
#include "race/game_manager.h"

namespace zd {

void Beam::describe(Describe<Beam>& d) {
    d.ZD_FIELD(SourceRenderer)
        .ZD_FIELD(EffectLength)
        .ZD_FIELD(EffectSource)
        .ZD_FIELD(EffectSound)
        .op("BeamIn", static_cast<void (Beam::*)()>(&Beam::BeamIn))
        .op("BeamOut", static_cast<void (Beam::*)(bool)>(&Beam::BeamOut));
}

void Beam::awake() {
    if (!SourceRenderer.get()) SourceRenderer = ref(object().get_component<MeshRenderer>());
}

void Beam::BeamIn(float length) {
    EffectLength = length;
    BeamIn();
}

void Beam::BeamOut(float length, bool destroy) {
    EffectLength = length;
    BeamOut(destroy);
}

// The renderer's own copy of its material, so that the part changes alone.
void Beam::take_materials() {
    if (MeshRenderer* renderer = SourceRenderer.get()) renderer->material();
    materials_taken_ = true;
}

void Beam::set_amount(float amount) {
    // A fade can be asked for before start has run, so the material is taken on first use.
    if (!materials_taken_) take_materials();
    if (MeshRenderer* renderer = SourceRenderer.get())
        renderer->material().set_float(kAmount, amount);
}

Sequence Beam::run(bool materialise, bool destroy) {
    AudioSource* source = EffectSource.get();
    if (source && EffectSound) {
        // The clip's length replaces the one passed in: BeamIn(3) with a 2 second clip fades for 2
        // seconds.
        EffectLength = static_cast<float>(EffectSound->length_seconds());
        source->play_one_shot(EffectSound);
    }
    // A local copy keeps the share steady if a later call changes EffectLength while this fade
    // runs.
    const float length = EffectLength;
    for (float left = length; left > 0; left -= engine().time().delta_time) {
        // With length 3 and 1.5 left the share is 0.5; a length of 0 skips the loop and goes
        // straight to the end value.
        const float share = left / length;
        set_amount(materialise ? share : 1 - share);
        co_await wait_frames(1);
    }
    if (materialise) {
        set_amount(0);
    } else {
        set_amount(kGone);
        if (destroy) engine().destroy(&object());
    }
}

void BeamController::describe(Describe<BeamController>& d) {
    d.ZD_FIELD(BeamObjects)
        .ZD_OP(BeamIn)
        .ZD_OP(BeamOut)
        .ZD_OP(do_it);
}

void BeamController::fill_parts() {
    if (!BeamObjects.empty()) return;
    for (Beam* part : object().get_components_in_children<Beam>()) BeamObjects.push_back(ref(part));
}

void BeamController::BeamIn() {
    fill_parts();
    const float length =
        engine().run_wide<GameManager>().level_no < kQuickUntilLevel ? kQuickLength : kLength;
    for (const auto& entry : BeamObjects)
        if (Beam* part = entry.get()) part->BeamIn(length);
}

void BeamController::BeamOut(bool destroy) {
    fill_parts();
    for (const auto& entry : BeamObjects)
        if (Beam* part = entry.get()) part->BeamOut(kLength, destroy);
}

}  // namespace zd
