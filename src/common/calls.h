#pragma once
// Reaching the components of other subsystems by their design names: the operations and
// fields every component declares once (see platform/core/reflect.h). A missing object,
// component, operation or field skips the step, as everywhere in the game.

#include <string_view>

#include "platform/core/engine.h"

namespace zd {

Component* component_named(const Object* o, std::string_view type);
// Runs a declared operation with no argument or one; false when anything is missing.
bool invoke(Component* c, std::string_view op);
bool invoke(Component* c, std::string_view op, const Value& arg);
bool invoke(Component* c, std::string_view op, std::initializer_list<Value> args);
Value invoke_result(Component* c, std::string_view op);
Value field_of(const Component* c, std::string_view field);  // null when missing
bool set_field(Component* c, std::string_view field, const Value& value);

}  // namespace zd
