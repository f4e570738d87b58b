/*
 * Turns HUD requests into calls on components that are looked up at the moment of the call, either
 * by searching the scene or on an object the caller passes in. No pointer is kept between calls.
 */
#include "hud/peer_calls.h"

#include "common/calls.h"
#include "common/open_address.h"
#include "common/ports/level_report.h"
#include "common/ports/result_prompts.h"
#include "common/ports/return_panel.h"
#include "platform/services/app_services.h"

namespace zd::peers {
namespace {

// The run-wide address of the link settings.
std::string link_address(const Engine& engine, Link link) {
    std::string_view name = link == Link::rate      ? "rate_us_link"
                            : link == Link::privacy ? "privacy_link"
                                                    : "more_games_link";
    // A value that is not a string gives an empty address; the type is checked first because
    // get<std::string>() expects a string.
    const Value address = run_wide_value(engine, "links", name);
    return address.is_string() ? address.get<std::string>() : std::string();
}

}  // namespace

void open_link(Engine& engine, Link link) {
    open_address(engine, link_address(engine, link));
}

void share_game(Engine& engine) {
    if (auto* share = engine.find_object_of_type<GameShare>()) share->share_game();
}

void rate_prompt(Engine& engine) {
    if (auto* prompt = engine.find_object_of_type<RatePrompt>()) prompt->Do_Rate_Us_Things();
}

void refresh_value_labels(Engine& engine) {
    for (auto* label : engine.find_objects_of_type<SavedValueLabel>()) label->show();
}

void set_return_panel(Object& target, Object* panel) {
    // An inactive target keeps the return panels it already had.
    if (!target.active_in_hierarchy()) return;
    // One object can carry several ReturnPanel components, so the whole list is walked instead of
    // stopping at the first match.
    for (const auto& c : target.components())
        if (auto* owner = component_cast<ReturnPanel>(c.get())) owner->set_prev_panel(ref(panel));
}

void report_level_complete(Object* panel, int level) {
    if (auto* report = panel ? panel->get_component<LevelCompleteReport>() : nullptr)
        report->push_level_complete_data(level);
}

}  // namespace zd::peers
