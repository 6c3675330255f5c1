// Canvas scaling from the portrait reference resolution and the anchor, pivot and scale rules.
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace rollworks::testing {
namespace {

using LayoutTest = UiFixture;

TEST_F(LayoutTest, CanvasScalesFromTheReferenceResolution) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    };
    for (const Case& c : {Case{{1080, 1920}, 0.5f, 1.0f}, Case{{540, 960}, 0.5f, 0.5f}, Case{{1080, 1080}, 0, 1.0f},
                          Case{{1080, 1080}, 1, 0.5625f}, Case{{1080, 1080}, 0.5f, 0.75f},
                          // No window yet: laid out at the reference size rather than dividing by 0.
                          Case{{0, 0}, 0.5f, 1.0f}}) {
        Canvas& canvas = MakeCanvas("Canvas");
        canvas.matchWidthOrHeight = c.match;
        canvas.UpdateLayout(c.screen);
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
        Destroy(canvas.node());
    }
}

TEST_F(LayoutTest, AnchorsPivotAndScale) {
    Canvas& canvas = MakeCanvas("Canvas");
    // Stretched across the top 200 units with a 20-unit margin on each side.
    Node& bar = canvas.node().CreateChild("Bar");
    UiRect& barRect = bar.AddComponent<UiRect>();
    barRect.anchorMin = {0, 1};
    barRect.anchorMax = {1, 1};
    barRect.pivot = {0.5f, 1};
    barRect.sizeDelta = {-40, 200};
    barRect.anchoredPosition = {0, -10};
    // A 100 x 50 child centred in the bar, scaled by 2 around its centre.
    Node& badge = bar.CreateChild("Badge");
    UiRect& badgeRect = badge.AddComponent<UiRect>();
    badgeRect.sizeDelta = {100, 50};
    badge.SetLocalScale({2, 2, 1});

    canvas.UpdateLayout({540, 960});
    EXPECT_EQ(barRect.canvasBox(), (UiBox{{20, 1710}, {1060, 1910}}));
    EXPECT_EQ(barRect.screenBox(), (UiBox{{10, 855}, {530, 955}}));
    EXPECT_EQ(badgeRect.canvasBox(), (UiBox{{440, 1760}, {640, 1860}}));
    EXPECT_EQ(badgeRect.rectSize(), glm::vec2(100, 50));

    // Scaling the bar scales its children around the bar's pivot too.
    bar.SetLocalScale({0.5f, 0.5f, 1});
    canvas.UpdateLayout({1080, 1920});
    EXPECT_EQ(barRect.canvasBox(), (UiBox{{280, 1810}, {800, 1910}}));
    EXPECT_EQ(badgeRect.canvasBox(), (UiBox{{490, 1835}, {590, 1885}}));
}

TEST_F(LayoutTest, DrawOrderFollowsSortOrderThenHierarchy) {
    Canvas& top = MakeCanvas("Top", 5);
    Canvas& bottom = MakeCanvas("Bottom", 0);
    Image& a = MakeImage(bottom.node(), "A", {0, 0}, {10, 10});
    Image& aChild = MakeImage(a.node(), "AChild", {0, 0}, {10, 10});
    Image& b = MakeImage(bottom.node(), "B", {0, 0}, {10, 10});
    Image& overlay = MakeImage(top.node(), "Overlay", {0, 0}, {10, 10});
    Image& hidden = MakeImage(bottom.node(), "Hidden", {0, 0}, {10, 10});
    hidden.node().SetActive(false);
    Image& off = MakeImage(bottom.node(), "Off", {0, 0}, {10, 10});
    off.SetEnabled(false);

    EXPECT_EQ(Canvas::LayoutAndCollect(*scene), (std::vector<Graphic*>{&a, &aChild, &b, &overlay}));
}

}  // namespace
}  // namespace rollworks::testing
