#include "hud/peer_calls.h"

#include "common/calls.h"
#include "common/open_address.h"
#include "platform/services/app_services.h"
#include "platform/ui/ui_event.h"

namespace zd::peers {
namespace {

Component* ad_manager(Object* ads) {
    return component_named(ads, "AdManager");
}

// The components of that type on the active objects of the loaded scenes.
std::vector<Component*> in_scene(Engine& engine, std::string_view type) {
    std::vector<Component*> out;
    const TypeInfo* info = TypeRegistry::instance().find(type);
    if (!info) return out;
    engine.for_each_object([&](Object& o) {
        if (!o.active_in_hierarchy()) return;
        for (const auto& c : o.components())
            if (c->type().is_a(*info)) out.push_back(c.get());
    });
    return out;
}

Component* first_in_scene(Engine& engine, std::string_view type) {
    auto all = in_scene(engine, type);
    return all.empty() ? nullptr : all.front();
}

// The run-wide address of the link settings.
std::string link_address(Link link) {
    std::string_view name = link == Link::rate      ? "rate_us_link"
                            : link == Link::privacy ? "privacy_link"
                                                    : "more_games_link";
    const TypeInfo* links = TypeRegistry::instance().find("links");
    const FieldInfo* field = links ? links->find_field(name) : nullptr;
    const Value address = field && field->is_static ? field->get(nullptr) : Value();
    return address.is_string() ? address.get<std::string>() : std::string();
}

}  // namespace

void show_banner(Object* ads, std::string_view placement) {
    invoke(ad_manager(ads), "ShowBanner", Value(placement));
}

void hide_banner(Object* ads) {
    invoke(ad_manager(ads), "HideBanner");
}

void show_interstitial(Object* ads, std::string_view placement, bool date_check) {
    invoke(ad_manager(ads), "ShowInterstitial", {Value(placement), Value(date_check)});
}

void open_link(Engine& engine, Link link) {
    open_address(engine, link_address(link));
}

void share_game(Engine& engine) {
    invoke(first_in_scene(engine, "Share"), "share_game");
}

void rate_prompt(Engine& engine) {
    invoke(first_in_scene(engine, "rate_us_check"), "Do_Rate_Us_Things");
}

void refresh_value_labels(Engine& engine) {
    for (Component* label : in_scene(engine, "show_values")) invoke(label, "show");
}

void send_with_object(Object& target, std::string_view op, Object* argument) {
    if (!target.active_in_hierarchy()) return;
    for (const auto& c : target.components()) {
        if (!c->type().find_op(op)) continue;
        // Bound the way a button binds an object argument, so any reference type receives it.
        PersistentCall call;
        call.target = ref(&target);
        call.component = c->type().name;
        call.op = op;
        call.object_arg = true;
        call.arg_object = ref(argument);
        call.invoke(Value());
    }
}

void report_level_complete(Object* panel, int level) {
    if (!panel) return;
    constexpr std::string_view kReport = "push_level_complete_data";
    for (const auto& c : panel->components())
        if (c->type().find_op(kReport)) {
            invoke(c.get(), kReport, Value(level));
            return;
        }
}

}  // namespace zd::peers
