#include "menus/share.h"

#include "menus/menu_calls.h"
#include "platform/base/log.h"
#include "platform/core/translator.h"
#include "platform/services/app_services.h"
#include "platform/ui/toast.h"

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
    if (!menus::on_android(engine())) {
        copy_to_clipboard(call.text);
        return;
    }
    log_debug("share call start");
    log_debug("share call end");
}

// A desktop has no share sheet: the text with its link goes to the clipboard, and the player
// is told.
void Share::copy_to_clipboard(const std::string& text) {
    auto* app = engine().service<AppServices>();
    const bool copied = app && app->copy_text(text);
    if (!copied) log_warning("share: the clipboard did not take the link");
    const std::string said = copied ? translated(engine(), "LINK COPIED")
                                    : translated(engine(), "THE LINK COULD NOT BE COPIED");
    Toast::tell(engine(), said);
}

}  // namespace zd
