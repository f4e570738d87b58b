/*
 * Resolves component types, operations and fields by name at run time, then calls or reads them
 * through the type registry's descriptions. The invoke overloads and invoke_result all go through
 * run; field_of and set_field share field_named. A null object or component is skipped silently,
 * while an unknown name is logged with the caller's file and line.
 */
#include "common/calls.h"

#include <filesystem>
#include <string>

#include "platform/base/log.h"

namespace zd {
namespace {

// An unknown field gives, for example: no field "speed" on Beam (called from hud.cpp:12). An empty
// owner drops the "on" part, as for a type that has no registry entry.
void report_miss(const Caller& caller, std::string_view what, std::string_view owner) {
    const std::string file = std::filesystem::path(caller.file).filename().string();
    log_once(LogLevel::warning, std::string(what) + (owner.empty() ? "" : " on ") +
                                    std::string(owner) + " (called from " + file + ":" +
                                    std::to_string(caller.line) + ")");
}

// Sets found to true once the operation is resolved, before it runs. An operation that throws is
// therefore logged and yields an empty Value, yet invoke still returns true: its result says the
// operation exists, not that it succeeded.
Value run(Component* c, std::string_view op, const Value* arg, std::size_t count, bool* found,
          const Caller& caller) {
    *found = false;
    if (!c) return Value();
    const OpInfo* info = c->type().find_op(op);
    if (!info) {
        report_miss(caller, "no operation \"" + std::string(op) + "\"", c->type().name);
        return Value();
    }
    *found = true;
    try {
        return info->invoke(*c, arg, count, no_refs());
    } catch (const std::exception& e) {
        log_warning(c->type().name + "." + std::string(op) + ": " + e.what());
        return Value();
    }
}

const FieldInfo* field_named(const Component* c, std::string_view field, const Caller& caller) {
    if (!c) return nullptr;
    const FieldInfo* f = c->type().find_field(field);
    if (!f) report_miss(caller, "no field \"" + std::string(field) + "\"", c->type().name);
    return f;
}

}  // namespace

// A null result can mean a missing object, an unregistered type or an object without that
// component; only the unregistered type is reported here.
Component* component_named(const Object* o, std::string_view type, Caller caller) {
    if (!o) return nullptr;
    const TypeInfo* info = TypeRegistry::instance().find(type);
    if (!info) {
        report_miss(caller, "no component type \"" + std::string(type) + "\"", "");
        return nullptr;
    }
    return o->get_component(*info);
}

bool invoke(Component* c, std::string_view op, Caller caller) {
    bool found = false;
    run(c, op, nullptr, 0, &found, caller);
    return found;
}

bool invoke(Component* c, std::string_view op, const Value& arg, Caller caller) {
    bool found = false;
    run(c, op, &arg, 1, &found, caller);
    return found;
}

bool invoke(Component* c, std::string_view op, std::initializer_list<Value> args, Caller caller) {
    bool found = false;
    // Copied into a vector because run takes a pointer and a count; the list lives until the call
    // returns.
    std::vector<Value> list(args);
    run(c, op, list.data(), list.size(), &found, caller);
    return found;
}

Value invoke_result(Component* c, std::string_view op, Caller caller) {
    bool found = false;
    return run(c, op, nullptr, 0, &found, caller);
}

Value field_of(const Component* c, std::string_view field, Caller caller) {
    const FieldInfo* f = field_named(c, field, caller);
    return f ? f->get(c) : Value();
}

Value run_wide_value(const Engine& engine, std::string_view type, std::string_view field,
                     Caller caller) {
    const TypeInfo* info = TypeRegistry::instance().find(type);
    if (!info) {
        report_miss(caller, "no component type \"" + std::string(type) + "\"", "");
        return {};
    }
    const FieldInfo* f = info->find_field(field);
    // An ordinary field is refused like an unknown one, since there is no component here to read
    // it from.
    if (!f || !f->is_static) {
        report_miss(caller, "no run-wide value \"" + std::string(field) + "\"", info->name);
        return {};
    }
    return f->get_run_wide(engine);
}

bool set_field(Component* c, std::string_view field, const Value& value, Caller caller) {
    const FieldInfo* f = field_named(c, field, caller);
    if (!f) return false;
    try {
        f->set(c, value, no_refs());
        return true;
    } catch (const std::exception& e) {
        // Unlike invoke, a setter that throws makes the call return false.
        log_warning(c->type().name + "." + std::string(field) + ": " + e.what());
        return false;
    }
}

}  // namespace zd
