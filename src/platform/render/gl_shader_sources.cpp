/*
 * Builds the GLSL text for the mesh and UI programs as plain strings and makes no GL calls itself.
 * A mesh shader's name picks its vertex stage and the main() of its fragment stage; that main() is
 * joined behind a shared prelude holding the inputs, uniforms, fog and lighting. Both mesh vertex
 * stages write the same set of outputs, so either can feed any of the fragment mains. The UI pair
 * is complete in itself and shares nothing with the prelude. Uniform names and array sizes here
 * must agree with the code that looks them up and uploads them.
 */
#include "platform/render/gl_shader_sources.h"

#include <string>

namespace zd::gfx {
namespace {

// Attribute locations must match the vertex arrays the meshes are drawn with. v_local stays
// untransformed for effects that stick to the object, and v_normal is normalised only in the
// fragment stage, since interpolation shortens it anyway. A texture scale of (2, 2) with offset
// (0.5, 0) takes uv (0.25, 0.5) to (1, 1). For the background, copying w into z makes the depth
// exactly 1.0 after the divide.
constexpr std::string_view mesh_vertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_view_proj;
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform vec4 u_uv_transform;
uniform bool u_background;
out vec3 v_world;
out vec3 v_local;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_local = a_position;
    v_normal = u_normal_matrix * a_normal;
    v_uv = a_uv * u_uv_transform.xy + u_uv_transform.zw;
    v_color = a_color;
    gl_Position = u_view_proj * world;
    if (u_background) gl_Position = gl_Position.xyww;  // the sky sits on the far plane
}
)";

// Each particle is four vertices at its centre; the normal carries the corner (-1..1) and the
// half size, so the quad turns to face whichever camera draws it.
constexpr std::string_view particle_vertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_view_proj;
uniform mat4 u_model;
uniform vec3 u_camera_right;
uniform vec3 u_camera_up;
out vec3 v_world;
out vec3 v_local;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec3 centre = (u_model * vec4(a_position, 1.0)).xyz;
    vec3 world = centre + (u_camera_right * a_normal.x + u_camera_up * a_normal.y) * a_normal.z;
    v_world = world;
    v_local = a_position;
    v_normal = vec3(0.0, 1.0, 0.0);
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_view_proj * vec4(world, 1.0);
}
)";

// Has to come first in the joined text, because it carries the #version line. The arrays of 4 and
// 8 lights must agree with max_directional_lights and max_point_lights, as that many entries are
// uploaded. Linear fog from 10 to 110 leaves (110 - 60) / 100 = half of the surface colour at
// distance 60. A point light at half its range has falloff 1 - 0.25 = 0.75, which is squared to
// about 0.56. Full shadow still lets a quarter of the sun through.
constexpr std::string_view fragment_prelude = R"(#version 330 core
in vec3 v_world;
in vec3 v_local;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
out vec4 out_color;
uniform vec4 u_color;
uniform sampler2D u_texture;
uniform vec4 u_uv_transform;
uniform vec3 u_camera_pos;
uniform int u_fog_mode;      // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 u_fog_params;   // start, end, density
uniform vec4 u_fog_color;
uniform vec3 u_ambient;
uniform int u_directional_count;
uniform vec3 u_directional_dir[4];
uniform vec3 u_directional_color[4];
uniform int u_point_count;
uniform vec3 u_point_pos[8];
uniform vec3 u_point_color[8];
uniform float u_point_range[8];
uniform bool u_shadow_on;
uniform mat4 u_shadow_matrix;
uniform sampler2DShadow u_shadow_map;

vec3 apply_fog(vec3 colour) {
    if (u_fog_mode == 0) return colour;
    float d = length(v_world - u_camera_pos);
    float clear_part;
    if (u_fog_mode == 1) {
        float span = u_fog_params.y - u_fog_params.x;
        clear_part = span > 0.0 ? (u_fog_params.y - d) / span : step(d, u_fog_params.y);
    } else if (u_fog_mode == 2) {
        clear_part = exp(-u_fog_params.z * d);
    } else {
        float k = u_fog_params.z * d;
        clear_part = exp(-k * k);
    }
    return mix(u_fog_color.rgb, colour, clamp(clear_part, 0.0, 1.0));
}

vec3 surface_normal() { return normalize(v_normal); }

// How much of the sun (the first directional light) reaches this fragment. The lookup is
// pushed out along the normal by about a texel so lit faces do not shadow themselves.
float sun_visibility(vec3 n) {
    if (!u_shadow_on || u_directional_count == 0) return 1.0;
    vec3 p = (u_shadow_matrix * vec4(v_world + n * 0.1, 1.0)).xyz;
    if (p.z >= 1.0) return 1.0;
    return mix(0.25, 1.0, texture(u_shadow_map, p));
}

vec3 lighting(vec3 n, float sun) {
    vec3 light = u_ambient;
    for (int i = 0; i < u_directional_count; ++i) {
        float lit = max(dot(n, -u_directional_dir[i]), 0.0);
        light += u_directional_color[i] * lit * (i == 0 ? sun : 1.0);
    }
    for (int i = 0; i < u_point_count; ++i) {
        vec3 to_light = u_point_pos[i] - v_world;
        float d = length(to_light);
        float falloff = clamp(1.0 - (d * d) / (u_point_range[i] * u_point_range[i]), 0.0, 1.0);
        light += u_point_color[i] * falloff * falloff * max(dot(n, to_light / max(d, 1e-4)), 0.0);
    }
    return light;
}

vec3 lighting(vec3 n) { return lighting(n, sun_visibility(n)); }

// Paint and glass: a sun highlight that tightens with gloss, and the horizon's colour
// mirrored at grazing angles.
vec3 sheen(vec3 n, float gloss, float sun) {
    if (gloss <= 0.0) return vec3(0.0);
    vec3 v = normalize(u_camera_pos - v_world);
    vec3 highlight = vec3(0.0);
    for (int i = 0; i < u_directional_count; ++i) {
        vec3 h = normalize(v - u_directional_dir[i]);
        float power = exp2(9.0 * gloss + 2.0);
        highlight += u_directional_color[i] * pow(max(dot(n, h), 0.0), power) * (i == 0 ? sun : 1.0);
    }
    float fresnel = pow(1.0 - max(dot(n, v), 0.0), 5.0);
    vec3 horizon = u_fog_mode != 0 ? u_fog_color.rgb : u_ambient;
    return (highlight + horizon * fresnel * 0.7) * gloss;
}

vec4 albedo() { return texture(u_texture, v_uv) * u_color * v_color; }
)";

// Looks up the shadow once and hands the result to both lighting and sheen, which saves a second
// texture read. The sheen is added after the base colour is multiplied in, so the paint does not
// tint it. Gloss sets the highlight's exponent to 2^(9 * gloss + 2): 2048 at gloss 1, about 90 at
// 0.5. At gloss 0 or below sheen returns black at once.
constexpr std::string_view standard_main = R"(
uniform float _Glossiness;
void main() {
    vec4 base = albedo();
    vec3 n = surface_normal();
    float sun = sun_visibility(n);
    vec3 colour = base.rgb * lighting(n, sun) + sheen(n, _Glossiness, sun);
    out_color = vec4(apply_fog(colour), base.a);
}
)";

// Ignores lights and shadows but still fades into the fog. Alpha is passed on untouched by fog, so
// a blended surface keeps its coverage at any distance.
constexpr std::string_view unlit_texture_main = R"(
void main() {
    vec4 base = albedo();
    out_color = vec4(apply_fog(base.rgb), base.a);
}
)";

// Never samples u_texture, so a texture set on the material has no effect here; colour comes from
// the material and the vertices alone.
constexpr std::string_view unlit_color_main = R"(
void main() {
    vec4 base = u_color * v_color;
    out_color = vec4(apply_fog(base.rgb), base.a);
}
)";

// The hit flash: the lit colour with "_Brightness" added on top.
constexpr std::string_view ghost_main = R"(
uniform float _Brightness;
void main() {
    vec4 base = albedo();
    vec3 colour = base.rgb * lighting(surface_normal()) + vec3(_Brightness);
    out_color = vec4(apply_fog(colour), base.a);
}
)";

// Beam-in and beam-out: fragments whose noise falls below "_DisintegrateAmount" vanish, and
// a glowing rim runs along the dissolving edge. The noise follows the object's own
// coordinates, so the pattern moves with the car.
constexpr std::string_view dissolve_main = R"(
uniform float _DisintegrateAmount;
uniform float _EdgeWidth;

float hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float value_noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x),
                   mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x),
                   mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y),
               f.z);
}

void main() {
    vec3 p = v_local * 4.0;
    float raw = 0.65 * value_noise(p) + 0.35 * value_noise(p * 2.7 + 11.0);
    float n = clamp((raw - 0.2) / 0.6, 0.0, 0.999);
    float amount = _DisintegrateAmount;
    if (amount >= 1.0 || n < amount) discard;
    vec4 base = albedo();
    vec3 colour = base.rgb * lighting(surface_normal());
    float rim = amount > 0.0 ? 1.0 - smoothstep(0.0, max(_EdgeWidth, 1e-4), n - amount) : 0.0;
    colour = mix(colour, vec3(0.6, 1.6, 2.0), rim);
    out_color = vec4(apply_fog(colour), base.a);
}
)";

// The picture wraps around the camera: u follows the heading, v the elevation.
constexpr std::string_view sky_main = R"(
void main() {
    vec3 d = normalize(v_world - u_camera_pos);
    float turn = radians(_Rotation);
    float s = sin(turn), c = cos(turn);
    vec3 r = vec3(c * d.x - s * d.z, d.y, s * d.x + c * d.z);
    vec2 uv = vec2(atan(r.x, r.z) / 6.2831853 + 0.5, asin(clamp(r.y, -1.0, 1.0)) / 3.1415927 + 0.5);
    uv = uv * u_uv_transform.xy + u_uv_transform.zw;
    // Around the heading the picture wraps; at the zenith and straight down it must not.
    float half_texel = 0.5 / float(textureSize(u_texture, 0).y);
    uv.y = clamp(uv.y, half_texel, 1.0 - half_texel);
    out_color = textureLod(u_texture, uv, 0.0) * u_color;
}
)";

// A soft round blob; premultiplied, so `_Additive` slides from covering to adding light.
constexpr std::string_view particle_main = R"(
uniform float _Additive;
void main() {
    float r = length(v_uv * 2.0 - 1.0);
    float a = (1.0 - smoothstep(0.25, 1.0, r)) * v_color.a * u_color.a;
    vec3 colour = apply_fog(v_color.rgb * u_color.rgb);
    out_color = vec4(colour * a, a * (1.0 - _Additive));
}
)";

// Positions are in pixels from the top-left corner with y pointing down, hence the flipped y. On
// an 800 by 600 screen (0, 0) becomes (-1, 1), (400, 300) the centre, and (800, 600) becomes (1,
// -1). u_screen must be set to a size without zeros before drawing.
constexpr std::string_view ui_vertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0,
                       0.0, 1.0);
}
)";

// The tint comes from the vertices alone, so pieces of different colours can share one draw call
// as long as they share a texture. A white texel shows the plain vertex colour.
constexpr std::string_view ui_fragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
out vec4 out_color;
uniform sampler2D u_texture;
void main() { out_color = texture(u_texture, v_uv) * v_color; }
)";

// Puts nothing between the parts, so each must bring its own line breaks: a declaration run onto
// the end of a preprocessor line would be lost. The result owns its text.
std::string join(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (auto part : parts) text += part;
    return text;
}

// Names must match exactly, including case. The returned view points at a constant, so it stays
// valid for the whole run.
std::string_view fragment_main(std::string_view name) {
    if (name == "Unlit/Texture") return unlit_texture_main;
    if (name == "Unlit/Color") return unlit_color_main;
    if (name == "Character/Ghost Shader") return ghost_main;
    if (name == "Dissolve") return dissolve_main;
    // Both sky names share one main(), which reads _Rotation without declaring it.
    // mesh_shader_source supplies the declaration, so another name sent to sky_main needs an entry
    // there too or it will not compile.
    if (name == "Sky/Rotating") return sky_main;
    if (name == "Skybox") return sky_main;
    if (name == "Particles") return particle_main;
    // An unknown name gets the standard lit shader, so a caller receives usable source for
    // whatever name it passes.
    return standard_main;
}

}  // namespace

GlShaderSource mesh_shader_source(std::string_view name) {
    // One sky turns by a uniform, the other has the angle fixed at zero, where sine 0 and cosine 1
    // leave the view direction as it was. Other shaders get an empty piece.
    std::string_view sky_rotation = name == "Sky/Rotating" ? "uniform float _Rotation;\n"
                                    : name == "Skybox"     ? "const float _Rotation = 0.0;\n"
                                                           : "";
    // Particle vertices carry a corner and a size in place of a normal, so the ordinary vertex
    // stage would collapse each quad to a point.
    const std::string_view vertex = name == "Particles" ? particle_vertex : mesh_vertex;
    // GLSL needs names declared before use, so main() comes last, after the prelude's functions
    // and the rotation.
    return {std::string(vertex), join({fragment_prelude, sky_rotation, fragment_main(name)})};
}

GlShaderSource ui_shader_source() {
    // Each stage has its own #version line, which may appear only once and at the top, so the
    // prelude cannot be put in front of them.
    return {std::string(ui_vertex), std::string(ui_fragment)};
}

}  // namespace zd::gfx
