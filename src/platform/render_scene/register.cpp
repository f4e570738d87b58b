/*
 * Adds the render component types to the shared type registry, one call each, and then registers
 * the material loader. A new component type that the registry should know needs its own line here.
 */
#include "platform/render_scene/register.h"

#include "platform/render_scene/camera.h"
#include "platform/render_scene/chase_camera.h"
#include "platform/render_scene/light.h"
#include "platform/render_scene/material_library.h"
#include "platform/render_scene/mesh_renderer.h"
#include "platform/render_scene/particle_emitter.h"
#include "platform/render_scene/render_settings.h"

namespace zd {

void register_render_types() {
    auto& r = TypeRegistry::instance();
    r.add<MeshRenderer>();
    r.add<Camera>();
    r.add<Light>();
    r.add<ParticleEmitter>();
    r.add<ChaseCamera>();
    r.add<SceneRenderSettings>();
    register_material_loader();
}

}  // namespace zd
