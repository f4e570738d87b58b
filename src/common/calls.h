#pragma once
// Reaching the components of other subsystems by their design names: the operations and
// fields every component declares once (see platform/core/reflect.h). A missing object or
// component skips the step, as everywhere in the game; a name that does not resolve (a type
// nobody registered, an operation or field the component does not declare) is a fault of the
// caller and is logged once, with the caller's place.

#include <string_view>

#include "platform/core/engine.h"

namespace zd {

// Where a call was written; the default argument fills it in at each call.
struct Caller {
    const char* file;
    int line;
    static constexpr Caller current(const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        return {file, line};
    }
};

Component* component_named(const Object* o, std::string_view type,
                           Caller caller = Caller::current());
// Runs a declared operation with no argument or one; false when anything is missing.
bool invoke(Component* c, std::string_view op, Caller caller = Caller::current());
bool invoke(Component* c, std::string_view op, const Value& arg, Caller caller = Caller::current());
bool invoke(Component* c, std::string_view op, std::initializer_list<Value> args,
            Caller caller = Caller::current());
Value invoke_result(Component* c, std::string_view op, Caller caller = Caller::current());
// Null when missing.
Value field_of(const Component* c, std::string_view field, Caller caller = Caller::current());
bool set_field(Component* c, std::string_view field, const Value& value,
               Caller caller = Caller::current());
// A run-wide value of another subsystem ("links", "privacy_link") in this run; null when the
// type does not declare it.
Value run_wide_value(const Engine& engine, std::string_view type, std::string_view field,
                     Caller caller = Caller::current());

}  // namespace zd
