/*
 * Reaches components by type, operation and field name through the reflection tables, turning a
 * missing piece into an empty Value, null or false. The invoke overloads and invoke_result all go
 * through run, which does the lookup and logs exceptions.
 */
#include "common/calls.h"

#include "platform/base/log.h"

namespace zd {
namespace {


Value run(Component* c, std::string_view op, const Value* arg, std::size_t count, bool* found) {
    *found = false;
    if (!c) return Value();
    const OpInfo* info = c->type().find_op(op);
    if (!info) return Value();
    *found = true;
    // found is already true here, so an operation that throws a std::exception is logged and still
    // counts as found: invoke returns true and invoke_result an empty Value.
    try {
        return info->invoke(*c, arg, count, no_refs());
    } catch (const std::exception& e) {
        log_warning(c->type().name + "." + std::string(op) + ": " + e.what());
        return Value();
    }
}

}  // namespace

Component* component_named(const Object* o, std::string_view type) {
    if (!o) return nullptr;
    const TypeInfo* info = TypeRegistry::instance().find(type);
    return info ? o->get_component(*info) : nullptr;
}

bool invoke(Component* c, std::string_view op) {
    bool found = false;
    run(c, op, nullptr, 0, &found);
    return found;
}

bool invoke(Component* c, std::string_view op, const Value& arg) {
    bool found = false;
    run(c, op, &arg, 1, &found);
    return found;
}

bool invoke(Component* c, std::string_view op, std::initializer_list<Value> args) {
    bool found = false;
    std::vector<Value> list(args);
    run(c, op, list.data(), list.size(), &found);
    return found;
}

Value invoke_result(Component* c, std::string_view op) {
    bool found = false;
    // The caller can't tell a missing operation from one that returned an empty Value.
    return run(c, op, nullptr, 0, &found);
}

Value field_of(const Component* c, std::string_view field) {
    if (!c) return Value();
    const FieldInfo* f = c->type().find_field(field);
    return f ? f->get(c) : Value();
}

bool set_field(Component* c, std::string_view field, const Value& value) {
    if (!c) return false;
    const FieldInfo* f = c->type().find_field(field);
    if (!f) return false;
    // Unlike invoke, a set that throws is logged and reported as false.
    try {
        f->set(c, value, no_refs());
        return true;
    } catch (const std::exception& e) {
        log_warning(c->type().name + "." + std::string(field) + ": " + e.what());
        return false;
    }
}

}  // namespace zd
