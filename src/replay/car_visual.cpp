/*
 * Builds a drawable copy of a car from its template, without the template's other components, and
 * moves it by given poses. build_car_visual filters the description, builds it and looks up the
 * wheels; apply_pose then places root and wheels. Wheel slot i takes pose.wheels[i], so poses must
 * list wheels in the order of the controller's wheel_models.
 */
#include "replay/car_visual.h"

#include "platform/core/content.h"
#include "platform/render_scene/mesh_renderer.h"
#include "replay/wheel_angles.h"

namespace zd::replay {
namespace {

bool is_shape(const ComponentDesc& c) { return c.type && c.type->name == "MeshRenderer"; }

// The description's shapes only; branches that draw nothing are left out.
bool keep_shapes(const ObjectDesc& in, int layer, ObjectDesc& out) {
    out.name = in.name;
    out.layer = layer;
    out.active = in.active;
    out.position = in.position;
    out.rotation = in.rotation;
    out.scale = in.scale;
    for (const ComponentDesc& c : in.components)
        if (is_shape(c)) out.components.push_back(c);
    for (const ObjectDesc& child : in.children) {
        ObjectDesc kept;
        // A child without a shape of its own is still kept when something below it draws, so names
        // and nesting on the way down stay intact for the wheel paths.
        if (keep_shapes(child, layer, kept)) out.children.push_back(std::move(kept));
    }
    return !out.components.empty() || !out.children.empty();
}

// The wheel paths the template's vehicle controller names ("player_1/WheelFL"), below the root.
std::array<std::string, kMaxWheels> wheel_paths(const ObjectDesc& desc) {
    std::array<std::string, kMaxWheels> paths;
    for (const ComponentDesc& c : desc.components) {
        if (!c.type || c.type->name != "VehicleController") continue;
        const Value models = c.json("wheel_models");
        if (!models.is_array()) continue;
        for (std::size_t i = 0; i < models.size() && i < paths.size(); ++i) {
            if (!models[i].is_string()) continue;
            const std::string path = models[i].get<std::string>();
            // The part up to the first slash names the root, which find_child starts from:
            // "player_1/WheelFL" becomes "WheelFL". A path without a slash leaves its slot empty.
            const auto slash = path.find('/');
            if (slash != std::string::npos) paths[i] = path.substr(slash + 1);
        }
    }
    return paths;
}

}  // namespace

CarVisual build_car_visual(Engine& engine, const TemplateRef& car_template, int layer,
                           const Asset<MaterialAsset>& material) {
    CarVisual visual;
    const ObjectDesc* desc = engine.content().find_template(car_template.name);
    if (!desc) return visual;
    ObjectDesc shapes;
    keep_shapes(*desc, layer, shapes);
    // The template's own placement is dropped, but its scale stays.
    shapes.position = Vec3(0);
    shapes.rotation = Quat(1, 0, 0, 0);
    visual.root = engine.content().build(engine, shapes, nullptr,
                                         engine.content().template_file(car_template.name));
    if (!visual.root) return visual;
    // Without a material the car keeps the ones from its template.
    if (material)
        for (MeshRenderer* r : visual.root->get_components_in_children<MeshRenderer>(true))
            r->set_shared_material(material);
    // Read from the full description, because the filtered one no longer has the vehicle
    // controller.
    const auto paths = wheel_paths(*desc);
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (!paths[i].empty()) visual.wheels[i] = visual.root->find_child(paths[i]);
    return visual;
}

void apply_pose(CarVisual& visual, const CarPose& pose) {
    if (!visual.root) return;
    if (visual.root->active_self() != pose.visible) visual.root->set_active(pose.visible);
    // A hidden car keeps its last pose until it is shown again.
    if (!pose.visible) return;
    visual.root->set_position(pose.position);
    visual.root->set_rotation(pose.rotation);
    for (std::size_t i = 0; i < visual.wheels.size(); ++i) {
        Object* w = visual.wheels[i];
        if (!w) continue;
        // Wheel poses are local to their parent, so they follow the body placed above.
        w->set_local_position(pose.wheels[i].position);
        w->set_local_rotation(wheel_rotation(pose.wheels[i].steer_degrees, pose.wheels[i].spin_degrees));
    }
}

}  // namespace zd::replay
