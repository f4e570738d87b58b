#pragma once
// Platform facts the game asks for (reachability, platform kind, development build, screen,
// today's date) and the requests it makes of the system (open an address, quit). The app sets
// the facts from its command line; the automation driver changes them at run time.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zd {

enum class PlatformKind { desktop, android, amazon, iphone, windows };

std::string_view platform_name(PlatformKind kind);
std::optional<PlatformKind> platform_from_name(std::string_view name);

class AppServices {
public:
    virtual ~AppServices() = default;

    // Opens http, https and store addresses (market://, itms-apps://, amzn://) in the browser,
    // through xdg-open started directly (no shell) with the address as its one argument. Every
    // other scheme, and any address with spaces or control characters, is refused with a log
    // line. Accepted addresses are recorded in opened_urls() whether or not a browser starts.
    // Returns false when the address was refused or the browser could not be started.
    virtual bool open_url(std::string_view url);
    const std::vector<std::string>& opened_urls() const;
    // Off by default: only a windowed run of the game turns the browser on; tests, headless and
    // driven runs record the addresses and launch nothing.
    void set_open_in_browser(bool enabled);
    // Whether the system has a browser to start: a window run finds out by trying; the driver
    // may say there is none, and every address then fails to open as it would there.
    void set_browser_found(bool found);

    // Puts a text on the system clipboard (a window run installs the writer); the last text
    // is kept for the driver. False when the clipboard refused it.
    bool copy_text(std::string_view text);
    const std::string& copied_text() const;
    void set_clipboard_writer(std::function<bool(std::string_view)> writer);

    // Recorded; the app's main loop ends a normal run when quit_requested() turns true.
    virtual void request_quit();
    bool quit_requested() const;
    int quit_requests() const;

    bool reachable() const;
    void set_reachable(bool reachable);
    PlatformKind platform() const;
    void set_platform(PlatformKind kind);
    bool dev_build() const;
    void set_dev_build(bool dev_build);
    // Whether the device can sense its tilt (an accelerometer): phones and tablets can; a
    // desktop only when the window run finds one.
    bool tilt_sensor() const;
    void set_tilt_sensor(bool present);
    int screen_width() const;
    int screen_height() const;
    void set_screen(int width, int height);

    std::string utc_date() const;  // "YYYY-MM-DD": the set one, else the machine's clock
    // A valid "YYYY-MM-DD" fixes the date; "" returns to the clock; anything else is refused
    // with a log line and leaves the date as it was.
    void set_utc_date(std::string date);

private:
    std::vector<std::string> opened;
    bool open_in_browser = false;
    bool browser_found = true;
    std::string copied;
    std::function<bool(std::string_view)> clipboard_writer;
    int quits = 0;
    bool is_reachable = true;
    PlatformKind kind = PlatformKind::desktop;
    bool is_dev_build = false;
    std::optional<bool> has_tilt_sensor;  // unset: as the platform kind has
    int width = 1280;
    int height = 720;
    std::string fixed_date;
};

// True for an address open_url() accepts: an allowed scheme, "://", and no spaces or controls.
bool openable_url(std::string_view url);

}  // namespace zd
