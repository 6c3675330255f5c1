/*
 * Turns one frame packet into OpenGL calls. Init builds the programs, buffers and shadow map once;
 * Draw then runs the passes in a fixed order, each setting the depth, blend and cull state it
 * depends on. The shadow and mesh passes each upload their instance matrices in one go and walk
 * the batches in the same order, with a running index telling each draw where its matrices start.
 * Effects, labels and the interface share one path of textured quads. Submitted counts the
 * triangles of the shadow and mesh passes and decides when to flush.
 */
#include "app/GlRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/FramePacket.h"
#include "app/GlShaders.h"
#include "app/MsaaChoice.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Material.h"
#include "engine/render/SceneDrawList.h"
#include "engine/render/SpriteAtlas.h"

namespace rollworks {
namespace {

// Slots number the atlases inside the texture cache and are separate from the texture units below:
// glyphs are slot 0 but unit 3.
constexpr int kGlyphAtlasSlot = 0, kSpriteAtlasSlot = 1;
// Texture units: 0 the material texture, 1 the shadow map, 2 sprites, 3 glyphs.
constexpr GLint kMaterialUnit = 0, kShadowUnit = 1, kSpriteUnit = 2, kGlyphUnit = 3;

void SetVec3(GLint location, const glm::vec3& v) {
    glUniform3f(location, v.x, v.y, v.z);
}

// Whether every placement is scaled the same along each axis: a stretched sphere would not
// look round, nor cast a round shadow.
bool ScaledEvenly(const std::vector<glm::mat4>& instances) {
    // Compares squared lengths of the three axis columns, which spares the roots; 2% of the square
    // is about 1% of the length. Scales 1 and 1.005 give 1 and 1.010 and pass, 1 and 1.02 give 1
    // and 1.040 and fail. An empty list passes.
    return std::all_of(instances.begin(), instances.end(), [](const glm::mat4& model) {
        const float x = glm::dot(glm::vec3(model[0]), glm::vec3(model[0]));
        const float y = glm::dot(glm::vec3(model[1]), glm::vec3(model[1]));
        const float z = glm::dot(glm::vec3(model[2]), glm::vec3(model[2]));
        return std::abs(x - y) <= 0.02f * x && std::abs(x - z) <= 0.02f * x;
    });
}

// Whether every instance of a batch may be drawn as a camera-facing disc: a small untextured
// lit sphere, scaled evenly.
bool DrawnAsDiscs(const MeshBatch& batch) {
    const Material& m = *batch.material;
    // Textured and unlit materials are turned away because drawDiscs binds no texture and has no
    // unlit variant to pick.
    if (!batch.small || !batch.mesh->sphere || !m.texture.empty() || m.unlit) return false;
    return ScaledEvenly(batch.instances);
}

// Whether a caster's shadow may be drawn as discs: spheres scaled evenly, of any size (the
// shadow of a sphere is a disc however near it is seen).
bool CastsDiscs(const ShadowBatch& batch) {
    // The material is not asked about, since this pass writes depth alone.
    return batch.mesh->sphere && ScaledEvenly(batch.instances);
}

}  // namespace

// Needs the context still current, also for the programs and meshes, whose own destructors run
// after this body. OpenGL skips the name 0, so this works after an Init that stopped early and for
// sample targets that were never made.
GlRenderer::~GlRenderer() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &quadBuffer_);
    glDeleteVertexArrays(1, &quadArray_);
    glDeleteBuffers(1, &ballCorners_);
    glDeleteVertexArrays(1, &ballArray_);
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteTextures(1, &shadowTexture_);
    glDeleteSamplers(1, &nearestShadowSampler_);
    glDeleteFramebuffers(1, &sampleFramebuffer_);
    glDeleteRenderbuffers(1, &sampleColor_);
    glDeleteRenderbuffers(1, &sampleDepth_);
}

bool GlRenderer::Init(std::string& error, int samples) {
    // Zero or a negative count becomes 1, which the rest of the class reads as no multisampling.
    samples_ = std::max(1, samples);
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null; the renderer then counts as a GPU and frames are not cut into
    // pieces.
    flushInPieces_ = renderer && IsSoftwareRenderer(renderer);
    // The index into meshPrograms_ is the variant number, so MeshVariantDefines here and
    // MeshVariant in DrawMeshes have to agree on the numbering. Both stages get the same defines,
    // put in front of the source.
    for (int i = 0; i < shaders::kMeshVariantCount; ++i)
        if (!meshPrograms_[i].Build("mesh", shaders::MeshVariantDefines(i) + shaders::kMeshVertex,
                                    shaders::MeshVariantDefines(i) + shaders::kMeshFragment, error))
            return false;
    if (!shadowProgram_.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, error) ||
        !shadowDiscProgram_.Build("shadow disc", shaders::kShadowDiscVertex, shaders::kShadowDiscFragment, error) ||
        !ballProgram_.Build("ball", shaders::kBallVertex, shaders::kBallFragment, error) ||
        !spriteProgram_.Build("sprite", shaders::kQuadVertex, shaders::kSpriteFragment, error) ||
        !glyphProgram_.Build("glyph", shaders::kQuadVertex, shaders::kGlyphFragment, error))
        return false;

    // Made before the ball array below, whose matrix attributes are pointed at this buffer. It has
    // no storage yet; each pass that draws instances fills it.
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &quadArray_);
    glGenBuffers(1, &quadBuffer_);
    glBindVertexArray(quadArray_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    const auto attribute = [](unsigned location, int count, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                              reinterpret_cast<const void*>(offset));
    };
    // The vertex's kind is not passed to the shader: DrawQuads reads it on the CPU to choose the
    // program.
    attribute(shaders::kPosition, 3, offsetof(QuadVertex, position));
    attribute(shaders::kUv, 2, offsetof(QuadVertex, uv));
    attribute(shaders::kColor, 4, offsetof(QuadVertex, color));
    glBindVertexArray(0);

    // The ball square's corners, as a strip, and the instance placements beside them.
    const float corners[] = {-1, -1, 0, 1, -1, 0, -1, 1, 0, 1, 1, 0};
    glGenVertexArrays(1, &ballArray_);
    glGenBuffers(1, &ballCorners_);
    glBindVertexArray(ballArray_);
    glBindBuffer(GL_ARRAY_BUFFER, ballCorners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(shaders::kPosition);
    // Three tightly packed floats per corner, four corners, drawn as a strip of two triangles.
    // Divisor 0, the default, steps them per vertex, while the matrix columns below step per
    // instance.
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    for (unsigned column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(shaders::kModel + column);
        glVertexAttribDivisor(shaders::kModel + column, 1);
    }
    GlMeshCache::PointInstances(instanceBuffer_, 0);
    glBindVertexArray(0);

    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    // With comparison switched on, linear filtering blends the results of the comparisons at
    // neighbouring texels, not their depths, which softens shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A lookup passes, meaning lit, when the point's depth is at most the depth stored in the map.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    // A sampler object bound to a unit overrides the texture's own parameters there. The same map
    // can thus be read with linear filtering by the mesh programs and nearest by the ball program,
    // with no change to the texture. Wrap and comparison are repeated because the override covers
    // them too.
    glGenSamplers(1, &nearestShadowSampler_);
    glSamplerParameteri(nearestShadowSampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(nearestShadowSampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(nearestShadowSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(nearestShadowSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(nearestShadowSampler_, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glSamplerParameteri(nearestShadowSampler_, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // The framebuffer has depth and no colour attachment. Desktop OpenGL 3.3 counts it as
    // incomplete unless the draw and read buffers are set to none.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        error = "the shadow map framebuffer is incomplete";
        return false;
    }

    // Sampler uniforms are stored in the program, and the unit numbers are constants, so setting
    // them once here is enough. glUniform acts on the program in use, hence Use before each group.
    for (const GlProgram& program : meshPrograms_) {
        program.Use();
        glUniform1i(program.Uniform("u_texture"), kMaterialUnit);
        glUniform1i(program.Uniform("u_shadowMap"), kShadowUnit);
    }
    ballProgram_.Use();
    glUniform1i(ballProgram_.Uniform("u_shadowMap"), kShadowUnit);
    spriteProgram_.Use();
    glUniform1i(spriteProgram_.Uniform("u_atlas"), kSpriteUnit);
    glyphProgram_.Use();
    glUniform1i(glyphProgram_.Uniform("u_atlas"), kGlyphUnit);
    return true;
}

void GlRenderer::EnsureTargets(glm::ivec2 size) {
    // The size starts at 0 by 0 and Draw turns such sizes away, so the first multisampled frame
    // always gets past this test and allocates.
    if (samples_ <= 1 || size == targetSize_) return;
    targetSize_ = size;
    // The names are made once and kept; on a resize just the storage behind them is replaced.
    if (!sampleFramebuffer_) {
        glGenFramebuffers(1, &sampleFramebuffer_);
        glGenRenderbuffers(1, &sampleColor_);
        glGenRenderbuffers(1, &sampleDepth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, sampleColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, sampleDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, size.x, size.y);
    // Leaves this framebuffer bound. Draw binds the one it needs afterwards, so nothing is
    // restored.
    glBindFramebuffer(GL_FRAMEBUFFER, sampleFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sampleColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sampleDepth_);
}

void GlRenderer::BindAtlases(const AtlasImage& glyphs, const AtlasImage& sprites) {
    // Both atlases stay on their own units for the whole frame, so the quad passes never rebind
    // them. The material texture and the shadow map use other units and do not disturb them.
    glActiveTexture(GL_TEXTURE0 + kSpriteUnit);
    glBindTexture(GL_TEXTURE_2D,
                  textures_.Atlas(kSpriteAtlasSlot, *sprites.pixels, SpriteAtlas::kSize, sprites.version));
    glActiveTexture(GL_TEXTURE0 + kGlyphUnit);
    glBindTexture(GL_TEXTURE_2D, textures_.Atlas(kGlyphAtlasSlot, *glyphs.pixels, GlyphAtlas::kSize, glyphs.version));
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::ReleaseMeshes(const std::vector<std::uint64_t>& meshIds) {
    // Ids that were never uploaded are skipped by the cache, so the list may name meshes that were
    // never drawn.
    for (const std::uint64_t id : meshIds) meshes_.Release(id);
}

// Runs the passes back to front in dependency order: the shadow map first because the meshes read
// it, meshes next because effects test against their depth, the interface last because it covers
// everything.
void GlRenderer::Draw(const FramePacket& packet) {
    // Reset ahead of the early return, so a skipped frame reports zeros and not the numbers of the
    // frame before.
    drawCalls_ = 0;
    unflushedTriangles_ = 0;
    meshTriangles_ = 0;
    const glm::ivec2 size = packet.drawableSize;
    // Nothing is bound or cleared for an empty drawable or missing atlas pixels; BindAtlases
    // dereferences both pixel pointers.
    if (size.x <= 0 || size.y <= 0 || !packet.glyphs.pixels || !packet.sprites.pixels) return;
    const SceneDrawList* scene = packet.hasScene ? &packet.scene : nullptr;
    const std::vector<QuadVertex>& ui = packet.ui;
    EnsureTargets(size);
    BindAtlases(packet.glyphs, packet.sprites);

    // Must come before the framebuffer and viewport are set below, since it switches both to the
    // shadow map and does not switch them back.
    if (scene && scene->lighting.shadows) DrawShadows(*scene);

    const bool multisampled = samples_ > 1;
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled ? sampleFramebuffer_ : 0);
    glViewport(0, 0, size.x, size.y);
    const Color clear = scene ? scene->background : Color{0.1f, 0.1f, 0.12f, 1};
    glClearColor(clear.r, clear.g, clear.b, 1);
    // glClear obeys the depth mask: with writes off the old depths would survive the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (scene) {
        DrawMeshes(*scene);
        // Effects and labels: blended, tested against the meshes' depth, writing none.
        const glm::mat4 viewProjection = scene->projection * scene->view;
        SetQuadViewProjection(viewProjection);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha gets a source factor of one so that an opaque target stays opaque. Drawing alpha
        // 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 =
        // 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        scratch_.clear();
        AppendEffects(scene->alphaEffects, QuadVertex::kSprite);
        DrawQuads(scratch_);
        // Adds light without dimming what lies behind, so the order within this list does not
        // change the sum. The labels need ordinary blending again, which is set once this group is
        // drawn.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        // The scratch list is reused for each group, and clearing keeps its capacity. Each group
        // is drawn before the next is appended because the blend mode differs between them.
        scratch_.clear();
        AppendEffects(scene->additiveEffects, QuadVertex::kSprite);
        DrawQuads(scratch_);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        scratch_.clear();
        AppendEffects(scene->text, QuadVertex::kGlyph);
        DrawQuads(scratch_);
    }

    // The interface, in pixels with the origin at the bottom left.
    if (!ui.empty()) {
        // In an 800 by 600 window the point (400, 300) lands on (0, 0), the centre of clip space.
        // This replaces the scene's matrix in both quad programs, so it has to follow the effects
        // and labels.
        const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(size.x), 0.0f, static_cast<float>(size.y));
        SetQuadViewProjection(pixels);
        // Without a depth test, list order alone decides what covers what.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        DrawQuads(ui);
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    if (multisampled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sampleFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // The blit averages the samples into the window. Source and destination rectangles are
        // equal, as OpenGL 3.3 requires for a multisampled source, and depth is not copied because
        // nothing reads it afterwards.
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

// Fills the depth map as seen along the sun's direction. Spheres that pass CastsDiscs are drawn as
// one square per instance, everything else with its real triangles. Leaves the shadow framebuffer
// and its viewport set.
void GlRenderer::DrawShadows(const SceneDrawList& scene) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the sun, by a part that grows with the surface's slope and a
    // constant part, so that a lit surface does not shadow itself through rounding.
    glPolygonOffset(2.0f, 4.0f);
    const glm::vec3 towardsSun = glm::normalize(scene.lighting.towardsSun);
    // Any two directions across the sun's: the disc is round.
    const glm::vec3 side = std::abs(towardsSun.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 across = glm::normalize(glm::cross(side, towardsSun));
    shadowDiscProgram_.Use();
    glUniformMatrix4fv(shadowDiscProgram_.Uniform("u_lightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(scene.lighting.lightViewProjection));
    SetVec3(shadowDiscProgram_.Uniform("u_acrossSun"), across);
    SetVec3(shadowDiscProgram_.Uniform("u_alsoAcrossSun"), glm::cross(towardsSun, across));
    shadowProgram_.Use();
    glUniformMatrix4fv(shadowProgram_.Uniform("u_lightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(scene.lighting.lightViewProjection));
    const GlProgram* current = &shadowProgram_;
    // All casters go up in one buffer, in batch order. The loop below must walk the same list and
    // advance `first` for each batch: batches of 3 and 5 instances start at matrices 0 and 3.
    instances_.clear();
    for (const ShadowBatch& batch : scene.shadowCasters)
        instances_.insert(instances_.end(), batch.instances.begin(), batch.instances.end());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(glm::mat4)), instances_.data(),
                 GL_STREAM_DRAW);
    std::size_t first = 0;
    glCullFace(GL_BACK);
    for (const ShadowBatch& batch : scene.shadowCasters) {
        if (CastsDiscs(batch)) {
            if (current != &shadowDiscProgram_) {
                shadowDiscProgram_.Use();
                current = &shadowDiscProgram_;
            }
            // The disc is a flat square, so it is drawn whichever way its corners wind; the next
            // mesh sets culling for itself.
            glDisable(GL_CULL_FACE);
            glBindVertexArray(ballArray_);
            GlMeshCache::PointInstances(instanceBuffer_, first);
            glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch.instances.size()));
            first += batch.instances.size();
            ++drawCalls_;
            Submitted(2 * batch.instances.size());
            continue;
        }
        if (current != &shadowProgram_) {
            shadowProgram_.Use();
            current = &shadowProgram_;
        }
        // Open meshes (planes, quads) must cast from both sides; a closed one casts the same
        // from the faces towards the sun alone, for half the triangles to fill.
        if (batch.mesh->closed)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        // Get may upload the mesh and then leaves no vertex array bound, so binding and
        // PointInstances come after it, in this order.
        glBindVertexArray(meshes_.Get(*batch.mesh, instanceBuffer_).vertexArray);
        GlMeshCache::PointInstances(instanceBuffer_, first);
        // The index offset is in bytes: a range starting at index 36 begins at byte 144.
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(batch.range.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(batch.range.firstIndex * sizeof(std::uint32_t)),
                                static_cast<GLsizei>(batch.instances.size()));
        first += batch.instances.size();
        ++drawCalls_;
        Submitted(batch.range.indexCount / 3 * batch.instances.size());
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    // The map is rasterised while the main pass is set up, up to its first shadowed draw.
    if (flushInPieces_) {
        // Hands over whatever is left, even below a full piece, and restarts the count so the main
        // pass begins a piece of its own.
        glFlush();
        unflushedTriangles_ = 0;
    }
}

void GlRenderer::Submitted(std::size_t triangles) {
    unflushedTriangles_ += triangles;
    meshTriangles_ += triangles;
    // Checked after a draw is issued, so one draw is never split and a piece can run over. After
    // draws of 5,000 and 4,000 triangles the count is 9,000, which flushes and returns to 0. The
    // frame's total is not reset here.
    if (flushInPieces_ && unflushedTriangles_ >= kTrianglesPerFlush) {
        glFlush();
        unflushedTriangles_ = 0;
    }
}

// Draws the opaque batches, then the transparent items, reading the shadow map that DrawShadows
// left in shadowTexture_. Frame-wide uniforms are set on every program up front, so the batch
// loops set just the material and, for discs, the shadow strength.
void GlRenderer::DrawMeshes(const SceneDrawList& scene) {
    const SceneLighting& light = scene.lighting;
    const glm::mat4 viewProjection = scene.projection * scene.view;
    const auto everyLitProgram = [&] {
        std::vector<const GlProgram*> programs{&ballProgram_};
        for (const GlProgram& program : meshPrograms_) programs.push_back(&program);
        return programs;
    }();
    for (const GlProgram* each : everyLitProgram) {
        const GlProgram& program = *each;
        program.Use();
        glUniformMatrix4fv(program.Uniform("u_viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniformMatrix4fv(program.Uniform("u_lightViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(light.lightViewProjection));
        glUniform1f(program.Uniform("u_shadowStrength"), light.shadowStrength);
        SetVec3(program.Uniform("u_towardsSun"), light.towardsSun);
        // Without a sun its colour is black, so the same programs serve both cases.
        SetVec3(program.Uniform("u_sunColor"), light.hasSun ? light.sunColor : glm::vec3(0));
        SetVec3(program.Uniform("u_sky"), light.skyColor);
        SetVec3(program.Uniform("u_ground"), light.groundColor);
        SetVec3(program.Uniform("u_cameraPosition"), scene.cameraPosition);
    }
    // The camera's axes in the world, from the rows of the view matrix.
    const glm::mat4& view = scene.view;
    ballProgram_.Use();
    // glm indexes by column first, so view[0][0], view[1][0], view[2][0] is the first row. The
    // third row points backwards because the camera looks along its negative z axis.
    SetVec3(ballProgram_.Uniform("u_cameraRight"), {view[0][0], view[1][0], view[2][0]});
    SetVec3(ballProgram_.Uniform("u_cameraUp"), {view[0][1], view[1][1], view[2][1]});
    SetVec3(ballProgram_.Uniform("u_cameraBack"), {view[0][2], view[1][2], view[2][2]});
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);

    const GlProgram* current = nullptr;
    // Selects the program variant for a material and sets its uniforms. `current` is shared with
    // drawDiscs, so a program is switched just when it differs from the last one used, whichever
    // of the two set it.
    const auto setMaterial = [&](const Material& m, bool receiveShadows) {
        const bool textured = !m.texture.empty();
        const GlProgram& program = meshPrograms_[shaders::MeshVariant(textured, light.shadows && receiveShadows,
                                                                      m.smoothness >= shaders::kGlossyFrom, m.unlit)];
        if (&program != current) {
            // Coming from discs, the nearest sampler is still on the shadow unit; removing it
            // gives the meshes the texture's own linear filtering back.
            if (current == &ballProgram_) glBindSampler(kShadowUnit, 0);
            program.Use();
            current = &program;
        }
        // Set for every batch, even when the program stays the same, since the uniforms still hold
        // the previous material. A variant that lacks one of them reports location -1, which
        // OpenGL ignores.
        glUniform4f(program.Uniform("u_baseColor"), m.baseColor.r, m.baseColor.g, m.baseColor.b, m.baseColor.a);
        glUniform3f(program.Uniform("u_emission"), m.emission.r, m.emission.g, m.emission.b);
        glUniform1f(program.Uniform("u_smoothness"), m.smoothness);
        glUniform2f(program.Uniform("u_textureScale"), m.textureScale.x, m.textureScale.y);
        if (textured) {
            glActiveTexture(GL_TEXTURE0 + kMaterialUnit);
            glBindTexture(GL_TEXTURE_2D, textures_.Material(m.texture));
        }
    };

    // Opaque batches first, then one matrix per transparent item: the order in which the two loops
    // below consume them. With 10 opaque instances the first transparent item reads matrix 10.
    instances_.clear();
    for (const MeshBatch& batch : scene.opaque)
        instances_.insert(instances_.end(), batch.instances.begin(), batch.instances.end());
    for (const TransparentDraw& draw : scene.transparent) instances_.push_back(draw.model);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(glm::mat4)), instances_.data(),
                 GL_STREAM_DRAW);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    std::size_t first = 0;
    // Draws `count` instances starting at matrix `first`, then moves `first` past them. drawDiscs
    // does the same with the same variable, so the two can alternate between batches without
    // losing their place.
    const auto draw = [&](const Mesh& mesh, const SubMesh& range, std::size_t count) {
        glBindVertexArray(meshes_.Get(mesh, instanceBuffer_).vertexArray);
        GlMeshCache::PointInstances(instanceBuffer_, first);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(range.firstIndex * sizeof(std::uint32_t)),
                                static_cast<GLsizei>(count));
        first += count;
        ++drawCalls_;
        Submitted(range.indexCount / 3 * count);
    };
    // Draws a batch as one square per instance, using the ball program in place of a mesh variant.
    // What the mesh path settles by choosing a variant is settled here by uniforms.
    const auto drawDiscs = [&](const MeshBatch& batch) {
        const Material& m = *batch.material;
        if (current != &ballProgram_) {
            ballProgram_.Use();
            // Bound on entering a run of disc batches; it stays until setMaterial or the end of
            // the opaque loop takes it off.
            glBindSampler(kShadowUnit, nearestShadowSampler_);
            current = &ballProgram_;
        }
        glUniform4f(ballProgram_.Uniform("u_baseColor"), m.baseColor.r, m.baseColor.g, m.baseColor.b, 1);
        glUniform3f(ballProgram_.Uniform("u_emission"), m.emission.r, m.emission.g, m.emission.b);
        glUniform1f(ballProgram_.Uniform("u_smoothness"), m.smoothness);
        // Zero below the glossy threshold, the same limit that picks the glossy mesh variant, so
        // highlights start at the same smoothness either way.
        glUniform1f(ballProgram_.Uniform("u_specular"), m.smoothness >= shaders::kGlossyFrom ? m.smoothness : 0.0f);
        // Overrides the strength set for the whole frame: zero stands for a batch that receives no
        // shadows. Every disc batch sets it, so no value carries over from the one before.
        glUniform1f(ballProgram_.Uniform("u_shadowStrength"),
                    light.shadows && batch.receiveShadows ? light.shadowStrength : 0.0f);
        glBindVertexArray(ballArray_);
        GlMeshCache::PointInstances(instanceBuffer_, first);
        const auto count = static_cast<GLsizei>(batch.instances.size());
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
        first += batch.instances.size();
        ++drawCalls_;
        Submitted(2 * batch.instances.size());
    };
    for (const MeshBatch& batch : scene.opaque) {
        // A disc's outline is cut per pixel, so multisampling would not smooth it as it does
        // the mesh's: discs only where edges are not smoothed anyway.
        if (samples_ == 1 && DrawnAsDiscs(batch)) {
            drawDiscs(batch);
            continue;
        }
        setMaterial(*batch.material, batch.receiveShadows);
        draw(*batch.mesh, batch.range, batch.instances.size());
    }
    // If the last opaque batch was discs, the nearest sampler is still bound, and with no
    // transparent item to follow nothing else would remove it before the next frame.
    glBindSampler(kShadowUnit, 0);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are tested against the opaque depth but write none, so one does not
    // hide another that is drawn after it. Their list order therefore decides the blending.
    glDepthMask(GL_FALSE);
    for (const TransparentDraw& item : scene.transparent) {
        setMaterial(*item.material, item.receiveShadows);
        draw(*item.mesh, item.range, 1);
    }
    // Writes are switched back on for code that follows; the effects turn them off again
    // themselves.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void GlRenderer::AppendEffects(const std::vector<EffectVertex>& source, float kind) {
    // Appends without clearing, so the caller empties the scratch list first. `kind` is the same
    // for the whole source list and decides which program DrawQuads uses.
    for (const EffectVertex& v : source) scratch_.push_back({v.position, v.uv, v.color, kind});
}

void GlRenderer::SetQuadViewProjection(const glm::mat4& viewProjection) {
    // Both quad programs get the matrix because a list may mix sprites and glyphs. It stays in
    // force until the next call, and the program in use afterwards is the glyph one.
    for (const GlProgram* program : {&spriteProgram_, &glyphProgram_}) {
        program->Use();
        glUniformMatrix4fv(program->Uniform("u_viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    }
}

void GlRenderer::DrawQuads(const std::vector<QuadVertex>& vertices) {
    if (vertices.empty()) return;
    glBindVertexArray(quadArray_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    // New storage replaces the old on each call, so the several lists of a frame can share one
    // buffer: draws already issued keep the data they were given.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(QuadVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    // One draw per run of sprites or glyphs, in list order so that overlaps stay as listed.
    const GlProgram* current = nullptr;
    for (std::size_t first = 0; first < vertices.size();) {
        // Runs of 6 sprite, 12 glyph and 6 sprite vertices give three draws, starting at 0, 6 and
        // 18. The kind of a run's first vertex stands for the whole run.
        const std::size_t end = RunEnd(vertices, first);
        const GlProgram& program = vertices[first].kind == QuadVertex::kGlyph ? glyphProgram_ : spriteProgram_;
        if (&program != current) {
            program.Use();
            current = &program;
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(end - first));
        ++drawCalls_;
        first = end;
    }
    glBindVertexArray(0);
}

}  // namespace rollworks
