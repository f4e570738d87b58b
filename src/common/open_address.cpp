#include "common/open_address.h"

#include "platform/core/translator.h"
#include "platform/services/app_services.h"
#include "platform/ui/toast.h"

namespace zd {

bool open_address(Engine& engine, std::string_view url) {
    auto* app = engine.service<AppServices>();
    if (!app) return false;
    if (!url.empty() && app->open_url(url)) return true;
    // A missing or refused address came from bad settings or data; a good one found no browser.
    const std::string said = openable_url(url) ? translated(engine, "NO BROWSER FOUND")
                                               : translated(engine, "THIS LINK CANNOT BE OPENED");
    Toast::tell(engine, said);
    return false;
}

}  // namespace zd
