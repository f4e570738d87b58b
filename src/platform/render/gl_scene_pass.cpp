// GlRenderer's 3D view: one camera's picture of a SceneFrame. Items are sorted by shader,
// material and mesh so state changes stay few; blended ones follow, far to near, and the sky
// fills what is left after the opaque surfaces.

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/camera_math.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/shader_catalog.h"
#include "platform/render/view_frustum.h"

namespace zd::gfx {
namespace {

// These numbers are the ones the fragment shaders test in u_fog_mode, so both sides must change
// together. When `enabled` is false the mode is ignored.
int fog_mode_code(const Fog& fog, bool enabled) {
    if (!enabled) return 0;
    switch (fog.mode) {
        case FogMode::Linear:
            return 1;
        case FogMode::Exponential:
            return 2;
        case FogMode::ExponentialSquared:
            return 3;
    }
    return 0;
}

// Program comes first because switching it also forces the material to be uploaded again. The
// order among pointers means nothing in itself; it only brings equal ones together.
bool draws_before(const auto& a, const auto& b) {
    if (a.program != b.program) return a.program < b.program;
    if (a.material != b.material) return a.material < b.material;
    return a.mesh < b.mesh;
}

}  // namespace

// The order of calls matters: the shadow pass draws from the queues, and gather_camera copies
// shadow_live and the shadow matrix, so it must follow that pass.
void GlRenderer::render(const CameraView& camera, const SceneFrame& scene) {
    ensure_frame();
    const ViewportPixels view = viewport_pixels(camera.viewport, target.size());
    // An empty viewport leaves before the shadow pass, so the next camera can still claim this
    // frame's map.
    if (view.width <= 0 || view.height <= 0) return;
    ++frame_stats.cameras;
    // A new serial makes the camera uniforms stored in each program stale; use_program then
    // uploads them again on first use.
    ++camera_serial;
    resolved = false;
    bound_program = nullptr;
    bound_material = nullptr;
    bound_mesh = nullptr;

    queue_items(camera, scene, view);
    draw_shadow_map(camera, scene);
    target.bind_for_drawing();
    glViewport(view.x, view.y, view.width, view.height);
    glScissor(view.x, view.y, view.width, view.height);
    // glClear ignores the viewport but obeys the scissor. Without it, clearing a small view would
    // wipe the whole target.
    glEnable(GL_SCISSOR_TEST);
    gather_camera(camera, scene, view);
    clear_view(camera, scene);
    if (shadow_live) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadows.texture());
        glActiveTexture(GL_TEXTURE0);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    draw_queue(opaque_queue);
    if (camera.clear == ClearMode::Sky && scene.sky) draw_sky(*scene.sky);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, where GL_SRC_ALPHA would give only 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Must agree with the factors just set, since use_program changes them only when this flag
    // differs.
    premultiplied_blend = false;
    // Blended surfaces are still hidden by opaque ones, but write no depth, so they cannot hide
    // each other.
    glDepthMask(GL_FALSE);
    draw_queue(blended_queue);

    set_depth_offset(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    if (mirrored_faces) glFrontFace(GL_CW);
    mirrored_faces = false;
}

void GlRenderer::gather_camera(const CameraView& camera, const SceneFrame& scene,
                               const ViewportPixels& view) {
    CameraUniforms& u = camera_uniforms;
    u.view_proj = view_projection(camera, view);
    u.position = camera.position;
    u.right = camera.rotation * glm::vec3(1, 0, 0);
    u.up = camera.rotation * glm::vec3(0, 1, 0);
    // The camera's own setting wins when it has one; otherwise the scene decides.
    u.fog_mode = fog_mode_code(scene.fog, camera.fog.value_or(scene.fog.enabled));
    u.fog_params = {scene.fog.start, scene.fog.end, scene.fog.density};
    u.fog_color = scene.fog.color;
    u.ambient = scene.ambient;
    u.directional_count = 0;
    u.point_count = 0;
    u.shadowed = shadow_live;
    u.shadow_matrix = shadows.world_to_map();
    // Lights are taken in scene order, and those beyond a kind's limit are dropped. Directional
    // slot 0 is the one the shaders dim by the shadow map.
    for (const Light& light : scene.lights) {
        const glm::vec3 colour = light.color * light.intensity;
        if (light.kind == LightKind::Directional && u.directional_count < max_directional_lights) {
            const float length = glm::length(light.direction);
            // A zero direction cannot be normalised, so it becomes straight down instead of NaN.
            u.directional_dir[u.directional_count] =
                length > 0.0f ? light.direction / length : glm::vec3(0, -1, 0);
            u.directional_color[u.directional_count++] = colour;
        } else if (light.kind == LightKind::Point && u.point_count < max_point_lights) {
            u.point_pos[u.point_count] = light.position;
            // The shader divides by the range squared, so a zero range must not reach it.
            u.point_range[u.point_count] = std::max(light.range, 1e-3f);
            u.point_color[u.point_count++] = colour;
        }
    }
}

void GlRenderer::clear_view(const CameraView& camera, const SceneFrame& scene) {
    // glClear leaves depth untouched while the depth mask is off.
    glDepthMask(GL_TRUE);
    glm::vec4 colour = camera.clear_color;
    // A sky whose shader is not a sky shader stands for its plain colour.
    if (camera.clear == ClearMode::Sky && scene.sky &&
        !shader_catalog()[resolve_shader(scene.sky->shader)].sky) {
        colour = scene.sky->color;
    }
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    switch (camera.clear) {
        case ClearMode::Sky:
        case ClearMode::Color:
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        // Keeps the colours already in the target, so this view can be laid over an earlier one.
        case ClearMode::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case ClearMode::Nothing:
            break;
    }
}

// Everything the camera's layers show is queued: what lies outside the view may still cast a
// shadow into it. The view's own passes skip those.
void GlRenderer::queue_items(const CameraView& camera, const SceneFrame& scene,
                             const ViewportPixels& view) {
    // clear() keeps the capacity, so the queues stop allocating once they have grown to the
    // scene's size.
    opaque_queue.clear();
    blended_queue.clear();
    const ViewFrustum frustum(view_projection(camera, view));
    for (const DrawItem& item : scene.items) {
        if (!camera.sees(item.layer)) continue;
        const GlMesh* mesh = meshes.get(item.mesh);
        if (!mesh) continue;
        // The mesh's radius is measured about its own origin, so the matrix's translation column
        // serves as the sphere's centre.
        const bool in_view =
            frustum.sees(glm::vec3(item.model[3]), scaled_radius(item.model, mesh->radius));
        if (!in_view && !item.casts_shadow) continue;
        const Material* material = item.material ? item.material : &plain_material;
        const auto program = static_cast<std::uint32_t>(resolve_shader(material->shader));
        const float distance = glm::length(glm::vec3(item.model[3]) - camera.position);
        // Particle shaders write premultiplied colour and need blending, whatever their material
        // says.
        const bool blended = material->transparent() || shader_catalog()[program].particles;
        auto& queue = blended ? blended_queue : opaque_queue;
        // The item's index, found from its address; this works only while the loop takes items by
        // reference.
        const auto order = static_cast<std::uint32_t>(&item - scene.items.data());
        // The queue holds pointers into the scene and the mesh store, so its entries are good only
        // while both stay unchanged.
        queue.push_back({program, material, mesh, &item.model, distance, order,
                         item.depth_offset, item.casts_shadow, in_view});
    }
    std::sort(opaque_queue.begin(), opaque_queue.end(),
              [](const QueuedDraw& a, const QueuedDraw& b) { return draws_before(a, b); });
    // Far to near; equal distances keep the scene's order (std::sort, unlike stable_sort,
    // needs no scratch memory each frame).
    std::sort(blended_queue.begin(), blended_queue.end(),
              [](const QueuedDraw& a, const QueuedDraw& b) {
                  return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
              });
}

void GlRenderer::draw_queue(const std::vector<QueuedDraw>& queue) {
    for (const QueuedDraw& draw : queue) {
        if (!draw.in_view) continue;
        // Must come before the material test: a program switch clears bound_material, so even an
        // unchanged material is sent to the new program.
        GlProgram& program = use_program(draw.program);
        if (draw.material != bound_material) bind_material(program, *draw.material);
        if (draw.depth_offset != bound_depth_offset) set_depth_offset(draw.depth_offset);
        draw_mesh(program, *draw.mesh, *draw.model);
    }
}

// Positive steps pull surfaces towards the camera, so a decal can win over the wall it lies on.
// Two steps give a slope factor of -2 and -4 units.
void GlRenderer::set_depth_offset(int steps) {
    bound_depth_offset = steps;
    if (steps == 0) {
        glDisable(GL_POLYGON_OFFSET_FILL);
        return;
    }
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f * static_cast<float>(steps), -2.0f * static_cast<float>(steps));
}

// Once a frame, for the first camera that draws: later ones (a minimap) see the same sun.
void GlRenderer::draw_shadow_map(const CameraView& camera, const SceneFrame& scene) {
    if (shadow_serial == frame_serial) return;
    // Marked before the early exits, so a frame found to have no shadows is not tried again by
    // later cameras.
    shadow_serial = frame_serial;
    shadow_live = false;
    if (!quality_.shadows || shadows.size() == 0) return;
    const Light* sun = nullptr;
    for (const Light& light : scene.lights)
        if (light.kind == LightKind::Directional && glm::length(light.direction) > 0.0f) {
            sun = &light;
            break;
        }
    if (!sun) return;
    constexpr float radius = 55.0f;
    const glm::vec3 forward = camera.rotation * glm::vec3(0, 0, 1);
    // The centre lies 55 * 0.6 = 33 units ahead of the camera, so a radius of 55 about it reaches
    // 88 units ahead and 22 behind.
    shadows.begin(sun->direction, camera.position + forward * (radius * 0.6f), radius);
    // Items outside the view are kept here, unlike in draw_queue. Blended items sit in the other
    // queue and cast nothing.
    for (const QueuedDraw& draw : opaque_queue) {
        if (!draw.casts_shadow) continue;
        const glm::mat4& m = *draw.model;
        if (!shadows.sees(glm::vec3(m[3]), scaled_radius(m, draw.mesh->radius))) continue;
        shadows.draw(draw.mesh->vao, draw.mesh->index_count, m);
        ++frame_stats.draw_calls;
    }
    shadows.end();
    // The shadow pass binds things of its own, so what was remembered no longer holds and the next
    // draw must bind afresh.
    bound_program = nullptr;
    bound_mesh = nullptr;
    bound_depth_offset = 0;
    shadow_live = true;
}

void GlRenderer::draw_sky(const Material& sky) {
    const auto index = static_cast<std::uint32_t>(resolve_shader(sky.shader));
    if (!shader_catalog()[index].sky) return;
    GlProgram& program = use_program(index);
    bind_material(program, sky);
    glDisable(GL_CULL_FACE);
    // The background flag puts the sky at depth 1.0, the value the clear left, which GL_LESS would
    // reject. Nearer opaque surfaces still hide it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glUniform1i(program.background, 1);
    // Centred on the camera, so the box's faces stay equally far away however the camera moves.
    draw_mesh(program, sky_box, glm::translate(glm::mat4(1.0f), camera_uniforms.position));
    // Uniforms keep their value in the program, so a mesh drawn later with this shader would
    // otherwise land on the far plane.
    glUniform1i(program.background, 0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    bound_material = nullptr;
}

GlProgram& GlRenderer::use_program(std::uint32_t index) {
    GlProgram& p = programs[index];
    if (bound_program == &p) return p;
    glUseProgram(p.id);
    // Particles come premultiplied; everything else blends by its alpha.
    const bool premultiplied = p.info && p.info->particles;
    if (premultiplied != premultiplied_blend) {
        premultiplied_blend = premultiplied;
        if (premultiplied) {
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDisable(GL_CULL_FACE);  // a quad faces the camera either way round
        } else {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glEnable(GL_CULL_FACE);
        }
    }
    bound_program = &p;
    // Material uniforms belong to a program, so those sent to the previous one do not count here.
    bound_material = nullptr;
    // Switching from A to B and back to A within one camera uploads these values twice, not three
    // times.
    if (p.camera_serial == camera_serial) return p;
    p.camera_serial = camera_serial;
    const CameraUniforms& u = camera_uniforms;
    glUniformMatrix4fv(p.view_proj, 1, GL_FALSE, glm::value_ptr(u.view_proj));
    glUniform3fv(p.camera_pos, 1, glm::value_ptr(u.position));
    glUniform1i(p.fog_mode, u.fog_mode);
    glUniform3fv(p.fog_params, 1, glm::value_ptr(u.fog_params));
    glUniform4fv(p.fog_color, 1, glm::value_ptr(u.fog_color));
    // GL gives location -1 for a uniform the program does not have; only particle shaders use
    // these axes.
    if (p.camera_right >= 0) {
        glUniform3fv(p.camera_right, 1, glm::value_ptr(u.right));
        glUniform3fv(p.camera_up, 1, glm::value_ptr(u.up));
    }
    if (p.info && p.info->lit) {
        glUniform3fv(p.ambient, 1, glm::value_ptr(u.ambient));
        glUniform1i(p.directional_count, u.directional_count);
        // Whole arrays go up from their first float, so the vectors must be tightly packed.
        // Entries past the count may be stale, but the shader's loops stop before them.
        glUniform3fv(p.directional_dir, max_directional_lights, &u.directional_dir[0].x);
        glUniform3fv(p.directional_color, max_directional_lights, &u.directional_color[0].x);
        glUniform1i(p.point_count, u.point_count);
        glUniform3fv(p.point_pos, max_point_lights, &u.point_pos[0].x);
        glUniform3fv(p.point_color, max_point_lights, &u.point_color[0].x);
        glUniform1fv(p.point_range, max_point_lights, u.point_range.data());
        glUniform1i(p.shadow_on, u.shadowed ? 1 : 0);
        glUniformMatrix4fv(p.shadow_matrix, 1, GL_FALSE, glm::value_ptr(u.shadow_matrix));
    }
    return p;
}

// Writes to the program in use, so use_program must have been called for this one first.
void GlRenderer::bind_material(GlProgram& program, const Material& material) {
    bound_material = &material;
    glUniform4fv(program.color, 1, glm::value_ptr(material.color));
    glUniform4f(program.uv_transform, material.texture_scale.x, material.texture_scale.y,
                material.texture_offset.x, material.texture_offset.y);
    const GlTexture* texture = textures.get(material.texture);
    glActiveTexture(GL_TEXTURE0);
    // White leaves the material's colour unchanged when multiplied, so an untextured material
    // needs no shader of its own.
    glBindTexture(GL_TEXTURE_2D, texture ? texture->id : white_texture);
    const auto& properties = program.info->properties;
    // Locations and property descriptions are parallel arrays. A value the material does not set
    // takes the property's fallback.
    for (std::size_t i = 0; i < properties.size(); ++i) {
        glUniform1f(program.properties[i],
                    material.get_float(properties[i].name, properties[i].fallback));
    }
}

void GlRenderer::draw_mesh(GlProgram& program, const GlMesh& mesh, const glm::mat4& model) {
    glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(model));
    const glm::mat3 linear(model);
    // A scale of (-1, 1, 1) has determinant -1 and reverses each triangle's winding, so the front
    // face is swapped to keep culling the back ones.
    const bool mirrored = glm::determinant(linear) < 0.0f;
    if (mirrored != mirrored_faces) {
        glFrontFace(mirrored ? GL_CCW : GL_CW);
        mirrored_faces = mirrored;
    }
    // Keeps normals perpendicular under uneven scale: stretching x by 2 halves the normal's x. The
    // shader restores unit length.
    const glm::mat3 normal_matrix = glm::inverseTranspose(linear);
    glUniformMatrix3fv(program.normal_matrix, 1, GL_FALSE, glm::value_ptr(normal_matrix));
    if (bound_mesh != &mesh) {
        glBindVertexArray(mesh.vao);
        bound_mesh = &mesh;
    }
    // The null pointer is an offset of zero into the index buffer recorded in the vertex array.
    glDrawElements(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_INT, nullptr);
    ++frame_stats.draw_calls;
    frame_stats.triangles += mesh.index_count / 3;
}

}  // namespace zd::gfx
