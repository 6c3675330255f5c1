// What one frame of the 3D scene draws, worked out without a GPU: the camera matrices, the
// sun and ambient light with the shadow map's projection, opaque meshes batched by mesh,
// sub-mesh and material (every ball of one level is one instanced draw), shadow casters
// batched by mesh alone, transparent meshes sorted back to front, and the triangles of
// particles, trails and 3D labels. The OpenGL backend uploads and draws it; benchmarks and
// tests read its batch counts.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Mesh.h"

namespace rollworks {

class Camera;
class GlyphAtlas;
struct Material;
class SpriteAtlas;

struct MeshBatch {
    const Mesh* mesh = nullptr;
    SubMesh range;
    const Material* material = nullptr;
    bool receiveShadows = true;
    // Every instance is under kSmallPixels on screen: a stand-in that differs from the mesh
    // by less than a pixel may be drawn instead (a ball as a disc facing the camera).
    bool small = false;
    std::vector<glm::mat4> instances;
};

struct ShadowBatch {
    const Mesh* mesh = nullptr;
    SubMesh range;
    std::vector<glm::mat4> instances;
};

struct TransparentDraw {
    const Mesh* mesh = nullptr;
    SubMesh range;
    const Material* material = nullptr;
    bool receiveShadows = true;
    glm::mat4 model{1};
    float depth = 0;  // distance along the view, for sorting
};

// One corner of an effect triangle; uv into the sprite atlas or, for text, the glyph atlas.
struct EffectVertex {
    glm::vec3 position{0, 0, 0};
    glm::vec2 uv{0, 0};
    glm::vec4 color{1, 1, 1, 1};
};

struct SceneLighting {
    bool hasSun = false;
    glm::vec3 towardsSun{0, 1, 0};
    glm::vec3 sunColor{1, 1, 1};  // colour times intensity
    bool shadows = false;
    float shadowStrength = 0;
    glm::mat4 lightViewProjection{1};
    glm::vec3 skyColor{0.45f, 0.5f, 0.6f};
    glm::vec3 groundColor{0.25f, 0.23f, 0.2f};
};

class SceneDrawList {
public:
    // The diagonal of a mesh's box on screen, in pixels, below which its batch is small.
    static constexpr float kSmallPixels = 100;

    // Gathers the live scene's renderers, lights, emitters, trails and labels as seen by
    // `camera` in a window of `screenSize` pixels.
    void Build(const Camera& camera, glm::vec2 screenSize, GlyphAtlas& glyphs, const SpriteAtlas& sprites);

    glm::mat4 view{1}, projection{1};
    glm::vec3 cameraPosition{0, 0, 0};
    Color background;
    SceneLighting lighting;

    std::vector<MeshBatch> opaque;
    std::vector<ShadowBatch> shadowCasters;
    std::vector<TransparentDraw> transparent;
    std::vector<EffectVertex> alphaEffects;     // alpha-blended particles and trails
    std::vector<EffectVertex> additiveEffects;  // additive particles
    std::vector<EffectVertex> text;             // 3D labels, after every other effect

    // Renderers left out of the main pass because they are off screen.
    int culledCount = 0;
    // Draw calls the backend issues for this list (shadow pass included).
    int DrawCallCount() const;

private:
    void AddMeshes(const glm::mat4& viewProjection, float screenHeight);
    void AddParticles(const SpriteAtlas& sprites, glm::vec3 right, glm::vec3 up);
    void AddTrails(const SpriteAtlas& sprites);
    void AddLabels(GlyphAtlas& glyphs, glm::vec3 right, glm::vec3 up);
    void FitShadow();

    std::vector<glm::vec3> shadowFocus_;
};

}  // namespace rollworks
