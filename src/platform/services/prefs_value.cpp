#include "platform/services/prefs_value.h"

#include <cstring>

namespace zd {

std::string_view pref_type_name(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    return "int";
}

std::optional<PrefType> pref_type_from_name(std::string_view name) {
    for (PrefType t : {PrefType::Int, PrefType::Float, PrefType::String}) {
        if (pref_type_name(t) == name) return t;
    }
    return std::nullopt;
}

bool operator==(const PrefValue& a, const PrefValue& b) {
    if (a.type != b.type) return false;
    switch (a.type) {
        case PrefType::Int:
            return a.i == b.i;
        // Bitwise, so that a NaN or a -0.0 counts as changed when it is set over another value.
        case PrefType::Float:
            return std::memcmp(&a.f, &b.f, sizeof a.f) == 0;
        case PrefType::String:
            return a.s == b.s;
    }
    return false;
}

}  // namespace zd
