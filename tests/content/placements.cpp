/*
 * Finds the component types that content reaches, by a breadth-first walk from the scenes.
 * placed_types queues every scene root, then records the component types of each tree it takes and
 * queues the templates those components name. templates_named gets the names by loading the stored
 * field values into throwaway components through a resolver that notes them, so a field's type
 * decides what is a reference. unplaced_types compares the result with the type registry.
 */
#include "content/placements.h"

#include <deque>
#include <functional>

namespace zd::test {
namespace {

// Accepts every path and records the templates a field names, without building anything.
class TemplateRecorder : public RefResolver {
public:
    bool object(std::string_view, Object*& out) override {
        out = nullptr;
        return true;
    }
    bool component(std::string_view, const TypeInfo&, Component*& out) override {
        out = nullptr;
        return true;
    }
    bool template_exists(std::string_view name) override {
        names.emplace(name);
        return true;
    }
    std::set<std::string> names;
};

void record_templates(const ComponentDesc& c, TemplateRecorder& recorder) {
    // Types that cannot be created have no instance to load fields into, so they name no
    // templates.
    if (!c.type->create) return;
    auto probe = c.type->create();
    for (const FieldSetting& setting : c.fields) {
        // Each field has its own try, so one that fails to load does not hide the templates named
        // by the fields after it.
        try {
            setting.field->assign(probe.get(), *setting.value, recorder);
        } catch (const std::exception&) {
            // The content check reports fields that do not load.
        }
    }
}

void walk(const ObjectDesc& d, const std::function<void(const ObjectDesc&)>& visit) {
    visit(d);
    for (const auto& child : d.children) walk(child, visit);
}

}  // namespace

std::set<std::string> templates_named(const ObjectDesc& desc) {
    TemplateRecorder recorder;
    walk(desc, [&](const ObjectDesc& o) {
        for (const auto& c : o.components) record_templates(c, recorder);
    });
    return recorder.names;
}

Placements placed_types(const Content& content) {
    Placements placed;
    std::set<std::string> seen;
    std::deque<std::pair<const ObjectDesc*, std::string>> todo;
    // A name is queued once only, which also ends the walk when templates name each other in a
    // circle. Names without a template are dropped.
    auto queue_templates_of = [&](const ObjectDesc& d) {
        for (const auto& name : templates_named(d))
            if (seen.insert(name).second)
                if (const ObjectDesc* t = content.find_template(name))
                    todo.emplace_back(t, "templates/" + name + ".json");
    };
    for (const auto& name : content.scene_names())
        for (const auto& root : content.find_scene(name)->roots)
            todo.emplace_back(&root, "scenes/" + name + ".json");
    while (!todo.empty()) {
        // The pair is copied out, because pop_front destroys the queue's own.
        const auto [desc, file] = todo.front();
        todo.pop_front();
        // emplace keeps the first file found. Scenes are queued before any template, so a type
        // found in both is reported under a scene.
        walk(*desc, [&](const ObjectDesc& o) {
            for (const auto& c : o.components) placed.emplace(c.type->name, file);
        });
        queue_templates_of(*desc);
    }
    return placed;
}

std::vector<std::string> unplaced_types(const Placements& placed) {
    std::vector<std::string> out;
    for (const TypeInfo* t : TypeRegistry::instance().all())
        if (t->create && !placed.count(t->name)) out.push_back(t->name);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace zd::test
