#pragma once
// A receiver that logs the named messages the race progress code sends, and helpers to build
// the scenes of the tests.

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace zd::test {

// Logs every named message it declares, with its argument.
class Listener : public Behaviour {
    ZD_COMPONENT(Listener, Behaviour)
public:
    static void describe(Describe<Listener>& d) {
        d.op("play_CheckPoint", &Listener::play_CheckPoint)
            .op("set_target_position", &Listener::set_target_position)
            .op("start_firing", &Listener::start_firing);
    }
    std::vector<std::string> heard;
    Vec3 target{0};
    void play_CheckPoint() { heard.push_back("play_CheckPoint"); }
    void set_target_position(Vec3 p) {
        target = p;
        heard.push_back("set_target_position");
    }
    void start_firing() { heard.push_back("start_firing"); }
};

inline void register_stand_ins() {
    auto& r = TypeRegistry::instance();
    r.add<Listener>();
}

// Delivers a trigger contact between two objects, as the physics system does.
inline void trigger(Engine& engine, Object& a, Object& b, Engine::ContactPhase phase) {
    Contact for_a, for_b;
    for_a.other = &b;
    for_b.other = &a;
    engine.deliver_contact(a, b, phase, true, for_a, for_b);
}

inline Object* tagged(Engine& engine, const std::string& name, const std::string& tag) {
    Object* o = engine.create_object(name);
    o->set_tag(tag);
    return o;
}

}  // namespace zd::test
