#pragma once
// The single-instance base of run-wide accessors. On first access it looks for instances in the
// loaded scenes: one is adopted (its object renamed after the type); several are all destroyed
// with a log line; with none (or after destroying) a new object named after the type is made and
// kept across scene loads.

#include <string>

#include "platform/base/log.h"
#include "platform/core/engine.h"

namespace zd {

template <class T>
class Singleton : public Behaviour {
public:
    static T& Instance() {
        if (T* live = instance_.get()) return *live;
        Engine& engine = Engine::current();
        const std::string name = T::static_type().name;
        auto found = engine.find_objects_of_type<T>(true);
        if (found.size() == 1) {
            found.front()->object().set_name(name);
            instance_ = Ref<T>::from(found.front());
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
        instance_ = Ref<T>::from(made);
        return *made;
    }

private:
    static inline Ref<T> instance_;
};

}  // namespace zd
