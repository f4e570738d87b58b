#pragma once
// What the boot (menus/preloadingscene.h) decided for the run and the ads' release gate reads:
// engine.run_wide<BootFlags>().

namespace zd {

struct BootFlags {
    bool ignore_country = false;  // a development build opens the gate in any country
};

}  // namespace zd
