#pragma once
// How a shown video ended, as the network reports it.

#include <optional>
#include <string_view>

namespace zd {

enum class AdResult { finished, skipped, failed };

std::string_view ad_result_name(AdResult result);  // "finished", "skipped", "failed"
std::optional<AdResult> ad_result_from_name(std::string_view name);

}  // namespace zd
