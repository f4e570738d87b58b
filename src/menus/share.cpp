#include "menus/share.h"

#include "menus/menu_calls.h"
#include "platform/base/log.h"

namespace zd {

void Share::describe(Describe<Share>& d) {
    d.ZD_OP(share_game);
}

// A desktop build carries no native share component, so an Android run of it finds none.
void Share::start() {
    if (menus::on_android(engine())) log_debug("sharePluginClass is null");
}

void Share::share_game() {
    const ShareCall call{
        "Zendrift", "Real awesome game",
        "Try this game as a challenge " + menus::run_wide_text(engine(), "links", "rate_us_link")};
    auto& run = engine().run_wide<Share>();
    run.records.push_back(call);
    if (run.share_listener) run.share_listener(call);
    if (!menus::on_android(engine())) return;
    log_debug("share call start");
    log_debug("share call end");
}

}  // namespace zd
