// Hit-testing top-most first and the order and content of the pointer events.
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace rollworks::testing {
namespace {

using EventSystemTest = UiFixture;

TEST_F(EventSystemTest, ButtonUnderAnOverlayGetsNoClick) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& buttonImage = MakeImage(canvas.node(), "Button", {100, 100}, {200, 200});
    Button& button = buttonImage.node().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    // Made after the button under the same parent, so it lies on top. It has no handler of its own
    // and still takes the hit, which keeps the tap from the button.
    Image& overlay = MakeImage(canvas.node(), "Overlay", {0, 0}, {1080, 1920});
    Frames(1);

    Tap({150, 150});
    EXPECT_EQ(clicks, 0);

    // Once the overlay lets the pointer through, is inactive or disabled, the button is hit.
    overlay.raycastTarget = false;
    Tap({150, 150});
    // Switched back before the next way is tried, so each of the three taps gets through for one
    // reason only.
    overlay.raycastTarget = true;
    overlay.node().SetActive(false);
    Tap({150, 150});
    overlay.node().SetActive(true);
    overlay.SetEnabled(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 3);

    // Outside the button nothing is clicked.
    Tap({400, 400});
    EXPECT_EQ(clicks, 3);
}

TEST_F(EventSystemTest, HigherSortOrderCanvasIsOnTopWhateverTheSceneOrder) {
    // The front canvas is made first on purpose: by scene order alone the later one would be on
    // top, so only the sort order can give this result.
    Canvas& front = MakeCanvas("Front", 1);
    Canvas& back = MakeCanvas("Back", 0);
    MakeLoggingTarget(back.node(), "back", {0, 0}, {500, 500});
    MakeLoggingTarget(front.node(), "front", {0, 0}, {500, 500});
    Tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"front:PointerDown", "front:PointerUp", "front:PointerClick"}));
}

TEST_F(EventSystemTest, EventsGoToTheNearestHandlerUpwards) {
    Canvas& canvas = MakeCanvas("Canvas");
    PointerEventTrigger& panel = MakeLoggingTarget(canvas.node(), "panel", {0, 0}, {500, 500});
    // A child image without handlers passes its events to the panel above it...
    MakeImage(panel.node(), "Icon", {0, 0}, {100, 100});
    // ...but a child trigger for clicks only takes just the click.
    Image& label = MakeImage(panel.node(), "Label", {200, 200}, {100, 100});
    // The handler is looked up for each kind of event separately. A tap at (250, 250) hits the
    // label, but its press and release find no entry there and go up to the panel, while the click
    // stops at the label.
    label.node()
        .AddComponent<PointerEventTrigger>()
        .AddEntry(PointerEventType::PointerClick)
        .callback.AddListener([this](PointerEventData&) { log.push_back("label:PointerClick"); });

    Tap({50, 50});
    Tap({250, 250});
    EXPECT_EQ(log, (std::vector<std::string>{"panel:PointerDown", "panel:PointerUp", "panel:PointerClick",
                                             "panel:PointerDown", "panel:PointerUp", "label:PointerClick"}));
}

TEST_F(EventSystemTest, DragEventsCarryDeltasAndMovesOfOneFrameAreSummed) {
    Canvas& canvas = MakeCanvas("Canvas");
    MakeLoggingTarget(canvas.node(), "pad", {0, 0}, {1080, 1920});
    input.PointerDown({100, 100});
    Frames(1);
    input.PointerMove({104, 100});  // within the drag threshold: no drag yet
    Frames(1);
    // Two moves within one frame arrive as one event. Its delta counts from the position of the
    // frame before: (140, 110) - (104, 100) = (36, 10), so the 4 pixels inside the threshold are
    // not made up for.
    input.PointerMove({130, 100});
    input.PointerMove({140, 110});
    Frames(1);
    input.PointerMove({140, 80});
    Frames(1);
    Frames(1);  // no movement: no drag event
    input.PointerUp({140, 80});
    Frames(1);

    // The press, the drag and the release all belong to the same target, so the trigger still gets
    // its click, and EndDrag follows last.
    EXPECT_EQ(log, (std::vector<std::string>{"pad:PointerDown", "pad:BeginDrag", "pad:Drag", "pad:Drag",
                                             "pad:PointerUp", "pad:PointerClick", "pad:EndDrag"}));
    // The deltas run alongside the log: index 1 is BeginDrag and index 2 the first Drag, both sent
    // in the same frame with the same delta.
    EXPECT_EQ(deltas[1], glm::vec2(36, 10));
    EXPECT_EQ(deltas[2], glm::vec2(36, 10));
    EXPECT_EQ(deltas[3], glm::vec2(0, -30));
}

TEST_F(EventSystemTest, SwipeOnAButtonThatAlsoTakesDragsIsNoClick) {
    // A tap surface that also turns the camera: one node, a button and a drag handler.
    Canvas& canvas = MakeCanvas("Canvas");
    PointerEventTrigger& surface = MakeLoggingTarget(canvas.node(), "surface", {0, 0}, {1080, 1920});
    Button& button = surface.node().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    Tap({500, 500});
    EXPECT_EQ(clicks, 1);
    input.PointerDown({500, 500});
    // Moves 4 pixels, which starts no drag, so the release still counts as a tap and brings the
    // clicks to 2.
    input.PointerMove({504, 500});  // a finger's wobble, within the drag threshold
    Frames(1);
    input.PointerUp({504, 500});
    Frames(1);
    EXPECT_EQ(clicks, 2);

    input.PointerDown({500, 500});
    Frames(1);
    // 200 pixels is well past the threshold. Press and release are both on the button, so the
    // distance from its edge cannot be what prevents the click; the drag has to be.
    input.PointerMove({700, 500});
    Frames(1);
    input.PointerUp({700, 500});
    Frames(1);
    EXPECT_EQ(clicks, 2) << "the swipe turned the camera and was no tap";
    EXPECT_EQ(log.back(), "surface:EndDrag");
}

TEST_F(EventSystemTest, DragTakenOverByAnotherHandlerCancelsTheClick) {
    Canvas& canvas = MakeCanvas("Canvas");
    PointerEventTrigger& scroller = canvas.node().CreateChild("Scroller").AddComponent<PointerEventTrigger>();
    scroller.node().AddComponent<UiRect>().sizeDelta = {0, 0};
    // Listens for drags only. The press therefore goes to the button and the drag to its parent,
    // which makes the two handlers different nodes.
    scroller.AddEntry(PointerEventType::Drag).callback.AddListener([this](PointerEventData&) {
        log.push_back("scroller:Drag");
    });
    // Reaches 100 units to either side of the scroller's origin, so the press in the middle of the
    // screen lands on it.
    Image& buttonImage = MakeImage(scroller.node(), "Button", {-100, -100}, {200, 200});
    Button& button = buttonImage.node().AddComponent<Button>();
    button.onClick.AddListener([this] { log.push_back("button:Click"); });

    const glm::vec2 centre{540, 960};
    input.PointerDown(centre);
    Frames(1);
    EXPECT_TRUE(button.pressed());
    input.PointerMove(centre + glm::vec2(50, 0));
    Frames(1);
    // Once the drag has gone to the scroller the button lets go of its press, though the pointer
    // at 50 pixels from the centre is still over it.
    EXPECT_FALSE(button.pressed());
    // Back on the button before the release, to show that a cancelled press does not come to life
    // again. This frame's movement is the second Drag in the log.
    input.PointerMove(centre);
    input.PointerUp(centre);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"scroller:Drag", "scroller:Drag"}));
}

TEST_F(EventSystemTest, ReleaseElsewhereIsNoClick) {
    Canvas& canvas = MakeCanvas("Canvas");
    Button& button = MakeImage(canvas.node(), "Button", {0, 0}, {100, 100}).node().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    input.PointerDown({50, 50});
    // Press and release arrive in the same frame, and each is still judged at its own position.
    input.PointerUp({500, 500});
    Frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.pressed());
}

TEST_F(EventSystemTest, PointerOverInterfaceOnlyForRaycastTargets) {
    Canvas& canvas = MakeCanvas("Canvas");
    MakeImage(canvas.node(), "Button", {0, 0}, {100, 100});
    MakeImage(canvas.node(), "Decoration", {200, 200}, {100, 100}).raycastTarget = false;
    EXPECT_TRUE(UiEventSystem::IsPointOverInterface({50, 50}));
    EXPECT_FALSE(UiEventSystem::IsPointOverInterface({250, 250}));
    EXPECT_FALSE(UiEventSystem::IsPointOverInterface({500, 500}));
    // The query without a point uses the pointer's own position, so the press needs a frame to be
    // processed first.
    input.PointerDown({50, 50});
    Frames(1);
    EXPECT_TRUE(UiEventSystem::IsPointerOverInterface());
}

TEST_F(EventSystemTest, EntryAddedByAListenerRunsFromTheNextEventOn) {
    Canvas& canvas = MakeCanvas("Canvas");
    PointerEventTrigger& trigger =
        MakeImage(canvas.node(), "Knife", {0, 0}, {100, 100}).node().AddComponent<PointerEventTrigger>();
    int added = 0;
    trigger.AddEntry(PointerEventType::PointerDown).callback.AddListener([&](PointerEventData&) {
        // Many entries force the list to grow while it is being walked.
        for (int i = 0; i < 16; ++i)
            trigger.AddEntry(PointerEventType::PointerDown).callback.AddListener([&](PointerEventData&) { ++added; });
    });
    Tap({10, 10});
    EXPECT_EQ(added, 0);
    EXPECT_EQ(trigger.entries().size(), 17u);
    Tap({10, 10});
    // On the second tap the 16 entries from the first tap count once each. The outer listener adds
    // another 16, which wait for the event after that; otherwise the count would be 32.
    EXPECT_EQ(added, 16);
}

TEST_F(EventSystemTest, HandlerDestroyedDuringThePressGetsNothingMore) {
    Canvas& canvas = MakeCanvas("Canvas");
    PointerEventTrigger& trigger = MakeLoggingTarget(canvas.node(), "doomed", {0, 0}, {100, 100});
    trigger.AddEntry(PointerEventType::PointerDown).callback.AddListener([&](PointerEventData&) {
        // The node goes away while its own press is being delivered. The tap still goes on to a
        // release, and neither that nor a click may reach the destroyed trigger.
        Destroy(trigger.node());
    });
    Tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"doomed:PointerDown"}));
}

}  // namespace
}  // namespace rollworks::testing
