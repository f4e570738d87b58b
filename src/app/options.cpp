/*
 * Turns argv into an Options value, or into an error text at the first argument it cannot accept,
 * and supplies the help and version texts. Arguments are read from left to right and each one
 * writes its own field, so a repeated option keeps its last value. The one rule that spans two
 * options is checked after the loop, when all of them are known.
 */
#include "app/options.h"

#include "platform/input/desktop_settings.h"

#include <charconv>
#include <string_view>
#include <vector>

namespace zd {

// The raw string starts right after its opening parenthesis and ends with a line break, so it
// prints with no blank line on top and the caller adds nothing.
std::string usage_text() {
    return R"(Usage: zendrift [options]

Zendrift, a 3D car stunt-racing game. Without options it opens the game in a window.

Options:
  --headless            run without a window, audio device or real clock
  --drive               with --headless: the automation driver (JSON lines on stdin/stdout)
  --autoplay L          play level L with the autopilot and print the race events
  --bench               with --autoplay: end with the simulation speed figure
  --physics-digest      with --autoplay: end with a fingerprint of every physics step (two
                        runs with the same fingerprint simulated the same race bit for bit)
  --demo                the headless demo: the autopilot through levels 1 to 3
  --skip-boot           start in the main menu without the boot scene's timed bar
  --data-dir DIR        saved state and logs (default: $XDG_DATA_HOME/zendrift)
  --config FILE         deployment settings that override the shipped ones
  --content DIR         scenes and templates from another folder (tests, modding)
  --seed N              seed of the game's random numbers (default 1)
  --platform KIND       desktop, android, amazon, iphone or windows (the platform the game sees)
  --dev-build           the development-build flag
  --fullscreen          borderless fullscreen at the desktop's resolution (remembered)
  --windowed            in a window (remembered)
  --resolution WxH      the window's size, e.g. 1600x900 (remembered)
  --quality LEVEL       graphics quality: low, medium or high (remembered)
  --analytics-report    summarise the local analytics event log and exit
  --help                this text
  --version             the version

Files:
  $XDG_CONFIG_HOME/zendrift/desktop.json  controls and display (default ~/.config/zendrift)
  $XDG_DATA_HOME/zendrift/                saved progress and screenshots (~/.local/share/zendrift)
  $XDG_STATE_HOME/zendrift/zendrift.log   the log (~/.local/state/zendrift; with --data-dir,
                                          beside the saved state)
)";
}

// Has no line break of its own; main adds one.
std::string version_text() { return "zendrift 0.1.0"; }

// argc must be at least 1, because the program name in argv[0] is skipped. The views point into
// argv, so values that are kept are copied into strings or paths.
std::variant<Options, std::string> parse_options(int argc, char** argv) {
    Options o;
    std::vector<std::string_view> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view a = args[i];
        // Takes the next argument and moves i past it, so the loop does not read it again as an
        // option. It is taken whatever it looks like, even with leading dashes. At the end of the
        // list it returns false and leaves out untouched.
        auto value = [&](std::string_view& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string_view v;
        // --fullscreen and --windowed write the same optional: the later one counts, and with
        // neither given it stays empty, which is different from false.
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--drive") o.drive = true;
        else if (a == "--demo") o.demo = true;
        else if (a == "--bench") o.bench = true;
        else if (a == "--physics-digest") o.physics_digest = true;
        else if (a == "--skip-boot") o.skip_boot = true;
        else if (a == "--dev-build") o.dev_build = true;
        else if (a == "--analytics-report") o.analytics_report = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--windowed") o.fullscreen = false;
        else if (a == "--resolution") {
            if (!value(v)) return std::string("--resolution needs a size such as 1280x720");
            // 1600x900 becomes the pair 1600 and 900; an empty result means the text was refused,
            // and the message quotes it.
            o.resolution = parse_resolution(v);
            if (!o.resolution)
                return "--resolution needs a size such as 1280x720 (each side 320 to 16384), "
                       "not \"" + std::string(v) + "\"";
        }
        else if (a == "--quality") {
            // The order matters: v is compared only once value() has filled it. A missing level
            // and an unknown one share the same message.
            if (!value(v) || (v != "low" && v != "medium" && v != "high"))
                return std::string("--quality needs low, medium or high");
            o.quality = std::string(v);
        }
        else if (a == "--data-dir") {
            if (!value(v)) return std::string("--data-dir needs a folder");
            o.data_dir = std::string(v);
        } else if (a == "--config") {
            if (!value(v)) return std::string("--config needs a file");
            o.config = std::string(v);
        } else if (a == "--content") {
            if (!value(v)) return std::string("--content needs a folder");
            o.content = std::string(v);
        } else if (a == "--platform") {
            // Any word is accepted here; the kind is not compared with the list in the help text.
            if (!value(v)) return std::string("--platform needs a kind");
            o.platform = std::string(v);
        } else if (a == "--seed" || a == "--autoplay") {
            // Both options share the number parsing, and a still holds the option's name after
            // value() moves on, so the messages name the right one.
            if (!value(v)) return std::string(a) + " needs a number";
            long long n = 0;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // The whole text must be a number that fits: 12x stops at the x, short of the end, an
            // empty text or one with too many digits sets ec, and -1 parses but is refused as
            // negative.
            if (ec != std::errc() || p != v.data() + v.size() || n < 0)
                return std::string(a) + " needs a whole number, not \"" + std::string(v) + "\"";
            // n is not negative here, so the unsigned seed holds the same number. A level of 0 is
            // accepted and means no autopilot, as when the option is left out.
            if (a == "--seed") o.seed = static_cast<std::uint64_t>(n);
            else o.autoplay_level = static_cast<int>(n);
        } else {
            // Words without dashes end up here too, as there are no positional arguments.
            return "unknown option \"" + std::string(a) + "\" (see --help)";
        }
    }
    // Checked after the loop so that the two may come in either order. Other pairings are not
    // enforced: --bench without --autoplay parses and simply has no effect.
    if (o.drive && !o.headless) return std::string("--drive needs --headless");
    return o;
}

}  // namespace zd
