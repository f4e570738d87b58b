/*
 * Holds the parts of Component that need the full Engine and Object types. Sequences are handed to
 * the engine with the component as their owner, and set_enabled() turns a change of the switch
 * into the matching hooks.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace zd {

Engine& engine_of(const Component& c) {
    return c.engine();
}

const TypeInfo& Component::static_type() {
    static const TypeInfo info = make_type_info<Component, void>("Component");
    return info;
}

Engine& Component::engine() const { return object_->engine(); }

bool Component::active_and_enabled() const {
    return enabled_ && !destroyed_ && object_ && object_->active_in_hierarchy();
}

void Component::set_enabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // Without an object, or in an inactive tree, only the flag changes and no hook runs.
    if (!object_ || !object_->active_in_hierarchy() || destroyed_) return;
    if (on) engine().activate_component(this);
    else if (enable_called_) {
        // on_disable only answers an earlier on_enable; clearing the mark first keeps the pair
        // from being closed twice.
        enable_called_ = false;
        on_disable();
    }
}

void Component::start_sequence(Sequence sequence, std::string name) {
    engine().start_sequence(this, std::move(sequence), std::move(name));
}

void Component::stop_sequences() { engine().stop_sequences(this); }

void Component::stop_sequence(std::string_view name) { engine().stop_sequences(this, name, false); }

}  // namespace zd
