#pragma once
// How each kind of field value reads from and writes to scene data (JSON), and how it is copied
// when a hierarchy is instantiated (references inside the copy point into the copy).
// Modules add their own value kinds by specialising FieldTraits.

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace zd {

class Object;
class Component;
class TypeInfo;
using Value = nlohmann::json;

// A field value that does not fit its field: the loader adds file and object to the message.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Turns the paths stored in scene data into live objects.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    // Finds the object at `path`; false when nothing is there. While content is validated the
    // objects do not exist yet: true with out == nullptr.
    virtual bool object(std::string_view path, Object*& out) = 0;
    virtual bool component(std::string_view path, const TypeInfo& type, Component*& out) = 0;
    virtual bool template_exists(std::string_view name) = 0;
};

// A resolver for values set from code that hold no references: every path finds nothing.
RefResolver& no_refs();

// Where the originals of an instantiated hierarchy map to in the copy.
struct Remap {
    std::unordered_map<const Trackable*, Trackable*> targets;
    Trackable* find(const Trackable* t) const {
        auto it = targets.find(t);
        return it == targets.end() ? nullptr : it->second;
    }
};

// Helpers defined with the object model.
std::string object_path(const Object* o);
std::string component_path(const Component* c);
const TypeInfo& component_type(const Component* c);

template <class T, class = void>
struct FieldTraits;

template <class T>
struct PlainCopy {
    static void copy(T& dst, const T& src, const Remap&) { dst = src; }
};

template <>
struct FieldTraits<bool> : PlainCopy<bool> {
    static Value to_json(bool v) { return v; }
    static void from_json(const Value& j, bool& out, RefResolver&) {
        if (j.is_boolean()) out = j.get<bool>();
        else if (j.is_number_integer()) out = j.get<int>() != 0;
        else throw FieldError("expected true or false");
    }
};

template <class T>
bool integer_fits(const Value& j) {
    if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= std::numeric_limits<T>::max();
    const std::int64_t v = j.get<std::int64_t>();
    if (v < 0) return std::is_signed_v<T> && v >= std::int64_t(std::numeric_limits<T>::min());
    return std::uint64_t(v) <= std::numeric_limits<T>::max();
}

// A whole double in [min, 2^digits): every such value converts exactly.
template <class T>
bool whole_within(double d) {
    const double end = std::ldexp(1.0, std::numeric_limits<T>::digits);
    return d == std::trunc(d) && d >= double(std::numeric_limits<T>::min()) && d < end;
}

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
    : PlainCopy<T> {
    static Value to_json(T v) { return v; }
    // A number beyond the field's range is refused, never cut to its low bits or cast
    // (undefined for a double that does not fit).
    static void from_json(const Value& j, T& out, RefResolver&) {
        using Limits = std::numeric_limits<T>;
        if (j.is_number_integer() && integer_fits<T>(j))
            out = j.is_number_unsigned() ? static_cast<T>(j.get<std::uint64_t>())
                                         : static_cast<T>(j.get<std::int64_t>());
        else if (j.is_number_float() && whole_within<T>(j.get<double>()))
            out = static_cast<T>(j.get<double>());
        else if (j.is_boolean()) out = j.get<bool>() ? 1 : 0;
        else if (j.is_number())
            throw FieldError("expected a whole number from " + std::to_string(Limits::min()) +
                             " to " + std::to_string(Limits::max()));
        else throw FieldError("expected a whole number");
    }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> : PlainCopy<T> {
    static Value to_json(T v) { return v; }
    static void from_json(const Value& j, T& out, RefResolver&) {
        if (!j.is_number()) throw FieldError("expected a number");
        const double d = j.get<double>();
        if (std::fabs(d) > double(std::numeric_limits<T>::max()))
            throw FieldError("number out of range");
        out = static_cast<T>(d);
    }
};

template <>
struct FieldTraits<std::string> : PlainCopy<std::string> {
    static Value to_json(const std::string& v) { return v; }
    static void from_json(const Value& j, std::string& out, RefResolver&) {
        if (!j.is_string()) throw FieldError("expected a text");
        out = j.get<std::string>();
    }
};

template <int N>
struct VecTraits {
    using V = glm::vec<N, float, glm::defaultp>;
    static Value to_json(const V& v) {
        Value a = Value::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
    static void from_json(const Value& j, V& out, RefResolver&) {
        if (!j.is_array() || j.size() != static_cast<std::size_t>(N))
            throw FieldError("expected a list of " + std::to_string(N) + " numbers");
        for (int i = 0; i < N; ++i) {
            if (!j[i].is_number()) throw FieldError("expected numbers");
            out[i] = j[i].get<float>();
        }
    }
    static void copy(V& dst, const V& src, const Remap&) { dst = src; }
};
template <>
struct FieldTraits<Vec2> : VecTraits<2> {};
template <>
struct FieldTraits<Vec3> : VecTraits<3> {};
template <>
struct FieldTraits<Vec4> : VecTraits<4> {};

// Colours are [r, g, b] or [r, g, b, a] on 0..1.
template <>
struct FieldTraits<Color> : PlainCopy<Color> {
    static Value to_json(const Color& c) { return Value::array({c.r, c.g, c.b, c.a}); }
    static void from_json(const Value& j, Color& out, RefResolver&) {
        if (!j.is_array() || (j.size() != 3 && j.size() != 4))
            throw FieldError("expected a colour [r, g, b] or [r, g, b, a]");
        for (const auto& e : j)
            if (!e.is_number()) throw FieldError("expected colour numbers");
        out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
               j.size() == 4 ? j[3].get<float>() : 1.0f};
    }
};

// Rotations are stored as Euler degrees.
template <>
struct FieldTraits<Quat> : PlainCopy<Quat> {
    static Value to_json(const Quat& q) { return FieldTraits<Vec3>::to_json(euler_from_quat(q)); }
    static void from_json(const Value& j, Quat& out, RefResolver& r) {
        Vec3 e;
        FieldTraits<Vec3>::from_json(j, e, r);
        out = quat_from_euler(e);
    }
};

// Enumerations name their values: specialise EnumNames<E> with `static constexpr std::array names`.
template <class E>
struct EnumNames;

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
    static Value to_json(E v) {
        auto i = static_cast<std::size_t>(v);
        const auto& names = EnumNames<E>::names;
        if (i < names.size()) return std::string(names[i]);
        return static_cast<int>(v);
    }
    static void from_json(const Value& j, E& out, RefResolver&) {
        const auto& names = EnumNames<E>::names;
        if (j.is_number_integer()) {
            int i = j.get<int>();
            if (i < 0 || i >= static_cast<int>(names.size())) throw FieldError("value out of range");
            out = static_cast<E>(i);
            return;
        }
        if (j.is_string()) {
            for (std::size_t i = 0; i < names.size(); ++i)
                if (names[i] == j.get<std::string>()) {
                    out = static_cast<E>(i);
                    return;
                }
        }
        throw FieldError("expected one of the enumeration's names");
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static Value to_json(const std::vector<T>& v) {
        Value a = Value::array();
        for (const auto& e : v) a.push_back(FieldTraits<T>::to_json(e));
        return a;
    }
    static void from_json(const Value& j, std::vector<T>& out, RefResolver& r) {
        if (!j.is_array()) throw FieldError("expected a list");
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                if constexpr (std::is_same_v<T, bool>) {
                    bool b = false;
                    FieldTraits<bool>::from_json(j[i], b, r);
                    out[i] = b;
                } else {
                    FieldTraits<T>::from_json(j[i], out[i], r);
                }
            } catch (const FieldError& e) {
                throw FieldError("entry " + std::to_string(i) + ": " + e.what());
            }
        }
    }
    static void copy(std::vector<T>& dst, const std::vector<T>& src, const Remap& remap) {
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>) dst[i] = src[i];
            else FieldTraits<T>::copy(dst[i], src[i], remap);
        }
    }
};

// A reference to an object (Ref<Object>) or to a component of a type (Ref<SomeComponent>),
// stored as the target's path; null or "" is an explicit empty reference.
template <class T>
struct FieldTraits<Ref<T>> {
    static Value to_json(const Ref<T>& r) {
        T* t = r.get();
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, Object>) return object_path(t);
        else return component_path(t);
    }
    static void from_json(const Value& j, Ref<T>& out, RefResolver& resolver) {
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
            out.reset();
            return;
        }
        if (!j.is_string()) throw FieldError("expected the path of an object");
        const auto path = j.get<std::string>();
        if constexpr (std::is_same_v<T, Object>) {
            Object* o = nullptr;
            if (!resolver.object(path, o)) throw FieldError("no object at \"" + path + "\"");
            out = Ref<T>::from(o);
        } else {
            Component* c = nullptr;
            if (!resolver.component(path, T::static_type(), c))
                throw FieldError("no " + T::static_type().name + " at \"" + path + "\"");
            out = Ref<T>::from(static_cast<T*>(c));
        }
    }
    static void copy(Ref<T>& dst, const Ref<T>& src, const Remap& remap) {
        T* t = src.get();
        if (auto* mapped = remap.find(t)) dst = Ref<T>::from(static_cast<T*>(mapped));
        else dst = src;
    }
};

// The name of an object template in assets/templates (without ".json").
struct TemplateRef {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;
};

template <>
struct FieldTraits<TemplateRef> : PlainCopy<TemplateRef> {
    static Value to_json(const TemplateRef& t) {
        if (t.name.empty()) return nullptr;
        return t.name;
    }
    static void from_json(const Value& j, TemplateRef& out, RefResolver& resolver) {
        if (j.is_null()) {
            out.name.clear();
            return;
        }
        if (!j.is_string()) throw FieldError("expected a template name");
        out.name = j.get<std::string>();
        if (!out.name.empty() && !resolver.template_exists(out.name))
            throw FieldError("no template \"" + out.name + "\"");
    }
};

// A shared asset (clip, material, sprite...) named by its path under assets/. Each asset kind
// registers a loader; until one is registered the name alone is kept.
class AssetLoaders {
public:
    using Loader = std::function<std::shared_ptr<const void>(std::string_view name)>;
    static AssetLoaders& instance();
    void set(std::type_index kind, Loader loader);
    const Loader* find(std::type_index kind) const;

private:
    std::unordered_map<std::type_index, Loader> loaders_;
};

template <class A>
struct Asset {
    std::string name;
    std::shared_ptr<const A> ptr;
    const A* get() const { return ptr.get(); }
    const A* operator->() const { return ptr.get(); }
    explicit operator bool() const { return ptr != nullptr; }

    static Asset load(std::string_view asset_name) {
        Asset a;
        a.name = asset_name;
        if (auto* loader = AssetLoaders::instance().find(typeid(A)))
            a.ptr = std::static_pointer_cast<const A>((*loader)(asset_name));
        return a;
    }
};

template <class A>
struct FieldTraits<Asset<A>> : PlainCopy<Asset<A>> {
    static Value to_json(const Asset<A>& a) {
        if (a.name.empty()) return nullptr;
        return a.name;
    }
    static void from_json(const Value& j, Asset<A>& out, RefResolver&) {
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
            out = {};
            return;
        }
        if (!j.is_string()) throw FieldError("expected an asset name");
        out = Asset<A>::load(j.get<std::string>());
        if (AssetLoaders::instance().find(typeid(A)) && !out.ptr)
            throw FieldError("asset \"" + out.name + "\" cannot be loaded");
    }
};

}  // namespace zd
