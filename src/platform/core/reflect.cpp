/*
 * Looks up a component type's fields and operations by name, types by name and asset loaders by
 * C++ type. A lookup starts in the type itself and climbs the chain of `base` pointers, so the
 * nearest declaration wins. The two registries are function-local statics, built on first use and
 * shared by the whole program.
 */
#include "platform/core/reflect.h"

#include <algorithm>
#include <stdexcept>

namespace zd {

void TypeInfo::add_field(FieldInfo f) {
    auto name_copy = f.name;
    // The index is the size before the push, which is the slot the field is about to take, so this
    // line has to come first.
    field_index_[name_copy] = fields_.size();
    fields_.push_back(std::move(f));
}

void TypeInfo::add_op(OpInfo o) {
    auto name_copy = o.name;
    ops_[name_copy] = std::move(o);
}

const FieldInfo* TypeInfo::find_field(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->field_index_.find(n);
        // The pointer goes into a vector, so a later `add_field` on that type can invalidate it.
        if (it != t->field_index_.end()) return &t->fields_[it->second];
    }
    return nullptr;
}

const OpInfo* TypeInfo::find_op(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->ops_.find(n);
        if (it != t->ops_.end()) return &it->second;
    }
    return nullptr;
}

bool TypeInfo::is_a(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

std::vector<const FieldInfo*> TypeInfo::all_fields() const {
    std::vector<const FieldInfo*> out;
    // A base field that a derived type redeclares still appears here beside the newer one, unlike
    // in `find_field`.
    if (base) out = base->all_fields();
    for (const auto& f : fields_) out.push_back(&f);
    return out;
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry r;
    return r;
}

void TypeRegistry::add(const TypeInfo& type) {
    auto [it, added] = types_.try_emplace(type.name, &type);
    // Types are compared by address, and the registry keeps only the pointer, so a registered type
    // must outlive it.
    if (!added && it->second != &type)
        throw std::logic_error("two component types are registered as \"" + type.name + "\"");
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : types_) out.push_back(t);
    // Hash map order is unspecified; sorting by name makes the result repeatable.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return out;
}

AssetLoaders& AssetLoaders::instance() {
    static AssetLoaders a;
    return a;
}

void AssetLoaders::set(std::type_index kind, Loader loader) { loaders_[kind] = std::move(loader); }

const AssetLoaders::Loader* AssetLoaders::find(std::type_index kind) const {
    auto it = loaders_.find(kind);
    return it == loaders_.end() ? nullptr : &it->second;
}

}  // namespace zd
