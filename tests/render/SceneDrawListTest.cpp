// The frame's draw list: instancing by mesh and material, culling, transparent ordering and
// effect geometry.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SceneDrawList.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextLabel.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

// Builds the draw list for a small scene and checks what lands in its opaque, transparent, shadow,
// effect and text parts. The fixture sets up a camera at z = 30 looking towards negative z, a sun,
// and named materials; tests place renderers with Add and then call Build, which reads the scene
// as it stands at that moment. No frames are run, so whatever needs time, such as particles, is
// simulated by hand. A test may build more than once to compare the list before and after a
// change.
class SceneDrawListTest : public LoopFixture {
protected:
    SceneDrawListTest() {
        Node& eye = scene->CreateNode("Camera");
        eye.SetWorldPosition({0, 5, 30});
        camera = &eye.AddComponent<Camera>();
        Node& sun = scene->CreateNode("Sun");
        sun.SetWorldEulerAngles({-50, 30, 0});
        sun.AddComponent<Light>();
        // Two opaque materials that differ in nothing but their name, which is enough to keep
        // their batches apart.
        for (const char* name : {"TestLvl1", "TestLvl2"}) {
            Material m;
            m.name = name;
            MaterialLibrary::Add(m);
        }
        Material glass;
        glass.name = "TestGlassList";
        glass.transparent = true;
        MaterialLibrary::Add(glass);
    }
    MeshRenderer& Add(const char* mesh, const char* material, glm::vec3 at) {
        Node& node = scene->CreateNode("Thing");
        node.SetWorldPosition(at);
        node.AddComponent<MeshHolder>().mesh = mesh;
        MeshRenderer& renderer = node.AddComponent<MeshRenderer>();
        renderer.SetMaterial(material);
        return renderer;
    }
    SceneDrawList Build() {
        SceneDrawList list;
        // The size in pixels matters as well as the camera: how large a thing appears on this 540
        // x 960 target decides its level of detail and its small flag.
        list.Build(*camera, {540, 960}, atlas, SpriteAtlas::Shared());
        return list;
    }
    Camera* camera = nullptr;
    GlyphAtlas atlas;
};

TEST_F(SceneDrawListTest, DrawCallsDoNotGrowWithTheNumberOfBalls) {
    camera->node().SetWorldPosition({0, 5, 20});  // near enough that every ball shows one level of detail
    Add("primitive:cube", "Default", {0, 0, 0});
    auto addBalls = [&](int count) {
        // Fills a grid with x from -5 to 4, y from 0 to 9 and a new z layer every 100 balls,
        // alternating the two materials. A second call starts again at i = 0, so some balls
        // coincide with earlier ones but still count as separate instances.
        for (int i = 0; i < count; ++i)
            Add("primitive:sphere", i % 2 ? "TestLvl1" : "TestLvl2", {i % 10 - 5.0f, i / 10 % 10, i / 100});
    };
    addBalls(20);
    const SceneDrawList few = Build();
    addBalls(380);
    const SceneDrawList many = Build();
    EXPECT_EQ(many.opaque.size(), 3u);         // the cube, and one batch per ball level
    EXPECT_EQ(many.shadowCasters.size(), 2u);  // cube and sphere, whatever the materials
    EXPECT_EQ(many.DrawCallCount(), few.DrawCallCount());
    std::size_t instances = 0;
    for (const MeshBatch& batch : many.opaque) instances += batch.instances.size();
    // One cube and 20 + 380 balls, so nothing was culled or lost while batching.
    EXPECT_EQ(instances, 401u);
    EXPECT_TRUE(many.lighting.shadows);
}

TEST_F(SceneDrawListTest, BallsSeenSmallAreBatchedApartFromBallsSeenLarge) {
    camera->node().SetWorldPosition({0, 0, 30});
    Add("primitive:cube", "TestLvl1", {0, 0, 27});  // three units away: hundreds of pixels
    Add("primitive:cube", "TestLvl1", {0, 0, 0});   // thirty units away: a few dozen pixels
    Add("primitive:cube", "TestLvl1", {2, 0, 0});
    const SceneDrawList list = Build();
    ASSERT_EQ(list.opaque.size(), 2u);
    // The three cubes share mesh and material, so size on screen is what splits them: the two far
    // ones together, the near one alone.
    for (const MeshBatch& batch : list.opaque) EXPECT_EQ(batch.instances.size(), batch.small ? 2u : 1u);
    EXPECT_NE(list.opaque[0].small, list.opaque[1].small);
}

TEST_F(SceneDrawListTest, ARollingBallKeepsItsLevelOfDetailHoweverItIsTurned) {
    // 36 units from the camera a ball is seen just under the coarsest version's limit; turned,
    // its world box is half as large again, which must not make it finer.
    Add("primitive:sphere", "Default", {-1, 5, -6});
    // Mirrored in x, both balls are equally far from the camera, leaving the turn as the one thing
    // that could split them.
    Add("primitive:sphere", "Default", {1, 5, -6}).node().SetWorldEulerAngles({45, 45, 0});
    const SceneDrawList list = Build();
    ASSERT_EQ(list.opaque.size(), 1u);
    EXPECT_EQ(list.opaque[0].instances.size(), 2u);
    // Compared by address: the batch must point at the library's own coarsest version, not at the
    // full sphere.
    EXPECT_EQ(list.opaque[0].mesh, &MeshLibrary::Find("primitive:sphere")->Coarsest());
}

TEST_F(SceneDrawListTest, SmallThingsAreDrawnBeforeLargeOnesSoTheyHideTheGroundFromShading) {
    MeshRenderer& ground = Add("primitive:plane", "Default", {0, -1, 0});
    ground.node().SetLocalScale({3, 1, 3});
    Add("primitive:cube", "TestLvl2", {3, 0, 0}).node().SetLocalScale({2, 2, 2});
    // Added in the reverse of the expected order, ground, cube, balls, so a list that merely kept
    // scene order would fail.
    for (int i = 0; i < 50; ++i) Add("primitive:sphere", "TestLvl1", {i % 10 - 5.0f, 0, i / 10});
    const SceneDrawList list = Build();
    ASSERT_EQ(list.opaque.size(), 3u);
    EXPECT_EQ(list.opaque[0].instances.size(), 50u) << "the balls first";
    EXPECT_EQ(list.opaque[1].mesh, MeshLibrary::Find("primitive:cube"));
    EXPECT_EQ(list.opaque[2].mesh, MeshLibrary::Find("primitive:plane")) << "the ground last";
}

TEST_F(SceneDrawListTest, OffScreenRenderersAreCulledButStillCastShadows) {
    Add("primitive:sphere", "Default", {0, 0, 0});
    Add("primitive:sphere", "Default", {0, 0, 100});  // behind the camera
    const SceneDrawList list = Build();
    EXPECT_EQ(list.culledCount, 1);
    ASSERT_EQ(list.opaque.size(), 1u);
    EXPECT_EQ(list.opaque[0].instances.size(), 1u);
    // Both balls are in the caster batch, because a thing out of view can still throw its shadow
    // into view.
    EXPECT_EQ(list.shadowCasters[0].instances.size(), 2u);
}

TEST_F(SceneDrawListTest, TheShadowMapIsFittedToTheCastersNotToAGroundThatOnlyReceives) {
    MeshRenderer& ground = Add("primitive:plane", "Default", {0, -0.5f, 0});
    ground.node().SetLocalScale({10, 1, 10});  // 100 x 100, far wider than the ball
    // Still drawn and still receiving shadows; it just must not widen the area that the shadow map
    // covers.
    ground.castShadows = false;
    EXPECT_FALSE(Build().lighting.shadows) << "nothing on screen casts";

    Add("primitive:sphere", "Default", {0, 0, 0});
    const SceneDrawList list = Build();
    ASSERT_TRUE(list.lighting.shadows);
    // The ball's corners seen from the sun: spread over most of the map, yet clear of its
    // edge, which receivers outside the map read.
    float widest = 0;
    // The three low bits of corner pick the sign on each axis: corner 5, binary 101, is (0.5,
    // -0.5, 0.5).
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f};
        const glm::vec4 clip = list.lighting.lightViewProjection * glm::vec4(p, 1);
        // Used without dividing by w, which is right for a parallel projection, where w stays 1.
        widest = std::max({widest, std::abs(clip.x), std::abs(clip.y)});
        // A depth outside -1 to 1 would be clipped, and the ball would be missing from the map.
        EXPECT_GT(clip.z, -1);
        EXPECT_LT(clip.z, 1);
    }
    // Fitted to the 100-unit ground instead, the ball's corners would reach just a few hundredths
    // from the centre.
    EXPECT_GT(widest, 0.6f);
    EXPECT_LT(widest, 0.98f);
}

TEST_F(SceneDrawListTest, TransparentMeshesAreSortedFarToNearAndCastNoShadow) {
    Add("primitive:cube", "TestGlassList", {0, 0, 0});
    Add("primitive:cube", "TestGlassList", {0, 0, -10});
    // Distances along the view are 30, 40 and 20 in the order added, so the sorted list must start
    // with the second cube. Blending needs this order, as each surface mixes with what is already
    // drawn behind it. The cubes stay three entries although they share mesh and material.
    Add("primitive:cube", "TestGlassList", {0, 0, 10});
    const SceneDrawList list = Build();
    ASSERT_EQ(list.transparent.size(), 3u);
    EXPECT_GT(list.transparent[0].depth, list.transparent[1].depth);
    EXPECT_GT(list.transparent[1].depth, list.transparent[2].depth);
    EXPECT_TRUE(list.shadowCasters.empty());
    EXPECT_TRUE(list.opaque.empty());
}

TEST_F(SceneDrawListTest, MaterialSlotsBeyondTheSubMeshesRepeatTheLastOne) {
    MeshRenderer& renderer = Add("primitive:cube", "Default", {0, 0, 0});
    // The cube has one sub-mesh for two slots, so the second slot draws the same index range again
    // with the other material.
    renderer.materials = {"TestLvl1", "TestLvl2"};
    const SceneDrawList list = Build();
    ASSERT_EQ(list.opaque.size(), 2u);
    EXPECT_EQ(list.opaque[1].range.indexCount, list.opaque[0].range.indexCount);
}

TEST_F(SceneDrawListTest, ParticlesAndLabelsBecomeTriangles) {
    Node& effect = scene->CreateNode("Effect");
    auto& emitter = effect.AddComponent<ParticleEmitter>();
    emitter.rateOverTime = 0;
    emitter.bursts = {{0, 7}};
    // No effects system runs in this fixture, so the emitter is stepped by hand. The burst is due
    // at time 0, and a hundredth of a second is enough to release it.
    emitter.Simulate(0.01f);
    Node& labelNode = scene->CreateNode("Label");
    auto& label = labelNode.AddComponent<TextLabel>();
    label.text = "+$25";
    const SceneDrawList list = Build();
    // Each particle is a quad of two triangles, six vertices without an index buffer, so 7
    // particles make 42.
    EXPECT_EQ(list.alphaEffects.size(), 7u * 6);
    // Glyph geometry needs a font, which the machine may not have, so the count of 4 glyphs is
    // checked only when one is found.
    if (Font::Default(true)) {
        EXPECT_EQ(list.text.size(), 4u * 6);
    }
    label.color.a = 0;
    EXPECT_TRUE(Build().text.empty()) << "a faded label draws nothing";
}

TEST_F(SceneDrawListTest, EachLabelIsLaidOutAsItReads) {
    if (!Font::Default(true)) GTEST_SKIP() << "no font on this machine";
    // Runs of labels that read the same share a layout; any difference must lay out anew.
    struct Case {
        std::string text;
        float size;
        float x;
    };
    // The second label repeats the first at another place, the third changes the text, the fourth
    // the size, and the last goes back to the first's text and size, so a layout kept too long
    // shows up.
    const std::vector<Case> labels = {{"1", 1, 0}, {"1", 1, 4}, {"22", 1, 8}, {"1", 2, 12}, {"1", 1, 16}};
    for (const Case& c : labels) {
        Node& node = scene->CreateNode("Label " + c.text);
        node.SetLocalPosition({c.x, 0, 0});
        auto& label = node.AddComponent<TextLabel>();
        label.text = c.text;
        label.size = c.size;
    }
    const SceneDrawList list = Build();
    ASSERT_EQ(list.text.size(), 6u * 6) << "one quad per glyph of every label";
    // Quads in label order: each label's glyphs sit around its own node, as wide as its size.
    const auto width = [&](std::size_t quad) {
        float low = 1e9f, high = -1e9f;
        for (std::size_t v = quad * 6; v < quad * 6 + 6; ++v) {
            low = std::min(low, list.text[v].position.x);
            high = std::max(high, list.text[v].position.x);
        }
        return std::pair{low, high};
    };
    // "22" fills quads 2 and 3, so the label after it starts at quad 4.
    const std::vector<std::size_t> firstQuadOf = {0, 1, 2, 4, 5};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const auto [low, high] = width(firstQuadOf[i]);
        // Neighbours are 4 apart and sizes are at most 2, so glyphs left at another label's place
        // fail one of these two bounds. For the label at x = 4 the quad must reach into 3 to 5,
        // which one around x = 0 does not.
        EXPECT_LT(low, labels[i].x + labels[i].size) << "label " << i;
        EXPECT_GT(high, labels[i].x - labels[i].size) << "label " << i;
    }
    const auto wide = [&](std::size_t quad) { return width(quad).second - width(quad).first; };
    EXPECT_NEAR(wide(4), 2 * wide(0), 1e-3f) << "a label twice the size is laid out twice as wide";
    EXPECT_NEAR(wide(5), wide(0), 1e-3f) << "and the one after it at its own size again";
}

TEST_F(SceneDrawListTest, OutlinedLabelDrawsItsOutlineFirstAndFadesItFasterThanTheText) {
    if (!Font::Default(true)) GTEST_SKIP() << "no font on this machine";
    auto& label = scene->CreateNode("Gain").AddComponent<TextLabel>();
    label.text = "+$5";
    label.color = {1, 0.9f, 0.3f, 0.5f};
    label.outlineColor = {0.1f, 0.1f, 0.1f, 1};
    const SceneDrawList list = Build();
    const std::size_t glyphs = 3 * 6;
    // Three glyphs are 18 vertices, and nine layers of them make 162.
    ASSERT_EQ(list.text.size(), 9 * glyphs) << "eight shifted copies under the text";
    // The outline's own alpha is 1 and the text's is 0.5, yet the outline comes out at 0.25, half
    // as strong as the text above it.
    for (std::size_t v = 0; v < 8 * glyphs; ++v)
        ASSERT_EQ(list.text[v].color, glm::vec4(0.1f, 0.1f, 0.1f, 0.25f)) << "outline vertex " << v;
    // The text has to be last in the list to blend over its outline.
    for (std::size_t v = 8 * glyphs; v < 9 * glyphs; ++v)
        ASSERT_EQ(list.text[v].color, glm::vec4(1, 0.9f, 0.3f, 0.5f)) << "text vertex " << v << " comes last";
    // Each copy is the text moved by the outline's width, no further.
    const float d = label.outlineWidth * label.size;
    for (std::size_t copy = 0; copy < 8; ++copy) {
        // Compares the same corner of the same glyph in both layers, so the difference is the
        // copy's shift alone.
        const glm::vec3 shift = list.text[copy * glyphs].position - list.text[8 * glyphs].position;
        // Holds for diagonal copies too: a shift of d on both axes would be about 1.41 d long and
        // fail the 2 percent tolerance.
        EXPECT_NEAR(glm::length(shift), d, d * 0.02f) << "copy " << copy;
    }
}

}  // namespace
}  // namespace rollworks::testing
