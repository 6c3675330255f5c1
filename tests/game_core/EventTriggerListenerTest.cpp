// Pointer-event listeners added in code join a trigger as new entries after the authored ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/PointerEventTrigger.h"
#include "game/core/KorvaneUtils.h"

namespace rollworks::testing {
namespace {

// Checks that a listener added from code gets an entry of its own, even when the trigger already
// has an entry for the same event type. An authored PointerDown entry is followed by two helper
// calls, and one PointerDown dispatch must then run the authored callback first and the added one
// after it.
TEST(EventTriggerListenerTest, AppendsOneEntryPerCallAndKeepsEarlierOnes) {
    Scene scene("Test");
    PointerEventTrigger& trigger = scene.CreateNode("Knife").AddComponent<PointerEventTrigger>();
    std::vector<std::string> calls;
    trigger.AddEntry(PointerEventType::PointerDown).callback.AddListener([&](PointerEventData&) {
        calls.push_back("authored");
    });

    KorvaneUtils::AddEventTriggerListener(trigger, PointerEventType::PointerDown, [&](PointerEventData& data) {
        calls.push_back("cut " + std::to_string(data.position.x));
    });
    KorvaneUtils::AddEventTriggerListener(trigger, PointerEventType::PointerClick,
                                          [&](PointerEventData&) { calls.push_back("click"); });

    ASSERT_EQ(trigger.entries().size(), 3u);
    EXPECT_EQ(trigger.entries()[1].eventID, PointerEventType::PointerDown);
    // A single listener here shows that the helper did not attach to the authored PointerDown
    // entry.
    EXPECT_EQ(trigger.entries()[1].callback.ListenerCount(), 1u);
    EXPECT_EQ(trigger.entries()[2].eventID, PointerEventType::PointerClick);

    PointerEventData data;
    data.position = {7, 0};
    trigger.OnPointerEvent(PointerEventType::PointerDown, data);
    // The missing "click" shows that dispatch skips entries of other event types. std::to_string
    // prints a float with six decimals, hence 7.000000.
    EXPECT_EQ(calls, (std::vector<std::string>{"authored", "cut 7.000000"}));
}

}  // namespace
}  // namespace rollworks::testing
