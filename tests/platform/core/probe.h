/*
 * Turns engine callbacks into lines of text that a test can compare in order. The hooks write
 * their component's label and the hook's name into one list shared by the whole test program, so
 * lines from several components interleave as they happened. The label is copied from next_label
 * when the component is made, so a test sets that before add_component.
 */
#pragma once
// A tiny component that records every hook it receives, for the core engine tests.

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace zd::test {

// Nothing empties the list between tests, so a test clears it before the part it checks.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

class Probe : public Behaviour {
    ZD_COMPONENT(Probe, Behaviour)
public:
    static void describe(Describe<Probe>& d) {
        d.field("label", &Probe::label)
            .field("count", &Probe::count)
            .field("speed", &Probe::speed)
            .field("target", &Probe::target)
            .field("buddy", &Probe::buddy)
            .field("spawn", &Probe::spawn)
            .field("list", &Probe::list)
            .run_wide_field("shared", &RunWide::shared)
            .op("ping", &Probe::ping)
            .op("add", &Probe::add)
            .op("twice", &Probe::twice);
    }
    static inline std::string next_label = "probe";
    std::string label = next_label;
    int count = 0;
    float speed = 0;
    Ref<Object> target;
    Ref<Probe> buddy;
    TemplateRef spawn;
    std::vector<int> list;
    struct RunWide {
        int shared = 0;
    };

    void ping() { note("ping"); }
    void add(int n) { count += n; }
    int twice(int n) { return 2 * n; }

    void awake() override { note("awake"); }
    void on_enable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override {
        if (log_updates) note("update");
    }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }
    void on_trigger_enter(const Contact& c) override {
        // With label "a" and another object named "b" this gives "a.trigger_enter:b"; a null other
        // is written as "?".
        note("trigger_enter:" + (c.other ? c.other->name() : std::string("?")));
    }

    bool log_updates = true;
    void note(const std::string& what) { journal().push_back(label + "." + what); }
};

inline void register_probe() { TypeRegistry::instance().add<Probe>(); }

}  // namespace zd::test
