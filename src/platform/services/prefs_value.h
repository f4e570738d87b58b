#pragma once
// One value of the saved-state store: a 32-bit int, a 32-bit float or a string.

#include <optional>
#include <string>
#include <string_view>

namespace zd {

enum class PrefType { Int, Float, String };

struct PrefValue {
    PrefType type;
    int i = 0;
    float f = 0;
    std::string s;
};

// "int", "float", "string": the names the automation driver and the tools use.
std::string_view pref_type_name(PrefType type);
std::optional<PrefType> pref_type_from_name(std::string_view name);

bool operator==(const PrefValue& a, const PrefValue& b);

}  // namespace zd
