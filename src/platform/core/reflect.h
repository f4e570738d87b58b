#pragma once
// Reflection: every component declares its fields (by their design names) and its operations
// once, in a static `describe`. That one declaration serves the scene loader, named messages,
// click bindings in scene data and the automation driver.
//
//   class Turntable : public Behaviour {
//       ZD_COMPONENT(Turntable, Behaviour)
//   public:
//       static void describe(Describe<Turntable>& d) {
//           d.ZD_FIELD(speed).field("Axis", &Turntable::axis).ZD_OP(stop);
//       }
//       float speed = 0;
//       Vec3 axis;
//       void stop();
//   };
//
// Fields named like their member use ZD_FIELD; the explicit form is for names that differ.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/field_traits.h"
#include "platform/core/field_value.h"
#include "platform/core/run_wide.h"

namespace zd {

class Component;
class Engine;
class Object;

using Value = nlohmann::json;

struct FieldInfo {
    std::string name;
    bool is_static = false;  // a run-wide value: read and set on the engine, no instance needed
    std::function<Value(const Component*)> get;
    std::function<void(Component*, const Value&, RefResolver&)> set;
    std::function<void(Component& dst, const Component& src, const Remap&)> copy;
    std::function<Value(const Engine&)> get_run_wide;
    std::function<void(Engine&, const Value&, RefResolver&)> set_run_wide;
    // Content values: read once into the field's type (throws FieldError), set from that, and
    // checked against a description tree before anything is built.
    std::shared_ptr<const FieldValue> (*read)(const Value&) = nullptr;
    std::function<void(Component*, const FieldValue&, RefResolver&)> assign;
    void (*check)(const FieldValue&, RefResolver&) = nullptr;
};

// The engine a component lives in (for run-wide fields, where Component is not yet complete).
Engine& engine_of(const Component& c);

struct OpInfo {
    std::string name;
    // The number of declared parameters. It does not limit invoke, which fills in missing
    // arguments and ignores those beyond the arity.
    int arity = 0;
    // Runs the operation with `count` arguments; missing ones take their type's default.
    std::function<Value(Component&, const Value* args, std::size_t count, RefResolver&)> invoke;
};

// The is_transparent tag, together with std::equal_to<>, lets the maps be searched by string_view
// without building a std::string for each lookup. The standard gives equal strings and views the
// same hash, which this relies on.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

class TypeInfo {
public:
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::shared_ptr<Component>()> create;  // null for abstract types
    // The C++ class described, and the contact hooks it overrides (ContactHook bits): contacts
    // are delivered only to the components that have a hook for them.
    const std::type_info* cpp_type = nullptr;
    unsigned contact_hooks = 0;

    const FieldInfo* find_field(std::string_view n) const;
    const OpInfo* find_op(std::string_view n) const;
    bool is_a(const TypeInfo& other) const;
    // Fields of this type and its bases, bases first.
    std::vector<const FieldInfo*> all_fields() const;

    void add_field(FieldInfo f);
    void add_op(OpInfo o);

private:
    std::vector<FieldInfo> fields_;
    std::unordered_map<std::string, std::size_t, StringHash, std::equal_to<>> field_index_;
    std::unordered_map<std::string, OpInfo, StringHash, std::equal_to<>> ops_;
};

// Every component type the game can name in scene data.
class TypeRegistry {
public:
    static TypeRegistry& instance();
    template <class T>
    void add() {
        add(T::static_type());
    }
    // Adding a type again is harmless; a second, different type under a name already taken
    // throws std::logic_error, since scene data and named calls could no longer tell them apart.
    void add(const TypeInfo& type);
    const TypeInfo* find(std::string_view name) const;
    std::vector<const TypeInfo*> all() const;

private:
    std::unordered_map<std::string, const TypeInfo*, StringHash, std::equal_to<>> types_;
};

// Registers a component class unless it is abstract: abstract bases are known through the
// classes that derive from them. The folders' generated registrations call this.
template <class T>
void add_component_type(TypeRegistry& registry) {
    if constexpr (!std::is_abstract_v<T>) registry.add<T>();
}

namespace detail {

// Produces argument `index` as a plain value. Decay drops const and reference, so an operation
// taking const std::string& gets a temporary that lives until the call ends. A missing or null
// argument keeps the value-initialised result: for (int, bool) called with count 1, the bool is
// false.
template <class T>
std::decay_t<T> arg_from(const Value* args, std::size_t count, std::size_t index,
                         RefResolver& resolver) {
    std::decay_t<T> out{};
    if (index < count && !args[index].is_null())
        FieldTraits<std::decay_t<T>>::from_json(args[index], out, resolver);
    return out;
}

// Pairs each parameter type with its position through the index sequence: (int, bool) expands to
// arg_from<int> at index 0 and arg_from<bool> at index 1. C++ does not fix the order in which
// function arguments are evaluated, so conversions must not depend on one another.
template <class T, class Fn, class... Args, std::size_t... I>
Value invoke_op(T& self, Fn fn, const Value* args, std::size_t count, RefResolver& resolver,
                std::index_sequence<I...>) {
    using R = decltype((self.*fn)(std::declval<std::decay_t<Args>>()...));
    // Decided at compile time, because a void result can be neither stored nor converted. Such
    // operations answer with a null JSON value.
    if constexpr (std::is_void_v<R>) {
        (self.*fn)(arg_from<Args>(args, count, I, resolver)...);
        return Value();
    } else {
        R result = (self.*fn)(arg_from<Args>(args, count, I, resolver)...);
        return FieldTraits<std::decay_t<R>>::to_json(result);
    }
}

}  // namespace detail

template <class T>
class Describe {
public:
    explicit Describe(TypeInfo& info) : info_(info) {}

    template <class F>
    Describe& field(std::string name, F T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.get = [member](const Component* c) {
            return FieldTraits<F>::to_json(static_cast<const T*>(c)->*member);
        };
        f.set = [member](Component* c, const Value& v, RefResolver& r) {
            FieldTraits<F>::from_json(v, static_cast<T*>(c)->*member, r);
        };
        f.copy = [member](Component& dst, const Component& src, const Remap& remap) {
            FieldTraits<F>::copy(static_cast<T&>(dst).*member,
                                 static_cast<const T&>(src).*member, remap);
        };
        f.assign = [member](Component* c, const FieldValue& v, RefResolver& r) {
            detail::assign_field_value(static_cast<T*>(c)->*member, v, r);
        };
        add_content_value<F>(f);
        info_.add_field(std::move(f));
        return *this;
    }

    // A run-wide value: a member of the component's `RunWide` struct, one per engine (see
    // run_wide.h), read and set on the engine or on any instance.
    template <class F, class RunWide>
    Describe& run_wide_field(std::string name, F RunWide::*member) {
        static_assert(std::is_same_v<RunWide, typename RunWideOf<T>::type>,
                      "a run-wide field is a member of the component's own RunWide struct");
        FieldInfo f;
        f.name = std::move(name);
        f.is_static = true;
        f.get_run_wide = [member](const Engine& e) {
            return FieldTraits<F>::to_json(run_wide<T>(e).*member);
        };
        f.set_run_wide = [member](Engine& e, const Value& v, RefResolver& r) {
            FieldTraits<F>::from_json(v, run_wide<T>(e).*member, r);
        };
        f.get = [get = f.get_run_wide](const Component* c) { return get(engine_of(*c)); };
        f.set = [set = f.set_run_wide](Component* c, const Value& v, RefResolver& r) {
            set(engine_of(*c), v, r);
        };
        f.assign = [member](Component* c, const FieldValue& v, RefResolver& r) {
            detail::assign_field_value(run_wide<T>(engine_of(*c)).*member, v, r);
        };
        add_content_value<F>(f);
        info_.add_field(std::move(f));
        return *this;
    }

    // Constness is part of a member function pointer's type, hence a second overload for const
    // operations. Both end in add_op, which keeps the exact pointer type as Fn.
    template <class R, class... Args>
    Describe& op(std::string name, R (T::*fn)(Args...)) {
        return add_op<decltype(fn), Args...>(std::move(name), fn);
    }
    template <class R, class... Args>
    Describe& op(std::string name, R (T::*fn)(Args...) const) {
        return add_op<decltype(fn), Args...>(std::move(name), fn);
    }

private:
    template <class F>
    static void add_content_value(FieldInfo& f) {
        f.read = &detail::read_field_value<F>;
        f.check = &detail::check_field_value<F>;
    }
    template <class Fn, class... Args>
    Describe& add_op(std::string name, Fn fn) {
        OpInfo o;
        o.name = std::move(name);
        o.arity = sizeof...(Args);
        o.invoke = [fn](Component& c, const Value* args, std::size_t count, RefResolver& r) {
            return detail::invoke_op<T, Fn, Args...>(static_cast<T&>(c), fn, args, count, r,
                                                     std::index_sequence_for<Args...>{});
        };
        info_.add_op(std::move(o));
        return *this;
    }
    TypeInfo& info_;
};

// The ContactHook bits of the hooks T overrides (component.h).
template <class T>
constexpr unsigned contact_hooks_of();

template <class T, class Base>
TypeInfo make_type_info(const char* name) {
    TypeInfo info;
    info.name = name;
    info.cpp_type = &typeid(T);
    info.contact_hooks = contact_hooks_of<T>();
    if constexpr (!std::is_same_v<Base, void>) info.base = &Base::static_type();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
    Describe<T> d(info);
    T::describe(d);
    return info;
}

}  // namespace zd

// Declares the reflection hooks of a component class. Put it first in the class body; the
// build registers every class declared this way (cmake/register_types.cmake).
#define ZD_COMPONENT(Type, Base)                                              \
public:                                                                       \
    using base_type = Base;                                                   \
    using self_type = Type;                                                   \
    static const ::zd::TypeInfo& static_type() {                              \
        static const ::zd::TypeInfo info = ::zd::make_type_info<Type, Base>(#Type); \
        return info;                                                          \
    }                                                                         \
    const ::zd::TypeInfo& type() const override { return static_type(); }    \
                                                                              \
private:

// A field or run-wide value whose design name is the member's own name, inside `describe`:
//   d.ZD_FIELD(speed).ZD_OP(stop)   is   d.field("speed", &Self::speed).op("stop", &Self::stop)
#define ZD_FIELD(member) field(#member, &self_type::member)
#define ZD_RUN_WIDE(member) run_wide_field(#member, &self_type::RunWide::member)
// An operation whose design name is the member function's own name.
#define ZD_OP(member) op(#member, &self_type::member)
