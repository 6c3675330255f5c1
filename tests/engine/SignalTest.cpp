// Listener lists: order, persistent listeners, and changes made while the list is invoked.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Signal.h"

namespace rollworks {
namespace {

// Listeners append to a shared vector, and each test compares that vector after invoking the list,
// so both the order and the number of calls are checked. The tests cover persistent against
// ordinary listeners, changes made from inside an invocation, the sender and value an Event passes
// on, and the global count of live listeners.
TEST(SignalTest, PersistentListenersRunFirstAndSurviveRemoveAll) {
    Signal<int> signal;
    std::vector<std::string> calls;
    signal.AddListener([&](int v) { calls.push_back("code1:" + std::to_string(v)); });
    // Added between the two ordinary listeners, so its place at the front of the results cannot
    // come from the order of adding.
    signal.AddPersistentListener([&](int v) { calls.push_back("bound:" + std::to_string(v)); });
    signal.AddListener([&](int v) { calls.push_back("code2:" + std::to_string(v)); });
    signal.Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"bound:7", "code1:7", "code2:7"}));

    calls.clear();
    signal.RemoveAllListeners();
    signal.Invoke(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"bound:8"}));
    EXPECT_EQ(signal.ListenerCount(), 1u);
}

// Three listeners append 0, 1 and 2, and the middle one changes the list while it runs. The first
// call shows what the change does to the running invocation, the second what it leaves behind.
TEST(SignalTest, ChangesDuringInvocation) {
    struct Case {
        const char* name;
        // What the second of three listeners does while it runs.
        std::function<void(Signal<>&, std::vector<Connection>&, std::vector<int>&)> during;
        std::vector<int> firstCall;
        std::vector<int> secondCall;
    };
    // A listener removed before its turn is skipped in the running call: removing the third gives
    // {0, 1}. Removing one that has already run changes just the next call, {1, 2}. A listener
    // added during the call has to wait for the next one.
    const std::vector<Case> cases = {
        {"removes itself", [](Signal<>& s, auto& c, auto&) { s.RemoveListener(c[1]); }, {0, 1, 2}, {0, 2}},
        {"removes a later one", [](Signal<>& s, auto& c, auto&) { s.RemoveListener(c[2]); }, {0, 1}, {0, 1}},
        {"removes an earlier one", [](Signal<>& s, auto& c, auto&) { s.RemoveListener(c[0]); }, {0, 1, 2}, {1, 2}},
        {"adds one",
         [](Signal<>& s, auto& c, auto& calls) {
             // The size check adds the listener in the first call alone. Without it the second
             // call would add another.
             if (c.size() == 3) c.push_back(s.AddListener([&calls] { calls.push_back(3); }));
         },
         {0, 1, 2},
         {0, 1, 2, 3}},
        {"removes all", [](Signal<>& s, auto&, auto&) { s.RemoveAllListeners(); }, {0, 1}, {}},
    };
    for (const Case& c : cases) {
        Signal<> signal;
        std::vector<Connection> connections;
        std::vector<int> calls;
        connections.push_back(signal.AddListener([&] { calls.push_back(0); }));
        // Everything is captured by reference because this listener's own connection enters the
        // vector after AddListener returns. By the time Invoke runs, all three are there.
        connections.push_back(signal.AddListener([&] {
            calls.push_back(1);
            c.during(signal, connections, calls);
        }));
        connections.push_back(signal.AddListener([&] { calls.push_back(2); }));
        signal.Invoke();
        EXPECT_EQ(calls, c.firstCall) << c.name;
        calls.clear();
        signal.Invoke();
        EXPECT_EQ(calls, c.secondCall) << c.name;
    }
}

TEST(SignalTest, EventCarriesSenderAndValueAndUnsubscribes) {
    Event<float> event;
    Object sender("wallet");
    std::vector<float> values;
    const Connection connection = event.Subscribe([&](Object* from, const float& value) {
        EXPECT_EQ(from, &sender);
        values.push_back(value);
    });
    event.Raise(&sender, 2.5f);
    // The second Raise must leave no trace, so 3.5 is missing from the values.
    event.Unsubscribe(connection);
    event.Raise(&sender, 3.5f);
    EXPECT_EQ(values, (std::vector<float>{2.5f}));
    EXPECT_FALSE(event.HasSubscribers());
}

// The game-wide listener count follows every way a listener comes and goes, so a long run can
// tell a leak from a steady state: removal (also from inside an invocation), copies, moves and
// lists that go away with their owner.
TEST(SignalTest, TheLiveListenerCountFollowsAddsRemovesCopiesAndEnds) {
    // The count covers the whole program, so the checks are made relative to what is alive at the
    // start.
    const std::size_t base = LiveListenerCount();
    {
        Signal<int> signal;
        const Connection first = signal.AddListener([](int) {});
        signal.AddPersistentListener([](int) {});
        // Declared ahead of the lambda, which captures it by reference and so sees the connection
        // assigned after AddListener returns.
        Connection self;
        self = signal.AddListener([&](int) { signal.RemoveListener(self); });
        EXPECT_EQ(LiveListenerCount(), base + 3);
        signal.Invoke(1);  // the third removes itself while the list runs
        EXPECT_EQ(LiveListenerCount(), base + 2);
        signal.RemoveListener(first);
        EXPECT_EQ(LiveListenerCount(), base + 1);

        // One persistent listener is left in the signal, and copying the list counts it a second
        // time.
        Signal<int> copy = signal;
        EXPECT_EQ(LiveListenerCount(), base + 2);
        // A move hands the listener over, so the count stays the same.
        Signal<int> moved = std::move(copy);
        EXPECT_EQ(LiveListenerCount(), base + 2);
        // The moved-from list is filled again by copy assignment. Three lists now hold one
        // listener each.
        copy = moved;
        EXPECT_EQ(LiveListenerCount(), base + 3);
        // The target's old listener is dropped and the source's takes its place, one fewer in
        // total.
        moved = std::move(copy);
        EXPECT_EQ(LiveListenerCount(), base + 2);

        Event<int> event;
        event.Subscribe([](Object*, const int&) {});
        EXPECT_EQ(LiveListenerCount(), base + 3);
        event.UnsubscribeAll();
        signal.RemovePersistentListeners();
        // The event and the signal are empty now; the one left belongs to "moved" and goes when
        // the block ends.
        EXPECT_EQ(LiveListenerCount(), base + 1);
    }
    EXPECT_EQ(LiveListenerCount(), base) << "lists that end take their listeners with them";
}

}  // namespace
}  // namespace rollworks
