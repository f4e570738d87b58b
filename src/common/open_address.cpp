#include "common/open_address.h"

#include "platform/core/translator.h"
#include "platform/services/app_services.h"
#include "platform/ui/toast.h"

namespace zd {

bool open_address(Engine& engine, std::string_view url) {
    auto* app = engine.service<AppServices>();
    if (!app || url.empty()) return false;
    if (app->open_url(url)) return true;
    // A refused address came from bad data; a good one found no browser to open it.
    const std::string said = openable_url(url) ? translated(engine, "NO BROWSER FOUND")
                                               : translated(engine, "THIS LINK CANNOT BE OPENED");
    Toast::tell(engine, said);
    return false;
}

}  // namespace zd
