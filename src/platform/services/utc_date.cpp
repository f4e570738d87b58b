/*
 * Parses, formats and obtains calendar dates in UTC. Parsing checks the fixed layout first, then
 * the digits, then the calendar, each step relying on the one before.
 */
#include "platform/services/utc_date.h"

#include <cstdio>
#include <ctime>

namespace zd {
namespace {

bool is_leap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int year, int month) {
    // The month must be 1 to 12, since it indexes the table; the parser checks that first.
    // February has 29 days in 2000 but 28 in 1900.
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && is_leap(year) ? 29 : days[month - 1];
}

// The number of `count` digits at `text[at]`, or -1 when one of them is not a digit.
int digits(std::string_view text, size_t at, size_t count) {
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<UtcDate> parse_utc_date(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const UtcDate date{digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2)};
    // The lower bounds also catch the -1 that `digits` returns for a bad character. Year 0000 is
    // accepted.
    if (date.year < 0 || date.month < 1 || date.month > 12 || date.day < 1) return std::nullopt;
    if (date.day > days_in_month(date.year, date.month)) return std::nullopt;
    return date;
}

std::string format_utc_date(const UtcDate& date) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

UtcDate utc_today() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    // `tm_year` counts from 1900 and `tm_mon` from 0.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

}  // namespace zd
