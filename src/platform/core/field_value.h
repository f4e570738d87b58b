#pragma once
// A component field's value as content describes it, read once when the content loads and
// kept in the field's own type, so that building an object copies values instead of reading
// scene data again. Values that name something only a build can find (objects, components,
// templates, assets) keep their scene-data form and are resolved each time they are set.
// Descriptions share their values: an instance of a template copies pointers, not values.

#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/field_traits.h"

namespace zd {

class FieldValue {
public:
    virtual ~FieldValue() = default;
    // The value as scene data, for tools and tests.
    virtual Value to_json() const = 0;
};

// Whether values of T are resolved when set (references, templates, assets) rather than once.
template <class T>
struct ResolvedOnSet : std::false_type {};
template <class T>
struct ResolvedOnSet<Ref<T>> : std::true_type {};
template <class A>
struct ResolvedOnSet<Asset<A>> : std::true_type {};
template <>
struct ResolvedOnSet<TemplateRef> : std::true_type {};
template <class T>
struct ResolvedOnSet<std::vector<T>> : ResolvedOnSet<T> {};

namespace detail {

template <class F>
class TypedFieldValue final : public FieldValue {
public:
    explicit TypedFieldValue(F v) : value(std::move(v)) {}
    Value to_json() const override { return FieldTraits<F>::to_json(value); }
    F value;
};

class SceneDataValue final : public FieldValue {
public:
    explicit SceneDataValue(Value v) : json(std::move(v)) {}
    Value to_json() const override { return json; }
    Value json;
};

// Reads a content value; throws FieldError when it does not fit the field.
template <class F>
std::shared_ptr<const FieldValue> read_field_value(const Value& j) {
    if constexpr (ResolvedOnSet<F>::value) {
        return std::make_shared<SceneDataValue>(j);
    } else {
        F v{};
        FieldTraits<F>::from_json(j, v, no_refs());
        return std::make_shared<TypedFieldValue<F>>(std::move(v));
    }
}

template <class F>
void assign_field_value(F& out, const FieldValue& v, RefResolver& resolver) {
    if constexpr (ResolvedOnSet<F>::value)
        FieldTraits<F>::from_json(static_cast<const SceneDataValue&>(v).json, out, resolver);
    else
        out = static_cast<const TypedFieldValue<F>&>(v).value;
}

// Checks what a later set would resolve, without setting anything.
template <class F>
void check_field_value(const FieldValue& v, RefResolver& resolver) {
    if constexpr (ResolvedOnSet<F>::value) {
        F probe{};
        assign_field_value(probe, v, resolver);
    }
}

}  // namespace detail
}  // namespace zd
