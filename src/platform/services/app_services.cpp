/*
 * Holds what the game asks of its host system: opening addresses, copying text, quitting, and
 * facts such as platform, screen size and date. Requests are recorded and setters replace the
 * facts, so callers can read back what was asked or fix the answers. An address must pass the
 * scheme and character check, is then recorded, and reaches xdg-open only when a browser is found
 * and opening is enabled.
 */
#include "platform/services/app_services.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/base/log.h"
#include "platform/services/detached_process.h"
#include "platform/services/utc_date.h"

namespace zd {
namespace {

// Indexed by the value of PlatformKind in both directions, so the order must follow the
// enumerators and a new kind needs a name here.
constexpr std::array<std::string_view, 5> kPlatformNames = {"desktop", "android", "amazon",
                                                            "iphone", "windows"};
// The web and the stores the game links to; file:, javascript:, data: and the rest never open.
constexpr std::array<std::string_view, 5> kOpenableSchemes = {"http", "https", "market",
                                                              "itms-apps", "amzn"};

std::string lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values, which a plain char may hold, hence the unsigned
    // parameter.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Addresses come from downloaded data: a control character must not start a fake log line.
std::string printable(std::string_view url) {
    std::string out(url);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) c = '?';
    }
    return out;
}

}  // namespace

std::string_view platform_name(PlatformKind kind) {
    return kPlatformNames[static_cast<size_t>(kind)];
}

std::optional<PlatformKind> platform_from_name(std::string_view name) {
    for (size_t i = 0; i < kPlatformNames.size(); ++i) {
        if (kPlatformNames[i] == name) return static_cast<PlatformKind>(i);
    }
    return std::nullopt;
}

bool openable_url(std::string_view url) {
    const auto separator = url.find("://");
    if (separator == std::string_view::npos || separator + 3 == url.size()) return false;
    const std::string scheme = lower(url.substr(0, separator));
    if (std::find(kOpenableSchemes.begin(), kOpenableSchemes.end(), scheme) ==
        kOpenableSchemes.end()) {
        return false;
    }
    // Spaces and control characters are refused anywhere in the address; bytes above 0x7f pass.
    return std::none_of(url.begin(), url.end(),
                        [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

bool AppServices::open_url(std::string_view url) {
    if (!openable_url(url)) {
        log_warning("Refused to open \"" + printable(url) +
                    "\": only http, https and store addresses are opened");
        return false;
    }
    // Recorded before the browser is tried, so opened_urls also holds addresses whose opening then
    // failed, but not refused ones.
    opened.emplace_back(url);
    if (!browser_found) {
        log_error("Cannot open \"" + std::string(url) + "\": no browser found");
        return false;
    }
    if (!open_in_browser) {
        log_info("Open address (recorded only): " + std::string(url));
        return true;
    }
    std::string error;
    if (!start_detached({"xdg-open", std::string(url)}, error)) {
        log_error("Cannot open \"" + std::string(url) + "\" in the browser: xdg-open: " + error);
        return false;
    }
    return true;
}

void AppServices::set_browser_found(bool found) {
    browser_found = found;
}

// The text is kept first, so copied_text returns it even when the writer reports failure. With no
// writer set, the copy counts as done.
bool AppServices::copy_text(std::string_view text) {
    copied = std::string(text);
    return !clipboard_writer || clipboard_writer(text);
}

const std::string& AppServices::copied_text() const {
    return copied;
}

void AppServices::set_clipboard_writer(std::function<bool(std::string_view)> writer) {
    clipboard_writer = std::move(writer);
}

const std::vector<std::string>& AppServices::opened_urls() const {
    return opened;
}

void AppServices::set_open_in_browser(bool enabled) {
    open_in_browser = enabled;
}

// Only counts the request and logs it; quit_requested turns true from the first one on.
void AppServices::request_quit() {
    ++quits;
    log_info("Quit requested");
}

bool AppServices::quit_requested() const {
    return quits > 0;
}
int AppServices::quit_requests() const {
    return quits;
}

bool AppServices::reachable() const {
    return is_reachable;
}
void AppServices::set_reachable(bool reachable) {
    is_reachable = reachable;
}

PlatformKind AppServices::platform() const {
    return kind;
}
void AppServices::set_platform(PlatformKind platform) {
    kind = platform;
}

bool AppServices::tilt_sensor() const {
    // A value given through set_tilt_sensor wins, even false; until then the answer follows the
    // platform kind.
    if (has_tilt_sensor) return *has_tilt_sensor;
    return kind == PlatformKind::android || kind == PlatformKind::amazon || kind == PlatformKind::iphone;
}

void AppServices::set_tilt_sensor(bool present) {
    has_tilt_sensor = present;
}

bool AppServices::dev_build() const {
    return is_dev_build;
}
void AppServices::set_dev_build(bool dev_build) {
    is_dev_build = dev_build;
}

int AppServices::screen_width() const {
    return width;
}
int AppServices::screen_height() const {
    return height;
}

void AppServices::set_screen(int w, int h) {
    width = w;
    height = h;
}

std::string AppServices::utc_date() const {
    return fixed_date.empty() ? format_utc_date(utc_today()) : fixed_date;
}

void AppServices::set_utc_date(std::string date) {
    // An empty date is let through because it clears the fixed one, and utc_date goes back to
    // today's. A date that does not parse leaves the earlier setting in place.
    if (!date.empty() && !parse_utc_date(date)) {
        log_warning("Ignored the date \"" + date + "\": expected a real day as YYYY-MM-DD");
        return;
    }
    fixed_date = std::move(date);
}

}  // namespace zd
