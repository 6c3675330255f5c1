#include "app/FrameRenderer.h"

#include <chrono>

#include "app/GlRenderer.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/SpriteAtlas.h"

namespace rollworks {

void FrameRenderer::OnDraw() {
    const auto start = std::chrono::steady_clock::now();
    const glm::vec2 screen = Input::ScreenSize();
    GlyphAtlas& glyphs = GlyphAtlas::Shared();
    const SpriteAtlas& sprites = SpriteAtlas::Shared();
    const Camera* camera = Camera::Main();
    if (camera) sceneList_.Build(*camera, screen, glyphs, sprites);
    if (const Scene* scene = Scene::Active())
        uiList_.Build(*scene, glyphs, sprites);
    else
        uiList_.vertices.clear();
    renderer_.Draw(camera ? &sceneList_ : nullptr, uiList_.vertices, glm::ivec2(screen), glyphs, sprites);
    submitMilliseconds_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int FrameRenderer::drawCalls() const {
    return renderer_.drawCalls();
}

std::size_t FrameRenderer::meshTriangles() const {
    return renderer_.meshTriangles();
}

}  // namespace rollworks
