// The renderer's shader sources: lit instanced meshes, balls seen small as lit discs, the
// shadow depth pass, and the sprite and glyph quads of effects, 3D labels and the interface.
#pragma once

#include <string>

namespace rollworks::shaders {

// Attribute locations shared by the sources and the vertex array set-up.
inline constexpr unsigned kPosition = 0, kNormal = 1, kUv = 2, kColor = 3, kModel = 4;

// Lighting is split by how fast it changes over a surface: the material colour times the
// hemispheric ambient and the sun's diffuse term are smooth, so they are worked out per vertex
// and interpolated; only the texture, the shadow lookup and the specular highlight (glossy
// materials) are per pixel. A software rasteriser shades and interpolates every pixel on the
// CPU, so each instruction and each value passed on to the fragment shader counts. Both
// stages are compiled per variant (see MeshVariant), with its defines in front.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 a_model;
uniform mat4 u_viewProjection;
uniform mat4 u_lightViewProjection;
uniform vec4 u_baseColor;
uniform vec2 u_textureScale;
uniform vec3 u_towardsSun;
uniform vec3 u_sunColor;
uniform vec3 u_sky;
uniform vec3 u_ground;
uniform vec3 u_cameraPosition;
out vec4 v_ambient;  // albedo times ambient light; alpha the albedo's
out vec3 v_sun;      // albedo times the sun's diffuse light, before shadowing
out vec2 v_uv;
out vec3 v_shadow;
out vec3 v_normal;
out vec3 v_halfway;
void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
    vec4 albedo = u_baseColor * a_color;
#ifdef UNLIT
    v_ambient = albedo;
#else
    // For a placement of rotation and scale, the inverse transpose is the model matrix with
    // each axis divided by its squared length: no matrix inverse per vertex.
    mat3 m = mat3(a_model);
    vec3 squared = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 n = normalize(m * (a_normal / max(squared, vec3(1e-8))));
    v_ambient = vec4(albedo.rgb * mix(u_ground, u_sky, n.y * 0.5 + 0.5), albedo.a);
    v_sun = albedo.rgb * u_sunColor * max(dot(n, u_towardsSun), 0.0);
    v_normal = n;
    // The half vector changes slowly over a surface: per vertex, normalised again per pixel.
    v_halfway = normalize(u_cameraPosition - world.xyz) + u_towardsSun;
    // The sun's projection is orthographic (w is 1), so the map coordinates interpolate
    // linearly and need no divide per pixel.
    v_shadow = (u_lightViewProjection * world).xyz * 0.5 + 0.5;
#endif
    v_uv = a_uv * u_textureScale;
    gl_Position = u_viewProjection * world;
}
)";

// A software rasteriser runs both sides of a branch for every pixel, so a texture fetch or
// shadow lookup behind a false uniform would cost as much as a taken one: hence variants.
inline constexpr const char* kMeshFragment = R"(
in vec4 v_ambient;
in vec3 v_sun;
in vec2 v_uv;
in vec3 v_shadow;
in vec3 v_normal;
in vec3 v_halfway;
uniform vec3 u_emission;
uniform float u_smoothness;
uniform float u_shadowStrength;
uniform vec3 u_towardsSun;
uniform vec3 u_sunColor;
uniform sampler2D u_texture;
uniform highp sampler2DShadow u_shadowMap;
out vec4 o_color;

void main() {
    vec4 base = v_ambient;
#ifdef TEXTURED
    vec4 texel = texture(u_texture, v_uv);
    base *= texel;
#endif
#ifdef UNLIT
    o_color = vec4(base.rgb + u_emission, base.a);
#else
    vec3 sun = v_sun;
#ifdef TEXTURED
    sun *= texel.rgb;
#endif
#ifdef SHADOWED
    // One comparison: linear filtering of the depth comparison already blends four texels.
    // A pixel outside the map (fitted around the casters) reads its edge, kept clear: lit.
    float lit = mix(1.0 - u_shadowStrength, 1.0, texture(u_shadowMap, v_shadow));
#else
    float lit = 1.0;
#endif
    vec3 colour = base.rgb + sun * lit + u_emission;
#ifdef GLOSSY
    float t = max(dot(normalize(v_normal), normalize(v_halfway)), 0.0);
    // t to the power of the shininess as exp(-n (1 - t)): the same for t near 1, where the
    // highlight is, and one exponential per pixel where pow costs a logarithm as well.
    float shininess = mix(8.0, 160.0, u_smoothness);
    float specular = exp2(shininess * -1.4427 * (1.0 - t)) * u_smoothness;
    colour += u_sunColor * (specular * lit * 0.6);
#endif
    o_color = vec4(colour, base.a);
#endif
}
)";

// Below this smoothness the highlight is too faint and broad to see (at most a few percent),
// so the material is drawn without the per-pixel specular term.
inline constexpr float kGlossyFrom = 0.1f;

// The mesh program variants: eight lit ones (textured, shadowed, glossy in any mix) and two
// unlit ones (plain, textured).
inline constexpr int kMeshVariantCount = 10;
inline constexpr int MeshVariant(bool textured, bool shadowed, bool glossy, bool unlit) {
    return unlit ? 8 + (textured ? 1 : 0) : (textured ? 1 : 0) + (shadowed ? 2 : 0) + (glossy ? 4 : 0);
}
// The defines put before both stages of a variant.
inline std::string MeshVariantDefines(int variant) {
    std::string defines = variant >= 8 ? "#define UNLIT\n" : "";
    if (variant & 1) defines += "#define TEXTURED\n";
    if (variant < 8 && (variant & 2)) defines += "#define SHADOWED\n";
    if (variant < 8 && (variant & 4)) defines += "#define GLOSSY\n";
    return defines;
}

inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 4) in mat4 a_model;
uniform mat4 u_lightViewProjection;
void main() {
    gl_Position = u_lightViewProjection * (a_model * vec4(a_position, 1.0));
}
)";

inline constexpr const char* kShadowFragment = R"(
out vec4 o_color;
void main() {
    o_color = vec4(1.0);
}
)";

// A sphere's shadow under the sun's parallel light is a disc of its radius: one square
// across the sun's direction (corners at -1 and 1) around each instance's centre, cut round
// per pixel, in place of the dozens of triangles of the sphere, each set up on the calling
// thread by a software rasteriser. The disc stands at the centre's depth: the sphere's sunny
// half lies nearer the sun than that and stays lit, and its far half is turned away anyway.
inline constexpr const char* kShadowDiscVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 4) in mat4 a_model;
uniform mat4 u_lightViewProjection;
uniform vec3 u_acrossSun;
uniform vec3 u_alsoAcrossSun;
out vec2 v_corner;
void main() {
    float radius = 0.5 * length(a_model[0].xyz);
    vec3 world = a_model[3].xyz + (a_position.x * u_acrossSun + a_position.y * u_alsoAcrossSun) * radius;
    v_corner = a_position.xy;
    gl_Position = u_lightViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kShadowDiscFragment = R"(
in vec2 v_corner;
out vec4 o_color;
void main() {
    if (dot(v_corner, v_corner) > 1.0) discard;
    o_color = vec4(1.0);
}
)";

// A ball seen small, as a square facing the camera (corners at -1 and 1) around each
// instance's centre: the fragment shader keeps the disc and shades it as the sphere, with
// the mesh shader's light. Two triangles instead of dozens: a software rasteriser sets up
// each triangle on the calling thread and shades whole blocks of pixels along every edge, so
// a ball of many small triangles costs several times its pixels. Its shadow is read at the
// point facing the sun, where another caster would cover it: the same texel for the whole
// disc, so the renderer reads it without filtering. (Read in the vertex stage instead, it
// would make a software renderer wait for the whole shadow map before setting up the main
// pass.)
inline constexpr const char* kBallVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 4) in mat4 a_model;
uniform mat4 u_viewProjection;
uniform mat4 u_lightViewProjection;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
uniform vec3 u_cameraPosition;
uniform vec3 u_towardsSun;
out vec2 v_corner;
flat out vec3 v_halfway;
flat out vec3 v_sunSide;
void main() {
    vec3 centre = a_model[3].xyz;
    float radius = 0.5 * length(a_model[0].xyz);
    vec3 world = centre + (a_position.x * u_cameraRight + a_position.y * u_cameraUp) * radius;
    v_corner = a_position.xy;
    v_halfway = normalize(normalize(u_cameraPosition - centre) + u_towardsSun);
    v_sunSide = (u_lightViewProjection * vec4(centre + u_towardsSun * radius, 1.0)).xyz * 0.5 + 0.5;
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kBallFragment = R"(
in vec2 v_corner;
flat in vec3 v_halfway;
flat in vec3 v_sunSide;
uniform float u_shadowStrength;
uniform highp sampler2DShadow u_shadowMap;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
uniform vec3 u_cameraBack;
uniform vec4 u_baseColor;
uniform vec3 u_emission;
uniform float u_smoothness;
uniform float u_specular;
uniform vec3 u_towardsSun;
uniform vec3 u_sunColor;
uniform vec3 u_sky;
uniform vec3 u_ground;
out vec4 o_color;
void main() {
    float across = dot(v_corner, v_corner);
    if (across > 1.0) discard;
    float lit = mix(1.0 - u_shadowStrength, 1.0, texture(u_shadowMap, v_sunSide));
    vec3 n = v_corner.x * u_cameraRight + v_corner.y * u_cameraUp + sqrt(1.0 - across) * u_cameraBack;
    // The diffuse term's bend at the edge of the lit side is rounded over 0.3 either way, as
    // light interpolated between the corners of a coarse mesh rounds it: a sharp bend reads
    // as a line across every ball.
    float facing = dot(n, u_towardsSun);
    float around = clamp(facing + 0.3, 0.0, 0.6);
    float diffuse = max(facing, around * around * (1.0 / 1.2));
    vec3 albedo = u_baseColor.rgb;
    vec3 colour = albedo * (mix(u_ground, u_sky, n.y * 0.5 + 0.5) + u_sunColor * (diffuse * lit)) + u_emission;
    float t = max(dot(n, v_halfway), 0.0);
    float shininess = mix(8.0, 160.0, u_smoothness);
    float specular = exp2(shininess * -1.4427 * (1.0 - t)) * u_specular;
    colour += u_sunColor * (specular * lit * 0.6);
    o_color = vec4(colour, 1.0);
}
)";

// Sprites and glyphs have a program each: a software rasteriser would run both paths of a
// per-pixel branch on every pixel, the glyph path's derivatives and smoothstep included.
inline constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// The sprite atlas holds coverage.
inline constexpr const char* kSpriteFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_atlas;
out vec4 o_color;
void main() {
    o_color = vec4(v_color.rgb, v_color.a * texture(u_atlas, v_uv).r);
    if (o_color.a <= 0.002) discard;
}
)";

// The glyph atlas holds distance fields: the edge is smoothed over about a pixel.
inline constexpr const char* kGlyphFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_atlas;
out vec4 o_color;
void main() {
    float distance = texture(u_atlas, v_uv).r;
    float edge = max(fwidth(distance) * 0.75, 0.01);
    o_color = vec4(v_color.rgb, v_color.a * smoothstep(0.5 - edge, 0.5 + edge, distance));
    if (o_color.a <= 0.002) discard;
}
)";

}  // namespace rollworks::shaders
