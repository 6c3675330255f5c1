// One physical press is one pointer press, whether the window system reports it as a mouse
// click, a touch, or both.
#include "app/PointerArbiter.h"

#include <gtest/gtest.h>

namespace rollworks {
namespace {

using Kind = InputEvent::Kind;

// Keeps only the order and kind of the events. Positions are checked separately where they matter.
std::vector<Kind> Kinds(const std::vector<InputEvent>& events) {
    std::vector<Kind> kinds;
    for (const InputEvent& e : events) kinds.push_back(e.kind);
    return kinds;
}

TEST(PointerArbiterTest, ATouchCopiedAsAMouseClickIsOnePress) {
    PointerArbiter arbiter;
    std::vector<InputEvent> out;
    // The flag before out marks an event that the window system made up as a copy of another
    // device's. The calls append to out, so it holds the whole sequence at the end.
    arbiter.TouchDown(1, {10, 20}, false, out);
    arbiter.MouseDown({10, 20}, true, out);  // the copy
    arbiter.TouchMove(1, {15, 20}, false, out);
    arbiter.MouseMove({15, 20}, true, out);
    arbiter.TouchUp(1, {15, 20}, false, out);
    arbiter.MouseUp({15, 20}, true, out);
    EXPECT_EQ(Kinds(out), (std::vector<Kind>{Kind::PointerDown, Kind::PointerMove, Kind::PointerUp}));
    EXPECT_EQ(out.back().position, glm::vec2(15, 20));
}

TEST(PointerArbiterTest, AClickCopiedAsATouchIsOnePress) {
    PointerArbiter arbiter;
    std::vector<InputEvent> out;
    // The same rule the other way round: here the mouse is real and the touch is the copy.
    arbiter.MouseDown({5, 5}, false, out);
    arbiter.TouchDown(0, {5, 5}, true, out);
    arbiter.TouchUp(0, {5, 5}, true, out);
    arbiter.MouseUp({5, 5}, false, out);
    EXPECT_EQ(Kinds(out), (std::vector<Kind>{Kind::PointerDown, Kind::PointerUp}));
}

TEST(PointerArbiterTest, TheFirstDeviceOrFingerOwnsThePointerUntilItLetsGo) {
    PointerArbiter arbiter;
    std::vector<InputEvent> out;
    arbiter.TouchDown(1, {0, 0}, false, out);
    arbiter.TouchDown(2, {50, 50}, false, out);  // a second finger
    arbiter.MouseDown({9, 9}, false, out);       // a real mouse meanwhile
    arbiter.TouchMove(2, {60, 60}, false, out);
    arbiter.MouseMove({9, 9}, false, out);
    arbiter.TouchUp(2, {60, 60}, false, out);
    arbiter.MouseUp({9, 9}, false, out);
    // Only finger 1 holds the pointer, so only its release ends the press, at its own position (1,
    // 1). The second finger and the mouse have added nothing, not even moves.
    arbiter.TouchUp(1, {1, 1}, false, out);
    EXPECT_EQ(Kinds(out), (std::vector<Kind>{Kind::PointerDown, Kind::PointerUp}));
    EXPECT_EQ(out.back().position, glm::vec2(1, 1));
    out.clear();
    arbiter.MouseMove({3, 3}, false, out);  // hovering moves the pointer once nothing holds it
    // The earlier MouseDown was ignored, but it must not block this one now that the pointer is
    // free.
    arbiter.MouseDown({3, 3}, false, out);
    EXPECT_EQ(Kinds(out), (std::vector<Kind>{Kind::PointerMove, Kind::PointerDown}));
}

TEST(PointerArbiterTest, LosingTheWindowEndsAHeldPress) {
    PointerArbiter arbiter;
    std::vector<InputEvent> out;
    arbiter.MouseDown({7, 8}, false, out);
    // Release adds the PointerUp that the window may never receive from the device. After it
    // nothing is held, so the late MouseUp and the second Release add no further event.
    arbiter.Release(out);
    arbiter.MouseUp({7, 8}, false, out);  // the button comes up later, elsewhere
    arbiter.Release(out);
    EXPECT_EQ(Kinds(out), (std::vector<Kind>{Kind::PointerDown, Kind::PointerUp}));
}

}  // namespace
}  // namespace rollworks
