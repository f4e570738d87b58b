// Driver commands on objects and components: tree, find, get, set, call, activate, enable,
// transform, static values and contacts.

#include "app/driver.h"
#include "platform/core/content.h"

namespace zd {
namespace {

// Resolves paths of the loaded scenes for values the driver sets or passes as arguments.
class LiveResolver final : public RefResolver {
public:
    // Holds only a reference, so a resolver must not outlive the engine; the handlers below build
    // one on the stack for a single command.
    explicit LiveResolver(Engine& e) : engine_(e) {}
    bool object(std::string_view path, Object*& out) override {
        // A path that matches nothing leaves out null and returns false, so the caller has both
        // signs of failure.
        out = find_indexed(engine_, path);
        return out != nullptr;
    }
    bool component(std::string_view path, const TypeInfo& type, Component*& out) override {
        Object* o = find_indexed(engine_, path);
        // A missing object and an object without the component end the same way, with a null out
        // and false.
        out = o ? o->get_component(type) : nullptr;
        return out != nullptr;
    }
    bool template_exists(std::string_view name) override {
        return engine_.content().has_template(name);
    }

private:
    Engine& engine_;
};

// The caller passes the path in because indexed_paths works on a whole list at once. Only tree
// asks for the name.
Value describe_object(const Object& o, const std::string& path, bool with_name) {
    Value comps = Value::array(), disabled = Value::array();
    for (const auto& c : o.components()) {
        comps.push_back(c->type().name);
        // A disabled component is listed in both arrays: "components" is the full list and
        // "disabled" a part of it. With two components of one type and one of them off, the name
        // stands twice in the first and once in the second.
        if (!c->enabled()) disabled.push_back(c->type().name);
    }
    Value v = {{"path", path},
               {"tag", o.tag()},
               {"active", o.active_self()},
               {"activeInHierarchy", o.active_in_hierarchy()},
               {"components", comps},
               {"disabled", disabled}};
    if (with_name) v["name"] = o.name();
    return v;
}

// Walks depth first, a parent before its children. A child waiting for destruction is left out
// with its whole subtree, but the starting object is added untested, which is why every_object
// checks the roots itself.
void collect(Object* o, std::vector<Object*>& out) {
    out.push_back(o);
    for (Object* c : o->children())
        if (!c->destroy_pending()) collect(c, out);
}

std::vector<Object*> every_object(Engine& engine) {
    std::vector<Object*> out;
    for (Scene* s : engine.loaded_scenes())
        for (Object* r : s->roots())
            if (!r->destroy_pending()) collect(r, out);
    return out;
}

bool has_component_named(const Object& o, const std::string& type) {
    // An unregistered type name counts as "not present" and raises no error, so find with such a
    // name returns an empty list.
    const TypeInfo* info = TypeRegistry::instance().find(type);
    return info && o.get_component(*info);
}

// Never returns a missing field: it throws instead, so get and set can chain straight onto the
// result.
const FieldInfo& field_of(Component& c, const std::string& name) {
    const FieldInfo* f = c.type().find_field(name);
    if (!f) throw DriverError(c.type().name + " has no field \"" + name + "\"");
    return *f;
}

// "Class.field" of a run-wide value.
const FieldInfo& static_field(const std::string& name) {
    // The name is split at the first dot: "A.b" asks class A for field "b", while "A.b.c" asks it
    // for a field called "b.c".
    auto dot = name.find('.');
    if (dot == std::string::npos) throw DriverError("a run-wide value is named \"Class.field\"");
    const TypeInfo* type = TypeRegistry::instance().find(name.substr(0, dot));
    if (!type) throw DriverError("no class \"" + name.substr(0, dot) + "\"");
    const FieldInfo* f = type->find_field(name.substr(dot + 1));
    // An ordinary instance field is refused like a missing one, because the run-wide calls have no
    // component to read it from or write it to.
    if (!f || !f->is_static) throw DriverError("\"" + name + "\" is not a run-wide value");
    return *f;
}

// Gives the same list of three that vec_arg accepts, so a reported vector can be sent back as it
// is.
Value vec(Vec3 v) { return Value::array({v.x, v.y, v.z}); }

Vec3 vec_arg(const Value& j, const char* what) {
    // The length is checked before indexing, since reading past the end of a constant JSON array
    // is undefined. The second parameter only names the argument in the message.
    if (!j.is_array() || j.size() != 3)
        throw DriverError(std::string(what) + " must be a list of 3 numbers");
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

}  // namespace

// Each handler takes the request as JSON and returns the reply, and refuses a bad request by
// throwing DriverError. The handlers capture this, so the driver must stay alive and in place
// while they can run.
void Driver::add_object_commands() {
    add("tree", [this](const Value& r) {
        Engine& e = game_.engine();
        std::vector<Object*> objects;
        if (r.contains("path")) collect(&object_at(r), objects);
        else objects = every_object(e);
        // The paths run parallel to the objects: paths[i] belongs to objects[i], so neither list
        // may be reordered or filtered on its own afterwards.
        auto paths = indexed_paths(e, objects);
        Value list = Value::array();
        for (std::size_t i = 0; i < objects.size(); ++i)
            list.push_back(describe_object(*objects[i], paths[i], true));
        return Value{{"objects", list}};
    });

    add("find", [this](const Value& r) {
        // "inactive" only widens a search and does not count as a criterion, so a request with
        // nothing else is refused.
        if (!r.contains("path") && !r.contains("tag") && !r.contains("name") &&
            !r.contains("component"))
            throw DriverError("find needs one of path, tag, name, component");
        Engine& e = game_.engine();
        bool inactive = r.value("inactive", false);
        std::vector<Object*> matches;
        std::vector<Object*> pool;
        // A path can give several objects, and the remaining criteria then narrow that pool just
        // as they narrow the full list.
        if (r.contains("path")) pool = e.find_all(string_arg(r, "path"));
        else pool = every_object(e);
        for (Object* o : pool) {
            // The test is on the whole hierarchy, so an active child below an inactive parent is
            // skipped too unless "inactive" is true.
            if (!inactive && !o->active_in_hierarchy()) continue;
            if (r.contains("tag") && o->tag() != string_arg(r, "tag")) continue;
            if (r.contains("name") && o->name() != string_arg(r, "name")) continue;
            if (r.contains("component") && !has_component_named(*o, string_arg(r, "component")))
                continue;
            matches.push_back(o);
        }
        auto paths = indexed_paths(e, matches);
        Value list = Value::array();
        for (std::size_t i = 0; i < matches.size(); ++i)
            list.push_back(describe_object(*matches[i], paths[i], false));
        return Value{{"objects", list}};
    });

    add("get", [this](const Value& r) {
        Component& c = component_at(object_at(r), string_arg(r, "component"));
        return Value{{"value", field_of(c, string_arg(r, "field")).get(&c)}};
    });

    add("set", [this](const Value& r) {
        Component& c = component_at(object_at(r), string_arg(r, "component"));
        // The resolver lets a value that names an object or component by path be turned into the
        // live one while the field is set.
        LiveResolver resolver(game_.engine());
        field_of(c, string_arg(r, "field")).set(&c, arg(r, "value"), resolver);
        return Value::object();
    });

    add("call", [this](const Value& r) {
        Object& o = object_at(r);
        const std::string method = string_arg(r, "method");
        Value args = Value::array();
        // "args" wins if both keys are given. A lone "arg" is wrapped, so 5 becomes [5], and a
        // list given as "arg" stays one argument that is itself a list.
        if (r.contains("args")) {
            if (!r["args"].is_array()) throw DriverError("\"args\" must be a list");
            args = r["args"];
        } else if (r.contains("arg")) {
            args.push_back(r["arg"]);
        }
        // Without a component the method name goes to the object as a message, and the reply is
        // empty because a message gives no result here.
        if (!r.contains("component")) {
            if (args.size() > 1) throw DriverError("a message carries one argument at most");
            if (args.empty()) o.send_message(method);
            else o.send_message(method, args[0]);
            return Value::object();
        }
        Component& c = component_at(o, string_arg(r, "component"));
        const OpInfo* op = c.type().find_op(method);
        if (!op) throw DriverError(c.type().name + " has no operation \"" + method + "\"");
        // Only a surplus is refused. With an arity of 2, three arguments throw, while one is
        // passed on and invoke learns the real count from list.size().
        if (static_cast<int>(args.size()) > op->arity)
            throw DriverError(method + " takes " + std::to_string(op->arity) + " argument(s)");
        LiveResolver resolver(game_.engine());
        // Borrows the array inside args without copying it, so args must stay unchanged until
        // invoke returns.
        const auto& list = args.get_ref<const Value::array_t&>();
        Value result = op->invoke(c, list.data(), list.size(), resolver);
        // An operation without a result gives a reply with no "value" key, not one holding null.
        if (result.is_null()) return Value::object();
        return Value{{"value", result}};
    });

    add("activate", [this](const Value& r) {
        const Value& active = arg(r, "active");
        // Only a JSON boolean passes; 0, 1 and "true" are refused before the object is looked up.
        if (!active.is_boolean()) throw DriverError("\"active\" must be true or false");
        object_at(r).set_active(active.get<bool>());
        return Value::object();
    });

    add("enable", [this](const Value& r) {
        const Value& enabled = arg(r, "enabled");
        if (!enabled.is_boolean()) throw DriverError("\"enabled\" must be true or false");
        component_at(object_at(r), string_arg(r, "component")).set_enabled(enabled.get<bool>());
        return Value::object();
    });

    add("transform", [this](const Value& r) {
        Object& o = object_at(r);
        // Each part is optional, so a request with none of them simply reads the transform.
        // Position and rotation are set through the world-space calls, scale through the local
        // one.
        if (r.contains("position")) o.set_position(vec_arg(r["position"], "position"));
        if (r.contains("rotation")) o.set_euler(vec_arg(r["rotation"], "rotation"));
        if (r.contains("scale")) o.set_local_scale(vec_arg(r["scale"], "scale"));
        // Read after the changes above, so the reply shows the resulting values.
        return Value{{"position", vec(o.position())},         {"rotation", vec(o.euler())},
                     {"local_position", vec(o.local_position())},
                     {"local_rotation", vec(o.local_euler())}, {"local_scale", vec(o.local_scale())},
                     {"forward", vec(o.forward())}};
    });

    add("static_get", [this](const Value& r) {
        return Value{{"value", static_field(string_arg(r, "name")).get_run_wide(game_.engine())}};
    });

    add("static_set", [this](const Value& r) {
        LiveResolver resolver(game_.engine());
        static_field(string_arg(r, "name")).set_run_wide(game_.engine(), arg(r, "value"), resolver);
        return Value::object();
    });

    add("contact", [this](const Value& r) {
        Object& a = object_at(r, "a");
        Object& b = object_at(r, "b");
        const std::string phase = string_arg(r, "phase"), kind = string_arg(r, "kind");
        Engine::ContactPhase p;
        if (phase == "enter") p = Engine::ContactPhase::enter;
        else if (phase == "stay") p = Engine::ContactPhase::stay;
        else if (phase == "exit") p = Engine::ContactPhase::exit;
        else throw DriverError("\"phase\" is enter, stay or exit");
        if (kind != "trigger" && kind != "collision")
            throw DriverError("\"kind\" is trigger or collision");
        // Each side gets its own record, which names the opposite object as the other one.
        Contact for_a, for_b;
        for_a.other = &b;
        for_b.other = &a;
        // Both sides share the midpoint: objects at (0,0,0) and (2,0,4) meet at (1,0,2).
        for_a.point = for_b.point = (a.position() + b.position()) * 0.5f;
        game_.engine().deliver_contact(a, b, p, kind == "trigger", for_a, for_b);
        return Value::object();
    });
}

}  // namespace zd
