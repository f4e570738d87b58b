/*
 * Walks trees of object descriptions depth first and reports the reference fields that the content
 * leaves empty. What counts as a reference is found by experiment: each non-static field is tried
 * on a fresh instance of its component type. Whether it is empty is judged from the description's
 * own value. The hits land in one shared vector, parents before children.
 */
#include "content/empty_references.h"

#include <algorithm>
#include <functional>

namespace zd::test {
namespace {

bool is_empty(const Value& v) {
    return v.is_null() || (v.is_string() && v.get<std::string>().empty());
}

// Reference kinds read back as null when empty; a list of them keeps a null entry.
enum class Kind { reference, reference_list, other };

// A scalar reference is recognised by its null default. An array must also accept a list holding
// one null and give that null back; a list that throws, or turns the null into something else,
// counts as other.
Kind kind_of(const TypeInfo& type, const FieldInfo& f) {
    auto probe = type.create();
    if (f.get(probe.get()).is_null()) return Kind::reference;
    if (!f.get(probe.get()).is_array()) return Kind::other;
    try {
        f.set(probe.get(), Value::array({nullptr}), no_refs());
    } catch (const std::exception&) {
        return Kind::other;
    }
    const Value back = f.get(probe.get());
    return back.is_array() && back.size() == 1 && back[0].is_null() ? Kind::reference_list
                                                                    : Kind::other;
}

void scan_component(const ComponentDesc& c, const std::string& file, const std::string& at,
                    std::vector<EmptyReference>& out) {
    // kind_of needs an instance to probe, so types that cannot be created are passed over.
    if (!c.type->create) return;
    for (const FieldInfo* f : c.type->all_fields()) {
        if (f->is_static) continue;
        const std::string field = c.type->name + "." + f->name;
        const Value v = c.json(f->name);
        switch (kind_of(*c.type, *f)) {
            case Kind::reference:
                if (is_empty(v)) out.push_back({file, at, field});
                break;
            case Kind::reference_list:
                if (!v.is_array()) break;  // an unset list is an empty list
                // Each empty entry is reported by its index: a list of "a" and null gives one hit,
                // "Type.field[1]".
                for (std::size_t i = 0; i < v.size(); ++i)
                    if (is_empty(v[i]))
                        out.push_back({file, at, field + "[" + std::to_string(i) + "]"});
                break;
            case Kind::other:
                break;
        }
    }
}

}  // namespace

std::vector<EmptyReference> empty_references(const std::vector<ObjectDesc>& roots,
                                             const std::string& file) {
    std::vector<EmptyReference> out;
    // A named std::function lets the lambda call itself for the children.
    std::function<void(const ObjectDesc&, const std::string&)> walk =
        [&](const ObjectDesc& d, const std::string& parent) {
            const std::string here = parent.empty() ? d.name : parent + "/" + d.name;
            for (const auto& c : d.components) scan_component(c, file, here, out);
            for (const auto& child : d.children) walk(child, here);
        };
    for (const auto& r : roots) walk(r, "");
    return out;
}

std::vector<std::string> template_names(const std::filesystem::path& templates_dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(templates_dir))
        if (e.path().extension() == ".json")
            names.push_back(std::filesystem::relative(e.path(), templates_dir)
                                .replace_extension()
                                .generic_string());
    // Directory iteration has no specified order, so sorting keeps the result the same on every
    // machine.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace zd::test
