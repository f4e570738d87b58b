#pragma once
// Calendar dates as the game exchanges them: "YYYY-MM-DD", in UTC.

#include <optional>
#include <string>
#include <string_view>

namespace zd {

struct UtcDate {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the length of the month
};

// Exactly four digits, '-', two digits, '-', two digits, naming a day that exists.
std::optional<UtcDate> parse_utc_date(std::string_view text);
std::string format_utc_date(const UtcDate& date);
// Today's date by the machine's clock.
UtcDate utc_today();

}  // namespace zd
