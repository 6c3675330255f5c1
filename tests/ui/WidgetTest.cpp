// Image fills, button tints and the rich-text runs of labels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace rollworks::testing {
namespace {

using WidgetTest = UiFixture;

// Checks the fill geometry of images, the states and clicks of buttons, and the turning of tagged
// text into styled runs. Button tests give pointer input and then run frames so that the press or
// release reaches the button, while image and label tests change fields and read the result
// directly. The parser tests need no scene and call RichText::Parse alone.
TEST_F(WidgetTest, FillAmountStaysWithinZeroAndOne) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& bar = MakeImage(canvas.node(), "Bar", {100, 100}, {400, 40});
    bar.type = ImageType::Filled;
    // Covers a value in range, one below, one above and NaN. NaN needs its own case because
    // comparisons with it are false, so it passes through a plain clamp unchanged; here it has to
    // become 0.
    for (auto [given, kept] :
         {std::pair{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        bar.SetFillAmount(given);
        EXPECT_EQ(bar.fillAmount(), kept) << given;
    }
}

TEST_F(WidgetTest, FilledRegionFollowsMethodAndOrigin) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& bar = MakeImage(canvas.node(), "Bar", {100, 100}, {400, 40});
    bar.SetFillAmount(0.25f);
    // The layout pass places the bar before its box is read. The later changes to type, origin and
    // method are read without another pass, so FilledBox has to take them into account when
    // called.
    Canvas::LayoutAndCollect(*scene);
    EXPECT_EQ(bar.FilledBox(), (UiBox{{100, 100}, {500, 140}})) << "a simple image shows whole";

    bar.type = ImageType::Filled;
    // A quarter of the 400-unit width is 100 units: 100 to 200 from the left, and 400 to 500 once
    // the origin is the right edge.
    EXPECT_EQ(bar.FilledBox(), (UiBox{{100, 100}, {200, 140}}));
    bar.fillOrigin = FillOrigin::Right;
    EXPECT_EQ(bar.FilledBox(), (UiBox{{400, 100}, {500, 140}}));
    bar.fillMethod = FillMethod::Vertical;
    bar.fillOrigin = FillOrigin::Top;
    // Vertical fill takes a quarter of the 40-unit height, so 10 units down from the top edge at
    // 140.
    EXPECT_EQ(bar.FilledBox(), (UiBox{{100, 130}, {500, 140}}));

    bar.fillMethod = FillMethod::Radial360;
    bar.fillOrigin = FillOrigin::Top;
    // Angles grow counter-clockwise from the right, which puts the top at 90. A quarter of the
    // circle is 90 degrees, negative while the fill runs clockwise.
    EXPECT_EQ(bar.RadialStartDegrees(), 90);
    EXPECT_EQ(bar.RadialSweepDegrees(), -90);
    bar.fillClockwise = false;
    EXPECT_EQ(bar.RadialSweepDegrees(), 90);
}

TEST_F(WidgetTest, ButtonTintFollowsItsState) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& image = MakeImage(canvas.node(), "Button", {0, 0}, {100, 100});
    Button& button = image.node().AddComponent<Button>();
    button.normalColor = {1, 1, 1};
    button.pressedColor = {0.5f, 0.5f, 0.5f};
    button.disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
    // The state's tint multiplies the image's own colour channel by channel: red under the pressed
    // grey gives {0.5, 0, 0}, and the disabled tint also brings its alpha of 0.5.
    image.color = {1, 0, 0};
    Frames(1);
    EXPECT_EQ(image.DrawColor(), Color(1, 0, 0));

    input.PointerDown({10, 10});
    Frames(1);
    EXPECT_EQ(image.DrawColor(), Color(0.5f, 0, 0));
    input.PointerUp({10, 10});
    Frames(1);
    EXPECT_EQ(image.DrawColor(), Color(1, 0, 0));

    // A locked button shows the disabled tint, stays so when pressed, and does not click.
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    button.SetInteractable(false);
    // No frame has run since the lock, so the tint has to change within SetInteractable or when it
    // is read.
    EXPECT_EQ(image.DrawColor(), Color(0.2f, 0, 0, 0.5f));
    input.PointerDown({10, 10});
    Frames(1);
    EXPECT_EQ(image.DrawColor(), Color(0.2f, 0, 0, 0.5f));
    input.PointerUp({10, 10});
    Frames(1);
    // A direct call is refused while locked too; the count below covers both this call and the
    // pointer tap before it.
    button.Click();
    EXPECT_EQ(clicks, 0);

    // Locking while held drops the press: unlocking shows the normal tint, not the pressed one.
    button.SetInteractable(true);
    input.PointerDown({10, 10});
    Frames(1);
    button.SetInteractable(false);
    button.SetInteractable(true);
    EXPECT_EQ(image.DrawColor(), Color(1, 0, 0));
    input.PointerUp({10, 10});
    Frames(1);
    // The release still counts as a click, the first in this test: locking and unlocking dropped
    // the pressed tint but not the click.
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, HeldButtonRepeatsAboutFiveTimesASecondAndNotOnRelease) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& image = MakeImage(canvas.node(), "Button", {0, 0}, {100, 100});
    Button& button = image.node().AddComponent<Button>();
    button.repeatWhileHeld = true;
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    // A tap is one click, whatever the repeat.
    Tap({10, 10});
    EXPECT_EQ(clicks, 1);

    // Held: nothing before the delay (0.4 s = 24 frames), then one click every 12 frames.
    clicks = 0;
    input.PointerDown({10, 10});
    // At 60 frames a second, 23 frames are about 0.383 s, just short of the delay; the next one
    // completes it.
    Frames(23);
    EXPECT_EQ(clicks, 0);
    Frames(1);
    EXPECT_EQ(clicks, 1);
    Frames(12 * 5);
    EXPECT_EQ(clicks, 6) << "five more in the next second";
    input.PointerUp({10, 10});
    Frames(1);
    EXPECT_EQ(clicks, 6) << "the release of a hold that repeated buys nothing more";

    // Locked while held, it stops; released and tapped again, it clicks once as before.
    input.PointerDown({10, 10});
    // Frame 24 gives one click and the next would come at frame 36, so 30 frames take the count
    // from 6 to 7. The 60 locked frames add nothing.
    Frames(30);
    button.SetInteractable(false);
    Frames(60);
    EXPECT_EQ(clicks, 7);
    // No frame runs between this release and the tap, so the end of the old hold and the new tap
    // are handled together and must add one click, not two.
    input.PointerUp({10, 10});
    button.SetInteractable(true);
    Tap({10, 10});
    EXPECT_EQ(clicks, 8);
}

// Expected runs list text, bold, italic, colour and size. Neighbouring text of equal style joins
// into one run: in the nested bold case the inner closing tag ends just one level, so x and y form
// "xy". A tag pair around nothing yields no run. In colours, the hex alpha 80 is 128 of 255, and
// the short form f00 stands for ff0000.
TEST(RichTextTest, TagsBecomeStyledRuns) {
    const Color base{1, 1, 1};
    const Color red{1, 0, 0};
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // The list type is spelled out because nested braces alone give the loop no element type to
    // deduce.
    for (const Case& c : std::initializer_list<Case>{
             {"plain", {{"plain", false, false, base, 30}}},
             {"<b>bold</b> and <i>it</i>",
              {{"bold", true, false, base, 30}, {" and ", false, false, base, 30}, {"it", false, true, base, 30}}},
             {"<color=red>$<size=50>10</size></color>", {{"$", false, false, red, 30}, {"10", false, false, red, 50}}},
             {"<color=#FF000080>x</color>", {{"x", false, false, Color(1, 0, 0, 128 / 255.0f), 30}}},
             {"<color=\"#f00\">x</color>", {{"x", false, false, red, 30}}},
             {"<b><b>x</b>y</b>z", {{"xy", true, false, base, 30}, {"z", false, false, base, 30}}},
             // Not tags: shown as typed.
             {"a < b", {{"a < b", false, false, base, 30}}},
             {"<u>x</u>", {{"<u>x</u>", false, false, base, 30}}},
             {"</b>x", {{"</b>x", false, false, base, 30}}},
             {"<color=#GG0000>x", {{"<color=#GG0000>x", false, false, base, 30}}},
             {"<size=-3>x", {{"<size=-3>x", false, false, base, 30}}},
             {"<size=1e999>x", {{"<size=1e999>x", false, false, base, 30}}},
             {"<b", {{"<b", false, false, base, 30}}},
             {"a <<b>c</b>", {{"a <", false, false, base, 30}, {"c", true, false, base, 30}}},
             // An unclosed tag styles the rest of the text.
             {"<i>open", {{"open", false, true, base, 30}}},
             {"<b></b>", {}},
         }) {
        EXPECT_EQ(RichText::Parse(c.text, base, 30), c.runs) << c.text;
    }
}

// A size that is too large but finite is still a tag and is held at 4096, unlike the negative and
// overflowing sizes above, which leave the tag as plain text.
TEST(RichTextTest, HugeSizeIsCapped) {
    EXPECT_EQ(RichText::Parse("<size=100000>x</size>", Color(), 30).front().size, 4096);
}

// Each new text is set after the runs of the previous one were read, so runs kept from an earlier
// read would show here as a wrong text or a leftover bold.
TEST_F(WidgetTest, LabelRereadsItsRunsWhenTheTextChanges) {
    Text& label = MakeRect(MakeCanvas("Canvas").node(), "Label", {0, 0}, {300, 60}).AddComponent<Text>();
    label.text = "<b>$5</b>";
    EXPECT_EQ(label.PlainText(), "$5");
    label.text = "$6";
    EXPECT_EQ(label.runs().size(), 1u);
    EXPECT_FALSE(label.runs()[0].bold);
    label.richText = false;
    label.text = "<b>$7</b>";
    EXPECT_EQ(label.PlainText(), "<b>$7</b>");
}

TEST_F(WidgetTest, BoldLabelKeepsItsWeightWhenCodeRewritesIt) {
    Text& label = MakeRect(MakeCanvas("Canvas").node(), "Label", {0, 0}, {300, 60}).AddComponent<Text>();
    // The label's own bold is the style its runs start from, so it holds for the untagged part and
    // for the italic part alike.
    label.bold = true;
    label.text = "$5 <i>/S</i>";
    // Stops the test here if a run is missing, before index 1 is read.
    ASSERT_EQ(label.runs().size(), 2u);
    EXPECT_TRUE(label.runs()[0].bold);
    EXPECT_TRUE(label.runs()[1].bold);
    EXPECT_TRUE(label.runs()[1].italic);
    // The text stays the same, so a change of this field alone must also reach the runs.
    label.bold = false;
    EXPECT_FALSE(label.runs()[0].bold);
}

}  // namespace
}  // namespace rollworks::testing
