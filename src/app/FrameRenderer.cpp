#include "app/FrameRenderer.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/SpriteAtlas.h"
#include "game/core/SaveHealth.h"

namespace rollworks {

void FrameRenderer::OnDraw() {
    if (!enabled_) return;
    const auto start = std::chrono::steady_clock::now();
    FramePacket& packet = next_();
    packet.frame = ++frames_;
    const glm::vec2 screen = Input::ScreenSize();
    packet.drawableSize = glm::ivec2(screen);
    GlyphAtlas& glyphs = GlyphAtlas::Shared();
    const SpriteAtlas& sprites = SpriteAtlas::Shared();
    const Camera* camera = Camera::Main();
    packet.hasScene = camera != nullptr;
    if (camera) packet.scene.Build(*camera, screen, glyphs, sprites);
    CopyMaterials(packet);
    if (const Scene* scene = Scene::Active())
        uiList_.Build(*scene, glyphs, sprites);
    else
        uiList_.vertices.clear();
    // A save fault is said over everything, so the player knows while still playing.
    if (const std::string notice = SaveHealth::Notice(); !notice.empty())
        uiList_.AddNotice(notice, screen, glyphs, sprites);
    std::swap(packet.ui, uiList_.vertices);
    // Both lists may have added glyphs: the render thread gets the atlas as it is now, copied
    // once per change.
    if (!glyphs_.pixels || glyphs_.version != glyphs.version())
        glyphs_ = {std::make_shared<const std::vector<std::uint8_t>>(glyphs.pixels()), glyphs.version()};
    packet.glyphs = glyphs_;
    // The sprite atlas is painted once and never changes: shared, not copied.
    packet.sprites = {std::shared_ptr<const std::vector<std::uint8_t>>(std::shared_ptr<void>(), &sprites.pixels()), 1};
    buildMilliseconds_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void FrameRenderer::CopyMaterials(FramePacket& packet) {
    packet.materials.clear();
    if (!packet.hasScene) return;
    SceneDrawList& list = packet.scene;
    // Reserved for one copy per batch at most: the batches' pointers into it stay valid.
    packet.materials.reserve(list.opaque.size() + list.transparent.size());
    std::vector<std::pair<const Material*, const Material*>>& copies = materialCopies_;
    copies.clear();
    const auto copyOf = [&](const Material* material) -> const Material* {
        if (!material) return nullptr;
        const auto found =
            std::find_if(copies.begin(), copies.end(), [material](const auto& copy) { return copy.first == material; });
        if (found != copies.end()) return found->second;
        packet.materials.push_back(*material);
        copies.emplace_back(material, &packet.materials.back());
        return copies.back().second;
    };
    for (MeshBatch& batch : list.opaque) batch.material = copyOf(batch.material);
    for (TransparentDraw& draw : list.transparent) draw.material = copyOf(draw.material);
}

}  // namespace rollworks
