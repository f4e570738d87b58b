#pragma once
// A material texture named in scene data: a procedural picture or a picture file under
// assets/, checked when the content is read so a wrong name stops start-up with the file,
// object and field.

#include <string>

#include "platform/core/field_traits.h"

namespace zd::presentation {

struct TextureName {
    std::string name;
    friend bool operator==(const TextureName&, const TextureName&) = default;
};

bool texture_exists(const std::string& name);

}  // namespace zd::presentation

namespace zd {

template <>
struct FieldTraits<presentation::TextureName> : PlainCopy<presentation::TextureName> {
    static Value to_json(const presentation::TextureName& t) { return t.name; }
    static void from_json(const Value& j, presentation::TextureName& out, RefResolver&) {
        if (!j.is_string()) throw FieldError("expected a texture name");
        std::string name = j.get<std::string>();
        if (!presentation::texture_exists(name))
            throw FieldError("\"" + name +
                             "\" is neither a procedural picture nor a picture under assets/");
        out.name = std::move(name);
    }
};

}  // namespace zd
