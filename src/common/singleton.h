#pragma once
// The single-instance base of run-wide accessors: one instance per run (per engine). On first
// access it looks for instances in the loaded scenes: one is adopted (its object renamed after
// the type); several are all destroyed with a log line; with none (or after destroying) a new
// object named after the type is made and kept across scene loads.

#include <string>

#include "platform/base/log.h"
#include "platform/core/engine.h"

namespace zd {

template <class T>
class Singleton : public Behaviour {
public:
    static T& Instance(Engine& engine) {
        Ref<T>& held = engine.run_wide<Held>().instance;
        if (T* live = held.get()) return *live;
        const std::string name = T::static_type().name;
        auto found = engine.find_objects_of_type<T>(true);
        if (found.size() == 1) {
            found.front()->object().set_name(name);
            held = Ref<T>::from(found.front());
            return *found.front();
        }
        if (found.size() > 1) {
            log_info("You have more than one " + name +
                     " in the scene. You only need 1, it's a singleton!");
            for (T* t : found) engine.destroy(&t->object());
        }
        Object* holder = engine.create_object(name);
        T* made = holder->add_component<T>();
        engine.dont_destroy_on_load(holder);
        held = Ref<T>::from(made);
        return *made;
    }

private:
    struct Held {
        Ref<T> instance;
    };
};

}  // namespace zd
