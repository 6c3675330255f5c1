// The frame packet the main thread hands to the render thread: what it reads must not change
// while it is drawn, whatever the next frame's step does to the material library and the
// glyph atlas.
#include "app/FrameRenderer.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/MeshRenderer.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

class FrameRendererTest : public LoopFixture {
protected:
    FrameRendererTest() {
        Input::SetScreenSize({540, 960});
        Node& eye = scene->CreateNode("Camera");
        eye.SetWorldPosition({0, 2, 10});
        eye.AddComponent<Camera>();
        loop.AddSystem(frames);
    }
    void TearDown() override {
        loop.RemoveSystem(frames);
        LoopFixture::TearDown();
    }
    void Add(const char* material, glm::vec3 at) {
        Node& node = scene->CreateNode("Thing");
        node.SetWorldPosition(at);
        node.AddComponent<MeshHolder>().mesh = "primitive:cube";
        node.AddComponent<MeshRenderer>().SetMaterial(material);
    }
    // Draws one frame into `packet`.
    void Frame(FramePacket& packet) {
        next = &packet;
        loop.Step(1.0f / 60.0f);
    }

    FramePacket* next = nullptr;
    FrameRenderer frames{[this]() -> FramePacket& { return *next; }};
};

TEST_F(FrameRendererTest, TheFrameDrawsTheMaterialsAsTheyWereWhenItWasBuilt) {
    Material paint;
    paint.name = "TestPacketPaint";
    paint.baseColor = {1, 0, 0, 1};
    const Material& library = MaterialLibrary::Add(paint);
    Add("TestPacketPaint", {0, 0, 0});
    Add("TestPacketPaint", {2, 0, 0});
    Add("Default", {-2, 0, 0});
    FramePacket packet;
    Frame(packet);
    ASSERT_TRUE(packet.hasScene);
    ASSERT_EQ(packet.scene.opaque.size(), 2u);
    // One copy per material, and every batch points into the packet's copies.
    EXPECT_EQ(packet.materials.size(), 2u);
    for (const MeshBatch& batch : packet.scene.opaque) {
        EXPECT_NE(batch.material, &library);
        EXPECT_GE(batch.material, packet.materials.data());
        EXPECT_LT(batch.material, packet.materials.data() + packet.materials.size());
    }
    // Content replaces the material in place while the frame is drawn.
    paint.baseColor = {0, 0, 1, 1};
    MaterialLibrary::Add(paint);
    const auto painted = [](const FramePacket& p) {
        for (const MeshBatch& batch : p.scene.opaque)
            if (batch.material->name == "TestPacketPaint") return batch.material->baseColor;
        return Color::Black();
    };
    EXPECT_EQ(painted(packet).r, 1);
    FramePacket next;
    Frame(next);
    EXPECT_EQ(painted(next).b, 1);
}

TEST_F(FrameRendererTest, TheGlyphAtlasIsCopiedOncePerChange) {
    std::string error;
    const std::shared_ptr<Font> font = Font::Default(false, &error);
    if (!font) GTEST_SKIP() << error;
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    FramePacket first, second, third;
    Frame(first);
    Frame(second);
    ASSERT_TRUE(first.glyphs.pixels);
    EXPECT_NE(first.glyphs.pixels.get(), &atlas.pixels());
    // No glyph added between the frames: both share one copy.
    EXPECT_EQ(first.glyphs.pixels, second.glyphs.pixels);
    // The next step lays out a glyph never used before: the atlas grows.
    const std::vector<std::uint8_t> before = *first.glyphs.pixels;
    const std::uint64_t version = atlas.version();
    for (int glyph = '!'; atlas.version() == version && glyph < 0x300; ++glyph) atlas.Get(*font, glyph);
    ASSERT_NE(atlas.version(), version);
    EXPECT_EQ(*first.glyphs.pixels, before);
    Frame(third);
    EXPECT_EQ(third.glyphs.version, atlas.version());
    EXPECT_EQ(*third.glyphs.pixels, atlas.pixels());
    EXPECT_NE(third.glyphs.pixels, first.glyphs.pixels);
}

}  // namespace
}  // namespace rollworks::testing
