#pragma once
// The analytics service's standard-events facility: custom events in the same name-and-map
// form, and the predefined events that analytics tools know by name.

#include <string>
#include <string_view>

#include "platform/analytics_service/analytics_event.h"

namespace zd {

class AnalyticsService;

enum class StoreType { soft_currency, premium };

// "soft_currency", "premium": the store_type parameter of the store_opened event.
std::string_view store_type_name(StoreType type);

class StandardEvents {
public:
    static constexpr std::string_view store_opened_name = "store_opened";

    explicit StandardEvents(AnalyticsService& service) : service_(service) {}

    void custom_event(std::string name, AnalyticsParams params = {});
    // Sends "store_opened" with "store_type"; no item data.
    void store_opened(StoreType store_type);

private:
    AnalyticsService& service_;
};

}  // namespace zd
