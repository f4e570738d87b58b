/*
 * Converts results to names and back through one table indexed by enum value, so its order must
 * match the enumerators; an unknown name gives nullopt.
 */
#include "platform/adnet/ad_result.h"

#include <array>

namespace zd {
namespace {

constexpr std::array<std::string_view, 3> kNames = {"finished", "skipped", "failed"};

}  // namespace

std::string_view ad_result_name(AdResult result) {
    return kNames[static_cast<std::size_t>(result)];
}

std::optional<AdResult> ad_result_from_name(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<AdResult>(i);
    return std::nullopt;
}

}  // namespace zd
