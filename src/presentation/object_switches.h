#pragma once
// Behaviours that switch other objects on and off.

#include <vector>

#include "platform/core/engine.h"

namespace zd::presentation {

// On activation shows and hides the listed objects; with NeedOnDeactivate, deactivation
// undoes it. Empty references are skipped.
class ObjectsEnablingOrDisabling : public Behaviour {
    ZD_COMPONENT(ObjectsEnablingOrDisabling, Behaviour)
public:
    static void describe(Describe<ObjectsEnablingOrDisabling>& d);

    Ref<Object> EnableWithThis;
    Ref<Object> DisableWithThis;
    std::vector<Ref<Object>> EnableWithThisMultiple;
    std::vector<Ref<Object>> DisableWithThisMultiple;
    bool NeedOnDeactivate = false;

    void on_enable() override { apply(true); }
    void on_disable() override;

private:
    // forward: as on activation; otherwise the reverse.
    void apply(bool forward);
};

// From its start the listed objects blink in real time (so also behind a pause): hidden for
// 1.5 s, shown for 1.5 s, and again.
class recursive_call : public Behaviour {
    ZD_COMPONENT(recursive_call, Behaviour)
public:
    static void describe(Describe<recursive_call>& d);

    std::vector<Ref<Object>> objects;  // "Object" in scene data

    void start() override { start_sequence(cycle()); }

private:
    Sequence cycle();
};

// Hides the arrow that does not fit the level: the second one on level 6, the first on 10.
class EnableArrows : public Behaviour {
    ZD_COMPONENT(EnableArrows, Behaviour)
public:
    static void describe(Describe<EnableArrows>& d);

    std::vector<Ref<Object>> Arrows;

    void start() override;
};

}  // namespace zd::presentation
