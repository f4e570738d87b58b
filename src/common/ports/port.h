#pragma once
// Finding the component of an object that offers a port: one subsystem's surface to another,
// an interface in this folder that the owning component implements. Null when the object is
// missing or nothing on it offers the port, so a caller skips the step as everywhere else.

#include "platform/core/object.h"

namespace zd {

template <class Port>
Port* port_of(const Object* o) {
    return o ? o->get_component<Port>() : nullptr;
}

// A reference to the component that offers a port; reads as missing once it is destroyed.
template <class Port>
class PortRef {
public:
    PortRef() = default;
    explicit PortRef(Port* port) : target_(Ref<Component>::from(dynamic_cast<Component*>(port))) {}
    Port* get() const { return component_cast<Port>(target_.get()); }
    explicit operator bool() const { return get() != nullptr; }

private:
    Ref<Component> target_;
};

}  // namespace zd
