// The kept lists of the frame systems: after every kind of scene change they hold what a full
// search of the scene finds, in the same order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

// Each check runs the same query twice, once on the tracked list and once as a full search, and
// compares the node names in order. Marker and DerivedMarker show that a list for a base type also
// holds derived components, while Other stands for a component that must stay out. The changes run
// one after another on the same scene, so errors in updating a kept list would carry over into
// later checks.
class Marker : public Behaviour {};
class DerivedMarker : public Marker {};
class Other : public Component {};

class TrackedListTest : public LoopFixture {
protected:
    std::vector<std::string> Names(const std::vector<Marker*>& found) const {
        std::vector<std::string> out;
        for (const Marker* m : found) out.push_back(m->node().name());
        return out;
    }
    // The text names the change just made, so a failure tells which step broke the list.
    void ExpectSameAsSearch(const std::string& after) {
        EXPECT_EQ(Names(scene->FindAllTracked<Marker>()), Names(scene->FindAll<Marker>())) << "after " << after;
    }
};

TEST_F(TrackedListTest, FollowsEveryChangeOfTheScene) {
    Node& a = scene->CreateNode("a");
    a.AddComponent<Marker>();
    Node& a1 = a.CreateChild("a1");
    a1.AddComponent<Marker>();
    Node& b = scene->CreateNode("b");
    b.AddComponent<DerivedMarker>();
    Node& c = scene->CreateNode("c");
    c.AddComponent<Other>();
    Frames(1);
    // Querying before the first change means the list already exists and has to be kept up to
    // date.
    ASSERT_EQ(Names(scene->FindAllTracked<Marker>()), (std::vector<std::string>{"a", "a1", "b"}));

    // Set by one step and destroyed by a later one, so the order of the table matters.
    Component* extra = nullptr;
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"switching a child off", [&] { a1.SetActive(false); }},
        {"switching it on again", [&] { a1.SetActive(true); }},
        {"switching its parent off", [&] { a.SetActive(false); }},
        {"switching the parent on", [&] { a.SetActive(true); }},
        {"adding one to a node without", [&] { extra = &c.AddComponent<Marker>(); }},
        {"moving a subtree under a later node", [&] { a.SetParent(&c); }},
        {"moving it back to the top", [&] { a.SetParent(nullptr); }},
        {"disabling a behaviour (still found)", [&] { b.GetComponent<Marker>()->SetEnabled(false); }},
        {"destroying one component", [&] { Destroy(*extra); }},
        {"destroying a node with a child", [&] { Destroy(a); }},
        {"the frame that frees them", [&] { Frames(1); }},
        {"a new node in an inactive parent",
         [&] {
             c.SetActive(false);
             // Created below an inactive parent, so neither query finds it until the next step
             // switches the parent on.
             c.CreateChild("c1").AddComponent<DerivedMarker>();
         }},
        {"the parent switched on", [&] { c.SetActive(true); }},
    };
    for (const auto& [name, change] : changes) {
        change();
        ExpectSameAsSearch(name);
    }
    // Guards against both queries being wrong in the same way. Of the first nodes just b is left,
    // still found although disabled; c1 came in when its parent was switched on.
    EXPECT_EQ(Names(scene->FindAllTracked<Marker>()), (std::vector<std::string>{"b", "c1"}));
}

TEST_F(TrackedListTest, ListsOfDifferentTypesAreKeptApart) {
    Node& a = scene->CreateNode("a");
    a.AddComponent<Marker>();
    EXPECT_EQ(scene->FindAllTracked<DerivedMarker>().size(), 0u);
    EXPECT_EQ(scene->FindAllTracked<Marker>().size(), 1u);
    // A second component on the same node: it enters the DerivedMarker list and, as a Marker, the
    // other list too, giving 1 and 2.
    a.AddComponent<DerivedMarker>();
    EXPECT_EQ(scene->FindAllTracked<DerivedMarker>().size(), 1u);
    EXPECT_EQ(scene->FindAllTracked<Marker>().size(), 2u);
}

}  // namespace
}  // namespace rollworks::testing
