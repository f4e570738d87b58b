/*
 * Passes events on to the analytics service; store_opened() differs from custom_event() only in
 * fixing the name and filling in one parameter from the store type.
 */
#include "platform/analytics_service/standard_events.h"

#include "platform/analytics_service/analytics_service.h"

namespace zd {

std::string_view store_type_name(StoreType type) {
    switch (type) {
        case StoreType::soft_currency:
            return "soft_currency";
        case StoreType::premium:
            return "premium";
    }
    // Reached only by a value outside the enumeration, such as a cast integer.
    return "soft_currency";
}

void StandardEvents::custom_event(std::string name, AnalyticsParams params) {
    service_.custom_event(std::move(name), std::move(params));
}

void StandardEvents::store_opened(StoreType store_type) {
    service_.custom_event(std::string(store_opened_name),
                          {{"store_type", std::string(store_type_name(store_type))}});
}

}  // namespace zd
