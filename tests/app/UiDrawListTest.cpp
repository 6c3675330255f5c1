// The interface's triangles: fills, nine-sliced sprites, texts and draw order.
#include "app/UiDrawList.h"

#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

// Turns small scenes into triangles and checks their count, bounds, kinds and colours. The fixture
// holds one canvas on a 1080 x 1920 screen; a test puts graphics on it through Widget, makes a
// fresh list with Build, and reads the vertices directly or through Min and Max. Positions grow
// upwards, so a box is given by its lower left corner and the notice sits at the screen's full
// height. The tests that need glyphs skip themselves when there is no default font.
class UiDrawListTest : public LoopFixture {
protected:
    UiDrawListTest() {
        Input::SetScreenSize({1080, 1920});
        canvas = &scene->CreateNode("Canvas");
        canvas->AddComponent<UiRect>();
        canvas->AddComponent<Canvas>();
    }
    template <class G>
    G& Widget(glm::vec2 corner, glm::vec2 size) {
        Node& node = canvas->CreateChild("Widget");
        UiRect& rect = node.AddComponent<UiRect>();
        // With anchors and pivot all in the lower left corner, anchoredPosition is the box's
        // corner and sizeDelta its whole size: {100, 100} and {400, 50} span x 100 to 500 and y
        // 100 to 150.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = corner;
        rect.sizeDelta = size;
        return node.AddComponent<G>();
    }
    UiDrawList Build() {
        UiDrawList list;
        list.Build(*scene, glyphs, SpriteAtlas::Shared());
        return list;
    }
    static glm::vec2 Min(const UiDrawList& list) {
        // Starts above every coordinate used here. An empty list leaves this value, so the bounds
        // mean something only once there are vertices.
        glm::vec2 m{1e9f};
        for (const QuadVertex& v : list.vertices) m = glm::min(m, glm::vec2(v.position));
        return m;
    }
    static glm::vec2 Max(const UiDrawList& list) {
        glm::vec2 m{-1e9f};
        for (const QuadVertex& v : list.vertices) m = glm::max(m, glm::vec2(v.position));
        return m;
    }
    Node* canvas = nullptr;
    GlyphAtlas glyphs;
};

TEST_F(UiDrawListTest, FillsCropTheImage) {
    Image& bar = Widget<Image>({100, 100}, {400, 50});
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.SetFillAmount(0.25f);
    UiDrawList list = Build();
    // One quad of two triangles. A quarter of the 400 wide box is 100, so the right edge moves
    // from 500 to 200 while the height stays.
    ASSERT_EQ(list.vertices.size(), 6u);
    EXPECT_EQ(Min(list), glm::vec2(100, 100));
    EXPECT_EQ(Max(list), glm::vec2(200, 150));
    // An empty fill must give no vertices at all, not a quad of zero width.
    bar.SetFillAmount(0);
    EXPECT_TRUE(Build().vertices.empty());
    bar.fillMethod = FillMethod::Radial360;
    bar.SetFillAmount(0.5f);
    list = Build();
    EXPECT_EQ(list.vertices.size() % 3, 0u);
    // 180 degrees over 6 is 30 triangles, so at least 90 vertices.
    EXPECT_GE(list.vertices.size(), 3u * 30);  // a half turn in steps of at most 6 degrees
    // Starting at the left of the centre, half a turn covers one half of the box's height.
    EXPECT_NEAR(Max(list).x - Min(list).x, 400, 1);
    // Half of the 50 high box is 25, while the width stays the full 400.
    EXPECT_NEAR(Max(list).y - Min(list).y, 25, 1);
}

TEST_F(UiDrawListTest, SlicedSpritesKeepTheirCornersAndFitSmallBoxes) {
    Image& panel = Widget<Image>({0, 0}, {600, 200});
    panel.sprite = "rounded";
    // A grid of three by three quads, six vertices each: 54.
    EXPECT_EQ(Build().vertices.size(), 9u * 6);
    const Sprite& sprite = SpriteAtlas::Shared().Get("rounded");
    // Without a border there would be no corners to shrink, and the small box below would prove
    // nothing.
    EXPECT_GT(sprite.border, 0);
    canvas->child(0).GetComponent<UiRect>()->sizeDelta = {10, 10};
    const UiDrawList tiny = Build();
    EXPECT_EQ(Max(tiny) - Min(tiny), glm::vec2(10, 10)) << "corners shrink instead of spilling out";
}

TEST_F(UiDrawListTest, TextsAreGlyphsInsideTheirBoxInDrawOrder) {
    if (!Font::Default(false)) GTEST_SKIP() << "no font";
    Widget<Image>({0, 0}, {500, 100});
    Text& label = Widget<Text>({0, 0}, {500, 100});
    label.text = "<b>ADD</b> <color=#FF0000>BALL</color>";
    const UiDrawList list = Build();
    EXPECT_EQ(list.graphicCount, 2);
    // Six vertices for the image and one quad for each of the seven letters of ADD and BALL, 48 in
    // all: the space and the tags draw nothing.
    ASSERT_EQ(list.vertices.size(), 6u + 7u * 6);
    EXPECT_EQ(list.vertices[0].kind, QuadVertex::kSprite) << "the image under the text comes first";
    EXPECT_EQ(list.vertices.back().kind, QuadVertex::kGlyph);
    // The last vertex belongs to the final L, inside the colour tag, so it is red.
    EXPECT_EQ(list.vertices.back().color, glm::vec4(1, 0, 0, 1));
    for (std::size_t i = 6; i < list.vertices.size(); ++i) {
        EXPECT_GE(list.vertices[i].position.x, 0);
        EXPECT_LE(list.vertices[i].position.x, 500);
    }
}

// The save fault's notice: a band across the top of the screen under its text, every glyph on
// the screen even when the text must wrap on a narrow one.
TEST_F(UiDrawListTest, TheNoticeIsABandAtTheTopWithItsTextOnTheScreen) {
    if (!Font::Default(false)) GTEST_SKIP() << "no font";
    const std::string notice = "Progress is not being saved: cannot make the data folder /dev/null: Not a directory";
    for (const glm::vec2 screen : {glm::vec2(1080, 1920), glm::vec2(320, 480)}) {
        UiDrawList list = Build();
        // Where the notice's own vertices begin, after whatever the canvas gave.
        const std::size_t under = list.vertices.size();
        list.AddNotice(notice, screen, glyphs, SpriteAtlas::Shared());
        ASSERT_GT(list.vertices.size(), under + 6);
        // Points into the vector, so nothing may be added to the list while it is in use.
        const QuadVertex* band = &list.vertices[under];
        EXPECT_EQ(band[0].kind, QuadVertex::kSprite);
        // Starts at the screen's top and drops to the lowest corner of the band's quad.
        float bandBottom = screen.y;
        for (int i = 0; i < 6; ++i) {
            EXPECT_TRUE(band[i].position.x == 0 || band[i].position.x == screen.x);
            bandBottom = std::min(bandBottom, band[i].position.y);
        }
        EXPECT_LT(bandBottom, screen.y);
        // The band keeps to the top fifth: its bottom lies above 1536 on the tall screen and above
        // 384 on the small one.
        EXPECT_GT(bandBottom, screen.y * 0.8f) << "a small band, not a wall over the game";
        for (std::size_t i = under + 6; i < list.vertices.size(); ++i) {
            const glm::vec3 p = list.vertices[i].position;
            EXPECT_EQ(list.vertices[i].kind, QuadVertex::kGlyph);
            EXPECT_TRUE(p.x >= 0 && p.x <= screen.x && p.y >= bandBottom && p.y <= screen.y)
                << p.x << ", " << p.y << " on " << screen.x << " x " << screen.y;
        }
    }
}

}  // namespace
}  // namespace rollworks::testing
