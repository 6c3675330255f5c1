#include "engine/render/SceneDrawList.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/BoundsMath.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TrailRenderer.h"

namespace rollworks {
namespace {

glm::vec3 Rgb(const Color& c, float scale = 1) {
    return glm::vec3(c.r, c.g, c.b) * scale;
}

void AddQuad(std::vector<EffectVertex>& out, const glm::vec3 (&corners)[4], glm::vec2 uvMin, glm::vec2 uvMax,
             glm::vec4 color) {
    // Corners: bottom left, bottom right, top right, top left; uv y grows downwards.
    const EffectVertex v[4] = {{corners[0], {uvMin.x, uvMax.y}, color},
                               {corners[1], {uvMax.x, uvMax.y}, color},
                               {corners[2], {uvMax.x, uvMin.y}, color},
                               {corners[3], {uvMin.x, uvMin.y}, color}};
    out.insert(out.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
}

// The index range that material slot `slot` draws: past the last sub-mesh, the last again.
// Whether two labels lay out into the same glyph quads.
bool ReadsTheSame(const TextLabel& a, const TextLabel& b) {
    return a.text == b.text && a.bold == b.bold && a.size == b.size && a.color == b.color;
}

// How many ranges Mesh::Ranges gives, without making the list.
std::size_t RangeCount(const Mesh& mesh) {
    return mesh.subMeshes.empty() ? 1 : mesh.subMeshes.size();
}

SubMesh SlotRange(const Mesh& mesh, std::size_t slot) {
    const std::vector<SubMesh> ranges = mesh.Ranges();
    return ranges[std::min(slot, ranges.size() - 1)];
}

// The largest world size of one instance of the batch (the mesh's box under each placement).
float LargestExtent(const MeshBatch& batch) {
    float largest = 0;
    for (const glm::mat4& model : batch.instances) {
        const glm::vec3 size = BoundsMath::Transformed(batch.mesh->bounds(), model).size();
        largest = std::max({largest, size.x, size.y, size.z});
    }
    return largest;
}

}  // namespace

int SceneDrawList::DrawCallCount() const {
    const int shadowPass = lighting.shadows ? static_cast<int>(shadowCasters.size()) : 0;
    return shadowPass + static_cast<int>(opaque.size() + transparent.size()) + (alphaEffects.empty() ? 0 : 1) +
           (additiveEffects.empty() ? 0 : 1) + (text.empty() ? 0 : 1);
}

void SceneDrawList::Build(const Camera& camera, glm::vec2 screenSize, GlyphAtlas& glyphs, const SpriteAtlas& sprites) {
    const float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
    view = camera.ViewMatrix();
    projection = camera.ProjectionMatrix(aspect);
    cameraPosition = camera.node().worldPosition();
    background = camera.background;

    lighting = SceneLighting{};
    if (const Light* sun = Light::First(LightKind::Directional)) {
        lighting.hasSun = true;
        lighting.towardsSun = -glm::normalize(sun->node().forward());
        lighting.sunColor = Rgb(sun->color, sun->intensity);
        lighting.shadows = sun->shadows;
        lighting.shadowStrength = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
    }
    if (const Light* ambient = Light::First(LightKind::Ambient)) {
        lighting.skyColor = Rgb(ambient->color, ambient->intensity);
        lighting.groundColor = Rgb(ambient->groundColor, ambient->intensity);
    }

    opaque.clear();
    shadowCasters.clear();
    transparent.clear();
    alphaEffects.clear();
    additiveEffects.clear();
    text.clear();
    culledCount = 0;

    AddMeshes(projection * view, screenSize.y);
    const glm::mat4 cameraWorld = camera.node().worldMatrix();
    const glm::vec3 right = glm::normalize(glm::vec3(cameraWorld[0]));
    const glm::vec3 up = glm::normalize(glm::vec3(cameraWorld[1]));
    AddParticles(sprites, right, up);
    AddTrails(sprites);
    AddLabels(glyphs, right, up);
    if (lighting.shadows) FitShadow();
}

void SceneDrawList::AddMeshes(const glm::mat4& viewProjection, float screenHeight) {
    const Frustum frustum = Frustum::FromMatrix(viewProjection);
    // Screen pixels per world unit at clip-space w of 1 (w is the view depth in perspective).
    const float pixelsPerUnit = projection[1][1] * screenHeight * 0.5f;
    using Key = std::tuple<std::uint64_t, std::size_t, std::uint64_t, bool, bool>;
    std::map<Key, std::size_t> batchOf;
    std::map<std::pair<std::uint64_t, std::size_t>, std::size_t> shadowOf;
    shadowFocus_.clear();

    for (const MeshRenderer* renderer : MeshRenderer::Enabled()) {
        const Mesh* mesh = renderer->DrawnMesh();
        if (!mesh) continue;
        const glm::mat4& model = renderer->node().worldMatrix();
        const Bounds bounds = BoundsMath::Transformed(mesh->bounds(), model);
        const std::size_t rangeCount = RangeCount(*mesh);
        const bool onScreen = frustum.Intersects(bounds);
        const float w = std::max(1e-3f, (viewProjection * glm::vec4(bounds.center(), 1)).w);
        // The mesh's own box diagonal at its largest scale: the same however the mesh is turned
        // (a rolling ball keeps its level of detail; the world box of a turned mesh is larger).
        const float scale = std::max(
            {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
        const float pixels = glm::length(mesh->bounds().size()) * scale * pixelsPerUnit / w;
        const Mesh& seen = mesh->ForPixels(pixels);
        const Mesh& shadowMesh = mesh->ForShadow(pixels);
        if (!onScreen) ++culledCount;
        bool casts = false;
        for (std::size_t slot = 0; slot < renderer->materials.size(); ++slot) {
            const std::size_t r = std::min(slot, rangeCount - 1);
            const Material& material = renderer->MaterialAt(slot);
            if (renderer->castShadows && material.castShadows && !material.transparent) {
                casts = true;
                const auto [at, added] = shadowOf.try_emplace({shadowMesh.id(), r}, shadowCasters.size());
                if (added) shadowCasters.push_back({&shadowMesh, SlotRange(shadowMesh, slot), {}});
                shadowCasters[at->second].instances.push_back(model);
            }
            if (!onScreen) continue;
            if (material.transparent) {
                const glm::vec4 centre = view * glm::vec4(bounds.center(), 1);
                transparent.push_back(
                    {&seen, SlotRange(seen, slot), &material, renderer->receiveShadows, model, -centre.z});
                continue;
            }
            const bool small = pixels < kSmallPixels;
            const Key key{seen.id(), r, material.id, renderer->receiveShadows, small};
            const auto [at, added] = batchOf.try_emplace(key, opaque.size());
            if (added) opaque.push_back({&seen, SlotRange(seen, slot), &material, renderer->receiveShadows, small, {}});
            opaque[at->second].instances.push_back(model);
        }
        if (onScreen && casts) {
            shadowFocus_.push_back(bounds.min);
            shadowFocus_.push_back(bounds.max);
        }
    }
    // Small things first, the ground last: what is drawn early hides the large surfaces behind
    // it from the depth test, so they are not shaded where covered.
    // Each batch's extent is worked out once: in the comparison it would be redone over every
    // instance at each of the sort's steps.
    std::vector<std::pair<float, std::size_t>> order;
    for (std::size_t i = 0; i < opaque.size(); ++i) order.emplace_back(LargestExtent(opaque[i]), i);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<MeshBatch> sorted;
    sorted.reserve(opaque.size());
    for (const auto& [extent, i] : order) sorted.push_back(std::move(opaque[i]));
    opaque = std::move(sorted);
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const TransparentDraw& a, const TransparentDraw& b) { return a.depth > b.depth; });
}

void SceneDrawList::AddParticles(const SpriteAtlas& sprites, glm::vec3 right, glm::vec3 up) {
    for (const ParticleEmitter* emitter : ParticleEmitter::Enabled()) {
        if (emitter->particles().empty()) continue;
        const Sprite& sprite = sprites.Get(emitter->sprite);
        std::vector<EffectVertex>& out = emitter->additive ? additiveEffects : alphaEffects;
        for (const Particle& p : emitter->particles()) {
            const float half = emitter->SizeAt(p) * 0.5f;
            const Color c = emitter->ColorAt(p);
            const float cs = std::cos(p.rotation) * half, sn = std::sin(p.rotation) * half;
            const glm::vec3 a = right * cs + up * sn, b = up * cs - right * sn;
            const glm::vec3 corners[4] = {p.position - a - b, p.position + a - b, p.position + a + b,
                                          p.position - a + b};
            AddQuad(out, corners, sprite.uvMin, sprite.uvMax, c.vec());
        }
    }
}

void SceneDrawList::AddTrails(const SpriteAtlas& sprites) {
    const Sprite& white = sprites.Get("white");
    const glm::vec2 uv = (white.uvMin + white.uvMax) * 0.5f;
    std::vector<TrailPoint> strip;
    for (const TrailRenderer* trail : TrailRenderer::Enabled()) {
        strip.assign(trail->points().begin(), trail->points().end());
        const glm::vec3 head = trail->node().worldPosition();
        if (trail->emitting && (strip.empty() || strip.back().position != head)) strip.push_back({head, 0});
        if (strip.size() < 2) continue;
        glm::vec3 lastLeft{0}, lastRight{0};
        glm::vec4 lastColor{0};
        for (std::size_t i = 0; i < strip.size(); ++i) {
            const glm::vec3 p = strip[i].position;
            const glm::vec3 along =
                strip[std::min(i + 1, strip.size() - 1)].position - strip[i > 0 ? i - 1 : 0].position;
            glm::vec3 side = glm::cross(along, cameraPosition - p);
            const float length = glm::length(side);
            side = length > 1e-6f ? side / length : glm::vec3(0, 1, 0);
            const glm::vec3 offset = side * (trail->WidthAt(strip[i].age) * 0.5f);
            const glm::vec4 color = trail->ColorAt(strip[i].age).vec();
            const glm::vec3 left = p - offset, rightEdge = p + offset;
            if (i > 0) {
                alphaEffects.insert(alphaEffects.end(), {{lastLeft, uv, lastColor},
                                                         {lastRight, uv, lastColor},
                                                         {rightEdge, uv, color},
                                                         {lastLeft, uv, lastColor},
                                                         {rightEdge, uv, color},
                                                         {left, uv, color}});
            }
            lastLeft = left;
            lastRight = rightEdge;
            lastColor = color;
        }
    }
}

void SceneDrawList::AddLabels(GlyphAtlas& glyphs, glm::vec3 right, glm::vec3 up) {
    if (TextLabel::Enabled().empty()) return;
    TextLayout layout(glyphs);
    TextLayoutResult laid;
    // Labels come in runs that read the same (every ball of a level shows its number): a label
    // like the one before it reuses its layout.
    const TextLabel* laidOut = nullptr;
    for (const TextLabel* label : TextLabel::Enabled()) {
        if (label->text.empty() || label->color.a <= 0) continue;
        const Node& n = label->node();
        if (!laidOut || !ReadsTheSame(*label, *laidOut)) {
            TextStyle style;
            style.bold = label->bold;
            style.color = label->color;
            style.size = label->size;
            layout.Layout({TextSpan{label->text, style}}, TextBox{}, laid);
            laidOut = label;
        }
        const glm::vec3 scale = n.lossyScale();
        const glm::vec3 xAxis = (label->faceCamera ? right : n.right()) * scale.x;
        const glm::vec3 yAxis = (label->faceCamera ? up : n.up()) * scale.y;
        const glm::vec3 origin = n.worldPosition();
        const auto addGlyphs = [&](glm::vec3 at, const glm::vec4* color) {
            for (const GlyphQuad& quad : laid.quads) {
                glm::vec3 corners[4];
                for (int i = 0; i < 4; ++i) corners[i] = at + xAxis * quad.corners[i].x + yAxis * quad.corners[i].y;
                AddQuad(text, corners, quad.uvMin, quad.uvMax, color ? *color : quad.color.vec());
            }
        };
        // The outline: the glyphs in its colour, shifted eight ways, drawn first so the text
        // lies over them (labels write no depth and draw in order). It fades faster than the
        // text, so a fading text does not turn murky over its own outline.
        if (label->outlineColor.a > 0 && label->outlineWidth > 0) {
            const glm::vec4 outline{label->outlineColor.r, label->outlineColor.g, label->outlineColor.b,
                                    label->outlineColor.a * label->color.a * label->color.a};
            const float d = label->outlineWidth * label->size;
            for (const glm::vec2 way :
                 {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1), glm::vec2(0.7f, 0.7f),
                  glm::vec2(-0.7f, 0.7f), glm::vec2(0.7f, -0.7f), glm::vec2(-0.7f, -0.7f)})
                addGlyphs(origin + xAxis * (way.x * d) + yAxis * (way.y * d), &outline);
        }
        addGlyphs(origin, nullptr);
    }
}

void SceneDrawList::FitShadow() {
    // A box around the casters on screen, seen from the sun: a shadow only falls where its
    // caster is in the sun's view, so receivers alone (the ground) need not widen the map and
    // waste its texels; casters further towards the sun are caught by the depth range. A
    // receiver outside the map reads its edge, which the margin keeps clear: lit.
    if (shadowFocus_.empty()) {
        lighting.shadows = false;
        return;
    }
    Bounds focus = BoundsMath::Empty();
    for (const glm::vec3& p : shadowFocus_) BoundsMath::Encapsulate(focus, p);
    const glm::vec3 centre = focus.center();
    const float radius = std::max(0.5f, glm::length(BoundsMath::Extents(focus)));
    const glm::vec3 towards = lighting.towardsSun;
    const glm::vec3 upHint = std::abs(towards.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const float reach = radius * 3;
    const glm::mat4 lightView = glm::lookAt(centre + towards * reach, centre, upHint);
    const float half = radius * 1.04f;
    const glm::mat4 lightProjection = glm::ortho(-half, half, -half, half, 0.0f, reach + radius);
    lighting.lightViewProjection = lightProjection * lightView;
}

}  // namespace rollworks
