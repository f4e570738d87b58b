/*
 * Loads, saves, copies and runs the calls that scene data binds to UI events. Loading resolves the
 * target and checks the component, operation and argument at once, so a wrong binding fails there
 * with a FieldError. Running looks the component and operation up again by name, because the
 * target may have changed since, and a call that can no longer be made is logged and skipped. An
 * operation's argument comes from the bound object, the bound value or the event itself, in that
 * order.
 */
#include "platform/ui/ui_event.h"

#include <set>

#include "platform/base/log.h"
#include "platform/core/object.h"

namespace zd {
namespace {

constexpr std::string_view kObjectPseudoType = "Object";

// Hands the bound object to the operation whatever path it is asked for.
class BoundArgument final : public RefResolver {
public:
    explicit BoundArgument(Object* object) : object_(object) {}
    // The path is ignored because the object is already known by reference. Returning false when
    // it is null tells the operation that its argument could not be resolved.
    bool object(std::string_view, Object*& out) override {
        out = object_;
        return out != nullptr;
    }
    bool component(std::string_view, const TypeInfo& type, Component*& out) override {
        out = object_ ? object_->get_component(type) : nullptr;
        return out != nullptr;
    }
    bool template_exists(std::string_view) override { return false; }

private:
    Object* object_;
};

std::string required_text(const Value& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string() || it->get<std::string>().empty())
        throw FieldError(std::string("a bound call needs a text \"") + key + "\"");
    return *it;
}

Object* required_object(const std::string& path, RefResolver& resolver) {
    Object* o = nullptr;
    if (!resolver.object(path, o)) throw FieldError("no object at \"" + path + "\"");
    return o;
}

// Checks the operation and its argument against the component type.
void check_operation(const PersistentCall& call, const std::string& path, const Value& j,
                     RefResolver& resolver) {
    // "Object" is handled before the registry lookup because it stands for the target itself, not
    // for a component on it.
    if (call.component == kObjectPseudoType) {
        if (call.op != "set_active")
            throw FieldError("the object itself offers only \"set_active\"");
        if (!call.arg.is_boolean()) throw FieldError("\"set_active\" needs \"arg\": true or false");
        return;
    }
    const TypeInfo* type = TypeRegistry::instance().find(call.component);
    if (!type) throw FieldError("no component type \"" + call.component + "\"");
    Component* c = nullptr;
    if (!resolver.component(path, *type, c))
        throw FieldError("no " + call.component + " on \"" + path + "\"");
    const OpInfo* op = type->find_op(call.op);
    if (!op) throw FieldError(call.component + " has no operation \"" + call.op + "\"");
    if (op->arity > 1) throw FieldError("\"" + call.op + "\" takes more than one argument");
    // Only a surplus argument is refused here. An operation of one argument bound without one is
    // valid, since it takes the event's value when it runs.
    const bool has_arg = j.contains("arg") || j.contains("arg_object");
    if (has_arg && op->arity == 0) throw FieldError("\"" + call.op + "\" takes no argument");
}

}  // namespace

void PersistentCall::invoke(const Value& event_value) const {
    Object* t = target.get();
    if (!t) {
        log_debug("UI call \"" + op + "\" skipped: its target is gone");
        return;
    }
    if (component == kObjectPseudoType) {
        // Anything but a boolean true deactivates the target.
        t->set_active(arg.is_boolean() && arg.get<bool>());
        return;
    }
    const TypeInfo* type = TypeRegistry::instance().find(component);
    Component* c = type ? t->get_component(*type) : nullptr;
    const OpInfo* info = c ? c->type().find_op(op) : nullptr;
    if (!info) {
        log_debug("UI call skipped: no " + component + "." + op + " on \"" + t->path() + "\"");
        return;
    }
    Value a;
    // The flag is tested rather than the reference, so a bound object that has gone yields null
    // and doesn't fall back to the event's value.
    if (object_arg)
        a = arg_object ? Value(arg_object->path()) : Value();
    else
        a = arg.is_null() ? event_value : arg;
    BoundArgument resolver(arg_object.get());
    // A slider raising 0.5 into an operation of one argument passes one value. An event that
    // carries nothing leaves the value null, and the operation is then invoked with a count of 0.
    const std::size_t count = info->arity > 0 && !a.is_null() ? 1 : 0;
    // A failing operation is logged here so that the event's remaining calls and run-time
    // listeners still run.
    try {
        info->invoke(*c, count ? &a : nullptr, count, resolver);
    } catch (const std::exception& e) {
        log_error("UI call " + component + "." + op + " on \"" + t->path() + "\": " + e.what());
    }
}

Value FieldTraits<PersistentCall>::to_json(const PersistentCall& call) {
    Value j = {{"target", call.target ? Value(call.target->path()) : Value()},
               {"component", call.component},
               {"op", call.op}};
    if (call.object_arg)
        j["arg_object"] = call.arg_object ? Value(call.arg_object->path()) : Value();
    else if (!call.arg.is_null())
        j["arg"] = call.arg;
    return j;
}

void FieldTraits<PersistentCall>::from_json(const Value& j, PersistentCall& out,
                                            RefResolver& resolver) {
    static const std::set<std::string, std::less<>> keys = {"target", "component", "op", "arg",
                                                            "arg_object"};
    // Unknown keys are refused so that a misspelt "arg" is reported instead of silently binding
    // the event's value.
    if (!j.is_object()) throw FieldError("expected a bound call {target, component, op}");
    for (const auto& [key, value] : j.items())
        if (!keys.count(key)) throw FieldError("unknown key \"" + key + "\" in a bound call");
    const std::string path = required_text(j, "target");
    // Starting from a blank call keeps an argument from an earlier load from surviving when the
    // new data has none.
    out = PersistentCall{};
    out.target = Ref<Object>::from(required_object(path, resolver));
    out.component = required_text(j, "component");
    out.op = required_text(j, "op");
    if (j.contains("arg") && j.contains("arg_object"))
        throw FieldError("a bound call takes \"arg\" or \"arg_object\", not both");
    if (auto it = j.find("arg"); it != j.end()) {
        // Null is refused because a null argument means that none was bound.
        if (!it->is_primitive() || it->is_null())
            throw FieldError("\"arg\" must be a number, a text or true/false");
        out.arg = *it;
    }
    if (j.contains("arg_object")) {
        out.object_arg = true;
        out.arg_object =
            Ref<Object>::from(required_object(required_text(j, "arg_object"), resolver));
    }
    check_operation(out, path, j, resolver);
}

void FieldTraits<PersistentCall>::copy(PersistentCall& dst, const PersistentCall& src,
                                       const Remap& remap) {
    // The plain copy must come first: it also copies both references, and would overwrite the
    // remapped ones if it came after them.
    dst = src;
    FieldTraits<Ref<Object>>::copy(dst.target, src.target, remap);
    FieldTraits<Ref<Object>>::copy(dst.arg_object, src.arg_object, remap);
}

}  // namespace zd
