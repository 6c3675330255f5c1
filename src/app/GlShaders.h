// The renderer's shader sources: lit instanced meshes, the shadow depth pass, and the sprite
// and glyph quads of effects, 3D labels and the interface.
#pragma once

namespace rollworks::shaders {

// Attribute locations shared by the sources and the vertex array set-up.
inline constexpr unsigned kPosition = 0, kNormal = 1, kUv = 2, kColor = 3, kModel = 4, kKind = 8;

inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 a_model;
uniform mat4 u_viewProjection;
uniform mat4 u_lightViewProjection;
uniform vec2 u_textureScale;
out vec3 v_normal;
out vec3 v_world;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_shadow;
void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    // For a placement of rotation and scale, the inverse transpose is the model matrix with
    // each axis divided by its squared length: no matrix inverse per vertex.
    mat3 m = mat3(a_model);
    vec3 squared = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    v_normal = m * (a_normal / max(squared, vec3(1e-8)));
    v_uv = a_uv * u_textureScale;
    v_color = a_color;
    v_shadow = u_lightViewProjection * world;
    gl_Position = u_viewProjection * world;
}
)";

// Compiled in variants chosen per material (see kMeshVariants) rather than branched on
// uniforms: a software rasteriser runs both sides of a branch for every pixel, so a texture
// fetch or shadow lookup behind a false uniform still costs as much as a taken one.
inline constexpr const char* kMeshFragment = R"(
in vec3 v_normal;
in vec3 v_world;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_shadow;
uniform vec4 u_baseColor;
uniform vec3 u_emission;
uniform float u_smoothness;
uniform float u_shadowStrength;
uniform vec3 u_towardsSun;
uniform vec3 u_sunColor;
uniform vec3 u_sky;
uniform vec3 u_ground;
uniform vec3 u_cameraPosition;
uniform sampler2D u_texture;
uniform highp sampler2DShadow u_shadowMap;
out vec4 o_color;

float Lit() {
#ifdef SHADOWED
    vec3 p = v_shadow.xyz / v_shadow.w * 0.5 + 0.5;
    // Outside the map is lit: clamp the lookup and blend it away instead of branching.
    float inside = step(0.0, p.x) * step(p.x, 1.0) * step(0.0, p.y) * step(p.y, 1.0) * step(p.z, 1.0);
    // One comparison: linear filtering of the depth comparison already blends four texels.
    float shadow = texture(u_shadowMap, clamp(p, 0.0, 1.0));
    return mix(1.0, mix(1.0 - u_shadowStrength, 1.0, shadow), inside);
#else
    return 1.0;
#endif
}

void main() {
    vec4 albedo = u_baseColor * v_color;
#ifdef TEXTURED
    albedo *= texture(u_texture, v_uv);
#endif
#ifdef UNLIT
    o_color = vec4(albedo.rgb + u_emission, albedo.a);
#else
    vec3 n = normalize(v_normal);
    n = gl_FrontFacing ? n : -n;
    vec3 ambient = mix(u_ground, u_sky, n.y * 0.5 + 0.5);
    float lit = Lit();
    float diffuse = max(dot(n, u_towardsSun), 0.0);
    vec3 toEye = normalize(u_cameraPosition - v_world);
    vec3 halfway = normalize(toEye + u_towardsSun);
    float shininess = mix(8.0, 160.0, u_smoothness);
    float specular = pow(max(dot(n, halfway), 0.0), shininess) * u_smoothness * step(0.0, diffuse);
    vec3 colour = albedo.rgb * (ambient + u_sunColor * diffuse * lit) + u_sunColor * specular * lit * 0.6 + u_emission;
    o_color = vec4(colour, albedo.a);
#endif
}
)";

// The mesh program variants, indexed by MeshVariant(): the defines put before kMeshFragment.
inline constexpr int kMeshVariantCount = 6;
inline constexpr const char* kMeshVariants[kMeshVariantCount] = {"",
                                                                 "#define TEXTURED\n",
                                                                 "#define SHADOWED\n",
                                                                 "#define TEXTURED\n#define SHADOWED\n",
                                                                 "#define UNLIT\n",
                                                                 "#define UNLIT\n#define TEXTURED\n"};
inline constexpr int MeshVariant(bool textured, bool shadowed, bool unlit) {
    return unlit ? 4 + (textured ? 1 : 0) : (textured ? 1 : 0) + (shadowed ? 2 : 0);
}

inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 4) in mat4 a_model;
uniform mat4 u_lightViewProjection;
void main() {
    gl_Position = u_lightViewProjection * a_model * vec4(a_position, 1.0);
}
)";

inline constexpr const char* kShadowFragment = R"(
out vec4 o_color;
void main() {
    o_color = vec4(1.0);
}
)";

// Kind 0: a sprite (coverage in the sprite atlas); kind 1: a glyph (distance field).
inline constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 8) in float a_kind;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
out float v_kind;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_kind = a_kind;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

inline constexpr const char* kQuadFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in float v_kind;
uniform sampler2D u_sprites;
uniform sampler2D u_glyphs;
out vec4 o_color;
void main() {
    float coverage;
    if (v_kind < 0.5) {
        coverage = texture(u_sprites, v_uv).r;
    } else {
        float distance = texture(u_glyphs, v_uv).r;
        float edge = max(fwidth(distance) * 0.75, 0.01);
        coverage = smoothstep(0.5 - edge, 0.5 + edge, distance);
    }
    o_color = vec4(v_color.rgb, v_color.a * coverage);
    if (o_color.a <= 0.002) discard;
}
)";

}  // namespace rollworks::shaders
