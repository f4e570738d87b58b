/*
 * Does the slot work shared by the house-ad views: tells whether a link leads to another package,
 * leaves one object of a list active, and copies downloaded games over a view's lists.
 */
#include "ads/house_ad_slots.h"

#include "ads/get_data_from_server.h"
#include "ads/promo_text.h"
#include "platform/core/object.h"

namespace zd::ads {

bool links_elsewhere(const std::string& link, const std::string& own_package) {
    return promo::package_part(link) != own_package;
}

void show_only(const std::vector<Ref<Object>>& objects, int index) {
    for (const auto& o : objects)
        if (Object* p = o.get()) p->set_active(false);
    if (Object* p = entry(objects, index).get()) p->set_active(true);
}

void take_over_native_games(const Get_Data_From_Server& server, const std::string& own_package,
                            GameSlots view) {
    for (int i = 1; i < static_cast<int>(server.native_images.size()); ++i) {
        Asset<Picture> icon = entry(server.native_images, i);
        const std::string link = entry(server.native_links, i);
        // The server stores a link before its icon arrives, so a slot without a picture keeps the
        // view's own entry.
        if (!icon || !links_elsewhere(link, own_package)) continue;
        put(view.images, i, std::move(icon));
        put(view.links, i, link);
        put(view.names, i, entry(server.native_names, i));
    }
}

}  // namespace zd::ads
