// Draws a frame with OpenGL 3.3 core: the sun's shadow map, then the opaque meshes
// (instanced, one draw per batch; without multisampling, balls seen small as discs), the
// transparent meshes far to near, the particles and trails, the 3D labels and finally the
// interface. With multisampling they go into a multisampled target resolved into the
// window's framebuffer, without it straight into the window's framebuffer.
#pragma once

#include "app/GlApi.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/GlMeshCache.h"
#include "app/GlProgram.h"
#include "app/GlShaders.h"
#include "app/GlTextureCache.h"
#include "app/QuadVertex.h"

namespace rollworks {

class SceneDrawList;
struct AtlasImage;
struct EffectVertex;
struct FramePacket;

class GlRenderer {
public:
    // Texels a side, 16-bit depth: fitted around the casters on screen, this keeps ball
    // shadows round, at a quarter of the filling and clearing of 1,024.
    static constexpr int kShadowMapSize = 512;
    // On a software renderer the frame is handed over in pieces of about this many triangles:
    // its threads rasterise one piece while the next is still being set up. A GPU gets one
    // frame whole (a tiling GPU would have to store and reload its tiles at every flush).
    static constexpr std::size_t kTrianglesPerFlush = 8000;

    explicit GlRenderer(std::string assetRoot) : textures_(std::move(assetRoot)) {}
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Needs the window's context current. False with the reason when a shader does not build.
    // `samples` per pixel: 1 draws without multisampling.
    bool Init(std::string& error, int samples);
    // A packet without a scene (no camera) is cleared and only its interface drawn.
    void Draw(const FramePacket& packet);
    // Lets the GPU copies of these meshes go (they are uploaded again if drawn later).
    void ReleaseMeshes(const std::vector<std::uint64_t>& meshIds);
    // Draw calls of the last frame, shadow pass included.
    int drawCalls() const { return drawCalls_; }
    // Mesh triangles of the last frame handed over (instances times triangles, shadow pass
    // included), effects and the interface left out.
    std::size_t meshTriangles() const { return meshTriangles_; }
    int samples() const { return samples_; }
    bool flushesInPieces() const { return flushInPieces_; }

private:
    void EnsureTargets(glm::ivec2 size);
    void DrawShadows(const SceneDrawList& scene);
    void DrawMeshes(const SceneDrawList& scene);
    void SetQuadViewProjection(const glm::mat4& viewProjection);
    // Sprites and glyphs in the order listed, each run with its own program.
    void DrawQuads(const std::vector<QuadVertex>& vertices);
    void AppendEffects(const std::vector<EffectVertex>& source, float kind);
    void BindAtlases(const AtlasImage& glyphs, const AtlasImage& sprites);
    // Counts triangles handed over and, on a software renderer, flushes once a piece is full.
    void Submitted(std::size_t triangles);

    std::array<GlProgram, shaders::kMeshVariantCount> meshPrograms_;
    GlProgram shadowProgram_, shadowDiscProgram_, ballProgram_, spriteProgram_, glyphProgram_;
    GlMeshCache meshes_;
    GlTextureCache textures_;
    GLuint instanceBuffer_ = 0;
    GLuint quadArray_ = 0, quadBuffer_ = 0;
    GLuint ballArray_ = 0, ballCorners_ = 0;
    GLuint shadowFramebuffer_ = 0, shadowTexture_ = 0;
    // Reads the shadow map's nearest texel: balls drawn as discs read one point per ball.
    GLuint nearestShadowSampler_ = 0;
    GLuint sampleFramebuffer_ = 0, sampleColor_ = 0, sampleDepth_ = 0;
    glm::ivec2 targetSize_{0, 0};
    std::vector<QuadVertex> scratch_;
    std::vector<glm::mat4> instances_;
    int drawCalls_ = 0;
    int samples_ = 1;
    bool flushInPieces_ = false;
    std::size_t unflushedTriangles_ = 0;
    std::size_t meshTriangles_ = 0;
};

}  // namespace rollworks
